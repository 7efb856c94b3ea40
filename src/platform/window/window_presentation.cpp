// The console in a desktop window: the raster through the palette into a
// streaming texture, scaled by a whole factor with nearest-neighbour
// sampling so the pixels stay sharp, or smoothly down in a small window.
// SDL is called only through the table loaded when the window is opened.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/devices.h"
#include "platform/png_writer.h"
#include "platform/presentations.h"
#include "platform/window/display_watch.h"
#include "platform/window/raster_placement.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_keys.h"
#include "support/time/local_time.h"

namespace mirqa::platform {
namespace {

using window::SdlApi;

constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;
constexpr const char* kTitle = "MIRQA";
// How long the title tells what was just written where.
constexpr std::chrono::seconds kNoticeTime{5};
// How often a wait that a signal does not interrupt looks for an ending
// signal.
constexpr int kSignalLookMilliseconds = 100;

std::uint32_t ToArgb(const console::PaletteEntry& entry) {
  const auto level8 = [](std::uint8_t level6) { return static_cast<std::uint32_t>(console::WidenLevel(level6)); };
  return 0xFF000000u | (level8(entry.red) << 16) | (level8(entry.green) << 8) | level8(entry.blue);
}

// The largest whole factor at which the raster fits the usable part of the
// display (without panels and docks), at least 1.
int ScaleFactor(const SdlApi& sdl) {
  SDL_Rect usable;
  if (sdl.GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
}

// mirqa-YYYYMMDD-HHMMSS.png in the current directory, with a counter when
// several are taken within one second.
std::string ScreenshotName() {
  const console::LocalTime now = support::SystemLocalTime();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  std::string name = std::string("mirqa-") + stamp + ".png";
  for (int counter = 2; std::filesystem::exists(name); ++counter)
    name = std::string("mirqa-") + stamp + "-" + std::to_string(counter) + ".png";
  return name;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Whether the environment names a display at all. Checked before SDL is
// loaded, so a run over SSH without one never loads it.
bool DisplayNamed(std::string& whyNot) {
  if (IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return true;
  whyNot = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

// Starts SDL's video on a display a person can see. SDL alone would fall
// back to its off-screen driver when no display opens, and the program
// would wait for keys from a window nobody sees; so unless the user named
// a driver in SDL_VIDEODRIVER, only the X11 and Wayland drivers are tried,
// and only for the displays the environment names.
bool OpenVideo(const SdlApi& sdl, std::string& whyNot) {
  if (IsSet("SDL_VIDEODRIVER")) {
    if (sdl.Init(SDL_INIT_VIDEO) == 0) return true;
    whyNot = std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + ": " + sdl.GetError();
    sdl.Quit();
    return false;
  }
  struct Candidate {
    const char* driver;
    const char* variable;
    const char* what;
  };
  const Candidate candidates[] = {{"x11", "DISPLAY", "the X display"},
                                  {"wayland", "WAYLAND_DISPLAY", "the Wayland display"}};
  whyNot.clear();
  for (const Candidate& candidate : candidates) {
    if (!IsSet(candidate.variable)) continue;
    // Override: an empty SDL_VIDEODRIVER in the environment would otherwise
    // win over the hint and let SDL try every driver.
    sdl.SetHintWithPriority(SDL_HINT_VIDEODRIVER, candidate.driver, SDL_HINT_OVERRIDE);
    if (sdl.Init(SDL_INIT_VIDEO) == 0) return true;
    if (!whyNot.empty()) whyNot += "; ";
    whyNot += std::string("cannot open ") + candidate.what + " " + std::getenv(candidate.variable) + " (" +
              sdl.GetError() + ")";
    sdl.Quit();
  }
  return false;
}

class WindowPresentation : public console::Presentation {
 public:
  WindowPresentation(const SdlApi& sdl, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : sdl_(sdl), window_(window), renderer_(renderer), texture_(texture), watch_(sdl, window),
        argb_(kWidth * kHeight) {}
  ~WindowPresentation() override { Restore(); }

  void Present(const console::FrameView& frame) override {
    if (!window_ || window::DisplayWatch::Lost()) return;
    if (frame.NoticeSerial() != shownNoticeSerial_) {
      shownNoticeSerial_ = frame.NoticeSerial();
      if (!frame.Notice().empty()) ShowNotice(std::string(frame.Notice()));
    }
    if (uploaded_ && frame.Raster() == shownRaster_ && frame.CurrentPalette() == shownPalette_) return;
    shownRaster_ = frame.Raster();
    shownPalette_ = frame.CurrentPalette();
    std::array<std::uint32_t, 16> colours;
    for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = ToArgb(shownPalette_[attribute]);
    for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = colours[shownRaster_[i] & 0x0F];
    sdl_.UpdateTexture(texture_, nullptr, argb_.data(), kWidth * static_cast<int>(sizeof(std::uint32_t)));
    uploaded_ = true;
    Render();
  }

  void WaitForKeys(console::KeySink& keys) override {
    if (!window_) throw console::SessionEnd{false};  // already restored: the program is ending
    // One event at a time: a key is handed over before the next event is
    // looked at, so a screenshot shows the screen as the keys before it left it.
    while (!keys.HasPendingKeys()) {
      // An ending signal interrupts the waits below; it ends as F7 does.
      if (SessionEndRequested()) throw console::SessionEnd{true};
      SDL_Event event;
      if (sdl_.PollEvent(&event)) {
        Handle(event, keys);
        continue;
      }
      // SDL's own wait would sleep on forever once the X connection broke,
      // so the program waits on the connection itself where it can.
      if (window::DisplayWatch::Lost()) EndForLostDisplay();
      const int timeout = NoticeMillisecondsLeft();
      if (timeout == 0) {
        ClearNotice();
        continue;
      }
      if (watch_.Wait(timeout)) continue;
      // Without a connection to wait on (the dummy and off-screen drivers,
      // Wayland), SDL's own wait is not cut short by a signal: it waits in
      // slices, so that an ending signal ends the window as it ends one
      // on X11.
      const int slice = timeout < 0 ? kSignalLookMilliseconds : std::min(timeout, kSignalLookMilliseconds);
      if (sdl_.WaitEventTimeout(&event, slice)) Handle(event, keys);
    }
  }

  void Restore() override {
    if (!window_) return;
    if (window::DisplayWatch::Lost()) {
      // Nothing can be asked of a dead display; the process is ending.
      window_ = nullptr;
      return;
    }
    sdl_.DestroyTexture(texture_);
    sdl_.DestroyRenderer(renderer_);
    sdl_.DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    sdl_.Quit();
  }

 private:
  // The raster's place in the drawable area, which high-DPI displays make
  // finer than the window's own coordinates.
  window::Placement CurrentPlacement() const {
    int width = 0, height = 0;
    if (sdl_.GetRendererOutputSize(renderer_, &width, &height) != 0) return {};
    return window::PlaceRaster(width, height);
  }

  // The raster placed in the drawable area, letterboxed in the screen's
  // background colour.
  void Render() {
    const window::Placement placement = CurrentPlacement();
    const std::uint32_t background = ToArgb(shownPalette_[0]);
    sdl_.SetRenderDrawColor(renderer_, (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF, 255);
    sdl_.RenderClear(renderer_);
    sdl_.SetTextureScaleMode(texture_, placement.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect where{placement.x, placement.y, placement.width, placement.height};
    sdl_.RenderCopy(renderer_, texture_, nullptr, &where);
    sdl_.RenderPresent(renderer_);
  }

  void ToggleFullScreen() {
    const bool full = (sdl_.GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    sdl_.SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Render();
  }

  // The title says for a while what was written where; the screen itself
  // stays as the program drew it.
  void ShowNotice(const std::string& text) {
    sdl_.SetWindowTitle(window_, (std::string(kTitle) + " - " + text).c_str());
    noticeUntil_ = std::chrono::steady_clock::now() + kNoticeTime;
  }
  void ClearNotice() {
    sdl_.SetWindowTitle(window_, kTitle);
    noticeUntil_.reset();
  }
  // -1 while no notice is shown.
  int NoticeMillisecondsLeft() const {
    if (!noticeUntil_) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*noticeUntil_ -
                                                                            std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
  }

  // The display went away under the window: end as closing the window does.
  [[noreturn]] static void EndForLostDisplay() {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "mirqa: lost the connection to the display" << (display ? std::string(" ") + display : "")
              << "; ending as if the window were closed\n";
    throw console::SessionEnd{true};
  }

  void Handle(const SDL_Event& event, console::KeySink& keys) {
    switch (event.type) {
      case SDL_QUIT: throw console::SessionEnd{true};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Render();
        break;
      case SDL_KEYDOWN:
        if (IsFullScreenToggle(event.key.keysym)) {
          if (!event.key.repeat) ToggleFullScreen();
        } else if (event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
          SaveScreenshot(keys.Frame());
        } else if (auto key = window::KeyFromScancode(event.key.keysym.scancode)) {
          keys.PushKey(*key);
        }
        break;
      case SDL_TEXTINPUT:
        for (const console::Key key : window::KeysFromText(event.text.text)) keys.PushKey(key);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) Click(event.button.x, event.button.y, keys);
        break;
      case SDL_MOUSEWHEEL: {
        const bool flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        for (const console::Key key : window::KeysFromWheel(event.wheel.y, flipped)) keys.PushKey(key);
        break;
      }
      default: break;
    }
  }

  // A click at a point in window coordinates, on the text cell under it.
  void Click(int x, int y, console::KeySink& keys) const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    sdl_.GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0 ||
        sdl_.GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0)
      return;
    const long long drawableX = static_cast<long long>(x) * drawableWidth / windowWidth;
    const long long drawableY = static_cast<long long>(y) * drawableHeight / windowHeight;
    if (const auto cell = window::CellAt(CurrentPlacement(), static_cast<int>(drawableX), static_cast<int>(drawableY)))
      keys.Click(cell->row, cell->column);
  }

  // F11, or Alt+Enter (which is then no Enter for the program).
  static bool IsFullScreenToggle(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_F11) return true;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT) != 0;
  }

  void SaveScreenshot(const console::FrameView& frame) {
    const std::string name = ScreenshotName();
    try {
      WriteIndexedPng(frame, name);
      ShowNotice("screenshot saved to " + name);
    } catch (const std::exception& error) {
      std::cerr << "mirqa: screenshot " << name << ": " << error.what() << "\n";
    }
  }

  SdlApi sdl_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  window::DisplayWatch watch_;
  std::vector<std::uint32_t> argb_;
  std::array<std::uint8_t, kWidth * kHeight> shownRaster_{};
  console::Palette shownPalette_{};
  bool uploaded_ = false;
  std::uint64_t shownNoticeSerial_ = 0;
  std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
};

}  // namespace

std::unique_ptr<console::Presentation> MakeWindowPresentation(std::string& whyNot) {
  // SDL is loaded only once there is a display to open a window on.
  if (!DisplayNamed(whyNot)) return nullptr;
  const std::optional<SdlApi> sdl = window::LoadSdl(whyNot);
  if (!sdl || !OpenVideo(*sdl, whyNot)) return nullptr;
  sdl->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const int scale = ScaleFactor(*sdl);
  SDL_Window* window =
      sdl->CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale, kHeight * scale,
                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? sdl->CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? sdl->CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
               : nullptr;
  if (!texture) {
    whyNot = sdl->GetError();
    if (renderer) sdl->DestroyRenderer(renderer);
    if (window) sdl->DestroyWindow(window);
    sdl->Quit();
    return nullptr;
  }
  // Set up in full before it is shown: setting the minimum size re-applies
  // the size SDL last knew, which would undo a resize made meanwhile.
  sdl->SetWindowMinimumSize(window, kWidth / 2, kHeight / 2);
  sdl->StartTextInput();
  sdl->ShowWindow(window);
  return std::make_unique<WindowPresentation>(*sdl, window, renderer, texture);
}

}  // namespace mirqa::platform
