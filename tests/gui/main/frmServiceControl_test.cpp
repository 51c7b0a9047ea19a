// The service control window over a fake service controller, on real widgets offscreen: the
// states as shown, starting and stopping with the wait in between, refusals, the one-second
// refresh and closing.
#include "gui/main/frmServiceControl.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/main/CommandErrorText.h"
#include "gui/main/MainProgramState.h"
#include "servicecontrol/ServiceControlClass.h"
#include "support/FakeServiceControl.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::gui::main {
namespace {

namespace service = servicecontrol;
using Calls = std::vector<std::string>;

// Both seams are global state: the thread's ui and the program's controller factory. A test steers
// the window only through service_ and reads message boxes from ui_, so no real service and no
// real dialog take part.
class frmServiceControlTest : public ::testing::Test {
 protected:
  frmServiceControlTest() {
    common::ThisThread().ui = &ui_;
    ThisProgram().serviceControlFactory = testing::FakeServiceFactory(service_);
  }
  // Runs before the members are destroyed, so the thread's ui pointer is cleared while ui_ still
  // exists. Resetting the program state also drops the factory and any bound gcService, so nothing
  // carries over to the next test.
  ~frmServiceControlTest() override {
    ThisProgram() = MainProgramState();
    common::ThisThread().ui = nullptr;
  }

  // What the window shows: status text, lamp colour, buttons.
  struct Shown {
    QString text;
    QColor lamp;
    bool start;
    bool stop;
  };
  // Widgets are found by object name and used at once, and findChild gives null for an unknown
  // name. Renaming a widget in the window therefore means changing the string here too.
  static Shown ShownBy(frmServiceControl& window) {
    return {window.findChild<QLabel*>("lblStatus")->text(),
            window.findChild<QFrame*>("Shape1")->palette().color(QPalette::Window),
            window.findChild<QPushButton*>("cmdServiceStart")->isEnabled(),
            window.findChild<QPushButton*>("cmdServiceStop")->isEnabled()};
  }
  // Compares the widgets with ViewOfServiceState, so it proves only that the window follows that
  // function. The function's own texts and colours are pinned by literals in
  // TheStatesLookAsTheyShould.
  static void ExpectShows(frmServiceControl& window, ServiceDisplayState state) {
    const Shown shown = ShownBy(window);
    const ServiceStateView view = ViewOfServiceState(state);
    EXPECT_EQ(shown.text, QString::fromStdString(view.text));
    EXPECT_EQ(shown.lamp, view.lamp);
    EXPECT_EQ(shown.start, view.startEnabled);
    EXPECT_EQ(shown.stop, view.stopEnabled);
  }

  // Shared with the factory, so a status, installed flag or failure set here reaches a window that
  // is already open. With its defaults the service shows as stopped.
  std::shared_ptr<testing::FakeService> service_ = std::make_shared<testing::FakeService>();
  veskolm::testing::HeadlessUiServices ui_;
};

TEST_F(frmServiceControlTest, TheStatesLookAsTheyShould) {
  const struct {
    ServiceDisplayState state;
    const char* text;
    QColor lamp;
    bool start;
    bool stop;
  } cases[] = {
      {ServiceDisplayState::kRunning, "実行中", QColor(0, 255, 0), false, true},
      {ServiceDisplayState::kStopped, "停止", QColor(0, 0, 0), true, false},
      {ServiceDisplayState::kNotInstalled, "インストールされていません。", QColor(0, 0, 0), false,
       false},
      {ServiceDisplayState::kStarting, "開始処理中", QColor(128, 128, 128), false, false},
      {ServiceDisplayState::kStopping, "停止処理中", QColor(128, 128, 128), false, false},
  };
  for (const auto& c : cases) {
    const ServiceStateView view = ViewOfServiceState(c.state);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(view.lamp, c.lamp) << c.text;
    EXPECT_EQ(view.startEnabled, c.start) << c.text;
    EXPECT_EQ(view.stopEnabled, c.stop) << c.text;
  }
}

TEST_F(frmServiceControlTest, LoadingShowsTheStateAndStartsTheRefresh) {
  // A start pending outside the window's own start shows as stopped, not as kStarting. A service
  // that is not installed shows as such even when its status says running.
  const struct {
    bool installed;
    std::int32_t status;
    ServiceDisplayState shown;
  } cases[] = {
      {true, service::kServiceRunning, ServiceDisplayState::kRunning},
      {true, service::kServiceStopped, ServiceDisplayState::kStopped},
      {true, service::kServiceStartPending, ServiceDisplayState::kStopped},
      {false, service::kServiceRunning, ServiceDisplayState::kNotInstalled},
  };
  for (const auto& c : cases) {
    // Set before the window is built, because its constructor already reads the service; the
    // window is never shown here.
    service_->installed = c.installed;
    service_->status = c.status;
    frmServiceControl window;
    EXPECT_EQ(window.windowTitle(), "サービス制御");
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "ステータス");
    EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "Veskolm サービス");
    EXPECT_EQ(window.findChild<QPushButton*>("cmdClose")->text(), "閉じる");
    ExpectShows(window, c.shown);
    EXPECT_TRUE(window.Timer1().isActive());
    EXPECT_EQ(window.Timer1().interval(), 1000);
    // The last row expects null although the rows before it had bound a controller.
    EXPECT_EQ(ThisProgram().gcService != nullptr, c.installed);
  }
}

TEST_F(frmServiceControlTest, StartingWaitsForTheRunningStateWithTheRefreshOff) {
  frmServiceControl window;
  ExpectShows(window, ServiceDisplayState::kStopped);
  // Starts as true so that the check for false below also fails if the callback never runs.
  bool timerDuringWait = true;
  Shown duringWait;
  // The click returns only once the wait is over, so the state in between can be seen only from
  // inside the fake's call. The stop further down waits with "WaitForStatus 1", which the filter
  // ignores.
  service_->onCall = [&](const std::string& call) {
    if (call != "WaitForStatus 4") return;
    timerDuringWait = window.Timer1().isActive();
    duringWait = ShownBy(window);
  };
  // Loading the window has already queried the service; those calls must not count towards the
  // exact list below.
  service_->calls.clear();
  QTest::mouseClick(window.findChild<QPushButton*>("cmdServiceStart"), Qt::LeftButton);
  EXPECT_EQ(service_->calls, (Calls{"OpenService VeskolmService", "Status", "StartService",
                                    "WaitForStatus 4"}));
  EXPECT_FALSE(timerDuringWait);
  EXPECT_EQ(duringWait.text, "開始処理中");
  EXPECT_EQ(duringWait.lamp, QColor(128, 128, 128));
  EXPECT_FALSE(duringWait.start || duringWait.stop);
  ExpectShows(window, ServiceDisplayState::kRunning);
  EXPECT_TRUE(window.Timer1().isActive());

  // Stopping likewise, down to the stopped state.
  service_->calls.clear();
  QTest::mouseClick(window.findChild<QPushButton*>("cmdServiceStop"), Qt::LeftButton);
  EXPECT_EQ(service_->calls, (Calls{"OpenService VeskolmService", "Status", "StopService",
                                    "WaitForStatus 1"}));
  ExpectShows(window, ServiceDisplayState::kStopped);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(frmServiceControlTest, AServiceAlreadyInTheStateIsLeftAlone) {
  service_->status = service::kServiceRunning;
  frmServiceControl window;
  service_->calls.clear();
  // Called directly because the start button is disabled while the service runs, so a mouse click
  // would not reach the handler.
  window.cmdServiceStart_Click();
  EXPECT_EQ(service_->calls, (Calls{"OpenService VeskolmService", "Status"}));
  ExpectShows(window, ServiceDisplayState::kRunning);

  // The window still shows running, as no refresh has fired. The handler has to ask the service
  // itself, find it stopped, skip StopService and still update the display.
  service_->status = service::kServiceStopped;
  service_->calls.clear();
  window.cmdServiceStop_Click();
  EXPECT_EQ(service_->calls, (Calls{"OpenService VeskolmService", "Status"}));
  ExpectShows(window, ServiceDisplayState::kStopped);
}

TEST_F(frmServiceControlTest, ARefusalIsShownAndThenTheStateAsItIs) {
  const struct {
    long number;
    const char* description;
    std::string box;
  } cases[] = {
      {service::kErrServiceAccessDenied, "Failed to start VeskolmService.service: Access denied",
       "-2146233079 : Failed to start VeskolmService.service: Access denied\r\n"
       "Veskolmを終了し、管理者として実行してください。"},
      {service::kErrServiceTimeout, "サービスの状態が60秒以内に変わりませんでした。",
       "-2146233083 : サービスの状態が60秒以内に変わりませんでした。"},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each row, so that one box is expected each time.
    veskolm::testing::HeadlessUiServices ui;
    common::ThisThread().ui = &ui;
    service_->status = service::kServiceStopped;
    // The timeout is raised by the wait, after StartService has gone through; the other error
    // comes from StartService itself. Assigning the whole map also removes the previous row's
    // failure.
    service_->failures = {{c.number == service::kErrServiceTimeout ? "WaitForStatus" : "StartService",
                           {c.number, c.description}}};
    frmServiceControl window;
    window.cmdServiceStart_Click();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The box reads "number : description"; only the access-denied row has a second line, telling
    // the user to restart as administrator.
    EXPECT_EQ(ui.Boxes()[0].message, c.box);
    EXPECT_EQ(CommandErrorText(c.number, c.description), c.box);
    EXPECT_EQ(ui.Boxes()[0].caption, "Veskolm");
    EXPECT_EQ(ui.Boxes()[0].style, common::msgbox::kOkOnly);
    // The service is where the failed call left it.
    ExpectShows(window, service_->status == service::kServiceRunning
                            ? ServiceDisplayState::kRunning
                            : ServiceDisplayState::kStopped);
    // The refresh is off during the wait, so a failed start must turn it on again or the window
    // would stop following the service.
    EXPECT_TRUE(window.Timer1().isActive());
    // The local ui ends with this pass, so the thread must point to the fixture's again.
    common::ThisThread().ui = &ui_;
  }
}

TEST_F(frmServiceControlTest, TheRefreshShowsChangesMadeElsewhere) {
  frmServiceControl window;
  ExpectShows(window, ServiceDisplayState::kStopped);
  service_->status = service::kServiceRunning;
  // Fires the refresh without waiting 1000 ms. The timer's timeout is a private signal, so it goes
  // through the meta-object instead of an emit.
  QMetaObject::invokeMethod(&window.Timer1(), "timeout");
  ExpectShows(window, ServiceDisplayState::kRunning);
  service_->installed = false;
  QMetaObject::invokeMethod(&window.Timer1(), "timeout");
  ExpectShows(window, ServiceDisplayState::kNotInstalled);
  EXPECT_FALSE(ThisProgram().gcService);
  // A controller that fails counts as no service, without a box every second.
  service_->installed = true;
  // The service is installed again, so opening it can succeed and only the status query fails.
  // That alone must drop the controller.
  service_->failures["Status"] = {service::kErrServiceFailed, "systemctl"};
  QMetaObject::invokeMethod(&window.Timer1(), "timeout");
  ExpectShows(window, ServiceDisplayState::kNotInstalled);
  EXPECT_FALSE(ThisProgram().gcService);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(frmServiceControlTest, ClosingStopsTheRefreshAndDropsTheController) {
  for (const bool byEscape : {false, true}) {
    frmServiceControl window;
    window.show();
    // Makes sure a controller is bound, as otherwise the last check would pass without closing
    // having dropped anything.
    ASSERT_TRUE(ThisProgram().gcService);
    if (byEscape) {
      QTest::keyClick(&window, Qt::Key_Escape);
    } else {
      QTest::mouseClick(window.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Timer1().isActive());
    EXPECT_FALSE(ThisProgram().gcService);
  }
}

}  // namespace
}  // namespace veskolm::gui::main
