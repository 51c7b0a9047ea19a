// Pushing and flushing the fragments of the nesting levels.
#include "macro/LevelEventClass.h"

#include <utility>

#include "common/base/RaisedError.h"

namespace veskolm::macro {
namespace {
constexpr const char* kSource = "LevelEventClass";

// Room kept for the next text; a level that once held a whole document gives it back.
constexpr std::size_t kMostKeptRoom = 64 * 1024;
}  // namespace

std::string& LevelEventClass::AddLevels(std::int16_t vLevel) {
  if (vLevel < 1) common::RaiseRuntime(common::kErrInvalidArgument, kSource);
  levels_.resize(static_cast<std::size_t>(vLevel));
  return levels_.back();
}

void LevelEventClass::PushString(std::string_view vString, std::int16_t vLevel) {
  if (vLevel < currentLevel_) Flush(currentLevel_);
  LevelText(vLevel).append(vString);
  currentLevel_ = vLevel;
}

void LevelEventClass::Flush(std::int16_t vLevel) {
  if (callBackObject_ == nullptr) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  // Taken out of the level: the callback may push into this accumulator meanwhile.
  std::string flushBuffer = std::exchange(LevelText(vLevel), std::string());
  std::string answer = callBackObject_->LevelEventClass_LevelEvent(flushBuffer, vLevel);
  // The level's room serves its next text, unless the callback has given it one meanwhile.
  GiveBackRoom(vLevel, flushBuffer);
  if (vLevel < 2) {
    returnString_ = std::move(answer);
  } else {
    LevelText(static_cast<std::int16_t>(vLevel - 1)).append(answer);
  }
}

void LevelEventClass::PushCall(const std::string& vString, std::int16_t vLevel) {
  if (vLevel <= currentLevel_ || !LevelText(vLevel).empty()) {
    PushString(vString, vLevel);
    Flush(vLevel);
    currentLevel_ = static_cast<std::int16_t>(vLevel - 1);
    return;
  }
  if (callBackObject_ == nullptr) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  currentLevel_ = vLevel;
  const std::string answer = callBackObject_->LevelEventClass_LevelEvent(vString, vLevel);
  LevelText(static_cast<std::int16_t>(vLevel - 1)).append(answer);
  currentLevel_ = static_cast<std::int16_t>(vLevel - 1);
}

void LevelEventClass::Reset() {
  for (std::string& level : levels_) {
    if (level.capacity() > kMostKeptRoom) {
      std::string().swap(level);
    } else {
      level.clear();
    }
  }
  currentLevel_ = 1;
  returnString_.clear();
}

}  // namespace veskolm::macro
