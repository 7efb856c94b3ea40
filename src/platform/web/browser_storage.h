// mirqa2.dat in the browser: the program reads and writes an ordinary file
// in the module's in-memory file system; these carry its bytes to and from
// the browser's local storage around each run.
#pragma once

#include <string>

namespace mirqa::platform::web {

// Puts the stored line into the file, or removes the file when the browser
// keeps none, so the program starts as it would from a missing file.
void PlaceStoredInputsFile(const std::string& path);

// Hands the file's bytes to local storage when the run left a file. False
// only when the browser refused them.
bool KeepStoredInputsFile(const std::string& path);

}  // namespace mirqa::platform::web
