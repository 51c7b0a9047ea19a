// Pushing and flushing the fragments of the nesting levels.
#include "macro/LevelEventClass.h"

#include <utility>

#include "common/base/RaisedError.h"

namespace veskolm::macro {
namespace {
constexpr const char* kSource = "LevelEventClass";
}

std::string& LevelEventClass::LevelText(std::int16_t vLevel) {
  if (vLevel < 1) common::RaiseRuntime(common::kErrInvalidArgument, kSource);
  const auto index = static_cast<std::size_t>(vLevel - 1);
  if (levels_.size() <= index) levels_.resize(index + 1);
  return levels_[index];
}

void LevelEventClass::PushString(std::string_view vString, std::int16_t vLevel) {
  if (vLevel < currentLevel_) Flush(currentLevel_);
  LevelText(vLevel).append(vString);
  currentLevel_ = vLevel;
}

void LevelEventClass::Flush(std::int16_t vLevel) {
  if (callBackObject_ == nullptr) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  const std::string flushBuffer = std::exchange(LevelText(vLevel), std::string());
  std::string answer = callBackObject_->LevelEventClass_LevelEvent(flushBuffer, vLevel);
  if (vLevel < 2) {
    returnString_ = std::move(answer);
  } else {
    LevelText(static_cast<std::int16_t>(vLevel - 1)).append(answer);
  }
}

}  // namespace veskolm::macro
