/*
 * Resolves zlib's functions at run time into one table that the whole process shares.
 */
#include "platform/zlib_library.h"

#include <optional>

#include "support/libraries/run_time_library.h"

namespace mirqa::platform {
namespace {

std::optional<ZlibLibrary> OpenZlib() {
  std::optional<support::RunTimeLibrary> library = support::RunTimeLibrary::Open("libz.so.1");
  if (!library) return std::nullopt;
  ZlibLibrary api;
  library->Bind("compressBound", api.compressBound);
  library->Bind("compress2", api.compress2);
  library->Bind("crc32", api.crc32);
  if (library->Missing().empty()) return api;
  library->Close();
  return std::nullopt;
}

}  // namespace

const ZlibLibrary* Zlib() {
  // Initialised once, even if several threads call at the same time. A failure is kept as well, so
  // later calls return nullptr without trying to open the library again.
  static const std::optional<ZlibLibrary> library = OpenZlib();
  return library ? &*library : nullptr;
}

}  // namespace mirqa::platform
