// The main window's folder monitoring with the real engine and its move step: the switch and what
// it shows, the jobs built from the settings, a switch that cannot build them, the tick under
// the test's clock with its pause, its guard during runs and the stop request, and the settings
// of the scheduled runs read anew at every switch-on.
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "common/base/RaisedError.h"
#include "run/RunThreadState.h"

namespace veskolm::gui::main::testing {
namespace {

// The sleeper hook set here notes each duration and returns at once, so a test can check the
// length of a pause without sitting through it.
class MainWindowMonitorTest : public MainWindowTest {
 protected:
  // Records every sleep of the thread.
  void RecordSleeps() {
    common::ThisThread().sleeper = [this](std::chrono::milliseconds ms) {
      sleeps.push_back(static_cast<long>(ms.count()));
    };
  }
  // Milliseconds in the order of the calls. Setting the hook again does not empty the list, so a
  // test that loops over cases has to clear it.
  std::vector<long> sleeps;
};

TEST_F(MainWindowMonitorTest, TheSwitchShowsWhetherFoldersAreWatched) {
  frmMain& window = Load();
  // The bars and panel 2 get leftovers first, since their reset by the switch would not show on
  // values that are already 0 or empty.
  window.StatusBar().ProgressBar1().setValue(40);
  window.StatusBar().ProgressBar2().setValue(60);
  window.StatusBar().SetPanelText(2, "前の表示");

  window.SetMonitor("ON");
  const QAction& button = window.ToolbarButton(11);
  EXPECT_TRUE(button.isChecked());
  EXPECT_EQ(button.toolTip().toStdString(), "監視機能を停止する");
  EXPECT_TRUE(Shows(button, toolbarimage::kMonitorOn));
  EXPECT_TRUE(window.MenuItem("mnuMonitor").isChecked());
  EXPECT_FALSE(window.MenuItem("mnuServiceControl").isEnabled());
  EXPECT_EQ(Panel(1), "フォルダ監視中");
  EXPECT_EQ(Panel(2), "");
  EXPECT_EQ(window.StatusBar().ProgressBar1().value(), 0);
  EXPECT_EQ(window.StatusBar().ProgressBar2().value(), 0);
  EXPECT_TRUE(Monitoring());
  // The job counts in the tests below rest on these 10 seconds: an interval of 0:0:20 is due at
  // every second tick.
  EXPECT_EQ(window.Timer1().interval(), 10000);

  // Switching on has just emptied panel 2, so it is filled again to prove that switching off
  // clears it too.
  window.StatusBar().SetPanelText(2, "前の表示");
  window.SetMonitor("OFF");
  EXPECT_FALSE(button.isChecked());
  EXPECT_EQ(button.toolTip().toStdString(), "監視機能を開始する");
  EXPECT_TRUE(Shows(button, toolbarimage::kMonitorOff));
  EXPECT_FALSE(window.MenuItem("mnuMonitor").isChecked());
  EXPECT_TRUE(window.MenuItem("mnuServiceControl").isEnabled());
  EXPECT_EQ(Panel(1), "監視機能停止中");
  EXPECT_EQ(Panel(2), "");
  EXPECT_FALSE(Monitoring());
}

TEST_F(MainWindowMonitorTest, JobsFollowTheSettings) {
  struct Case {
    std::string name;
    std::function<void()> settings;
    std::vector<Texts> dueAtTicks;  // the jobs due at each of the next ticks
  };
  const std::string node = SettingsTrees::SetPath("S");
  // A schedule switched on with mode 0, the interval, off and mode 1, the times of day, on. The
  // list of times is left to the case.
  const auto timeOfDay = [&] {
    MovingSetting("S", dir_.File("out"), {dir_.File("in")});
    trees_.Check(node, "chkProcScheduleSw", "1")
        .Option(node, "optScheduleSetting", "0", "False")
        .Option(node, "optScheduleSetting", "1", "True");
  };
  // AddData takes the value first and the key second. The keys count from 0 and come back as the
  // number behind <Split> in the job names.
  const auto times = [&](const Texts& list) {
    auto entries = trees_.detail->CreateThread(node)->CreateThread("lstScheduleTime")->CreateThread("List");
    for (std::size_t i = 0; i < list.size(); ++i) entries->AddData(list[i], std::to_string(i));
  };
  const Case cases[] = {
      {"interval of 2 ticks", [&] { MonitoredSetting("S", dir_.File("in"), "0:0:25"); },
       {{}, {"S"}, {}, {"S"}}},
      {"interval below a tick", [&] { MonitoredSetting("S", dir_.File("in"), "0:0:9"); },
       {{}, {}, {}, {}}},
      {"switched off", [&] {
         // At 10 seconds the setting would be due at every tick, so the empty ticks can only come
         // from the switch being off.
         MonitoredSetting("S", dir_.File("in"), "0:0:10");
         trees_.Check(node, "chkProcScheduleSw", "0");
       }, {{}, {}}},
      {"inside a no-run range", [&] {
         // The clock stands at 10:00:00, outside the first range and exactly on the start of the
         // second. So the start belongs to the range, and the entries after the first count as
         // well.
         MonitoredSetting("S", dir_.File("in"), "0:0:10");
         auto ranges = trees_.detail->CreateThread(node)
                           ->CreateThread("lstScheduleIntervalNoExec")
                           ->CreateThread("List");
         ranges->AddData("09:00～09:30", "0");
         ranges->AddData("10:00～10:30", "1");
       }, {{}, {}}},
      {"times of day", [&] {
         // At 10:00 the entries 0 and 2 match, and each gives a job of its own although the times
         // are equal. 09:00 has passed and 10:05 is still to come, so neither is due.
         timeOfDay();
         times({"10:00", "09:00", "10:00", "10:05"});
       }, {{"S<Split>0", "S<Split>2"}, {}}},
      {"the older single time", [&] {
         // With txtScheduleTime present the list is not used: the one job is the plain "S",
         // without the "S<Split>0" that the list entry would give.
         timeOfDay();
         trees_.Text(node, "txtScheduleTime", "10:00");
         times({"10:00"});
       }, {{"S"}}},
      {"neither mode", [&] {
         // Both modes are there but neither is chosen, which gives no job and no error. A mode
         // entry that is missing altogether raises an error, as the next test shows.
         MonitoredSetting("S", dir_.File("in"), "0:0:10");
         trees_.Option(node, "optScheduleSetting", "0", "False");
       }, {{}, {}}},
  };
  for (const Case& c : cases) {
    trees_.proc->Clear();
    trees_.detail->Clear();
    c.settings();
    // The time is set before the window loads and monitoring starts, because the ranges and times
    // of day above are chosen around 10:00.
    SetClock(10, 0, 0);
    frmMain& window = Load();
    EXPECT_NO_THROW(window.SetMonitor("ON")) << c.name;
    // Each call of DueJobs counts as one tick. With 0:0:25 the 25 seconds hold two whole ticks, so
    // S is due at the 2nd and 4th; 0:0:9 holds none and is never due.
    for (std::size_t tick = 0; tick < c.dueAtTicks.size(); ++tick) {
      EXPECT_EQ(DueJobs(), c.dueAtTicks[tick]) << c.name << " tick " << tick + 1;
    }
    window_.reset();
  }
  // The name is cut at the marker, which gives back the setting a job belongs to. The marker is
  // matched with its letter case, so "<split>" stays part of the name.
  EXPECT_EQ(frmMain::CutJobName("S<Split>12"), "S");
  EXPECT_EQ(frmMain::CutJobName("S<split>1"), "S<split>1");
}

TEST_F(MainWindowMonitorTest, ASwitchThatCannotBuildTheJobsShowsMonitoringOff) {
  struct Case {
    std::string name;
    std::function<void()> settings;
    std::string box;
  };
  const std::string node = SettingsTrees::SetPath("S");
  const Case cases[] = {
      {"no schedule mode", [&] {
         // The schedule is on but no optScheduleSetting entry exists, so reading the mode fails
         // with 6000, the number shown in front of the message.
         MovingSetting("S", dir_.File("out"), {dir_.File("in")});
         trees_.Check(node, "chkProcScheduleSw", "1");
       },
       "6000 : スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\nKey = "
       "optScheduleSetting"},
      {"an interval that is no number", [&] {
         MonitoredSetting("S", dir_.File("in"), "0:zehn:10");
       }, "13 : " + common::RuntimeErrorText(common::kErrTypeMismatch)},
  };
  for (const Case& c : cases) {
    trees_.proc->Clear();
    trees_.detail->Clear();
    c.settings();
    // Triggering a checkable action flips its check mark before the handler runs. After a failure
    // both marks must therefore be put back, whichever of the two was used.
    for (const bool fromToolbar : {false, true}) {
      frmMain& window = Load();
      if (fromToolbar) {
        window.ToolbarButton(11).trigger();
      } else {
        window.MenuItem("mnuMonitor").trigger();
      }
      ASSERT_FALSE(ui_.Boxes().empty()) << c.name;
      EXPECT_EQ(ui_.Boxes().back().message, c.box) << c.name;
      EXPECT_FALSE(Monitoring()) << c.name;
      EXPECT_FALSE(window.ToolbarButton(11).isChecked()) << c.name;
      EXPECT_FALSE(window.MenuItem("mnuMonitor").isChecked()) << c.name;
      EXPECT_EQ(Panel(1), "監視機能停止中") << c.name;
      window_.reset();
    }
  }
}

TEST_F(MainWindowMonitorTest, ATickRunsEveryDueSettingWithThePauseAfterEach) {
  struct Case {
    std::string name;
    std::function<void()> option;
    std::vector<long> pauses;
  };
  const Case cases[] = {
      {"250 ms", [&] { Option("txtProcWait", "Text", "250"); }, {250, 250}},
      {"0", [&] { Option("txtProcWait", "Text", "0"); }, {}},
      {"empty", [&] { Option("txtProcWait", "Text", ""); }, {}},
      {"missing", [] {}, {}},
  };
  for (const Case& c : cases) {
    // Options and files of the case before would spoil this one: "missing" needs a tree without
    // txtProcWait, and the out folder is checked for its exact content.
    trees_ = SettingsTrees();
    fs::remove_all(dir_.File("out"));
    MonitoredSetting("S1", dir_.File("in1"), "0:0:10");
    MonitoredSetting("S2", dir_.File("in2"), "0:0:10");
    // The runs want the message list's length once the options are there.
    Option("txtMessageMaxLine", "Text", "500");
    c.option();
    Save();
    Document("in1/a.xdw");
    Document("in2/b.xdw");
    frmMain& window = Load();
    window.SetMonitor("ON");
    // The hook is set after switching on, so that only the sleeps of the tick are recorded.
    RecordSleeps();
    sleeps.clear();

    Tick();

    EXPECT_EQ(FilesIn("out"), Texts({"a.xdw", "b.xdw"})) << c.name;
    std::vector<long> pauses;
    // Other sleeps may be recorded during a run, so only those of 250 ms are counted: one after
    // each of the two settings, or none when the option is 0, empty or missing.
    for (const long ms : sleeps) {
      if (ms == 250) pauses.push_back(ms);
    }
    EXPECT_EQ(pauses, c.pauses) << c.name;
    EXPECT_FALSE(window.ExecFlag()) << c.name;
    EXPECT_FALSE(window.TimerFlag()) << c.name;
    EXPECT_TRUE(window.MenuItem("mnuExecProc").isEnabled()) << c.name;
    EXPECT_EQ(run::ThisRunThread().gCallProgramName, "Veskolm Schedule");
    window_.reset();
  }
}

TEST_F(MainWindowMonitorTest, ATickDuringARunLeavesTheJobTableAsItWas) {
  MonitoredSetting("S", dir_.File("in"), "0:0:20");
  Save();
  Document("in/a.xdw");
  frmMain& window = Load();
  window.SetMonitor("ON");

  // The flag alone stands for a run in progress. If the tick under it counted, the 20 seconds
  // would be full at the second tick and the file would move too early.
  window.SetExecFlag(true);
  Tick();
  window.SetExecFlag(false);
  Tick();
  // Two ticks have counted only once: the setting is not due yet.
  EXPECT_TRUE(FilesIn("out").empty());
  Tick();
  EXPECT_EQ(FilesIn("out"), Texts({"a.xdw"}));
}

TEST_F(MainWindowMonitorTest, AStopRequestEndsTheTickAfterTheCurrentFile) {
  MonitoredSetting("S1", dir_.File("in1"), "0:0:10");
  MonitoredSetting("S2", dir_.File("in2"), "0:0:10");
  MonitoredSetting("S3", dir_.File("in3"), "0:0:10");
  Save();
  // Two files in the first folder leave one over when the stop comes, and the other folders show
  // that settings due at the same tick no longer start.
  for (const char* name : {"in1/a.xdw", "in1/b.xdw", "in2/c.xdw", "in3/d.xdw"}) Document(name);
  frmMain& window = Load();
  window.SetMonitor("ON");
  // The user asks to stop processing while the first setting runs.
  bool asked = false;
  // The pump also runs outside a tick, so the request waits for TimerFlag, and asked keeps it to a
  // single click.
  common::ThisThread().messagePump = [&] {
    if (asked || !window.TimerFlag()) return;
    asked = true;
    window.mnuExecCancel_Click();
  };

  Tick();

  // The file in progress was filed, the other one of the folder was not.
  EXPECT_TRUE(asked);
  EXPECT_EQ(FilesIn("out").size(), 1u);
  // Only the number is checked, as either file of the folder may come first.
  EXPECT_EQ(FilesIn("in1").size(), 1u);
  EXPECT_EQ(FilesIn("in2"), Texts({"c.xdw"}));
  EXPECT_EQ(FilesIn("in3"), Texts({"d.xdw"}));
  EXPECT_FALSE(Monitoring());
  // The request is used up with the tick; a StopFlag left standing would carry over into later
  // runs.
  EXPECT_FALSE(window.StopFlag());
  EXPECT_FALSE(window.TimerFlag());
  EXPECT_FALSE(window.ExecFlag());
}

TEST_F(MainWindowMonitorTest, SwitchingOnReadsTheSettingsOfTheScheduledRunsAnew) {
  MonitoredSetting("S", dir_.File("in"), "0:0:10");
  MoveStep("S", "P", dir_.File("out1"));
  Save();
  frmMain& window = Load();
  window.SetMonitor("ON");
  Document("in/a.xdw");
  Tick();
  EXPECT_EQ(FilesIn("out1"), Texts({"a.xdw"}));

  // A changed settings file: the runs keep what they read until monitoring is switched on.
  MoveStep("S", "P", dir_.File("out2"));
  Save();
  Document("in/b.xdw");
  Tick();
  EXPECT_EQ(FilesIn("out1"), Texts({"a.xdw", "b.xdw"}));

  // Monitoring is still on here. Switching on again without switching off is enough to read the
  // file anew, so c.xdw goes to out2.
  window.SetMonitor("ON");
  Document("in/c.xdw");
  Tick();
  EXPECT_EQ(FilesIn("out2"), Texts({"c.xdw"}));
}

}  // namespace
}  // namespace veskolm::gui::main::testing
