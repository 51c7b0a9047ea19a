// Shared by the SQLite tests: the description of the error 7000 an action raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/base/RaisedError.h"

namespace veskolm::common {

inline std::string SqliteErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number(), kErrSqlite) << e.Description();
    return e.Description();
  }
  ADD_FAILURE() << "nothing was raised";
  return {};
}

}  // namespace veskolm::common
