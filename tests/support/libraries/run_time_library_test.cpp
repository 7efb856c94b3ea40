#include "support/libraries/run_time_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace mirqa::support {
namespace {

TEST(RunTimeLibrary, BindsWhatTheLibraryHasAndNamesWhatItLacks) {
  std::optional<RunTimeLibrary> libc = RunTimeLibrary::Open("libc.so.6");
  ASSERT_TRUE(libc);
  decltype(&std::strlen) length = nullptr;
  EXPECT_TRUE(libc->Bind("strlen", length));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("four"), 4u);
  EXPECT_TRUE(libc->Missing().empty());

  decltype(&std::strlen) none = nullptr;
  EXPECT_FALSE(libc->Bind("mirqa_no_such_symbol", none));
  EXPECT_FALSE(libc->Bind("mirqa_nor_this", none));
  EXPECT_EQ(libc->Missing(), "mirqa_no_such_symbol, mirqa_nor_this");
}

TEST(RunTimeLibrary, ALibraryThatCannotBeOpenedSaysWhy) {
  std::string whyNot;
  EXPECT_FALSE(RunTimeLibrary::Open("libmirqa-missing.so.0", &whyNot));
  EXPECT_NE(whyNot.find("libmirqa-missing.so.0"), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace mirqa::support
