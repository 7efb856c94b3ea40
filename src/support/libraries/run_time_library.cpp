#include "support/libraries/run_time_library.h"

#include <dlfcn.h>

namespace mirqa::support {

std::optional<RunTimeLibrary> RunTimeLibrary::Open(const char* file, std::string* whyNot) {
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    if (whyNot != nullptr) *whyNot = error != nullptr ? error : file;
    return std::nullopt;
  }
  return RunTimeLibrary(handle);
}

void* RunTimeLibrary::Find(const char* symbol) {
  void* address = handle_ != nullptr ? ::dlsym(handle_, symbol) : nullptr;
  if (address == nullptr) missing_ += (missing_.empty() ? "" : ", ") + std::string(symbol);
  return address;
}

void RunTimeLibrary::Close() {
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace mirqa::support
