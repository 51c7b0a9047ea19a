// The job table: entering jobs, the per-tick checks and the due queue.
#include "gui/main/ScheduleClass.h"

#include <cstdint>
#include <optional>

#include "common/base/RaisedError.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"
#include "common/vb/VbNumber.h"

namespace veskolm::gui::main {
namespace {

constexpr const char* kTimeOfDay = "T";
constexpr const char* kInterval = "I";
constexpr const char* kRangeSeparator = "～";
constexpr const char* kTimeFormat = "hh:nn:ss";

std::string TimeOfDayText(common::VbDate vDate) {
  return common::Format(common::TimePart(vDate), kTimeFormat);
}

// Every keyed list of the table is written this way: an entry already there is taken out and
// the new one goes to the end.
template <class T>
void AddOrReplace(common::KeyedList<T>& vList, const std::string& vKey, T vValue) {
  if (vList.Exists(vKey)) vList.Remove(vKey);
  vList.Add(vKey, std::move(vValue));
}

// A time of day given as hh:nn of a no-run range, on the day of vToday.
std::optional<common::VbDate> RangeTime(common::VbDate vToday, const std::string& vPart) {
  const auto time = common::ParseDate(vPart + ":00");
  if (!time) return std::nullopt;
  return common::CombineDateTime(vToday, *time);
}

}  // namespace

ScheduleClass::ScheduleClass()
    : noExec_(common::StructuredDataClass::Create()), lastCheck_(TimeOfDayText(common::LocalNow())) {}

void ScheduleClass::AddNoExec(const std::string& vJobName, const std::string& vRange) {
  noExec_->CreateThread(vJobName)->AddData(vRange);
}

void ScheduleClass::EntryJob(const std::string& vJobName, const std::string& vTime,
                             const std::string& vMode) {
  Job job;
  job.mode = vMode;
  if (vMode == kTimeOfDay) {
    // Read before anything is entered, so that a time that is none leaves the table as it was.
    job.time = TimeOfDayText(common::CDate(vTime));
  } else if (vMode == kInterval) {
    job.interval = vTime;
    job.counter = vTime;
  }
  AddOrReplace(jobs_, vJobName, std::move(job));
}

void ScheduleClass::DeleteJob(const std::string& vJobName) {
  if (!jobs_.Exists(vJobName)) return;
  jobs_.Remove(vJobName);
  noExec_->DeleteData(vJobName);
}

void ScheduleClass::AllClear() {
  lastCheck_ = TimeOfDayText(common::LocalNow());
  jobs_.Clear();
  dueQueue_.Clear();
  noExec_->Clear();
  EndJob();
}

void ScheduleClass::NextTime() {
  if (jobs_.Count() == 0) return;
  const std::string now = TimeOfDayText(common::LocalNow());
  for (long i = 1; i <= jobs_.Count(); ++i) {
    auto& element = jobs_.At(i);
    if (element.value.mode == kTimeOfDay) {
      TimeCheck(element.Key(), element.value, now);
    } else if (element.value.mode == kInterval) {
      IntervalCount(element.Key(), element.value);
    }
  }
  lastCheck_ = now;
}

void ScheduleClass::TimeCheck(const std::string& vJobName, const Job& vJob,
                              const std::string& vNow) {
  std::string now = vNow;
  std::string time = vJob.time;
  // Across midnight the hours after 23 are counted on as 24, so that a last check late in the
  // evening still reaches the jobs just after midnight.
  if (now.starts_with("00") && lastCheck_.starts_with("23")) {
    now = "24" + now.substr(2);
    if (time.starts_with("00")) time = "24" + time.substr(2);
  }
  if (lastCheck_ <= time && time < now) Queue(vJobName);
}

void ScheduleClass::IntervalCount(const std::string& vJobName, Job& vJob) {
  std::int32_t left = 0;
  try {
    left = static_cast<std::int32_t>(common::CInt(vJob.counter)) - 1;
  } catch (const common::RaisedError&) {
    // Mended: a counter that is no 16-bit number used to raise out of every tick, skipping the
    // jobs after it and freezing the last check, so that time-of-day jobs fell due on every
    // tick. It stops counting instead, and never falls due, as it never did.
    return;
  }
  // Mended: the same for a counter below one tick (interval 0) counting past -32768.
  if (left < INT16_MIN) return;
  vJob.counter = std::to_string(left);
  if (left != 0) return;
  if (!InNoExecRange(vJobName)) Queue(vJobName);
  vJob.counter = vJob.interval;
}

bool ScheduleClass::InNoExecRange(const std::string& vJobName) const {
  if (!noExec_->Exists(vJobName)) return false;
  const auto ranges = noExec_->Thread(vJobName);
  if (!ranges) return false;
  const common::VbDate now = common::LocalNow();
  const common::VbDate today = common::DatePart(now);
  common::SplitClass split;
  for (std::int16_t i = 1; i <= ranges->Count(); ++i) {
    split.SplitD(ranges->DataValueOfNumber(i), kRangeSeparator);
    if (split.ItemCount() != 2) continue;
    const auto start = RangeTime(today, split.Item(1));
    const auto end = split.Item(2) == "24:00" ? std::optional(common::VbDate(today.Value() + 1))
                                              : RangeTime(today, split.Item(2));
    // Mended: a part that is no time used to raise out of the tick, which kept the last check,
    // so that tick's time-of-day jobs fell due twice, and the job was never due again. It is
    // passed over like a range without "～".
    if (!start || !end) continue;
    if (start->Value() <= now.Value() && now.Value() <= end->Value()) return true;
  }
  return false;
}

void ScheduleClass::Queue(const std::string& vJobName) {
  AddOrReplace(dueQueue_, vJobName, vJobName);
}

std::string ScheduleClass::CheckSchedule() {
  if (jobs_.Count() == 0 || !nowExecJob_.empty() || dueQueue_.Count() == 0) return "";
  nowExecJob_ = dueQueue_.Item(1);
  dueQueue_.Remove(1L);
  return nowExecJob_;
}

}  // namespace veskolm::gui::main
