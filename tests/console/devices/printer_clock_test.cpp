// The printer line (bytes as the port receives them) and the clock texts.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace mirqa::console {
namespace {

// Appends the bytes of every accepted Send to received, so a test compares the whole stream at
// once. failAfter counts down per accepted send and at 0 the call throws before appending; the
// default -1 is never counted down, so the paper never runs out.
class RecordingPrinter : public PrinterPort {
 public:
  void Send(std::string_view bytes) override {
    if (failAfter == 0) throw DeviceError("Out of paper");
    if (failAfter > 0) --failAfter;
    received += bytes;
  }
  std::string received;
  int failAfter = -1;  // number of sends taken before the paper runs out
};

struct PrinterTest : ::testing::Test {
  PrinterTest() { console.AttachPrinter(&printer); }
  Console console;
  RecordingPrinter printer;
};

// The second argument false leaves the line open. The empty text then sends only the line end,
// closing "Zo = 50.00", and "next" closes its own line by default.
TEST_F(PrinterTest, LinesEndInCarriageReturnAndLineFeed) {
  console.PrinterText("Zo =", false);
  console.PrinterText(" 50.00", false, false);
  console.PrinterText("");
  console.PrinterText("next");
  EXPECT_EQ(printer.received, "Zo = 50.00\r\nnext\r\n");
}

// The width is 80 columns: 70 + 10 fills the line without a break, and "b" would need column 81,
// so CR LF goes out before it. The third argument false skips that test.
TEST_F(PrinterTest, PlainTextThatDoesNotFitStartsANewLine) {
  console.PrinterText(std::string(70, 'a'), false);
  console.PrinterText("0123456789", false);  // exactly the 10 columns left
  console.PrinterText("b", false);           // the line is full: new line first
  console.PrinterText(std::string(5, 'c'), false, false);  // mask text: no test
  EXPECT_EQ(printer.received, std::string(70, 'a') + "0123456789\r\nbccccc");
}

TEST_F(PrinterTest, LinesLongerThanTheWidthAreNotWrapped) {
  console.PrinterText(std::string(85, 'x'), false, false);
  console.PrinterText(std::string(3, 'y'), false, false);
  EXPECT_EQ(printer.received, std::string(85, 'x') + "yyy");
}

// A tab sends blanks up to the column before the target: after "abc" the next column is 4, so 6
// blanks lead to column 10. Columns above 80 wrap, 90 - 80 = 10, while 160 stands for column 80
// and takes 79 blanks.
TEST_F(PrinterTest, TabSendsBlanksToTheColumn) {
  const struct {
    std::string before;
    int column;
    std::string sent;
  } cases[] = {
      {"", 10, std::string(9, ' ')},
      {"abc", 10, "abc" + std::string(6, ' ')},
      {"abcdefghi", 10, "abcdefghi"},                            // already there
      {"abcdefghijk", 10, "abcdefghijk\r\n" + std::string(9, ' ')},  // past it
      {"", 90, std::string(9, ' ')},                             // 90 is column 10
      {"", 160, std::string(79, ' ')},
  };
  for (const auto& k : cases) {
    // A fresh console for each case starts at column 1; text left on the line by the case before
    // would shift the blanks.
    Console c;
    RecordingPrinter p;
    c.AttachPrinter(&p);
    c.PrinterText(k.before, false);
    c.PrinterTab(k.column);
    EXPECT_EQ(p.received, k.sent) << k.before << " tab " << k.column;
  }
}

// The first send is taken and the second, the line end, throws through PrinterText to the caller.
TEST_F(PrinterTest, FailuresKeepWhatWasSent) {
  printer.failAfter = 1;
  console.PrinterText("first", false);
  EXPECT_THROW(console.PrinterText(""), DeviceError);
  EXPECT_EQ(printer.received, "first");
}

TEST(Printer, NoPrinterIsADeviceTimeout) {
  Console c;
  try {
    c.PrinterText("x");
    FAIL() << "no error";
  } catch (const DeviceError& e) {
    EXPECT_STREQ(e.what(), "Device timeout");
  }
  EXPECT_THROW(c.PrinterTab(10), DeviceError);
}

class FixedClock : public ClockSource {
 public:
  explicit FixedClock(LocalTime t) : time(t) {}
  LocalTime Now() override { return time; }
  LocalTime time;
};

// A last field of 50 or more rounds the seconds up, and the carry runs on: 10:59:59 with 60
// becomes 11:00:00. The date does not take part in the carry, so 23:59:59 with 50 gives 00:00:00
// still dated 01-31.
TEST(Clock, DateAndTimeTexts) {
  const struct {
    LocalTime time;
    const char* date;
    const char* clock;
  } cases[] = {
      {{2024, 3, 7, 9, 5, 3, 49}, "03-07-2024", "09:05:03"},
      {{2024, 3, 7, 9, 5, 3, 50}, "03-07-2024", "09:05:04"},
      {{1999, 12, 31, 10, 59, 59, 60}, "12-31-1999", "11:00:00"},
      {{2025, 1, 31, 23, 59, 59, 50}, "01-31-2025", "00:00:00"},
  };
  for (const auto& k : cases) {
    Console c;
    FixedClock clock(k.time);
    c.AttachClock(&clock);
    EXPECT_EQ(c.DateText(), k.date);
    EXPECT_EQ(c.TimeText(), k.clock);
  }
}

// The values depend on when the test runs, so only lengths and separators are checked. The size
// assertions stop the test before an index could go out of range.
TEST(Clock, SystemClockWhenNoneIsAttached) {
  Console c;
  const std::string date = c.DateText(), time = c.TimeText();
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[5], '-');
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

}  // namespace
}  // namespace mirqa::console
