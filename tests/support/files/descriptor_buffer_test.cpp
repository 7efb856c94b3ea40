#include "support/files/descriptor_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/files/file_descriptor.h"

namespace mirqa::support {
namespace {

// Pieces small and large, across the buffer's edge, arrive whole and in order.
TEST(DescriptorBuffer, EveryPieceArrivesInOrder) {
  std::string path = (std::filesystem::temp_directory_path() / "mirqa-stream-XXXXXX").string();
  FileDescriptor file(::mkstemp(path.data()));
  ASSERT_TRUE(file.valid());
  std::string expected;
  {
    DescriptorBuffer buffer(file.get());
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    for (int i = 0; i < 3000; ++i) {
      const std::string piece = i % 1000 == 999 ? std::string(200000, static_cast<char>('a' + i % 26))
                                                : std::to_string(i) + (i % 7 == 0 ? "\n" : ",");
      out << piece;
      out.put('.');
      expected += piece + ".";
    }
    out.flush();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), expected);
  std::filesystem::remove(path);
}

TEST(DescriptorBuffer, AFailedWriteThrowsWhyAndLeavesTheStreamUnusable) {
  FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.valid());
  DescriptorBuffer buffer(full.get());
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  out << "held until the flush";
  try {
    out.flush();
    FAIL() << "no failure";
  } catch (const OutputFailure& failure) {
    EXPECT_EQ(failure.code(), std::errc::no_space_on_device);
  }
  EXPECT_TRUE(out.bad());
  EXPECT_ANY_THROW(out << "more" << std::flush);
}

}  // namespace
}  // namespace mirqa::support
