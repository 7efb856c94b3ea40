// The virtual console: everything the program shows, reads or prints goes
// through one Console. It owns a 640 x 480 raster of 16 palette attributes,
// an 80 x 30 text grid laid over it, the graphics state, the key queue, the
// printer line and the clock. It knows nothing about how it is presented:
// a Presentation (headless script, terminal, window) shows its state and
// feeds its keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirqa::console {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 30;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// One palette entry as three 6-bit levels (0..63), as the display hardware
// of the program's heritage takes them.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 16>;

// The standard 16-colour palette that SetDisplayMode restores.
Palette StandardPalette();

// What the text grid remembers of one cell.
struct TextCell {
  std::uint8_t code = ' ';       // code page 437 character last written
  std::uint8_t attribute = 0;    // its foreground attribute
  bool written = false;          // false: nothing written since the cell was cleared
  bool graphics = false;         // graphics have drawn over the cell since then
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// A printer or data-file failure that the program's error trap handles.
// what() is the message the program shows when the trap is spent,
// e.g. "Device timeout", "Out of paper", "Device I/O error".
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown out of the console's key wait when the session ends from outside
// the program: the key script is used up (saveInputs false), or the user
// closed the window / the terminal hung up / a terminating signal came
// (saveInputs true: end as F7 does).
struct SessionEnd {
  bool saveInputs = false;
};

class Console;

// What ClearScreen clears.
enum class ClearArea {
  WholeScreen,
  GraphicsViewport,  // the whole screen when no viewport is set
};

// How a console is shown to a person or a script. Presentations only read
// the console's state and push keys; they contain no program logic.
class Presentation {
 public:
  virtual ~Presentation() = default;
  // Show the console's current state (raster, palette, text cells).
  virtual void Present(const Console& console) = 0;
  // Block until at least one key has been pushed with Console::PushKey,
  // or throw SessionEnd. Must not spin.
  virtual void WaitForKeys(Console& console) = 0;
  // The program is about to end: put the user's display back.
  virtual void Restore() {}
};

// Where printer bytes go. Send either takes all bytes or throws DeviceError.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void Send(std::string_view bytes) = 0;
};

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual LocalTime Now() = 0;
};

class Console {
 public:
  Console();

  // --- wiring (done by the platform before the program runs) -------------
  void AttachPresentation(Presentation* presentation) { presentation_ = presentation; }
  void AttachPrinter(PrinterPort* printer) { printer_ = printer; }
  void AttachClock(ClockSource* clock) { clock_ = clock; }
  // Queue one key: a one-character text, or "\0" + scan code for an
  // extended key (see ExtendedKey).
  void PushKey(std::string key) { keys_.push_back(std::move(key)); }
  bool HasPendingKeys() const { return !keys_.empty(); }

  // --- display and text ---------------------------------------------------
  void SetDisplayMode();
  void RestoreDisplay();
  // value = red + 256 * green + 65536 * blue, each level 0..63.
  void SetPaletteColour(int attribute, std::int32_t value);
  void SetTextWindow(int top, int bottom);
  void PlaceCursor(int row, int column);
  void SetTextColour(int attribute);
  // Writes CP437 text at the cursor. keepTogether: a plain text item that
  // does not fit in the rest of the row starts on the next row.
  void PrintText(std::string_view text, bool lineEnd = true, bool keepTogether = true);
  // The whole screen (raster, text cells, cursor home), or the inside of
  // the graphics viewport when one is set (otherwise the whole screen).
  void ClearScreen(ClearArea area = ClearArea::GraphicsViewport);

  // --- keyboard -----------------------------------------------------------
  // A key or "": a one-character key or a two-character extended key. When
  // no key is queued it first has the presentation show the frame and wait
  // (block) for the next input event, so an idle program sleeps; it returns
  // "" only when that event brought no key.
  std::string PollKey();
  // Line entry of one number at the cursor: prompt + "? ", echo, Backspace,
  // Enter; refused entries get "Redo from start" and are asked for again.
  float ReadNumber(std::string_view prompt);
  std::int16_t ReadWholeNumber(std::string_view prompt);

  // --- graphics -----------------------------------------------------------
  void SetGraphicsViewport(int x1, int y1, int x2, int y2, int fill, int border);
  void SetWorldWindow(float wx1, float wy1, float wx2, float wy2);
  void DrawLine(float xa, float ya, float xb, float yb, int colour);
  void DrawCircle(float cx, float cy, float radius, int colour,
                  std::optional<float> startAngle = std::nullopt,
                  std::optional<float> endAngle = std::nullopt,
                  std::optional<float> aspect = std::nullopt);
  void SetPixel(float x, float y, std::optional<int> colour = std::nullopt);
  void DrawStrokes(std::string_view strokes);

  // --- printer and clock --------------------------------------------------
  void PrinterText(std::string_view text, bool lineEnd = true, bool keepTogether = true);
  void PrinterTab(int column);
  std::string DateText();  // mm-dd-yyyy
  std::string TimeText();  // hh:mm:ss, rounded to the nearest second

  // --- state, for presentations, dumps and tests --------------------------
  std::uint8_t Pixel(int x, int y) const { return raster_[y * kScreenWidth + x]; }
  const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Raster() const { return raster_; }
  const Palette& CurrentPalette() const { return palette_; }
  // row 1..30, column 1..80
  const TextCell& Cell(int row, int column) const {
    return cells_[(row - 1) * kTextColumns + (column - 1)];
  }
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  bool WrapPending() const { return wrapPending_; }
  int TextColour() const { return textColour_; }
  int WindowTop() const { return windowTop_; }
  int WindowBottom() const { return windowBottom_; }
  bool DisplayRestored() const { return restored_; }

 private:
  // text helpers (text_services.cpp)
  void PutCharacter(std::uint8_t code);
  void LineEnd();
  void ScrollWindow();
  void PaintCell(int row, int column, std::uint8_t code, int attribute);
  void ClearCells(int x1, int y1, int x2, int y2);
  std::string WaitKey();
  std::string ReadEntryLine(std::string_view prompt);

  // graphics helpers (graphics_services.cpp)
  void PlotPixel(int x, int y, int colour);  // absolute pixel, clipped to the viewport
  void DrawPixelLine(int xa, int ya, int xb, int yb, int colour);
  int WorldToColumn(float x) const;  // absolute pixel column
  int WorldToRow(float y) const;     // absolute pixel row
  void FillRect(int x1, int y1, int x2, int y2, int colour);  // absolute, unclipped

  Presentation* presentation_ = nullptr;
  PrinterPort* printer_ = nullptr;
  ClockSource* clock_ = nullptr;
  std::deque<std::string> keys_;

  std::array<std::uint8_t, kScreenWidth * kScreenHeight> raster_{};
  Palette palette_{};
  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool wrapPending_ = false;
  int textColour_ = 7;
  int windowTop_ = 1;
  int windowBottom_ = 29;
  bool restored_ = false;

  // graphics state
  bool viewportSet_ = false;
  int viewX1_ = 0, viewY1_ = 0, viewX2_ = kScreenWidth - 1, viewY2_ = kScreenHeight - 1;
  bool worldSet_ = false;
  float worldX1_ = 0, worldY1_ = 0, worldX2_ = 0, worldY2_ = 0;
  int penX_ = 0, penY_ = 0;  // absolute pixel
  int strokeColour_ = 15;
  std::optional<int> strokeScale_;

  // printer line
  int printColumn_ = 1;
};

// The two-character form of an extended key: code 0, then the scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// Scan codes the program tests (and the key script can name).
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                     kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72,
                     kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                     kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

inline constexpr char kEnterKey = '\r';
inline constexpr char kBackspaceKey = '\b';
inline constexpr char kEscKey = '\x1b';

}  // namespace mirqa::console
