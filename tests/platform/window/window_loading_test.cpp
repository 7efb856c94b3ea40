// SDL belongs to the window alone: the program is not linked with it, runs
// without a window never load it, and on a machine without it a window
// asked for says which package to install.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/presentation_harness.h"

namespace mirqa::testing {
namespace {

TEST(WindowLoading, TheProgramIsNotLinkedWithSdl) {
  int status = -1;
  const std::string libraries = RunCommand("ldd " + Quoted(MIRQA_BINARY) + " 2>&1", &status);
  ASSERT_EQ(status, 0) << libraries;
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("SDL"), std::string::npos) << libraries;
}

// The dynamic loader lists every library it loads (LD_DEBUG=files), those
// opened at run time as well.
TEST(WindowLoading, RunsWithoutAWindowNeverLoadSdl) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
  };
  TempDir work("mirqa-loading");
  {
    std::ofstream script(work.Path() / "keys.txt");
    script << "325\n{F7}";
  }
  for (const Case& c : {Case{"key script", {"--keys", "keys.txt"}},
                        Case{"no display and no terminal", {}}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> command{MIRQA_BINARY};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    ChildProcess program(command, {"LD_DEBUG=files", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="},
                         work.Path(), work.Path() / "output.txt");
    EXPECT_TRUE(program.Wait().has_value());
    const std::string log = ReadFile(work.Path() / "output.txt");
    ASSERT_NE(log.find("libc.so"), std::string::npos) << "the loader listed nothing:\n" << log;
    EXPECT_EQ(log.find("SDL"), std::string::npos) << log;
  }
}

TEST(WindowLoading, WithoutSdlAWindowSaysWhichPackageToInstall) {
  TempDir work("mirqa-nosdl");
  // Only the library is missing: a display is named, so it is SDL the
  // window lacks, and nothing else is tried before it.
  ChildProcess program({MIRQA_BINARY, "--window"},
                       {"MIRQA_SDL_LIBRARY=" + (work.Path() / "libSDL2-2.0.so.0").string(), "DISPLAY=:0"},
                       work.Path(), work.Path() / "output.txt");
  EXPECT_EQ(program.Wait(), std::optional<int>(2));
  const std::vector<std::string> lines = Lines(ReadFile(work.Path() / "output.txt"));
  ASSERT_EQ(lines.size(), 1u) << ReadFile(work.Path() / "output.txt");
  EXPECT_NE(lines[0].find("SDL 2 cannot be loaded"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("install the Debian package libsdl2-2.0-0"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace mirqa::testing
