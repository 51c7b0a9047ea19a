// The main window's tests: the window loaded over the program's settings of the test, with a
// fake outside service, a recording notification area, a scripted popup and the modal seam, on
// which a test acts on each window the main window shows; stand-in settings windows that change
// a setting and close; the tick under the test's clock.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RunsTestSupport.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/NotifyArea.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/MainWindowImages.h"
#include "gui/main/ScheduleClass.h"
#include "gui/main/SettingsWindows.h"
#include "gui/main/frmMain.h"
#include "support/FakeServiceControl.h"
#include "support/FixedLocalClock.h"

namespace veskolm::gui::main::testing {

// A notification area that takes every icon while it is there and records what it was asked.
class RecordingArea : public editorkit::NotifyArea {
 public:
  bool Available() const override { return available; }
  bool Add(const editorkit::NotifyIconData& vData) override {
    if (!available) return false;
    icons.push_back(vData);
    return true;
  }
  bool Modify(const editorkit::NotifyIconData& /*vData*/) override { return available; }
  bool Delete(const editorkit::NotifyIconData& vData) override {
    for (auto it = icons.begin(); it != icons.end(); ++it) {
      if (it->uID == vData.uID) {
        icons.erase(it);
        return true;
      }
    }
    return false;
  }
  bool available = true;
  std::vector<editorkit::NotifyIconData> icons;
};

// A settings window of the test: records that it was shown and how monitoring stood then, runs
// the test's action on the program's settings and closes.
class StandInWindow : public QDialog {
 public:
  explicit StandInWindow(QWidget* owner, std::function<void()> action)
      : QDialog(owner), action_(std::move(action)) {
    setObjectName("StandIn");
  }
  void Act() {
    if (action_) action_();
    accept();
  }

 private:
  std::function<void()> action_;
};

class MainWindowTest : public ProgramSettingsTest {
 protected:
  MainWindowTest() {
    SetClock(10, 0, 0);
    auto& program = ThisProgram();
    program.gcLogOut = std::make_unique<common::LogOutClass>();
    program.gcMsg = std::make_shared<common::MessageControlClass>();
    program.gcSchedule = std::make_unique<ScheduleClass>();
    program.gcBasicSet = trees_.basic;
    program.gcProcSet = trees_.proc;
    program.gcProcPropertySet = trees_.property;
    program.gcDetailSet = trees_.detail;
    service_->installed = false;
    program.serviceControlFactory = veskolm::testing::FakeServiceFactory(service_);
    program.showModal = [this](QDialog& window) {
      shown.push_back(window.objectName().toStdString());
      timerDuringModal.push_back(window_->Timer1().isActive());
      if (auto* standIn = dynamic_cast<StandInWindow*>(&window)) standIn->Act();
      if (onModal) onModal(window);
      return window.result();
    };
    auto& gui = editorkit::ThisGuiThread();
    gui.notifyArea = &area_;
    gui.popup = &popup_;
    gui.gcBasicSet = trees_.basic;
  }
  ~MainWindowTest() override {
    window_.reset();
    auto& gui = editorkit::ThisGuiThread();
    gui.notifyArea = nullptr;
    gui.popup = nullptr;
    gui.gcBasicSet.reset();
  }

  // Loads the window over the settings of the test.
  frmMain& Load() {
    window_ = std::make_unique<frmMain>();
    return *window_;
  }
  frmMain& Window() { return *window_; }

  // The test's clock: today at the time.
  void SetClock(int hour, int minute, int second) { clock_.Set(2025, 6, 2, hour, minute, second); }
  void Advance(std::chrono::seconds vSeconds) { clock_.Advance(vSeconds); }
  // One tick, ten seconds after the last one.
  void Tick() {
    Advance(std::chrono::seconds(10));
    window_->Timer1_Timer();
  }

  // A setting moving what vFolder holds to "out/" every vInterval ("h:m:s"), monitored.
  void MonitoredSetting(const std::string& set, const std::string& folder,
                        const std::string& interval) {
    MovingSetting(set, dir_.File("out"), {folder});
    Interval(set, interval);
  }
  void Interval(const std::string& set, const std::string& interval) {
    const std::string node = SettingsTrees::SetPath(set);
    const std::size_t first = interval.find(':');
    const std::size_t second = interval.rfind(':');
    trees_.Check(node, "chkProcScheduleSw", "1")
        .Option(node, "optScheduleSetting", "0", "True")
        .Option(node, "optScheduleSetting", "1", "False")
        .Text(node, "txtScheduleIntervalHour", interval.substr(0, first))
        .Text(node, "txtScheduleIntervalMinute", interval.substr(first + 1, second - first - 1))
        .Text(node, "txtScheduleIntervalSecond", interval.substr(second + 1));
  }
  // Options of "オプション設定": a control's entry.
  void Option(const std::string& control, const std::string& entry, const std::string& value) {
    trees_.basic->CreateThread("オプション設定")->CreateThread(control)->AddData(value, entry);
  }

  // The names of the jobs that fall due at the next tick of the job table, in order.
  Texts DueJobs() {
    Advance(std::chrono::seconds(10));
    ScheduleClass& schedule = *ThisProgram().gcSchedule;
    schedule.NextTime();
    Texts jobs;
    for (std::string job = schedule.CheckSchedule(); !job.empty(); job = schedule.CheckSchedule()) {
      jobs.push_back(job);
      schedule.EndJob();
    }
    return jobs;
  }

  // A drop of the paths on the file list, as the desktop delivers it.
  void Drop(const Texts& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(path.c_str()));
    data.setUrls(urls);
    QWidget* viewport = window_->livFileList().viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
  }
  // The file list's rows: name, status, folder.
  std::vector<Texts> FileRows() const {
    std::vector<Texts> rows;
    for (const FileListRow& row : window_->FileListRows()) {
      rows.push_back({row.text, row.status, row.folder});
    }
    return rows;
  }
  Texts Statuses() const {
    Texts statuses;
    for (const FileListRow& row : window_->FileListRows()) statuses.push_back(row.status);
    return statuses;
  }
  // The message list's messages, oldest first.
  Texts Messages() const {
    Texts texts;
    const QTreeWidget& list = window_->livMessage();
    for (int i = list.topLevelItemCount() - 1; i >= 0; --i) {
      texts.push_back(list.topLevelItem(i)->text(3).toStdString());
    }
    return texts;
  }
  // The texts of the boxes shown so far.
  Texts Boxes() const {
    Texts texts;
    for (const auto& box : ui_.Boxes()) texts.push_back(box.message);
    return texts;
  }
  std::string Panel(std::int16_t panel) const { return window_->StatusBar().PanelText(panel); }
  // Whether the action shows the picture of that image number.
  static bool Shows(const QAction& action, int imageNo) {
    return action.icon().pixmap(16, 16).toImage() ==
           ToolbarImage(imageNo).pixmap(16, 16).toImage();
  }
  bool Monitoring() const { return window_->Timer1().isActive(); }

  std::shared_ptr<veskolm::testing::FakeService> service_ =
      std::make_shared<veskolm::testing::FakeService>();
  RecordingArea area_;
  editorkit::ScriptedMenuPopup popup_;
  // The names of the windows shown modally, in order, and whether monitoring was on
  // while each was shown.
  Texts shown;
  std::vector<bool> timerDuringModal;
  // What the test does with a window shown modally (after a stand-in window acted).
  std::function<void(QDialog&)> onModal;
  veskolm::testing::MovableLocalClock clock_;
  std::unique_ptr<frmMain> window_;
};

}  // namespace veskolm::gui::main::testing
