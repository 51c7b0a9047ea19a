// The level accumulator: closed levels reach the callback innermost first, and the answers take
// the place of the level in the text below.
#include "macro/LevelEventClass.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MacroTestSupport.h"

namespace veskolm::macro {
namespace {

class Recorder : public LevelEventCallback {
 public:
  std::string LevelEventClass_LevelEvent(const std::string& vString, std::int16_t vLevel) override {
    events.emplace_back(vString, vLevel);
    if (vString == "fail") common::Raise(common::kErrValidation, "test", "failed");
    return "<" + vString + ">";
  }
  std::vector<std::pair<std::string, std::int16_t>> events;
};

TEST(LevelEventClassTest, ClosedLevelsAreAnsweredInnermostFirst) {
  Recorder recorder;
  LevelEventClass accumulator;
  accumulator.SetCallBackObject(&recorder);
  accumulator.PushString("a", 1);
  accumulator.PushString("b", 2);
  accumulator.PushString("c", 3);
  accumulator.PushString("d", 2);
  accumulator.PushString("e", 1);
  accumulator.Flush(1);
  const std::vector<std::pair<std::string, std::int16_t>> expected = {
      {"c", 3}, {"b<c>d", 2}, {"a<b<c>d>e", 1}};
  EXPECT_EQ(recorder.events, expected);
  EXPECT_EQ(accumulator.ReturnString(), "<a<b<c>d>e>");
}

TEST(LevelEventClassTest, AnEmptyLevelIsFlushedWithAnEmptyText) {
  Recorder recorder;
  LevelEventClass accumulator;
  accumulator.SetCallBackObject(&recorder);
  accumulator.Flush(1);
  accumulator.Flush(3);
  const std::vector<std::pair<std::string, std::int16_t>> expected = {{"", 1}, {"", 3}};
  EXPECT_EQ(recorder.events, expected);
  EXPECT_EQ(accumulator.ReturnString(), "<>");
  accumulator.Flush(2);  // the answer of level 3 waited in level 2
  EXPECT_EQ(recorder.events.back(), (std::pair<std::string, std::int16_t>{"<>", 2}));
}

// A callback may push into the accumulator that flushes it; what it pushes stays where it put it,
// and an accumulator reset after an error starts from nothing.
TEST(LevelEventClassTest, TextsPushedByTheCallbackAndLeftByAnErrorStayInTheirPlace) {
  LevelEventClass accumulator;
  struct Pusher : LevelEventCallback {
    std::string LevelEventClass_LevelEvent(const std::string& vString, std::int16_t vLevel) override {
      events.emplace_back(vString, vLevel);
      if (vString == "push") accumulator->PushString("pushed", 2);
      if (vString == "fail") common::Raise(common::kErrValidation, "test", "failed");
      return "<" + vString + ">";
    }
    LevelEventClass* accumulator = nullptr;
    std::vector<std::pair<std::string, std::int16_t>> events;
  } pusher;
  pusher.accumulator = &accumulator;
  accumulator.SetCallBackObject(&pusher);
  accumulator.PushString("a", 1);
  accumulator.PushString("push", 2);
  accumulator.Flush(2);
  accumulator.Flush(2);
  accumulator.Flush(1);
  std::vector<std::pair<std::string, std::int16_t>> expected = {
      {"push", 2}, {"pushed", 2}, {"a<push><pushed>", 1}};
  EXPECT_EQ(pusher.events, expected);

  accumulator.PushString("b", 1);
  accumulator.PushString("c", 2);
  accumulator.PushString("fail", 3);
  EXPECT_EQ(testing::Caught([&] { accumulator.PushString("d", 2); }).number, 6300);
  accumulator.Reset();
  pusher.events.clear();
  accumulator.PushString("e", 2);
  accumulator.PushString("f", 1);
  accumulator.Flush(1);
  expected = {{"e", 2}, {"<e>f", 1}};
  EXPECT_EQ(pusher.events, expected);
  EXPECT_EQ(accumulator.TakeReturnString(), "<<e>f>");
  EXPECT_EQ(accumulator.ReturnString(), "");
}

TEST(LevelEventClassTest, ErrorsOfTheCallbackPassThrough) {
  Recorder recorder;
  LevelEventClass accumulator;
  accumulator.SetCallBackObject(&recorder);
  accumulator.PushString("fail", 2);
  EXPECT_EQ(testing::Caught([&] { accumulator.PushString("x", 1); }).number, 6300);

  LevelEventClass unset;
  EXPECT_EQ(testing::Caught([&] { unset.Flush(1); }).number, 91);
}

}  // namespace
}  // namespace veskolm::macro
