// The printer line: the column the print head stands at, and the report
// collected for one write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirqa::console {

// Where printer bytes go. Send either takes all bytes or throws DeviceError.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void Send(std::string_view bytes) = 0;
  // Where the bytes end up, in words for the user ("mirqa.prn").
  virtual std::string Destination() const { return "the printer"; }
};

// Text and tabs on an 80-column line. Every failure of the port is thrown
// as the printer's DeviceError; no port at all is a "Device timeout".
class PrinterLine {
 public:
  void Attach(PrinterPort* port) { port_ = port; }
  std::string Destination() const { return port_ ? port_->Destination() : "no printer"; }

  void Text(std::string_view text, bool lineEnd, bool keepTogether);
  void Tab(int column);
  // While a job is open the text is collected, and FinishJob gives it to
  // the port with one Send.
  void StartJob() { job_.emplace(); }
  void FinishJob();
  void DropJob() { job_.reset(); }

 private:
  void Send(std::string_view bytes);
  void RequirePort() const;

  PrinterPort* port_ = nullptr;
  int column_ = 1;  // where the next character goes; 1 at the start of a line
  std::optional<std::string> job_;  // the open job's bytes
};

}  // namespace mirqa::console
