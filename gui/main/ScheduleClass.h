// ScheduleClass: the job table of the folder monitoring. Time-of-day jobs ("T") fall due once a
// day when the clock passes their time; interval jobs ("I") every so many timer ticks unless
// the time lies in one of their no-run ranges. It never looks at the clock on its own: the
// monitoring loop calls NextTime once per tick, which reads the time through the thread's
// clock seam and queues what fell due, then takes the due jobs one at a time.
#pragma once

#include <string>

#include "common/tree/KeyedList.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::main {

class ScheduleClass {
 public:
  // Empty, no current job, the last check the current time of day.
  ScheduleClass();

  // The job taken by CheckSchedule and not yet ended; "" when none.
  const std::string& NowExecJob() const { return nowExecJob_; }

  // Appends a no-run range (start hh:nn, "～", end hh:nn) to the job's ranges; the job need not
  // be entered yet.
  void AddNoExec(const std::string& vJobName, const std::string& vRange);

  // Enters a job, or replaces one of that name (which then moves to the end of the job order and
  // restarts its counter; its ranges stay). Mode "T": vTime is a time of day (9:05:00 and
  // 09:05:00 alike), raising 13 when it is none, with the table unchanged. Mode "I": vTime is the
  // interval in ticks. Any other mode is kept but never falls due.
  void EntryJob(const std::string& vJobName, const std::string& vTime, const std::string& vMode);

  // Removes the job and its ranges; a queued name stays queued. An unknown name does nothing.
  void DeleteJob(const std::string& vJobName);

  // Empties the table, the queue and the ranges, ends the current job and makes the current time
  // of day the last check.
  void AllClear();

  void EndJob() { nowExecJob_.clear(); }

  // One timer tick: queues the jobs that fell due since the last check. Nothing happens, not
  // even to the last check, while no job is entered. Raises nothing.
  void NextTime();

  // The oldest queued job, which becomes the current one; "" while a job is current or none is
  // queued.
  std::string CheckSchedule();

 private:
  struct Job {
    std::string mode;
    std::string time;      // "hh:nn:ss" for "T"
    std::string interval;  // ticks for "I"
    std::string counter;   // ticks left for "I"
  };

  void TimeCheck(const std::string& vJobName, const Job& vJob, const std::string& vNow);
  void IntervalCount(const std::string& vJobName, Job& vJob);
  bool InNoExecRange(const std::string& vJobName) const;
  void Queue(const std::string& vJobName);

  // The job list; each job's mode, time, interval and counter travel with its name.
  common::KeyedList<Job> jobs_;
  // Names of due jobs not yet taken, oldest first, each at most once.
  common::KeyedList<std::string> dueQueue_;
  // One thread per job name, its ranges as entries "1", "2", ...
  common::StructuredDataPtr noExec_;
  std::string nowExecJob_;
  std::string lastCheck_;
};

}  // namespace veskolm::gui::main
