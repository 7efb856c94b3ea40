// The page around the canvas, as the program's side sees it: the key queue
// the page fills from keyboard events and the touch keypad, the canvas, the
// printer panel, the browser's local storage and the share link. Implemented
// in JavaScript (page.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/keys/key.h"
#include "platform/web/canvas_image.h"

namespace mirqa::platform::web {

// Keys travel from the page as numbers: 0..255 one character, 256 + scan
// code an extended key; the negative numbers are the page's own events.
inline constexpr int kExtendedKeyBase = 256;
inline constexpr int kNoKey = -1;
inline constexpr int kPageClosing = -2;
// The page asks for something the program has: the current inputs for a
// share link, the results as CSV, the chart as SVG.
inline constexpr int kAskShareLine = -3;
inline constexpr int kAskResultsCsv = -4;
inline constexpr int kAskChartSvg = -5;
// A click or tap on the text cell (row, column), 1-based: kTapBase + row *
// 256 + column.
inline constexpr int kTapBase = 1 << 16;

// The key a page key number stands for.
console::Key PageKey(int pageKey);

// The oldest key the page has queued, or kNoKey.
int TakePageKey();
// Suspends the program, not the page, until a key arrives or the page
// closes; returns what TakePageKey would.
int WaitForPageKey();

// The bands of a 640 x 480 frame of RGBA bytes go to the canvas; rgba
// points at the frame's first byte.
void ShowFrameBands(const std::uint8_t* rgba, std::span<const RasterBand> bands);
// The frame last shown is about to go: the page keeps what it still needs.
void ReleaseFrame();
// Row 1..30 of the 80 x 30 text grid as a line of UTF-8, for reading and
// copying.
void ShowScreenRow(int row, std::string_view utf8);
// Which screen is up and whether a line is being typed: the keypad's
// labels follow it.
void ShowScreenState(std::string_view screen, bool lineEntry);
// The program gave the display back: the canvas goes dark.
void DarkenCanvas();
// The program has ended; message says how. Suspends until the user asks
// for a new run (true) or the page closes (false).
bool WaitForRestart(std::string_view message);

// Printer bytes (code page 437) and the same text as UTF-8 for reading.
void SendToPrinterPanel(std::string_view bytes, std::string_view utf8);

// The stored line of mirqa2.dat kept in local storage, if any.
std::optional<std::string> LoadStoredLine();
// Keeps the line in local storage; false when the browser refuses it.
bool KeepStoredLine(std::string_view bytes);
// The line a share link carries (the page address's fragment, decoded), if
// the page was opened with one.
std::optional<std::string> SharedLine();
// Tells the page whether the shared line was taken (the page says so) or
// refused (the page says that, and that the stored inputs are used).
void ReportSharedLine(bool taken);

// What the page asked for, as a file: name, MIME type and bytes.
void SendAnswer(int request, std::string_view bytes);

}  // namespace mirqa::platform::web
