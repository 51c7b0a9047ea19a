// The receiver of the level accumulator: each closed nesting level is handed over as one text,
// and the answer takes its place in the level below.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::macro {

class LevelEventCallback {
 public:
  virtual ~LevelEventCallback() = default;

  // vString is the joined text of the level, vLevel its depth (1 for the outermost text).
  virtual std::string LevelEventClass_LevelEvent(const std::string& vString,
                                                 std::int16_t vLevel) = 0;
};

}  // namespace veskolm::macro
