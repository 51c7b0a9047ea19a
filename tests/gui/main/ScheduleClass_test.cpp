// The job table, tick by tick under a clock the test moves: time-of-day jobs around midnight
// and at exact seconds, interval jobs with their no-run ranges, and the due queue.
#include "gui/main/ScheduleClass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "support/FixedLocalClock.h"

namespace veskolm::gui::main {
namespace {

// The thread's clock, on a day of March 2026 at a time the test sets.
class TestClock {
 public:
  void Set(int day, int hour, int minute, int second) {
    clock_.Set(2026, 3, day, hour, minute, second);
  }
  void Advance(std::chrono::seconds seconds) { clock_.Advance(seconds); }

 private:
  veskolm::testing::MovableLocalClock clock_;
};

// Every job CheckSchedule hands out now, each ended at once.
std::vector<std::string> TakeAll(ScheduleClass& schedule) {
  std::vector<std::string> taken;
  for (std::string job = schedule.CheckSchedule(); !job.empty(); job = schedule.CheckSchedule()) {
    taken.push_back(job);
    schedule.EndJob();
  }
  return taken;
}

using Jobs = std::vector<std::string>;

class ScheduleClassTest : public ::testing::Test {
 protected:
  TestClock clock_;
};

TEST_F(ScheduleClassTest, TimeOfDayJobsFallDueOnceBetweenTheLastCheckAndNow) {
  struct Tick {
    int day, hour, minute, second;
    Jobs due;
  };
  const struct Case {
    const char* name;
    int lastDay, lastHour, lastMinute, lastSecond;  // when the table is cleared
    Jobs times;                                     // one job per time, named by it
    std::vector<Tick> ticks;
  } cases[] = {
      // Across midnight the window reaches the jobs of both sides; the one at the current second
      // comes one tick later, and never twice.
      {"midnight", 10, 23, 59, 55, {"23:59:58", "0:00:00", "00:00:05"},
       {{11, 0, 0, 5, {"23:59:58", "0:00:00"}}, {11, 0, 0, 15, {"00:00:05"}}, {11, 0, 0, 25, {}}}},
      // More than an hour without a tick across midnight: no carry, so the evening job is lost.
      {"long gap", 10, 22, 59, 59, {"23:30:00", "00:00:05"}, {{11, 0, 0, 10, {}}}},
      // The job at the last check's second is due; the one at the current second next tick.
      {"exact seconds", 10, 9, 0, 0, {"09:00:00", "09:00:10"},
       {{10, 9, 0, 10, {"09:00:00"}}, {10, 9, 0, 20, {"09:00:10"}}, {10, 9, 0, 30, {}}}},
      // 9:05 and 09:05 alike.
      {"short form", 10, 9, 4, 0, {"9:05"}, {{10, 9, 5, 0, {}}, {10, 9, 5, 10, {"9:05"}}}},
  };
  for (const auto& c : cases) {
    clock_.Set(c.lastDay, c.lastHour, c.lastMinute, c.lastSecond);
    ScheduleClass schedule;
    schedule.AllClear();
    for (const auto& time : c.times) schedule.EntryJob(time, time, "T");
    for (const auto& tick : c.ticks) {
      clock_.Set(tick.day, tick.hour, tick.minute, tick.second);
      schedule.NextTime();
      EXPECT_EQ(TakeAll(schedule), tick.due) << c.name << " at " << tick.hour << ":"
                                             << tick.minute << ":" << tick.second;
    }
  }
}

TEST_F(ScheduleClassTest, TicksWithoutJobsLeaveTheLastCheckWhereItWas) {
  clock_.Set(10, 10, 0, 0);
  ScheduleClass schedule;
  clock_.Set(10, 11, 0, 0);
  schedule.NextTime();
  schedule.EntryJob("S", "10:30:00", "T");
  clock_.Set(10, 11, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{"S"});
}

TEST_F(ScheduleClassTest, IntervalJobsCountTicksAndDropDuePointsInTheirNoRunRanges) {
  clock_.Set(10, 7, 58, 0);
  ScheduleClass schedule;
  schedule.EntryJob("S", "3", "I");
  schedule.AddNoExec("S", "08:00～09:00");
  // Ticks 10 seconds apart: due on ticks 3, 6 and 9; the 12th, at 08:00:00, lies in the range.
  std::vector<int> dueTicks;
  for (int tick = 1; tick <= 12; ++tick) {
    clock_.Advance(std::chrono::seconds(10));
    schedule.NextTime();
    if (!TakeAll(schedule).empty()) dueTicks.push_back(tick);
  }
  EXPECT_EQ(dueTicks, (std::vector<int>{3, 6, 9}));

  // The dropped due point reloaded the counter: the next chance is three ticks later.
  clock_.Set(10, 9, 0, 0);
  dueTicks.clear();
  for (int tick = 1; tick <= 9; ++tick) {
    clock_.Advance(std::chrono::seconds(10));
    schedule.NextTime();
    if (!TakeAll(schedule).empty()) dueTicks.push_back(tick);
  }
  EXPECT_EQ(dueTicks, (std::vector<int>{3, 6, 9}));
}

TEST_F(ScheduleClassTest, NoRunRangesAsWritten) {
  struct Case {
    const char* range;
    int hour, minute, second;
    bool runs;
  } cases[] = {
      {"08:00～09:00", 7, 59, 59, true},
      {"08:00～09:00", 8, 0, 0, false},
      {"08:00～09:00", 9, 0, 0, false},
      {"08:00～09:00", 9, 0, 1, true},
      // "24:00" is the next midnight.
      {"22:00～24:00", 21, 59, 59, true},
      {"22:00～24:00", 22, 0, 0, false},
      {"22:00～24:00", 23, 59, 59, false},
      // A range never spans midnight.
      {"22:00～06:00", 23, 0, 0, true},
      {"22:00～06:00", 3, 0, 0, true},
      // Without "～", or with a part that is no time, the range is passed over (mended: a part
      // that is no time used to raise out of the tick).
      {"08:00-09:00", 8, 30, 0, true},
      {"ab～09:00", 8, 30, 0, true},
      {"08:00～24:30", 8, 30, 0, true},
  };
  for (const auto& c : cases) {
    clock_.Set(10, c.hour, c.minute, c.second);
    ScheduleClass schedule;
    schedule.EntryJob("S", "1", "I");
    schedule.AddNoExec("S", c.range);
    schedule.NextTime();
    EXPECT_EQ(!TakeAll(schedule).empty(), c.runs) << c.range << " at " << c.hour << ":"
                                                  << c.minute << ":" << c.second;
  }
}

TEST_F(ScheduleClassTest, ARangeThatIsNoTimeNeitherStopsTheTickNorTheRangesAfterIt) {
  clock_.Set(10, 8, 29, 50);
  ScheduleClass schedule;
  schedule.EntryJob("S", "1", "I");
  schedule.AddNoExec("S", "xx～yy");
  schedule.AddNoExec("S", "08:00～09:00");
  schedule.EntryJob("T", "08:29:55", "T");
  clock_.Set(10, 8, 30, 0);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{"T"});
  clock_.Set(10, 8, 30, 10);
  schedule.NextTime();
  // The last check moved on, so the time-of-day job is not due a second time.
  EXPECT_EQ(TakeAll(schedule), Jobs{});
}

TEST_F(ScheduleClassTest, AnIntervalBelowOneTickNeverFallsDueAndNeverStopsTheTicks) {
  clock_.Set(10, 9, 0, 0);
  ScheduleClass schedule;
  schedule.EntryJob("zero", "0", "I");
  schedule.EntryJob("morning", "09:00:05", "T");
  // Mended: past -32768 the counter used to raise out of every tick, which froze the last
  // check and made the time-of-day job after it due on every tick.
  for (int tick = 0; tick < 32770; ++tick) schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{});
  clock_.Set(10, 9, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{"morning"});
  clock_.Set(10, 9, 0, 20);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{});
}

TEST_F(ScheduleClassTest, TheQueueHandsOutJobsOneAtATimeInTheOrderTheyFellDue) {
  clock_.Set(10, 9, 0, 0);
  ScheduleClass schedule;
  schedule.EntryJob("A", "1", "I");
  schedule.EntryJob("B", "09:00:00", "T");
  schedule.EntryJob("C", "1", "I");
  clock_.Set(10, 9, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(schedule.CheckSchedule(), "A");
  EXPECT_EQ(schedule.NowExecJob(), "A");
  // While a job is current nothing else is handed out.
  EXPECT_EQ(schedule.CheckSchedule(), "");
  // A job queued again before it was taken is taken once, at the place of its later queueing.
  clock_.Set(10, 9, 0, 20);
  schedule.NextTime();
  schedule.EndJob();
  EXPECT_EQ(schedule.NowExecJob(), "");
  EXPECT_EQ(TakeAll(schedule), (Jobs{"B", "A", "C"}));
}

TEST_F(ScheduleClassTest, ReenteringReplacesTheJobAndKeepsItsRanges) {
  clock_.Set(10, 8, 0, 0);
  ScheduleClass schedule;
  schedule.EntryJob("S", "08:00:05", "T");
  schedule.EntryJob("R", "1", "I");
  schedule.AddNoExec("S", "07:00～09:00");
  // Now an interval job of 1 tick, at the end of the job order, with its range still in force.
  schedule.EntryJob("S", "1", "I");
  clock_.Set(10, 8, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{"R"});
  clock_.Set(10, 9, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), (Jobs{"R", "S"}));

  // A time that is no time raises and changes nothing; other modes never fall due.
  EXPECT_THROW(schedule.EntryJob("S", "25:00", "T"), common::RaisedError);
  schedule.EntryJob("X", "1", "x");
  clock_.Set(10, 9, 0, 20);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), (Jobs{"R", "S"}));
}

TEST_F(ScheduleClassTest, DeletingAndClearing) {
  clock_.Set(10, 9, 0, 0);
  ScheduleClass schedule;
  schedule.EntryJob("A", "1", "I");
  schedule.EntryJob("B", "1", "I");
  clock_.Set(10, 9, 0, 10);
  schedule.NextTime();
  // A deleted job that was queued stays queued; its range goes with it.
  schedule.AddNoExec("A", "00:00～24:00");
  schedule.DeleteJob("A");
  schedule.DeleteJob("unknown");
  EXPECT_EQ(TakeAll(schedule), (Jobs{"A", "B"}));
  schedule.EntryJob("A", "1", "I");
  clock_.Set(10, 9, 0, 20);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), (Jobs{"B", "A"}));

  // AllClear empties the table and the queue, ends the current job and restarts the window
  // of the time-of-day jobs from now.
  clock_.Set(10, 9, 0, 30);
  schedule.NextTime();
  EXPECT_EQ(schedule.CheckSchedule(), "B");
  clock_.Set(10, 10, 0, 0);
  schedule.AllClear();
  EXPECT_EQ(schedule.NowExecJob(), "");
  EXPECT_EQ(schedule.CheckSchedule(), "");
  schedule.EntryJob("T", "09:30:00", "T");
  clock_.Set(10, 10, 0, 10);
  schedule.NextTime();
  EXPECT_EQ(TakeAll(schedule), Jobs{});
}

}  // namespace
}  // namespace veskolm::gui::main
