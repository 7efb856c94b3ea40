// zlib, opened the first time a picture is compressed (a screenshot, a
// kitty graphics frame) rather than linked: a run that makes no picture
// neither loads it nor keeps its pages resident. Only its header is used at
// build time, so every entry has the type the header declares.
#pragma once

#include <zlib.h>

namespace mirqa::platform {

struct ZlibLibrary {
  decltype(&::compressBound) compressBound = nullptr;
  decltype(&::compress2) compress2 = nullptr;
  decltype(&::crc32) crc32 = nullptr;
};

// The library, opened on the first call; nullptr when it cannot be opened
// or lacks one of the entries.
const ZlibLibrary* Zlib();

}  // namespace mirqa::platform
