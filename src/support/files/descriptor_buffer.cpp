#include "support/files/descriptor_buffer.h"

#include <cerrno>
#include <string_view>

#include "support/files/write_all.h"

namespace mirqa::support {

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd) { setp(held_.data(), held_.data() + held_.size()); }

DescriptorBuffer::~DescriptorBuffer() {
  try {
    SendHeld();
  } catch (const OutputFailure&) {
  }
}

void DescriptorBuffer::Send(const char* bytes, std::size_t count) {
  if (failed_ || count == 0) return;
  if (!WriteAll(fd_, std::string_view(bytes, count))) {
    failed_ = true;
    throw OutputFailure(errno);
  }
}

void DescriptorBuffer::SendHeld() {
  const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
  setp(held_.data(), held_.data() + held_.size());
  Send(held_.data(), count);
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  SendHeld();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize count) {
  const std::streamsize room = epptr() - pptr();
  if (count <= room) {
    traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  // Longer than the room left: what is held goes first, then the text.
  SendHeld();
  if (count < static_cast<std::streamsize>(held_.size())) return xsputn(text, count);
  Send(text, static_cast<std::size_t>(count));
  return count;
}

int DescriptorBuffer::sync() {
  SendHeld();
  return 0;
}

}  // namespace mirqa::support
