// Output to a file descriptor (standard output) through a C++ stream whose
// failed or short write is an exception that says why, so that output which
// did not arrive never ends as success.
#pragma once

#include <array>
#include <streambuf>
#include <system_error>

namespace mirqa::support {

// What a failed write threw: the errno of the write.
class OutputFailure : public std::system_error {
 public:
  explicit OutputFailure(int error) : std::system_error(error, std::generic_category()) {}
};

// Holds the text and writes it in pieces as large as itself; a write that
// fails throws OutputFailure, and nothing more is written after it. A
// stream set to throw on badbit passes the exception on from the insertion
// that met it; the stream is bad after that, and every later use throws.
class DescriptorBuffer : public std::streambuf {
 public:
  // fd stays open and the caller's.
  explicit DescriptorBuffer(int fd);
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  // Writes what is held, silently: flush first to hear of a failure.
  ~DescriptorBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Send(const char* bytes, std::size_t count);
  void SendHeld();

  int fd_;
  bool failed_ = false;
  std::array<char, 1 << 16> held_;
};

}  // namespace mirqa::support
