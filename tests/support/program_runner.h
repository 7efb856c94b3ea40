// Runs the real mirqa binary headless in a private working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mirqa::testing {

struct RunResult {
  int status = -1;
  std::string screenText;     // --screen-text
  std::string screenColours;  // --screen-colours
  std::string printer;        // bytes appended to the printer file
  std::string errors;         // standard error
  std::optional<std::string> dataFile;  // mirqa2.dat afterwards, if present
  long peakKilobytes = 0;     // the program's peak resident set size

  // Row 1..30 of the screen text (UTF-8, no line end).
  std::string Row(int row) const;
  // Colour digits of row 1..30.
  std::string ColourRow(int row) const;
};

// Text padded with blanks to 80 characters (UTF-8 characters, not bytes),
// as a whole row of the screen text reads.
std::string Padded(const std::string& text);

// Columns first..last (1-based, inclusive) of a UTF-8 row.
std::string Slice(const std::string& row, int first, int last);

class ProgramRunner {
 public:
  ProgramRunner();
  ~ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  const std::filesystem::path& Directory() const { return dir_; }
  // The program's working directory (where mirqa2.dat lives); by default
  // the runner's directory.
  const std::filesystem::path& WorkingDirectory() const { return workDir_; }
  void SetWorkingDirectory(const std::filesystem::path& dir) { workDir_ = dir; }
  // A command put in front of the program, e.g. one that drops privileges.
  void SetWrapper(std::vector<std::string> wrapper) { wrapper_ = std::move(wrapper); }
  void WriteDataFile(const std::string& bytes) const;
  void RemoveDataFile() const;

  // Runs with the key script; extra arguments are added after the dumps.
  // printerPath empty: a printer file in the directory.
  RunResult Run(const std::string& keyScript, const std::vector<std::string>& extraArguments = {},
                const std::string& printerPath = "") const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path workDir_;
  std::vector<std::string> wrapper_;
};

}  // namespace mirqa::testing
