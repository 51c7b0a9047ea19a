// A driver for the program's smoke test: it works the running main window as a person would,
// from a script of steps, so that a test can start the real program on a real display and look
// at what it did. It runs only when the environment variable VESKOLM_TEST_DRIVER names its
// script; a program started without it has no driver.
//
// One step per line, fields separated by tabs; empty lines and lines starting with "#" are
// skipped. A step waits while a run of the window is in progress; the steps that act on the
// main window (drop, trigger, minimize, dump, quit) also wait while a modal window is open. Actions are
// queued, so that the steps go on while the window they open runs.
//   drop <path> [<path> ...]   drops the files on the file list as one drop (a real drop event)
//   trigger <object name>      triggers the menu item or toolbar button of that name
//   click <object name>        clicks the button of that name in the open modal window, waiting
//                              for one that has it (30 seconds; on time-out notes it in the dump)
//   waitfile <path> <seconds>  waits until the file exists; on time-out notes it in the dump
//   touch <path>               creates an empty file (a signal to the test)
//   dump <path>                writes both lists to the file (UTF-8, one row per line)
//   quit                       closes the window as its end command does
//   minimize                   minimises the window as its title bar's button does
//   trayplace <path> <seconds> waits until the program's icon shows in the desktop's
//                              notification area, then writes where it is on the screen
//                              ("x y width height") to the file, for the test to click it
//   waitshown <seconds>        waits until the window is shown again, not minimised, on the
//                              screen
// The dump's rows: "livFileList", then the row's texts; "livMessage", then the row's texts,
// newest first; "monitoring" and "1" or "0"; "timeout" and the path or the step of a wait that
// gave up; each field separated by a tab.
#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

namespace veskolm::gui::main {

class frmMain;

class TestDriver : public QObject {
  Q_OBJECT

 public:
  // Reads the script; runs nothing yet.
  TestDriver(frmMain& vWindow, const std::string& vScriptPath);

  // Starts the steps once the event loop runs.
  void Start();

  // The driver of the script that VESKOLM_TEST_DRIVER names, started; none without it.
  static std::unique_ptr<TestDriver> FromEnvironment(frmMain& vWindow);

 private:
  // Runs the steps from the current one until one has to wait.
  void Next();
  // Whether the step is done; false while it waits.
  bool RunStep(const QStringList& vStep);
  void Drop(const QStringList& vPaths);
  void Trigger(const QString& vName);
  // Whether the button was found and its click queued.
  bool Click(const QString& vName);
  void Dump(const QString& vPath) const;
  // Whether the wait of the current step is over: true once the condition holds, and when the
  // seconds are up (then noted as a time-out under vWhat).
  bool WaitFor(bool vHolds, const QString& vSeconds, const QString& vWhat);
  // Where the window's icon shows in the notification area; empty while it shows none.
  QRect ShownTrayIcon() const;

  frmMain& window_;
  std::vector<QStringList> steps_;
  std::size_t current_ = 0;
  // When the wait of the current step gives up (ms since the epoch); 0 while none waits.
  qint64 waitUntil_ = 0;
  QStringList timeouts_;
  QTimer poll_;
};

}  // namespace veskolm::gui::main
