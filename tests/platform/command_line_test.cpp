// The key script syntax and the command line of the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/options.h"
#include "platform/run_end.h"

namespace mirqa::platform {
namespace {

using console::ExtendedKey;
namespace scan = console::scan;

// The keys of a script in the form the program reads them.
std::vector<std::string> ScriptKeys(std::string_view script) {
  std::vector<std::string> texts;
  for (const console::Key key : ParseKeyScript(script)) texts.push_back(key.ConsoleText());
  return texts;
}

TEST(KeyScript, CharactersNamesRepeatsAndBraces) {
  const std::vector<std::string> keys = ScriptKeys("325\n4-25\r\n{Right*3}{f6}{{{ESC}{Space}{Backspace}");
  const std::vector<std::string> expected = {
      "3", "2", "5", "\r", "4", "-", "2", "5", "\r",
      ExtendedKey(scan::kRight), ExtendedKey(scan::kRight), ExtendedKey(scan::kRight),
      ExtendedKey(scan::kF6), "{", "\x1b", " ", "\b"};
  EXPECT_EQ(keys, expected);
}

TEST(KeyScript, EveryNamedKey) {
  const std::pair<const char*, std::string> names[] = {
      {"{F1}", ExtendedKey(59)}, {"{F10}", ExtendedKey(68)}, {"{Home}", ExtendedKey(71)},
      {"{Up}", ExtendedKey(72)}, {"{PgUp}", ExtendedKey(73)}, {"{Left}", ExtendedKey(75)},
      {"{End}", ExtendedKey(79)}, {"{Down}", ExtendedKey(80)}, {"{PgDn}", ExtendedKey(81)},
      {"{Ins}", ExtendedKey(82)}, {"{Del}", ExtendedKey(83)}, {"{Enter}", "\r"}, {"{Tab}", "\t"}};
  for (const auto& [script, key] : names) EXPECT_EQ(ScriptKeys(script), std::vector<std::string>{key}) << script;
}

TEST(KeyScript, BadNamesAreUsageErrorsNamingThem) {
  for (const char* script : {"{F11}", "{Right*}", "{Right*x}", "{Up", "{}", "{Up*1000001}"}) {
    EXPECT_THROW(ParseKeyScript(script), KeyScriptError) << script;
  }
  try {
    ParseKeyScript("ab{Bogus}");
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("Bogus"), std::string::npos);
  }
}

// A script read through a source hands out its bytes a few at a time, so
// every name and repeat count is split across reads somewhere.
TEST(KeyScript, ReadAsAStreamGivesTheSameKeys) {
  const std::string script = "325\n4-25\r\n{Right*3}{f6}{{{ESC}{Space}{Backspace}{Up*0}x";
  for (std::size_t chunk : {1U, 2U, 5U}) {
    std::size_t offset = 0;
    KeyScriptReader reader([&](char* buffer, std::size_t capacity) {
      const std::size_t n = std::min({chunk, capacity, script.size() - offset});
      script.copy(buffer, n, offset);
      offset += n;
      return n;
    });
    std::vector<console::Key> keys;
    while (std::optional<console::Key> key = reader.NextKey()) keys.push_back(*key);
    EXPECT_EQ(keys, ParseKeyScript(script)) << "chunks of " << chunk;
  }
}

// A repeat is expanded as its keys are taken: a count of a million costs
// one step, and the keys before a bad name come out before the error.
TEST(KeyScript, RepeatsAreExpandedAsTaken) {
  KeyScriptReader steps("{Del*1000000}{Del*1000000}");
  EXPECT_EQ(steps.NextPresses()->count, 1'000'000U);
  EXPECT_EQ(steps.NextPresses()->count, 1'000'000U);
  EXPECT_FALSE(steps.NextPresses().has_value());

  KeyScriptReader keys("a{Up*2}{Bogus}");
  EXPECT_EQ(keys.NextKey(), console::Key::Character('a'));
  EXPECT_EQ(keys.NextKey(), console::Key::Extended(scan::kUp));
  EXPECT_EQ(keys.NextKey(), console::Key::Extended(scan::kUp));
  EXPECT_THROW(keys.NextKey(), KeyScriptError);
}

TEST(Options, PresentationDumpsPrinterAndClock) {
  const Options o = ParseOptions({"--keys", "k.txt", "--printer", "/dev/null", "--clock", "2001-03-17T09:30:05.60",
                                  "--screen-text", "t", "--screen-colours", "c", "--screenshot", "s.png"});
  EXPECT_EQ(o.presentation, PresentationChoice::KeyScript);
  EXPECT_EQ(o.keyScriptPath, "k.txt");
  EXPECT_EQ(o.printerPath, "/dev/null");
  ASSERT_TRUE(o.clock.has_value());
  EXPECT_EQ(o.clock->year, 2001);
  EXPECT_EQ(o.clock->second, 5);
  EXPECT_EQ(o.clock->hundredths, 60);
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_EQ(ParseOptions({}).printerPath, "mirqa.prn");
  EXPECT_EQ(ParseOptions({}).printerEncoding, PrinterEncoding::Cp437);
  EXPECT_EQ(ParseOptions({"--printer-encoding", "utf-8"}).printerEncoding, PrinterEncoding::Utf8);
  EXPECT_EQ(ParseOptions({}).presentation, PresentationChoice::Automatic);
}

TEST(Options, GraphicsKinds) {
  EXPECT_EQ(ParseOptions({}).graphics, GraphicsChoice::Automatic);
  EXPECT_EQ(ParseOptions({"--graphics", "braille"}).graphics, GraphicsChoice::Braille);
  EXPECT_EQ(ParseOptions({"--graphics", "sixel"}).graphics, GraphicsChoice::Sixel);
  EXPECT_EQ(ParseOptions({"--graphics", "kitty"}).graphics, GraphicsChoice::Kitty);
}

TEST(Options, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--keys"}, {"--window", "--terminal"}, {"--clock", "2001-13-01T00:00:00"},
      {"--clock", "2001-02-29T00:00:00"}, {"--clock", "yesterday"}, {"--graphics", "ascii"}, {"--graphics"},
      {"--printer-encoding", "latin-1"}, {"--printer-encoding"}};
  for (const auto& args : bad) EXPECT_THROW(ParseOptions(args), UsageError) << args[0];
}

// A used-up script ends the run where the program asks for the next key,
// after every key of the script was taken: in place, with the run's dumps
// and its status, in a build that ends scripts so; otherwise, and without a
// run's ending, by SessionEnd as for any presentation.
TEST(KeyScript, AUsedUpScriptEndsWhereTheProgramAsks) {
  const std::string path = ::testing::TempDir() + "used_up_keys";
  std::ofstream(path) << "ab";
  console::Console console;
  if (EndsUsedUpScriptInPlace()) {
    const std::string dump = ::testing::TempDir() + "used_up_screen.txt";
    EXPECT_EXIT(
        {
          Options options;
          options.screenTextPath = dump;
          RunEnding run(options, console);
          ScriptPresentation script(path, &run);
          console.AttachPresentation(&script);
          for (;;) console.PrintText(console.PollKey(), false);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream shown(dump);
    std::string firstRow;
    std::getline(shown, firstRow);
    EXPECT_EQ(firstRow.substr(0, 3), "ab ") << "every key was taken, then the dump written";
    std::remove(dump.c_str());
  }

  ScriptPresentation unowned(path);
  console.AttachPresentation(&unowned);
  EXPECT_EQ(console.PollKey(), "a");
  EXPECT_EQ(console.PollKey(), "b");
  EXPECT_THROW(console.PollKey(), console::SessionEnd);
  std::remove(path.c_str());
}

struct CommandLineRun {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// The whole command line as main() reads it, its standard streams caught.
CommandLineRun ReadWholeCommandLine(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "mirqa");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  std::ostringstream out, err;
  std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
  const Invocation invocation = ReadCommandLine(static_cast<int>(argv.size()), argv.data(), "mirqa test");
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {invocation.status, out.str(), err.str()};
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Every subcommand at any depth, from the command line's own model: its
// help has its own usage line and none of the interactive program's
// footer (presentations, F7, status 255).
TEST(CommandLine, EachSubcommandsHelpSpeaksOnlyOfItself) {
  const CommandLineRun program = ReadWholeCommandLine({"--help"});
  const std::string programFooter = "Without a presentation option";
  ASSERT_NE(program.out.find(programFooter), std::string::npos);
  std::istringstream model(ReadWholeCommandLine({"--completion-model"}).out);
  int subcommands = 0;
  for (std::string line; std::getline(model, line);) {
    const std::vector<std::string> fields = [&] {
      std::vector<std::string> parts;
      std::istringstream in(line);
      for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
      return parts;
    }();
    if (fields.size() < 3 || fields[1] != "subcommand") continue;
    const std::string path = fields[0].empty() ? fields[2] : fields[0] + " " + fields[2];
    std::vector<std::string> arguments = Words(path);
    arguments.push_back("--help");
    const CommandLineRun help = ReadWholeCommandLine(arguments);
    ++subcommands;
    EXPECT_EQ(help.status, 0) << path;
    EXPECT_NE(help.out.find("Usage: mirqa " + path), std::string::npos) << path;
    for (const std::string& foreign : {programFooter, std::string("F7 or"), std::string("255")}) {
      EXPECT_EQ(help.out.find(foreign), std::string::npos) << path << " --help says " << foreign;
    }
  }
  EXPECT_GE(subcommands, 7) << "line, microstrip, synth, report, report line, report microstrip, selftest";
}

TEST(CommandLine, InteractiveOptionsBeforeASubcommandAreAUsageError) {
  const CommandLineRun run = ReadWholeCommandLine({"--screenshot", "a.png", "--keys", "x", "report", "line"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mirqa: --keys and --screenshot are for the interactive calculator, not for the report subcommand\n");
  EXPECT_EQ(ReadWholeCommandLine({"--graphics", "kitty", "selftest"}).status, 2);
  // Help and the version are for everyone.
  EXPECT_EQ(ReadWholeCommandLine({"--version"}).status, 0);
  EXPECT_EQ(ReadWholeCommandLine({"line", "--help"}).status, 0);
}

}  // namespace
}  // namespace mirqa::platform
