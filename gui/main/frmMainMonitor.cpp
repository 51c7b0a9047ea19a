// The main window's folder monitoring: the switch, the jobs built from the settings, and the
// tick that runs every setting that fell due.
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/vb/VbNumber.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/MainWindowImages.h"
#include "gui/main/ScheduleClass.h"
#include "gui/main/frmMain.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

using engine::RequiredThread;

constexpr const char* kSplit = "<Split>";
// Interval jobs count in ticks.
constexpr int kSecondsPerTick = frmMain::kTimerInterval / 1000;

// Runs one statement of the tick; a failure is passed over, and the tick goes on with the next.
template <class Statement>
void Attempt(Statement&& vStatement) {
  try {
    vStatement();
  } catch (...) {
    // The tick must go on: a scheduled run reports its own failures, and nothing else in a
    // tick has anybody to report to.
  }
}

std::string Text(const common::StructuredDataPtr& vDetail, const std::string& vControl) {
  return RequiredThread(vDetail, vControl)->DataValue("Text");
}

// The entries "0" to count - 1 of a list control's "List".
std::vector<std::string> ListEntries(const common::StructuredDataPtr& vDetail,
                                     const std::string& vControl) {
  const auto list = RequiredThread(RequiredThread(vDetail, vControl), "List");
  std::vector<std::string> entries;
  for (std::int16_t i = 0; i < list->Count(); ++i) entries.push_back(list->DataValue(std::to_string(i)));
  return entries;
}

}  // namespace

std::string frmMain::CutJobName(const std::string& vJobName) {
  const std::size_t split = vJobName.find(kSplit);
  return split == std::string::npos ? vJobName : vJobName.substr(0, split);
}

void frmMain::SetMonitor(const std::string& vSwitch) {
  QAction& button = ToolbarButton(11);
  if (vSwitch == "ON") {
    button.setIcon(ToolbarImage(toolbarimage::kMonitorOn));
    button.setChecked(true);
    button.setToolTip(QStringLiteral("監視機能を停止する"));
    mUi_->mnuMonitor->setChecked(true);
    mUi_->mnuServiceControl->setEnabled(false);
    mStatusBar_->SetPanelPicture(MonitorPicture(true));
    mStatusBar_->SetPanelText(1, "フォルダ監視中");
    mStatusBar_->ProgressBar1().setValue(0);
    mStatusBar_->ProgressBar2().setValue(0);
    mTimer1_.setInterval(kTimerInterval);
    try {
      EntryScheduleJobs();
    } catch (...) {
      // Mended: the switch used to stay showing "フォルダ監視中" with the timer never started, so
      // the user believed folders were watched. It shows monitoring off before the error goes
      // to the caller, who reports it.
      SetMonitor("OFF");
      throw;
    }
    mRuns_->DropCachedSettings();
    mStopFlag_ = false;
    mTimer1_.start();
    PanelTextOut("");
    return;
  }
  button.setIcon(ToolbarImage(toolbarimage::kMonitorOff));
  button.setChecked(false);
  button.setToolTip(QStringLiteral("監視機能を開始する"));
  mUi_->mnuMonitor->setChecked(false);
  mUi_->mnuServiceControl->setEnabled(true);
  mStatusBar_->SetPanelPicture(MonitorPicture(false));
  mStatusBar_->SetPanelText(1, "監視機能停止中");
  mTimer1_.stop();
  PanelTextOut("");
}

void frmMain::EntryScheduleJobs() {
  auto& program = ThisProgram();
  ScheduleClass& schedule = *program.gcSchedule;
  schedule.AllClear();
  for (const std::string& setKey : program.gcProcSet->RefDataKey()) {
    const auto detail = RequiredThread(program.gcDetailSet, engine::SetPathOf(setKey));
    if (RequiredThread(detail, "chkProcScheduleSw")->DataValue("Value") != "1") continue;
    const auto mode = RequiredThread(detail, "optScheduleSetting");
    if (engine::OptionIsTrue(mode, "0")) {
      const std::string interval = Text(detail, "txtScheduleIntervalHour") + ":" +
                                   Text(detail, "txtScheduleIntervalMinute") + ":" +
                                   Text(detail, "txtScheduleIntervalSecond");
      const std::int32_t seconds = program.gcCommonLib->ChangeSecond(interval);
      schedule.EntryJob(setKey, std::to_string(seconds / kSecondsPerTick), "I");
      if (detail->Exists("lstScheduleIntervalNoExec")) {
        for (const std::string& range : ListEntries(detail, "lstScheduleIntervalNoExec")) {
          schedule.AddNoExec(setKey, range);
        }
      }
    } else if (engine::OptionIsTrue(mode, "1")) {
      if (detail->Exists("txtScheduleTime")) {
        schedule.EntryJob(setKey, Text(detail, "txtScheduleTime") + ":00", "T");
        continue;
      }
      const std::vector<std::string> times = ListEntries(detail, "lstScheduleTime");
      for (std::size_t j = 0; j < times.size(); ++j) {
        schedule.EntryJob(setKey + kSplit + std::to_string(j), times[j] + ":00", "T");
      }
    }
  }
}

void frmMain::Timer1_Timer() {
  if (mExecFlag_) return;
  mTimerFlag_ = true;
  auto& program = ThisProgram();
  std::string setKey;
  Attempt([&] { program.gcSchedule->NextTime(); });
  Attempt([&] { setKey = CutJobName(program.gcSchedule->CheckSchedule()); });
  while (!setKey.empty()) {
    if (mStopFlag_) {
      mStopFlag_ = false;
      break;
    }
    mExecFlag_ = true;
    Attempt([&] { SetExecMode("NowExec"); });
    Attempt([&] { mRuns_->ExecAutoArrange(setKey); });
    Attempt([&] { program.gcSchedule->EndJob(); });
    Attempt([&] { setKey = CutJobName(program.gcSchedule->CheckSchedule()); });
    Attempt([&] { SetExecMode("Normal"); });
    Attempt([&] { update(); });
    Attempt([] { common::PumpMessages(); });
    Attempt([&] {
      const auto& basicSet = program.gcBasicSet;
      if (!basicSet->Exists("オプション設定")) return;
      const auto options = basicSet->Thread("オプション設定");
      if (!options || !options->Exists("txtProcWait")) return;
      const std::int32_t wait = common::CLng(RequiredThread(options, "txtProcWait")->DataValue("Text"));
      if (wait >= 1) program.gcCommonLib->SleepWait(wait);
    });
    mExecFlag_ = false;
  }
  mTimerFlag_ = false;
}

}  // namespace veskolm::gui::main
