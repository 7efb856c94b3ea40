#include "support/files/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace mirqa::support {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(FileDescriptor, ClosesOnceWhicheverOwnerHoldsItLast) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  FileDescriptor reader(ends[0]);
  {
    FileDescriptor writer(ends[1]);
    FileDescriptor moved(std::move(writer));
    EXPECT_FALSE(writer.valid());
    EXPECT_TRUE(IsOpen(ends[1]));
    FileDescriptor assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.get(), ends[1]);
  }
  EXPECT_FALSE(IsOpen(ends[1]));
  char byte = 0;
  EXPECT_EQ(::read(reader.get(), &byte, 1), 0);  // the writing end is gone

  EXPECT_TRUE(reader.Close());
  EXPECT_FALSE(IsOpen(ends[0]));
  EXPECT_TRUE(reader.Close());  // nothing left to close
}

TEST(FileDescriptor, ReleaseHandsTheDescriptorOnOpen) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  int released = -1;
  {
    FileDescriptor owner(ends[0]);
    released = owner.Release();
  }
  EXPECT_TRUE(IsOpen(released));
  ::close(released);
  ::close(ends[1]);
}

}  // namespace
}  // namespace mirqa::support
