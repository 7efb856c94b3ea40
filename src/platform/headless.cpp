#include "platform/headless.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/devices.h"
#include "platform/options.h"

namespace mirqa::platform {
namespace {

// Keys handed to the console at a time: enough to make the hand-over cheap,
// few enough to be no memory at all.
constexpr int kKeysPerWait = 256;

std::string CannotRead(const std::string& path, int error) {
  return "cannot read key script '" + path + "': " + std::strerror(error);
}

KeyScriptReader::Source ReadingFrom(int fd, const std::string& path) {
  return [fd, path](char* buffer, std::size_t capacity) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(fd, buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw KeyScriptError(CannotRead(path, errno));
      // A script from a pipe may wait for its next key: an ending signal
      // ends the wait as F7 does.
      if (SessionEndRequested()) throw console::SessionEnd{true};
    }
  };
}

// Reads the whole script without keeping its keys; a bad key name or an
// unreadable file is reported here, before the program starts.
void CheckWhole(int fd, const std::string& path) {
  KeyScriptReader reader(ReadingFrom(fd, path));
  while (reader.NextPresses()) {
  }
}

}  // namespace

ScriptPresentation::ScriptPresentation(const std::string& path, const RunEnding* run) : path_(path), run_(run) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
  } else {
    ownFile_ = support::FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!ownFile_.valid()) throw UsageError(CannotRead(path, errno));
    fd_ = ownFile_.get();
  }
  try {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw UsageError(CannotRead(path, errno));
    if (S_ISDIR(status.st_mode)) throw UsageError(CannotRead(path, EISDIR));
    if (S_ISREG(status.st_mode)) {
      const off_t start = ::lseek(fd_, 0, SEEK_CUR);
      CheckWhole(fd_, path);
      if (start < 0 || ::lseek(fd_, start, SEEK_SET) != start) throw UsageError(CannotRead(path, errno));
    }
  } catch (const KeyScriptError& error) {
    throw UsageError(error.what());
  }
  reader_ = std::make_unique<KeyScriptReader>(ReadingFrom(fd_, path_));
}

ScriptPresentation::~ScriptPresentation() = default;

void ScriptPresentation::WaitForKeys(console::KeySink& keys) {
  // A bad key is reported where the script has it: after the keys before it.
  if (!laterError_.empty()) throw UsageError(laterError_);
  if (SessionEndRequested()) throw console::SessionEnd{true};
  try {
    for (int i = 0; i < kKeysPerWait; ++i) {
      // Keys in hand are not held back waiting for more: a script from a
      // pipe acts on each key as it comes.
      if (keys.HasPendingKeys() && !reader_->HasBuffered()) break;
      const std::optional<console::Key> key = reader_->NextKey();
      if (!key) break;
      keys.PushKey(*key);
    }
  } catch (const KeyScriptError& error) {
    if (!keys.HasPendingKeys()) throw UsageError(error.what());
    laterError_ = error.what();
  }
  if (keys.HasPendingKeys()) return;
#if MIRQA_END_SCRIPT_IN_PLACE
  if (run_) EndWhereTheScriptRanOut(*run_);
#endif
  throw console::SessionEnd{false};
}

}  // namespace mirqa::platform
