#include "screens/common/device_failure.h"

#include <algorithm>

#include "screens/common/colours.h"
#include "screens/common/screen_items.h"

namespace mirqa::screens {

void NoteRemark(std::vector<std::string>& remarks, const std::string& remark) {
  if (std::find(remarks.begin(), remarks.end(), remark) == remarks.end()) remarks.push_back(remark);
}

std::string ShowDeviceFailure(console::Console& console, const console::DeviceError& failure, FailureSpot at,
                              std::string_view hint, std::vector<std::string>& remarks) {
  const std::string account = failure.Account();
  NoteRemark(remarks, account);
  console.SetNotice(account);

  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const int colour = console.TextColour();
  const std::string_view text = failure.what();
  console.SetTextColour(colour::kHighlight);
  PrintTextAt(console, at.row, at.column, text, false);
  if (!hint.empty()) PrintTextAt(console, at.row + 1, at.column, hint, false);

  std::string key;
  while (key.empty()) key = console.PollKey();

  console.SetTextColour(colour);
  PrintTextAt(console, at.row, at.column, std::string(text.size(), ' '), false);
  if (!hint.empty()) PrintTextAt(console, at.row + 1, at.column, std::string(hint.size(), ' '), false);
  console.PlaceCursor(row, column);
  return key;
}

}  // namespace mirqa::screens
