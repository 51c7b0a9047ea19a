// frmServiceControl: the window that shows whether the outside service is installed and
// running, refreshes that every second, and starts and stops it through the service
// controller (bound each time by ExistsService). The main window shows it modally.
#pragma once

#include <QColor>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>

namespace Ui {
class frmServiceControl;
}  // namespace Ui

namespace veskolm::gui::main {

// What the window shows.
enum class ServiceDisplayState { kRunning, kStopped, kNotInstalled, kStarting, kStopping };

// How a state looks: the status text, the lamp's colour and which buttons may be pressed.
struct ServiceStateView {
  std::string text;
  QColor lamp;
  bool startEnabled = false;
  bool stopEnabled = false;
};

ServiceStateView ViewOfServiceState(ServiceDisplayState vState);

class frmServiceControl : public QDialog {
  Q_OBJECT

 public:
  // Loads the window: shows the state as it is and starts the one-second refresh.
  explicit frmServiceControl(QWidget* parent = nullptr);
  ~frmServiceControl() override;

  // The refresh: installed or not, and running or not. A controller that fails counts as no
  // service, as ExistsService counts it.
  void RefreshStatus();

  // Start and stop: the window shows the starting or stopping state and waits until the service
  // has reached the new state (the refresh is off meanwhile); a failure is shown in a box,
  // followed by the state as it is.
  void cmdServiceStart_Click();
  void cmdServiceStop_Click();
  // Stops the refresh, drops the controller and hides the window.
  void cmdClose_Click();

  // Escape and the window's close button close as cmdClose does.
  void reject() override;

  QTimer& Timer1() { return timer1_; }

 private:
  void ShowState(ServiceDisplayState vState);
  void ChangeService(bool vStart);

  std::unique_ptr<Ui::frmServiceControl> ui_;
  QTimer timer1_;
};

}  // namespace veskolm::gui::main
