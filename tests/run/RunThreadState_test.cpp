// The run's per-thread block: each thread sees its own state.
#include "run/RunThreadState.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace veskolm::run {
namespace {

TEST(RunThreadStateTest, EachThreadHasItsOwnBlock) {
  ThisRunThread().gCancelFlag = true;
  ThisRunThread().gCallProgramName = "Veskolm Command";
  bool otherCancel = true;
  std::string otherName = "x";
  std::thread([&] {
    otherCancel = ThisRunThread().gCancelFlag;
    otherName = ThisRunThread().gCallProgramName;
  }).join();
  EXPECT_FALSE(otherCancel);
  EXPECT_EQ(otherName, "");
  ThisRunThread() = RunThreadState{};
}

}  // namespace
}  // namespace veskolm::run
