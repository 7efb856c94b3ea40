// The page around the canvas, as the program's side sees it: the key queue
// the page fills from keyboard events, the canvas, the printer panel and
// the browser's local storage. Implemented in JavaScript (page.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys/key.h"

namespace mirqa::platform::web {

// Keys travel from the page as numbers: 0..255 one character, 256 + scan
// code an extended key, and one number for the page going away.
inline constexpr int kExtendedKeyBase = 256;
inline constexpr int kNoKey = -1;
inline constexpr int kPageClosing = -2;

// The key a page key number stands for.
console::Key PageKey(int pageKey);

// The oldest key the page has queued, or kNoKey.
int TakePageKey();
// Suspends the program, not the page, until a key arrives or the page
// closes; returns what TakePageKey would.
int WaitForPageKey();

// Shows a 640 x 480 frame of RGBA bytes on the canvas.
void ShowFrame(const std::uint8_t* rgba);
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

}  // namespace mirqa::platform::web
