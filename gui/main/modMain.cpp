// The start-up of the main program and the helpers of modMain.
#include "gui/main/modMain.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCursor>
#include <cerrno>
#include <exception>
#include <memory>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/ReplacingPlacement.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "gui/browser/QtVeskoltBrowser.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/PreviousInstance.h"
#include "gui/main/ScheduleClass.h"
#include "gui/main/TestDriver.h"
#include "gui/main/WaitCursor.h"
#include "gui/main/frmMain.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::main {
namespace {

using common::DirClass;
using common::StructuredDataClass;

constexpr const char* kCopiesDifferMessage =
    "UserフォルダのiniファイルとAllUserフォルダのiniファイルの更新日が違います。\r\n"
    "手動で更新する場合は、両方同じファイルにしてください。\r\n"
    "\r\n"
    "OKボタン押下後、iniファイルのフォルダを開きます。確認してください。\r\n"
    "\r\n"
    "ポリシー設定等の問題で開けない可能性があります。\r\n"
    "その場合は、製品Webサイトのダウンロードページから設定ファイルユーティリティを\r\n"
    "ダウンロードして使用してください。";

// The old copy may be in use by the service for a moment.
constexpr double kCopyRetrySeconds = 3;

// The Qt parts the program installs in its thread's blocks for its whole life: boxes and
// desktop opening, popup menus, and the pump through which runs let events in.
class ProgramServices {
 public:
  ProgramServices() {
    auto& thread = common::ThisThread();
    thread.ui = &ui_;
    thread.messagePump = [] { QCoreApplication::processEvents(); };
    editorkit::ThisGuiThread().popup = &popup_;
  }
  ~ProgramServices() {
    auto& thread = common::ThisThread();
    thread.ui = nullptr;
    thread.messagePump = nullptr;
    editorkit::ThisGuiThread().popup = nullptr;
  }
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;

 private:
  editorkit::QtUiServices ui_;
  editorkit::QtMenuPopup popup_;
};

bool CopyOptionOn() {
  const auto& basicSet = ThisProgram().gcBasicSet;
  if (!basicSet || !basicSet->Exists("オプション設定")) return false;
  const auto options = basicSet->Thread("オプション設定");
  if (!options || !options->Exists("chkCopyIniFileToAllUsers")) return false;
  const auto control = options->Thread("chkCopyIniFileToAllUsers");
  return control && control->DataValue("Value") == "1";
}

void ShowStartUpError(const std::string& vDescription) {
  common::Ui().MessageBox(vDescription, kProgramTitle, common::msgbox::kOkOnly);
}

}  // namespace

settings::IniFilePathClass SettingsFileLocation() { return settings::ProductIniFile(); }

void LoadSettings(const std::string& vIniFilePath) {
  auto& program = ThisProgram();
  settings::DataSaveLoadClass loader;
  loader.SetData(program.gcBasicSet);
  loader.Load(vIniFilePath, "BasicSet");
  loader.SetData(program.gcProcSet);
  loader.Load(vIniFilePath, "ProcSet");
  for (const std::string& key : program.gcProcSet->RefDataKey()) {
    loader.LoadOptionOfThreadKey()->AddData("", "\\" + key + "\\");
  }
  // The loader takes an empty selection for "everything"; without a listed setting there is
  // no node to keep.
  if (loader.LoadOptionOfThreadKey()->Count() == 0) return;
  loader.SetData(program.gcProcPropertySet);
  loader.Load(vIniFilePath, "ProcPropertySet");
  loader.SetData(program.gcDetailSet);
  loader.Load(vIniFilePath, "DetailSet");
}

bool StartUp() {
  auto& program = ThisProgram();
  program.gcCommonLib = std::make_unique<common::CommonLibClass>();
  program.gcLogOut = std::make_unique<common::LogOutClass>();
  program.gcMsg = std::make_shared<common::MessageControlClass>();
  program.gcBasicSet = StructuredDataClass::Create();
  // The editor kit's insertion menus list the global-data names of these options.
  gui::editorkit::ThisGuiThread().gcBasicSet = program.gcBasicSet;
  program.gcProcSet = StructuredDataClass::Create();
  program.gcProcPropertySet = StructuredDataClass::Create();
  program.gcDetailSet = StructuredDataClass::Create();
  program.gcSchedule = std::make_unique<ScheduleClass>();

  WaitCursor waitCursor;
  settings::IniFilePathClass ini = SettingsFileLocation();
  program.gIniFilePath = ini.GetIniFilePathForOpen();
  program.gAllUsersFlag = ini.AllUsersFlag() == "True";
  program.gMyAppDataPath = ini.MyAppDataPath();
  LoadSettings(program.gIniFilePath);
  program.gIniFilePathForSave = ini.IniFilePathForSave();

  const std::string userFile = ini.GetUserAppDataIniFilePath();
  const std::string allUsersFile = ini.GetAllUsersAppDataIniFilePath();
  if (DirClass::ExistsFile(userFile) && DirClass::ExistsFile(allUsersFile) &&
      DirClass::GetFileTimeLastWrite(userFile) != DirClass::GetFileTimeLastWrite(allUsersFile)) {
    waitCursor.Restore();
    common::Ui().MessageBox(kCopiesDifferMessage, kProgramTitle, common::msgbox::kOkOnly);
    ExploreIniFolders(DirClass::GetPathFromFullPath(userFile),
                      DirClass::GetPathFromFullPath(allUsersFile));
    return false;
  }
  return true;
}

void ExploreIniFolders(const std::string& vFolder1, const std::string& vFolder2) {
  // Opening is the desktop's business; the folders are only shown for the user's convenience.
  try {
    const common::CommonLibClass commonLib;
    commonLib.ExploreOpen(vFolder1);
    commonLib.ExploreOpen(vFolder2);
  } catch (...) {
  }
}

void CopyIniFileToAllUsers() {
  try {
    if (!CopyOptionOn()) return;
    settings::IniFilePathClass ini = SettingsFileLocation();
    ini.CreateFolderAllUsersAppData();
    const std::string source = ini.GetUserAppDataIniFilePath();
    const std::string target = ini.GetAllUsersAppDataIniFilePath();
    // Mended: the old copy used to be deleted before the new one was copied, so a copy that
    // failed left no all-users settings at all. The new copy is made beside it and renamed over
    // it; it keeps the per-user file's last-write time, which the start-up compares.
    common::CopyReplacing(source, target, kCopyRetrySeconds);
    // The all-users copy is there for the service and the other users to read.
    struct stat status;
    if (::stat(target.c_str(), &status) != 0 ||
        ::chmod(target.c_str(), (status.st_mode & 07777) | S_IRUSR | S_IRGRP | S_IROTH) != 0) {
      common::RaiseFileOperationError("Veskolm", "SetFileAttributes",
                                      common::SystemErrorCode(errno, target),
                                      common::QuotedArgument("FileName", target));
    }
  } catch (const common::RaisedError& error) {
    common::CommonLibClass().ErrMsgBox(error.Description());
  } catch (const std::exception& error) {
    common::CommonLibClass().ErrMsgBox(error.what());
  }
}

bool ExistsService() {
  auto& program = ThisProgram();
  try {
    if (!program.gcService) {
      program.gcService = program.serviceControlFactory ? program.serviceControlFactory()
                                                        : servicecontrol::CreateServiceControl();
    }
    bool installed = false;
    if (program.gcService) program.gcService->OpenService(kServiceName, installed);
    if (installed) return true;
  } catch (...) {
    // Whatever stops the service from being reached counts as no service.
  }
  program.gcService.reset();
  return false;
}

int Main(int argc, char** argv) {
  // Before anything is created: a second copy ends at once, without a word.
  const PreviousInstance instance(
      kProgramTitle, DirClass::DelYen(DirClass::GetPathFromFullPath(
                         SettingsFileLocation().IniFilePathForSave())));
  if (instance.PrevInstance()) return 0;

  // Macro texts of this program's runs may show browser forms; registered before the
  // application, whose GL contexts the form's web view shares.
  editorkit::RegisterQtVeskoltBrowser();
  QApplication application(argc, argv);
  QApplication::setApplicationName(kProgramTitle);
  // The program ends when its main window unloads, not when its last visible window closes:
  // a box closed while the main window hides in the notification area would end it.
  QApplication::setQuitOnLastWindowClosed(false);
  int result = 1;
  {
    const ProgramServices services;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<TestDriver> driver;
    try {
      if (StartUp()) {
        window = std::make_unique<frmMain>();
        QObject::connect(window.get(), &frmMain::Unloaded, &application, &QApplication::quit,
                         Qt::QueuedConnection);
        window->show();
        driver = TestDriver::FromEnvironment(*window);
      }
    } catch (const common::RaisedError& error) {
      window.reset();
      ShowStartUpError(error.Description());
    } catch (const std::exception& error) {
      window.reset();
      ShowStartUpError(error.what());
    }
    if (window) result = application.exec();
    driver.reset();
    window.reset();
    ThisProgram() = MainProgramState();
  }
  return result;
}

}  // namespace veskolm::gui::main
