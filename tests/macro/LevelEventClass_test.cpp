// The level accumulator: closed levels reach the callback innermost first, and the answers take
// the place of the level in the text below.
#include "macro/LevelEventClass.h"

#include <gtest/gtest.h>

#include <random>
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
  EXPECT_EQ(accumulator.ReturnString(), "<<e>f>");
}

// A text that is all of its level, pushed as a call, gives what pushing it and stepping down
// gives: the same texts reach the callback in the same order, also when the callback pushes into
// the accumulator itself, also for level sequences no walk of a tree makes.
TEST(LevelEventClassTest, ACallPushedWholeGivesWhatItsPushAndFlushGive) {
  struct Recorder : LevelEventCallback {
    std::string LevelEventClass_LevelEvent(const std::string& vString, std::int16_t vLevel) override {
      events.emplace_back(vString, vLevel);
      // Now and then a text pushed from inside, as a tree walk on a running pass would.
      const std::size_t n = events.size();
      if (accumulator != nullptr && n % 7 == 3 && depth < 2) {
        ++depth;
        accumulator->PushString("in" + std::to_string(n), static_cast<std::int16_t>(1 + n % 3));
        --depth;
      }
      return "<" + vString + ">";
    }
    LevelEventClass* accumulator = nullptr;
    int depth = 0;
    std::vector<std::pair<std::string, std::int16_t>> events;
  };
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::int16_t> levels;
    const int n = 2 + static_cast<int>(random() % 12);
    std::int16_t level = 1;
    for (int i = 0; i < n; ++i) {
      if (round % 4 == 0) {
        level = static_cast<std::int16_t>(1 + random() % 4);  // any order
      } else if (level == 1 || random() % 2 == 0) {
        ++level;
      } else {
        --level;
      }
      levels.push_back(level);
    }
    levels.push_back(1);
    Recorder plain;
    Recorder whole;
    LevelEventClass byPush;
    LevelEventClass byCall;
    byPush.SetCallBackObject(&plain);
    byCall.SetCallBackObject(&whole);
    if (round % 2 == 0) {
      plain.accumulator = &byPush;
      whole.accumulator = &byCall;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::string text = "t" + std::to_string(i);
      byPush.PushString(text, levels[i]);
      const bool isWhole = i > 0 && i + 1 < levels.size() && levels[i] >= 2 &&
                           levels[i - 1] == levels[i] - 1 && levels[i + 1] == levels[i] - 1;
      if (isWhole) {
        byCall.PushCall(text, levels[i]);
      } else {
        byCall.PushString(text, levels[i]);
      }
    }
    byPush.Flush(1);
    byCall.Flush(1);
    ASSERT_EQ(whole.events, plain.events) << round;
    ASSERT_EQ(byCall.ReturnString(), byPush.ReturnString()) << round;
  }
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
