// Terminal input bytes to console keys. The terminal sends function and
// cursor keys as escape sequences whose form depends on the terminal (and on
// its keypad mode); libtermkey reads them through terminfo and a tolerant
// CSI/SS3 parser. The decoder is fed bytes, so it can be driven by a test or
// a fuzzer as well as by the terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TermKey;

namespace mirqa::platform::terminal {

struct DecodedKey {
  std::string key;         // the console's form: one character, or "\0" + scan code
  bool interrupt = false;  // Ctrl+C: end the session as a terminating signal would
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

class KeyDecoder {
 public:
  // term: the terminal's type (TERM) for its terminfo entry; null or an
  // unknown type still decodes the common ANSI sequences.
  explicit KeyDecoder(const char* term);
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  // Decodes bytes together with any unfinished sequence left from before.
  std::vector<DecodedKey> Feed(std::string_view bytes);

  // True while the bytes so far could be the start of a longer sequence
  // (a lone Esc, say): call Flush once WaitMilliseconds have passed
  // without more input.
  bool Pending() const { return pending_ || !held_.empty(); }
  int WaitMilliseconds() const;

  // Takes what is pending as it stands: a lone Esc becomes Esc.
  std::vector<DecodedKey> Flush();

 private:
  void Drain(std::vector<DecodedKey>& keys, bool force);
  // Input is screened before libtermkey sees it: bytes above 127 and every
  // CSI sequence that no cursor, editing or function key sends are dropped,
  // since the library reads outside its tables on some of them. Returns the
  // bytes that may pass.
  std::string Screen(std::string_view bytes, std::vector<DecodedKey>& keys);
  void Push(std::string_view bytes, std::vector<DecodedKey>& keys);

  TermKey* termkey_;
  bool pending_ = false;
  std::string held_;             // an Esc or an unfinished CSI, not yet passed on
  bool heldIntermediate_ = false;
};

}  // namespace mirqa::platform::terminal
