// The service control window.
#include "gui/main/frmServiceControl.h"

#include <QFontMetrics>
#include <algorithm>
#include <exception>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editorkit/IconClass.h"
#include "gui/main/CommandErrorText.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/modMain.h"
#include "servicecontrol/ServiceControlClass.h"
#include "ui_frmServiceControl.h"

namespace veskolm::gui::main {
namespace {

namespace service = servicecontrol;

// Shows the state of the service and changes it on request. The timer drives RefreshStatus and the
// buttons drive ChangeService; both end in ShowState, which applies the look that
// ViewOfServiceState gives for a state. They share the controller in ThisProgram().gcService,
// which ExistsService must bind before it is used and which closing the window drops. The timer
// rests while a change is under way, so the two paths do not overwrite each other's display.
constexpr int kRefreshMilliseconds = 1000;

// The constructor measures the texts of these states, so a new enumerator belongs here too;
// otherwise its text could be wider than the room reserved.
constexpr ServiceDisplayState kAllStates[] = {
    ServiceDisplayState::kRunning, ServiceDisplayState::kStopped,
    ServiceDisplayState::kNotInstalled, ServiceDisplayState::kStarting,
    ServiceDisplayState::kStopping};

void ShowError(long vNumber, const std::string& vDescription) {
  common::Ui().MessageBox(CommandErrorText(vNumber, vDescription), kProgramTitle,
                          common::msgbox::kOkOnly);
}

}  // namespace

// A start is offered only when stopped and a stop only when running; in the other states both
// buttons are off, so no second request can be made during a change.
ServiceStateView ViewOfServiceState(ServiceDisplayState vState) {
  const QColor green(0, 255, 0);
  const QColor black(0, 0, 0);
  const QColor grey(128, 128, 128);
  switch (vState) {
    case ServiceDisplayState::kRunning: return {"実行中", green, false, true};
    case ServiceDisplayState::kStopped: return {"停止", black, true, false};
    case ServiceDisplayState::kNotInstalled: return {"インストールされていません。", black, false, false};
    case ServiceDisplayState::kStarting: return {"開始処理中", grey, false, false};
    case ServiceDisplayState::kStopping: return {"停止処理中", grey, false, false};
  }
  // Reached only by a value outside the enumeration: no text, an invalid colour and both buttons
  // off.
  return {};
}

frmServiceControl::frmServiceControl(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmServiceControl>()) {
  ui_->setupUi(this);
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  // Room for the longest state text, so that the window keeps its size when the state changes.
  const QFontMetrics metrics(ui_->lblStatus->font());
  int width = 0;
  for (ServiceDisplayState state : kAllStates) {
    width = std::max(width, metrics.horizontalAdvance(
                                QString::fromStdString(ViewOfServiceState(state).text)));
  }
  ui_->lblStatus->setMinimumWidth(width);
  connect(ui_->cmdServiceStart, &QPushButton::clicked, this, [this] { cmdServiceStart_Click(); });
  connect(ui_->cmdServiceStop, &QPushButton::clicked, this, [this] { cmdServiceStop_Click(); });
  connect(ui_->cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  timer1_.setObjectName("Timer1");
  timer1_.setInterval(kRefreshMilliseconds);
  connect(&timer1_, &QTimer::timeout, this, [this] { RefreshStatus(); });

  // The first refresh runs directly, as the timer would leave the window without a state for its
  // first second.
  RefreshStatus();
  timer1_.start();
}

frmServiceControl::~frmServiceControl() = default;

void frmServiceControl::ShowState(ServiceDisplayState vState) {
  const ServiceStateView view = ViewOfServiceState(vState);
  ui_->lblStatus->setText(QString::fromStdString(view.text));
  QPalette palette = ui_->Shape1->palette();
  palette.setColor(QPalette::Window, view.lamp);
  ui_->Shape1->setPalette(palette);
  ui_->cmdServiceStart->setEnabled(view.startEnabled);
  ui_->cmdServiceStop->setEnabled(view.stopEnabled);
}

void frmServiceControl::RefreshStatus() {
  auto& program = ThisProgram();
  try {
    if (!ExistsService()) {
      ShowState(ServiceDisplayState::kNotInstalled);
      return;
    }
    // ExistsService has returned true, so gcService is set here. Any status other than running is
    // displayed as stopped.
    ShowState(program.gcService->Status() == service::kServiceRunning
                  ? ServiceDisplayState::kRunning
                  : ServiceDisplayState::kStopped);
  } catch (...) {
    // A box every second would leave the user no way out; the service counts as not reached.
    program.gcService.reset();
    // With the controller dropped, ExistsService creates a new one on the next tick, so the
    // display recovers by itself once the service can be reached again.
    ShowState(ServiceDisplayState::kNotInstalled);
  }
}

// The order matters: the timer stops first, so that no refresh replaces the intermediate state,
// and repaint draws that state at once instead of leaving it to a later paint event, before the
// wait begins.
void frmServiceControl::ChangeService(bool vStart) {
  timer1_.stop();
  ShowState(vStart ? ServiceDisplayState::kStarting : ServiceDisplayState::kStopping);
  repaint();
  const std::int32_t wanted = vStart ? service::kServiceRunning : service::kServiceStopped;
  try {
    if (ExistsService()) {
      auto& controller = *ThisProgram().gcService;
      // The display can be up to a second old, so the status is asked again; a service already in
      // the wanted state gets no command and no wait.
      if (controller.Status() != wanted) {
        if (vStart) {
          controller.StartService();
        } else {
          controller.StopService();
        }
        controller.WaitForStatus(wanted);
      }
    }
    ShowState(vStart ? ServiceDisplayState::kRunning : ServiceDisplayState::kStopped);
  } catch (const common::RaisedError& error) {
    // A RaisedError brings its own number; the handler below has only a text and reports it under
    // kErrServiceFailed. Both then refresh, which takes the intermediate state off the window and
    // enables the buttons that fit the actual one.
    ShowError(error.Number(), error.Description());
    RefreshStatus();
  } catch (const std::exception& error) {
    ShowError(service::kErrServiceFailed, error.what());
    RefreshStatus();
  }
  // Reached after success and after both handlers, so a reported failure does not end the periodic
  // refresh.
  timer1_.start();
}

void frmServiceControl::cmdServiceStart_Click() { ChangeService(true); }

void frmServiceControl::cmdServiceStop_Click() { ChangeService(false); }

void frmServiceControl::cmdClose_Click() {
  // Stopped before the controller is dropped, because a later tick would bind a new one through
  // ExistsService behind the hidden window.
  timer1_.stop();
  ThisProgram().gcService.reset();
  hide();
}

// QDialog's own reject would only hide the window, leaving the timer running and the controller
// bound.
void frmServiceControl::reject() { cmdClose_Click(); }

}  // namespace veskolm::gui::main
