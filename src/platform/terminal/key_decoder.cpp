#include "platform/terminal/key_decoder.h"

#include <termkey.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "console/console.h"

namespace mirqa::platform::terminal {
namespace {

namespace scan = console::scan;

// Short enough that a lone Esc acts at once, long enough for the rest of a
// sequence to arrive from a terminal across a network.
constexpr int kEscapeWaitMilliseconds = 25;

std::optional<DecodedKey> Key(std::string key) { return DecodedKey{std::move(key), false}; }
std::optional<DecodedKey> Extended(int scanCode) { return DecodedKey{console::ExtendedKey(scanCode), false}; }

// The library's enums are read as plain integers: a value it leaves outside
// the enumerators must not be loaded as the enum type.
template <typename Enum>
int AsInteger(const Enum& value) {
  int number = 0;
  static_assert(sizeof(Enum) == sizeof(int));
  std::memcpy(&number, &value, sizeof number);
  return number;
}

std::optional<DecodedKey> FromSymbol(int symbol) {
  switch (symbol) {
    case TERMKEY_SYM_UP: return Extended(scan::kUp);
    case TERMKEY_SYM_DOWN: return Extended(scan::kDown);
    case TERMKEY_SYM_LEFT: return Extended(scan::kLeft);
    case TERMKEY_SYM_RIGHT: return Extended(scan::kRight);
    case TERMKEY_SYM_INSERT: return Extended(scan::kIns);
    case TERMKEY_SYM_DELETE: return Extended(scan::kDel);
    // CSI 1~ and 4~ are Find and Select on a VT220 keypad but Home and End
    // on the Linux console and rxvt: take them as Home and End.
    case TERMKEY_SYM_HOME:
    case TERMKEY_SYM_FIND:
    case TERMKEY_SYM_BEGIN: return Extended(scan::kHome);
    case TERMKEY_SYM_END:
    case TERMKEY_SYM_SELECT: return Extended(scan::kEnd);
    case TERMKEY_SYM_PAGEUP: return Extended(scan::kPgUp);
    case TERMKEY_SYM_PAGEDOWN: return Extended(scan::kPgDn);
    case TERMKEY_SYM_ENTER:
    case TERMKEY_SYM_KPENTER: return Key(std::string(1, console::kEnterKey));
    // Terminals send 127 or 8 for Backspace.
    case TERMKEY_SYM_BACKSPACE:
    case TERMKEY_SYM_DEL: return Key(std::string(1, console::kBackspaceKey));
    case TERMKEY_SYM_TAB: return Key("\t");
    case TERMKEY_SYM_ESCAPE: return Key(std::string(1, console::kEscKey));
    case TERMKEY_SYM_SPACE: return Key(" ");
    default: return std::nullopt;
  }
}

std::optional<DecodedKey> FromCharacter(long codepoint, int modifiers) {
  if (modifiers & TERMKEY_KEYMOD_CTRL) {
    if (codepoint == 'c' || codepoint == 'C') return DecodedKey{"", true};
    if (codepoint == 'h' || codepoint == 'H') return Key(std::string(1, console::kBackspaceKey));
    if (codepoint == 'm' || codepoint == 'M' || codepoint == 'j' || codepoint == 'J')
      return Key(std::string(1, console::kEnterKey));
    return std::nullopt;
  }
  // Only the printable ASCII characters are keys the program can use.
  if (codepoint < 0x20 || codepoint > 0x7E) return std::nullopt;
  return Key(std::string(1, static_cast<char>(codepoint)));
}

std::optional<DecodedKey> FromFunction(int number) {
  if (number < 1 || number > 10) return std::nullopt;
  return Extended(scan::kF1 + number - 1);
}

void Translate(const TermKeyKey& key, std::vector<DecodedKey>& keys) {
  std::optional<DecodedKey> decoded;
  switch (AsInteger(key.type)) {
    case TERMKEY_TYPE_UNICODE:
      // Esc followed quickly by a character reads as Alt+character: it was
      // the two keys Esc and that character.
      if ((key.modifiers & TERMKEY_KEYMOD_ALT) && !(key.modifiers & TERMKEY_KEYMOD_CTRL)) {
        keys.push_back(*Key(std::string(1, console::kEscKey)));
        decoded = FromCharacter(key.code.codepoint, 0);
      } else {
        decoded = FromCharacter(key.code.codepoint, key.modifiers);
      }
      break;
    case TERMKEY_TYPE_KEYSYM: decoded = FromSymbol(AsInteger(key.code.sym)); break;
    case TERMKEY_TYPE_FUNCTION: decoded = FromFunction(key.code.number); break;
    default: break;  // mouse, position and mode reports, unknown sequences
  }
  if (decoded) keys.push_back(std::move(*decoded));
}

// Whether a whole CSI sequence ("\x1b[" ... final) is one a key sends: plain
// numeric parameters (at most four, of at most three digits) and the final
// of a cursor, editing or function key. Everything else - mouse and status
// reports, keyboard protocols (CSI 27;m;c~ and CSI ... u) - is dropped: no
// key of ours uses them, and the library reads outside its tables on some.
bool IsKeySequence(std::string_view sequence) {
  constexpr std::string_view kKeyFinals = "ABCDEFHPQRSZ~";
  const char final = sequence.back();
  if (kKeyFinals.find(final) == std::string_view::npos) return false;
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    const std::string_view parameter = parameters.substr(start, end - start);
    if (parameter.size() > 3) return false;
    for (char c : parameter) {
      if (c < '0' || c > '9') return false;
    }
    if (count == 0 && parameter == "27") return false;
    if (++count > 4) return false;
    if (end == parameters.size()) break;
    start = end + 1;
  }
  return true;
}

}  // namespace

KeyDecoder::KeyDecoder(const char* term)
    : termkey_(termkey_new_abstract(term ? term : "",
                                    TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_CONVERTKP | TERMKEY_FLAG_NOTERMIOS |
                                        TERMKEY_FLAG_CTRLC)) {
  if (!termkey_) throw std::runtime_error("cannot set up the terminal key decoder");
  termkey_set_waittime(termkey_, kEscapeWaitMilliseconds);
}

KeyDecoder::~KeyDecoder() { termkey_destroy(termkey_); }

int KeyDecoder::WaitMilliseconds() const { return termkey_get_waittime(termkey_); }

std::string KeyDecoder::Screen(std::string_view bytes, std::vector<DecodedKey>& keys) {
  constexpr char kEsc = '\x1b';
  constexpr std::size_t kLongestSequence = 64;
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes above 127 are dropped: the program takes no key outside ASCII,
    // and the library reads 0x9B and 0x8F as 8-bit CSI and SS3 introducers.
    if (b >= 0x80) continue;
    if (held_.empty()) {
      if (c == kEsc) held_.assign(1, c);
      else out += c;
    } else if (held_.size() == 1) {  // after Esc
      if (c == '[') {
        held_ += c;
        heldIntermediate_ = false;
      } else if (c == kEsc) {
        // Esc Esc: the first is a key of its own, taken at once, so that the
        // library never holds a lone Esc that later screened bytes could join.
        out += kEsc;
        Push(out, keys);
        Drain(keys, true);
        out.clear();
      } else {
        out += held_;
        out += c;
        held_.clear();
      }
    } else {  // inside a CSI
      if (b >= 0x20 && b <= 0x2F) heldIntermediate_ = true;
      held_ += c;
      const bool final = b >= 0x40 && b <= 0x7E;
      const bool broken = b < 0x20 || b == 0x7F || held_.size() > kLongestSequence;
      if (final || broken) {
        if (!heldIntermediate_ && !broken && IsKeySequence(held_)) out += held_;
        held_.clear();
        heldIntermediate_ = false;
      }
    }
  }
  return out;
}

void KeyDecoder::Push(std::string_view bytes, std::vector<DecodedKey>& keys) {
  while (!bytes.empty()) {
    // The decoder's buffer is bounded: take what it accepts, decode, repeat.
    std::size_t taken = termkey_push_bytes(termkey_, bytes.data(), bytes.size());
    if (taken == 0 || taken == static_cast<std::size_t>(-1)) {
      Drain(keys, true);
      taken = termkey_push_bytes(termkey_, bytes.data(), bytes.size());
      if (taken == 0 || taken == static_cast<std::size_t>(-1)) break;
    }
    bytes.remove_prefix(taken);
    Drain(keys, false);
  }
}

std::vector<DecodedKey> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<DecodedKey> keys;
  const std::string passed = Screen(bytes, keys);
  Push(passed, keys);
  return keys;
}

std::vector<DecodedKey> KeyDecoder::Flush() {
  std::vector<DecodedKey> keys;
  // What is held is taken as it stands: a lone Esc is Esc; an unfinished
  // sequence is passed on only if it could be a key's.
  if (held_.size() == 1 || (!held_.empty() && !heldIntermediate_)) Push(held_, keys);
  held_.clear();
  heldIntermediate_ = false;
  Drain(keys, true);
  return keys;
}

void KeyDecoder::Drain(std::vector<DecodedKey>& keys, bool force) {
  pending_ = false;
  for (;;) {
    TermKeyKey key;
    const TermKeyResult result = force ? termkey_getkey_force(termkey_, &key) : termkey_getkey(termkey_, &key);
    if (result == TERMKEY_RES_KEY) {
      Translate(key, keys);
      continue;
    }
    if (result == TERMKEY_RES_AGAIN) pending_ = true;
    return;
  }
}

}  // namespace mirqa::platform::terminal
