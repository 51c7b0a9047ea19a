// The level accumulator: collects text fragments per nesting level while a caller walks a
// nesting tree, and whenever a level is closed hands its joined text to the callback and puts
// the answer into the level below. Walked innermost first, a macro text is rebuilt with every
// call replaced by its result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "macro/LevelEventCallback.h"

namespace veskolm::macro {

class LevelEventClass {
 public:
  // The answer of the last flush of level 1.
  const std::string& ReturnString() const { return returnString_; }
  // The receiver of closed levels; not owned, and it must outlive the pushes and flushes.
  void SetCallBackObject(LevelEventCallback* value) { callBackObject_ = value; }

  // Adds a fragment to a level, closing the level above first when the text steps down.
  // Errors of the callback pass through. Raises 91 without a callback, 5 for a level below 1.
  void PushString(std::string_view vString, std::int16_t vLevel);
  // Hands the joined fragments of the level (also none) to the callback; the answer becomes
  // ReturnString at level 1, else a fragment of the level below.
  void Flush(std::int16_t vLevel);
  // A text that is all of its level: the same as PushString(vString, vLevel) followed by the
  // flush of vLevel that a push one level below makes, so that the caller's next push must go
  // one level below. When the text opens its level and the level is empty, as in a walk of a
  // nesting tree, the callback takes vString itself, without it being copied into the level.
  void PushCall(const std::string& vString, std::int16_t vLevel);

  // The joined fragments of the level, handed over without reaching the callback: for a caller
  // that knows what the callback would answer. The level is empty afterwards.
  std::string TakeLevelText(std::int16_t vLevel) { return std::exchange(LevelText(vLevel), {}); }

  // The pieces of the pushes and flushes above, for a driver that answers the levels itself and
  // keeps the accumulator as they would (the evaluation pass): the level the last text went
  // to, a level's joined text (5 for a level below 1), and the room of a text taken out of a
  // level for its answer, given back to the level unless it holds a text again.
  std::int16_t CurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(std::int16_t vLevel) { currentLevel_ = vLevel; }
  std::string& LevelText(std::int16_t vLevel) {
    const auto index = static_cast<std::size_t>(vLevel - 1);
    if (vLevel >= 1 && index < levels_.size()) return levels_[index];
    return AddLevels(vLevel);
  }
  void GiveBackRoom(std::int16_t vLevel, std::string& vTaken) {
    if (std::string& level = LevelText(vLevel); level.empty()) {
      vTaken.clear();
      level.swap(vTaken);
    }
  }

  // Back to the state of a new accumulator with the same callback, keeping the room its texts
  // took, for an evaluation of the next text.
  void Reset();

 private:
  std::string& AddLevels(std::int16_t vLevel);

  // The fragments of each level (index 0 is level 1) joined in arrival order as they come.
  std::vector<std::string> levels_;
  std::int16_t currentLevel_ = 1;
  std::string returnString_;
  LevelEventCallback* callBackObject_ = nullptr;
};

}  // namespace veskolm::macro
