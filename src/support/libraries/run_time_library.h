// A shared library opened while the program runs rather than linked, so
// that runs which never need it neither load it nor need it installed.
// The library's header is still used at build time, so every entry bound
// here has the exact type the header declares.
#pragma once

#include <optional>
#include <string>

namespace mirqa::support {

class RunTimeLibrary {
 public:
  // Opens file with every symbol resolved now, so a library too old for
  // one of ours fails here and not in the middle of a run. nullopt when it
  // cannot be opened, with the loader's reason in whyNot.
  static std::optional<RunTimeLibrary> Open(const char* file, std::string* whyNot = nullptr);

  // Points entry at the library's symbol; false, and the symbol noted as
  // missing, when the library has none of that name.
  template <typename Entry>
  bool Bind(const char* symbol, Entry& entry) {
    entry = reinterpret_cast<Entry>(Find(symbol));
    return entry != nullptr;
  }
  // The symbols Bind did not find, parted by ", "; empty when all were.
  const std::string& Missing() const { return missing_; }

  // Unloads a library that turned out not to serve. A library that does
  // serve stays loaded until the program ends: SDL and the X and GL
  // libraries it loads keep threads and handlers that must outlive every
  // call into them.
  void Close();

 private:
  explicit RunTimeLibrary(void* handle) : handle_(handle) {}
  void* Find(const char* symbol);

  void* handle_;
  std::string missing_;
};

}  // namespace mirqa::support
