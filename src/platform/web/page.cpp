// The JavaScript half of the page bridge. Every call goes to the page
// object that index.html puts on the module (Module.mirqaPage); the two
// waits are asynchronous imports, so the program's stack is unwound while
// the page sits idle and rewound when a key comes.
#include "platform/web/page.h"

#include <emscripten.h>

#include "console/console.h"

// clang-format off
EM_JS(int, mirqa_take_page_key, (), {
  return Module.mirqaPage.takeKey();
});

EM_ASYNC_JS(int, mirqa_wait_for_page_key, (), {
  return await Module.mirqaPage.nextKey();
});

EM_JS(void, mirqa_show_frame_bands, (const unsigned char* rgba, const int* bands, int count), {
  Module.mirqaPage.showFrameBands(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4),
                                  HEAP32.subarray(bands >> 2, (bands >> 2) + 4 * count));
});

EM_JS(void, mirqa_release_frame, (), {
  Module.mirqaPage.releaseFrame();
});

EM_JS(void, mirqa_show_screen_row, (int row, const char* utf8, int length), {
  const decoder = Module.mirqaUtf8 || (Module.mirqaUtf8 = new TextDecoder());
  Module.mirqaPage.showScreenRow(row, decoder.decode(HEAPU8.subarray(utf8, utf8 + length)));
});

EM_JS(void, mirqa_show_screen_state, (const char* screen, int length, int lineEntry), {
  Module.mirqaPage.showScreenState(new TextDecoder().decode(HEAPU8.subarray(screen, screen + length)), lineEntry !== 0);
});

EM_JS(void, mirqa_darken_canvas, (), {
  Module.mirqaPage.darkenCanvas();
});

EM_ASYNC_JS(int, mirqa_wait_for_restart, (const char* message, int length), {
  const text = new TextDecoder().decode(HEAPU8.slice(message, message + length));
  return (await Module.mirqaPage.ended(text)) ? 1 : 0;
});

EM_JS(void, mirqa_send_to_printer, (const char* bytes, int length, const char* utf8, int utf8Length), {
  Module.mirqaPage.print(HEAPU8.slice(bytes, bytes + length),
                         new TextDecoder().decode(HEAPU8.slice(utf8, utf8 + utf8Length)));
});

// Local storage keeps text, the data file bytes: a line with a character
// above U+00FF is no data file's text and is not read at all (cut to its low
// byte, such a line could read as valid inputs).
EM_JS(int, mirqa_stored_line_length, (), {
  const line = Module.mirqaPage.storedLine();
  if (line === null) return -1;
  for (let i = 0; i < line.length; ++i) {
    if (line.charCodeAt(i) > 255) return -1;
  }
  return line.length;
});

EM_JS(void, mirqa_copy_stored_line, (char* buffer, int length), {
  const line = Module.mirqaPage.storedLine();
  for (let i = 0; i < length; ++i) HEAPU8[buffer + i] = line.charCodeAt(i) & 255;
});

EM_JS(int, mirqa_keep_stored_line, (const char* bytes, int length), {
  let line = "";
  for (let i = 0; i < length; ++i) line += String.fromCharCode(HEAPU8[bytes + i]);
  return Module.mirqaPage.keepStored(line) ? 1 : 0;
});
EM_JS(int, mirqa_shared_line_length, (), {
  const line = Module.mirqaPage.sharedLine();
  return line === null ? -1 : line.length;
});

EM_JS(void, mirqa_copy_shared_line, (char* buffer, int length), {
  const line = Module.mirqaPage.sharedLine();
  for (let i = 0; i < length; ++i) HEAPU8[buffer + i] = line.charCodeAt(i) & 255;
});

EM_JS(void, mirqa_report_shared_line, (int taken), {
  Module.mirqaPage.sharedLineTaken(taken !== 0);
});

EM_JS(void, mirqa_send_answer, (int request, const char* bytes, int length), {
  Module.mirqaPage.answer(request, HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

namespace mirqa::platform::web {

console::Key PageKey(int pageKey) {
  if (pageKey >= kExtendedKeyBase) return console::Key::Extended(pageKey - kExtendedKeyBase);
  return console::Key::Character(static_cast<char>(pageKey));
}

int TakePageKey() { return mirqa_take_page_key(); }

int WaitForPageKey() { return mirqa_wait_for_page_key(); }

static_assert(sizeof(RasterBand) == 4 * sizeof(int), "the page reads a band as four ints");

void ShowFrameBands(const std::uint8_t* rgba, std::span<const RasterBand> bands) {
  mirqa_show_frame_bands(rgba, reinterpret_cast<const int*>(bands.data()), static_cast<int>(bands.size()));
}

void ReleaseFrame() { mirqa_release_frame(); }

void ShowScreenRow(int row, std::string_view utf8) {
  mirqa_show_screen_row(row, utf8.data(), static_cast<int>(utf8.size()));
}

void ShowScreenState(std::string_view screen, bool lineEntry) {
  mirqa_show_screen_state(screen.data(), static_cast<int>(screen.size()), lineEntry ? 1 : 0);
}

void DarkenCanvas() { mirqa_darken_canvas(); }

bool WaitForRestart(std::string_view message) {
  return mirqa_wait_for_restart(message.data(), static_cast<int>(message.size())) != 0;
}

void SendToPrinterPanel(std::string_view bytes, std::string_view utf8) {
  mirqa_send_to_printer(bytes.data(), static_cast<int>(bytes.size()), utf8.data(), static_cast<int>(utf8.size()));
}

std::optional<std::string> LoadStoredLine() {
  const int length = mirqa_stored_line_length();
  if (length < 0) return std::nullopt;
  std::string line(static_cast<std::size_t>(length), '\0');
  mirqa_copy_stored_line(line.data(), length);
  return line;
}

bool KeepStoredLine(std::string_view bytes) {
  return mirqa_keep_stored_line(bytes.data(), static_cast<int>(bytes.size())) != 0;
}

std::optional<std::string> SharedLine() {
  const int length = mirqa_shared_line_length();
  if (length < 0) return std::nullopt;
  std::string line(static_cast<std::size_t>(length), '\0');
  mirqa_copy_shared_line(line.data(), length);
  return line;
}

void ReportSharedLine(bool taken) { mirqa_report_shared_line(taken ? 1 : 0); }

void SendAnswer(int request, std::string_view bytes) {
  mirqa_send_answer(request, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace mirqa::platform::web
