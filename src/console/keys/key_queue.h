// The keys waiting to be read, and the screen's click targets that turn a
// click on a text cell into a key.
#pragma once

#include <cassert>
#include <deque>
#include <string>
#include <vector>

#include "console/keys/key.h"

namespace mirqa::console {

class KeyQueue {
 public:
  void Push(Key key) { keys_.push_back(key.ConsoleText()); }
  bool Empty() const { return keys_.empty(); }
  // The oldest key, as a one-character key or a two-character extended key.
  std::string Pop() {
    assert(!keys_.empty());
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  // Cells row, firstColumn..lastColumn stand for key until forgotten; a
  // panel drawn again keeps one target per entry.
  void SetClickTarget(int row, int firstColumn, int lastColumn, Key key) {
    for (ClickTarget& target : clickTargets_) {
      if (target.row == row && target.firstColumn == firstColumn && target.lastColumn == lastColumn) {
        target.key = key;
        return;
      }
    }
    clickTargets_.push_back(ClickTarget{row, firstColumn, lastColumn, key});
  }
  void ForgetClickTargets() { clickTargets_.clear(); }
  // A click on text cell (row, column) pushes the key of the target there;
  // the latest target wins where a screen has drawn one over another.
  void Click(int row, int column) {
    for (auto target = clickTargets_.rbegin(); target != clickTargets_.rend(); ++target) {
      if (target->row == row && column >= target->firstColumn && column <= target->lastColumn) {
        Push(target->key);
        return;
      }
    }
  }

 private:
  struct ClickTarget {
    int row, firstColumn, lastColumn;
    Key key;
  };
  std::deque<std::string> keys_;
  std::vector<ClickTarget> clickTargets_;
};

}  // namespace mirqa::console
