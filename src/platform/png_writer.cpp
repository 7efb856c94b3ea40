/*
 * Encodes the console's raster as a PNG in memory, then writes it to a file. EncodeIndexedPng
 * appends the signature and the chunks in the order the format requires, and AppendChunk frames
 * each one. Raster bytes go in unchanged as palette indexes, so colours appear only in the palette
 * chunk. The image is complete before the output is touched, so a failed encoding writes nothing.
 */
#include "platform/png_writer.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/zlib_library.h"
#include "support/files/output_file.h"

namespace mirqa::platform {
namespace {

// PNG integers have the most significant byte first, whatever the host's order: 640 becomes 00 00
// 02 80.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// length, type, data, and the CRC over type and data
void AppendChunk(const ZlibLibrary& zlib, std::vector<std::uint8_t>& out, std::string_view type,
                 const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, not the four bytes of the type.
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Remembers an offset and not a pointer, because the inserts below may reallocate out. Starting
  // here also keeps the length field out of the CRC.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = zlib.crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> HeaderChunk() {
  std::vector<std::uint8_t> data;
  AppendBigEndian(data, console::kScreenWidth);
  AppendBigEndian(data, console::kScreenHeight);
  data.push_back(8);  // bits per index
  data.push_back(3);  // indexed colour
  data.push_back(0);  // deflate
  data.push_back(0);  // adaptive filtering
  data.push_back(0);  // not interlaced
  return data;
}

// Three bytes per entry, in palette order, because a pixel's value is the position of its colour
// in this list.
std::vector<std::uint8_t> PaletteChunk(const console::Palette& palette) {
  std::vector<std::uint8_t> data;
  for (const console::PaletteEntry& entry : palette) {
    data.push_back(console::WidenLevel(entry.red));
    data.push_back(console::WidenLevel(entry.green));
    data.push_back(console::WidenLevel(entry.blue));
  }
  return data;
}

// Every scanline with filter type 0 (none) in front, deflated.
std::vector<std::uint8_t> ImageData(const ZlibLibrary& zlib, const console::FrameView& console) {
  constexpr std::size_t kLine = console::kScreenWidth + 1;
  // The zero fill supplies the filter bytes. Each line is 641 bytes, so the pixels of row 1 are
  // copied from raster byte 640 to byte 642, leaving byte 641 as the filter type.
  std::vector<std::uint8_t> scanlines(kLine * console::kScreenHeight, 0);
  const auto& raster = console.Raster();
  for (int y = 0; y < console::kScreenHeight; ++y)
    std::memcpy(&scanlines[y * kLine + 1], raster.data() + y * console::kScreenWidth,
                console::kScreenWidth);

  // size goes in as the buffer's capacity, the worst case for this input, and compress2 replaces
  // it with the length really used.
  uLongf size = zlib.compressBound(static_cast<uLong>(scanlines.size()));
  std::vector<std::uint8_t> deflated(size);
  if (zlib.compress2(deflated.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()),
                     Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("cannot compress the screenshot");
  // Drops the unused tail, which would otherwise be counted and stored as image data.
  deflated.resize(size);
  return deflated;
}

}  // namespace

std::vector<std::uint8_t> EncodeIndexedPng(const console::FrameView& console) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const ZlibLibrary* zlib = Zlib();
  if (!zlib) throw std::runtime_error("cannot compress the screenshot: zlib (libz.so.1) cannot be opened");
  std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
  AppendChunk(*zlib, png, "IHDR", HeaderChunk());
  AppendChunk(*zlib, png, "PLTE", PaletteChunk(console.CurrentPalette()));
  AppendChunk(*zlib, png, "IDAT", ImageData(*zlib, console));
  // IEND carries no data: its length is zero and its CRC covers just the type.
  AppendChunk(*zlib, png, "IEND", {});
  return png;
}

// Failures to encode and failures to write both reach the caller as std::runtime_error, so one
// handler is enough.
void WriteIndexedPng(const console::FrameView& console, const std::string& path) {
  const std::vector<std::uint8_t> png = EncodeIndexedPng(console);
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (const std::error_code error = support::WriteOutputFile(path, bytes)) {
    throw std::runtime_error("cannot write " + path + ": " + error.message());
  }
}

}  // namespace mirqa::platform
