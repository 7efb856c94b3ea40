// mirqa2.dat on disk.
#pragma once

#include <optional>
#include <string>

#include "app/storage/input_store.h"

namespace mirqa::app {

// Reads the file at path; nullopt when it cannot be opened or read. Reads
// a bounded amount, so a device or a never-ending pipe cannot hang start-up.
std::optional<engine::StoredInputs> ReadStoredInputsFile(const std::string& path);

// Writes the file so that a failure never loses the previous one: a
// temporary file in the same directory, flushed, then renamed over it.
// Throws console::DeviceError ("Disk full", "Path/File access error").
void WriteStoredInputsFile(const std::string& path, const engine::StoredInputs& inputs);

class FileStore : public InputStore {
 public:
  explicit FileStore(std::string path) : path_(std::move(path)) {}
  std::optional<engine::StoredInputs> Load() override;
  void Save(const engine::StoredInputs& inputs) override;

 private:
  std::string path_;
};

}  // namespace mirqa::app
