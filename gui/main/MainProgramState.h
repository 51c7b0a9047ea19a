// The main program's program-wide objects and texts, which every window of it uses: one block
// per GUI thread (the program has one), in the shape of the run's per-thread block, with the
// seams tests use to put a fake service controller in place and to act on a modal window. Main
// fills it at start-up; the main window's unload empties it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "servicecontrol/ServiceControlClass.h"

class QDialog;

namespace veskolm::common {
class CommonLibClass;
class LogOutClass;
class MessageControlClass;
}  // namespace veskolm::common

namespace veskolm::dwobject {
class IDwApi;
}  // namespace veskolm::dwobject

namespace veskolm::gui::main {

class ScheduleClass;

struct MainProgramState {
  MainProgramState();
  ~MainProgramState();
  MainProgramState(MainProgramState&&) noexcept;
  MainProgramState& operator=(MainProgramState&&) noexcept;

  // General helpers, the program's own log writer and its own message object (the engine's
  // message object is another one).
  std::unique_ptr<common::CommonLibClass> gcCommonLib;
  std::unique_ptr<common::LogOutClass> gcLogOut;
  std::shared_ptr<common::MessageControlClass> gcMsg;

  // The settings trees, loaded from the sections of the same names of the settings file.
  common::StructuredDataPtr gcBasicSet;
  common::StructuredDataPtr gcProcSet;
  common::StructuredDataPtr gcProcPropertySet;
  common::StructuredDataPtr gcDetailSet;

  // The job table of the folder monitoring.
  std::unique_ptr<ScheduleClass> gcSchedule;

  // The settings file read at start-up, and the per-user copy that saving writes.
  std::string gIniFilePath;
  std::string gIniFilePathForSave;
  // The settings file read is the all-users copy.
  bool gAllUsersFlag = false;
  // The running user's own product folder (also when the all-users copy is read); the root of
  // the program's work files.
  std::string gMyAppDataPath;

  // The service controller bound by ExistsService while a caller uses it; none otherwise.
  std::unique_ptr<servicecontrol::ServiceControlClass> gcService;

  // The document API object of the program's own document layer, made by the main window.
  std::shared_ptr<dwobject::IDwApi> gcDwApi;

  // How ExistsService makes a service controller (tests); empty means the platform's own.
  std::function<std::unique_ptr<servicecontrol::ServiceControlClass>()> serviceControlFactory;
  // How the program's windows are shown modally (ShowModal.h): a test acts on the window and
  // closes it, returning the window's result; empty means the window's own modal loop.
  std::function<int(QDialog&)> showModal;
};

// The block of the calling thread.
MainProgramState& ThisProgram();

}  // namespace veskolm::gui::main
