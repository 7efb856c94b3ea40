// Runs the command line in this process, with its output caught.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mirqa::app::cli::testing {

struct CliRun {
  int status = -1;  // -1: no subcommand was chosen
  std::string out;
  std::string err;
};

// dataFile: the mirqa2.dat to read; by default one that does not exist.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& dataFile = "/nonexistent/mirqa2.dat");
// The same parse with no subcommands added, as a start of the interactive
// program does it.
CliRun RunCliWithoutSubcommands(const std::vector<std::string>& arguments);

// A fresh folder, removed with its contents at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace mirqa::app::cli::testing
