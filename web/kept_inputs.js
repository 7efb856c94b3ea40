// Where the designer's pages keep their inputs: local storage on this
// device, and the fragment of a share link. A fragment is only ever split
// into names and values and handed to the page's own check of its form's
// fields; it is never evaluated.
"use strict";

// checked(candidate): the page's inputs from an object read from outside,
// or null when that object is not exactly the form's own.
function mirqaKeptInputs(storageKey, fragmentPrefix, checked) {
  function save(state) {
    try {
      localStorage.setItem(storageKey, JSON.stringify(state));
    } catch {}
  }
  function stored() {
    try {
      return checked(JSON.parse(localStorage.getItem(storageKey)));
    } catch {
      return null;
    }
  }
  function shareLink(state) {
    const params = new URLSearchParams();
    for (const [key, value] of Object.entries(state)) params.set(key, value);
    return location.origin + location.pathname + fragmentPrefix + params.toString();
  }
  function linked() {
    const fragment = location.hash;
    if (fragment === "" || fragment === "#") return { state: null };
    if (!fragment.startsWith(fragmentPrefix) || fragment.length > 1000) return { state: null, refused: true };
    let params;
    try {
      params = new URLSearchParams(fragment.slice(fragmentPrefix.length));
    } catch {
      return { state: null, refused: true };
    }
    const candidate = {};
    for (const [key, value] of params) {
      if (key in candidate) return { state: null, refused: true };
      candidate[key] = value;
    }
    const state = checked(candidate);
    return state ? { state } : { state: null, refused: true };
  }
  // The inputs a page opens with: a link's, which are shown but not saved
  // until the user saves, or else the saved ones; and what to tell the user.
  function opening() {
    const link = linked();
    if (link.state) {
      return { state: link.state, fromLink: true,
               notice: "These inputs come from a link; what you saved stays as it was until you press Save inputs." };
    }
    return { state: stored(), fromLink: false,
             notice: link.refused ? "The link's inputs could not be read; your saved inputs are used." : "" };
  }
  return { save, shareLink, opening };
}
