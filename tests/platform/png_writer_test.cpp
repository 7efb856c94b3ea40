// The screenshot PNG: chunk layout, CRCs, the palette widening and the
// pixel indices, checked by walking the chunks and inflating the image.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/png_writer.h"
#include "platform/presentation_harness.h"

namespace mirqa::platform {
namespace {

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// The bytes are widened before shifting, so a top byte of 0x80 or more does not land in the sign
// bit of an int. at() throws when fewer than four bytes are left, so a file cut short fails the
// test instead of being read past its end.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
         std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature.begin(), signature.end(), png.begin())) throw std::runtime_error("signature");
  std::vector<Chunk> chunks;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    // Twelve bytes surround the data: four of length, four of type and four of CRC. An empty chunk
    // therefore still advances the walk by 12.
    if (at + 12 + length > png.size()) throw std::runtime_error("truncated chunk");
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // four extra bytes.
    const uLong crc = crc32(0L, png.data() + at + 4, length + 4);
    if (crc != BigEndian(png, at + 8 + length)) throw std::runtime_error("bad crc");
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& deflated, std::size_t size) {
  // One byte more than asked for, so that a stream one byte too long shows in the returned size;
  // one that does not fit at all makes uncompress fail.
  std::vector<std::uint8_t> out(size + 1);
  uLongf outSize = out.size();
  if (uncompress(out.data(), &outSize, deflated.data(), deflated.size()) != Z_OK)
    throw std::runtime_error("inflate");
  out.resize(outSize);
  return out;
}

TEST(PngWriter, IndexedImageOfTheRasterWithTheCurrentPalette) {
  console::Console c;
  // A colour is red + 256 * green + 65536 * blue, each from 0 to 63. The file holds them scaled by
  // 255 / 63 and rounded: 40 becomes 162 and 50 becomes 202.
  c.SetPaletteColour(0, 65536 * 40);             // 0, 0, 40
  c.SetPaletteColour(3, 256 * 50 + 65536 * 40);  // 0, 50, 40
  c.SetPaletteColour(9, 1 + 256 * 32 + 65536 * 62);
  c.SetTextColour(14);
  c.PlaceCursor(30, 80);
  c.PrintText("\xDB", false);  // solid block in the bottom right cell
  c.SetTextColour(9);
  c.PlaceCursor(1, 1);
  c.PrintText("\xDB", false);

  const auto chunks = Chunks(EncodeIndexedPng(c));
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  // Width 0x0280 = 640, height 0x01E0 = 480, 8 bits a pixel, colour type 3 (palette), then the
  // default compression and filter methods and no interlacing.
  EXPECT_EQ(chunks[0].data, (std::vector<std::uint8_t>{0, 0, 2, 0x80, 0, 0, 1, 0xE0, 8, 3, 0, 0, 0}));
  EXPECT_EQ(chunks[1].type, "PLTE");
  ASSERT_EQ(chunks[1].data.size(), 48u);
  const std::vector<std::uint8_t> firstEntries(chunks[1].data.begin(), chunks[1].data.begin() + 12);
  EXPECT_EQ(firstEntries, (std::vector<std::uint8_t>{0, 0, 162, 0, 0, 170, 0, 170, 0, 0, 202, 162}));
  // Entry 9 starts at byte 9 * 3 = 27.
  EXPECT_EQ(std::vector<std::uint8_t>(chunks[1].data.begin() + 27, chunks[1].data.begin() + 30),
            (std::vector<std::uint8_t>{4, 130, 251}));  // 1, 32, 62
  EXPECT_EQ(std::vector<std::uint8_t>(chunks[1].data.end() - 3, chunks[1].data.end()),
            (std::vector<std::uint8_t>{255, 255, 255}));
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");
  EXPECT_TRUE(chunks[3].data.empty());

  // Each row is a filter byte and 640 indices, 480 * 641 = 307680 bytes in all. The size passed
  // here only has to be large enough; the next assertion checks the exact one.
  const auto scanlines = Inflate(chunks[2].data, 481 * 640);
  ASSERT_EQ(scanlines.size(), 480u * 641u);
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(scanlines[y * 641], 0) << "filter of row " << y;
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(scanlines[y * 641 + 1 + x], c.Pixel(x, y)) << x << "," << y;
  }
  // The two blocks pin opposite corners to known colours, so the comparison above cannot pass on a
  // blank or shifted picture alone. Index 0 is the first row's filter byte.
  EXPECT_EQ(scanlines[1], 9);
  EXPECT_EQ(scanlines[479 * 641 + 640], 14);
}

TEST(PngWriter, WritesTheFileOrThrows) {
  console::Console c;
  const auto path = std::filesystem::temp_directory_path() / "mirqa_png_writer_test.png";
  WriteIndexedPng(c, path.string());
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, EncodeIndexedPng(c));
  std::filesystem::remove(path);

  EXPECT_THROW(WriteIndexedPng(c, "/nonexistent-directory/shot.png"), std::runtime_error);
}

// zlib is opened when the first picture is made, not linked: a run that
// makes none starts without it (the end-to-end screenshots show that the
// program still writes them).
TEST(PngWriter, TheProgramIsNotLinkedWithZlib) {
  int status = -1;
  const std::string libraries = testing::RunCommand("ldd " + testing::Quoted(MIRQA_BINARY) + " 2>&1", &status);
  // Without this check a failed ldd, whose output names no libraries, would pass the test below.
  ASSERT_EQ(status, 0) << libraries;
  EXPECT_EQ(libraries.find("libz."), std::string::npos) << libraries;
}

}  // namespace
}  // namespace mirqa::platform
