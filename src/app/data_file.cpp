#include "app/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/number_text.h"

namespace mirqa::app {
namespace {

constexpr int kSignificantDigits = 7;

// The file is one short line; anything longer is read only this far, so a
// huge or damaged file cannot exhaust start-up.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// The thirteen reals in file order; N follows them.
constexpr std::array<float StoredInputs::*, 13> kRealFields = {
    &StoredInputs::zo, &StoredInputs::sLambda, &StoredInputs::rs, &StoredInputs::xs, &StoredInputs::f,
    &StoredInputs::fWork, &StoredInputs::vf, &StoredInputs::tuneIncrement, &StoredInputs::er,
    &StoredInputs::h, &StoredInputs::t, &StoredInputs::w, &StoredInputs::dw,
};

// A magnitude as digits d0 d1 ... with the value d0.d1... x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The float's exact decimal expansion: a float has fewer than 120
// significant decimal digits, so nothing here is rounded.
Digits ExactDigits(float magnitude) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(magnitude));
  Digits exact;
  exact.digits += text[0];
  exact.digits.append(text + 2, 120);
  exact.exponent = std::atoi(text + 123);
  return exact;
}

// Seven significant digits, a half in the eighth rounding away from zero,
// trailing zeros dropped.
Digits RoundForFile(float magnitude) {
  const Digits exact = ExactDigits(magnitude);
  Digits rounded{exact.digits.substr(0, kSignificantDigits), exact.exponent};
  if (exact.digits[kSignificantDigits] >= '5') {
    int at = kSignificantDigits - 1;
    while (at >= 0 && rounded.digits[static_cast<std::size_t>(at)] == '9') {
      rounded.digits[static_cast<std::size_t>(at)] = '0';
      --at;
    }
    if (at < 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[static_cast<std::size_t>(at)];
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

// D x 10^e with D the n kept digits.
std::string PlainText(const std::string& digits, int e) {
  const int n = static_cast<int>(digits.size());
  if (n + e <= 0) return "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + digits;
  if (e >= 0) return digits + std::string(static_cast<std::size_t>(e), '0');
  const auto point = static_cast<std::size_t>(n + e);
  return digits.substr(0, point) + "." + digits.substr(point);
}

std::string ExponentText(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power.insert(power.begin(), '0');
  return text + "E" + (exponent < 0 ? "-" : "+") + power;
}

// Fields of the file: blanks before a field are skipped; a field ends at a
// comma, a space, a carriage return (taking a line feed after it) or a lone
// line feed, as a hand-typed file may have; a comma after the blanks that
// follow a field still belongs to that field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field's text, or nullopt when the text ends before it begins.
  std::optional<std::string_view> Next() {
    SkipSpaces();
    if (at_ == text_.size()) return std::nullopt;
    const std::size_t begin = at_;
    while (at_ < text_.size() && !EndsField(text_[at_])) ++at_;
    const std::string_view field = text_.substr(begin, at_ - begin);
    if (at_ < text_.size()) TakeTerminator();
    return field;
  }

 private:
  static bool EndsField(char c) { return c == ',' || c == ' ' || c == '\r' || c == '\n'; }

  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  void TakeTerminator() {
    const char terminator = text_[at_++];
    if (terminator == '\r' && at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
    } else if (terminator == ' ') {
      SkipSpaces();
      if (at_ < text_.size() && text_[at_] == ',') ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The number at the start of a field; a field without one reads as 0.
long double FieldValue(std::string_view field) {
  const auto number = console::ParseLeadingNumber(field);
  return number ? number->value : 0.0L;
}

// N is rounded halves to even and must then lie in the 16-bit range.
std::optional<std::int16_t> CountFromField(long double value) {
  if (!(value >= -32768.5L && value < 32767.5L)) return std::nullopt;
  return console::ToStoredInteger(value);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::optional<std::string> ReadBounded(int fd) {
  std::string text(kMaxFileBytes, '\0');
  std::size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

[[noreturn]] void ThrowWriteFailure(int error) {
  throw console::DeviceError(error == ENOSPC || error == EDQUOT ? "Disk full" : "Path/File access error");
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here leaves a complete file
// either way, so it is not reported.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int CreateTemporary(const std::string& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier run that had our process id and was cut short.
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), kFlags, 0666);
  }
  return fd;
}

}  // namespace

std::string FormatFileReal(float value) {
  // Infinities and NaN never arise from the program's own values; should one
  // come, the file still holds a number that reads back: the largest float
  // for an infinity, 0 for NaN.
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  if (value == 0) return "0";

  const Digits rounded = RoundForFile(std::fabs(value));
  const int n = static_cast<int>(rounded.digits.size());
  const int e = rounded.exponent - (n - 1);
  const std::string text = (e >= -7 && e <= 7 && n + e <= 7) ? PlainText(rounded.digits, e)
                                                             : ExponentText(rounded.digits, rounded.exponent);
  return value < 0 ? "-" + text : text;
}

std::string FormatStoredInputs(const StoredInputs& inputs) {
  std::string line;
  for (const auto field : kRealFields) line += FormatFileReal(inputs.*field) + ",";
  return line + std::to_string(inputs.n) + "\r\n";
}

std::optional<StoredInputs> ParseStoredInputs(std::string_view text) {
  FieldReader reader(text);
  StoredInputs inputs;
  for (const auto field : kRealFields) {
    const auto fieldText = reader.Next();
    if (!fieldText) return std::nullopt;
    inputs.*field = console::ToStoredFloat(FieldValue(*fieldText));
  }
  const auto countText = reader.Next();
  if (!countText) return std::nullopt;
  const auto count = CountFromField(FieldValue(*countText));
  if (!count) return std::nullopt;
  inputs.n = *count;
  return inputs;
}

std::optional<StoredInputs> ReadStoredInputsFile(const std::string& path) {
  // Non-blocking, so that opening a pipe without a writer returns at once;
  // only a regular file is then read at all.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto text = ReadBounded(file.get());
  if (!text) return std::nullopt;
  return ParseStoredInputs(*text);
}

void WriteStoredInputsFile(const std::string& path, const StoredInputs& inputs) {
  const std::string bytes = FormatStoredInputs(inputs);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());

  Descriptor file(CreateTemporary(temporary));
  if (file.get() < 0) ThrowWriteFailure(errno);

  // A replaced file keeps the permissions it had.
  struct stat previous {};
  if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
    ::fchmod(file.get(), previous.st_mode & 07777);
  }

  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowWriteFailure(error);
  }
  SyncDirectory(DirectoryOf(path));
}

}  // namespace mirqa::app
