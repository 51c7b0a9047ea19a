// The start-up of the main program and the helpers of modMain.
#include "gui/main/modMain.h"

#include <sys/stat.h>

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
#include "gui/editorkit/GuiThreadState.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/ScheduleClass.h"
#include "gui/main/WaitCursor.h"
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

bool CopyOptionOn() {
  const auto& basicSet = ThisProgram().gcBasicSet;
  if (!basicSet || !basicSet->Exists("オプション設定")) return false;
  const auto options = basicSet->Thread("オプション設定");
  if (!options || !options->Exists("chkCopyIniFileToAllUsers")) return false;
  const auto control = options->Thread("chkCopyIniFileToAllUsers");
  return control && control->DataValue("Value") == "1";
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
  // The work folders lie in the user's own folder also when the all-users copy is read.
  program.gMyAppDataPath = ini.WorkAppDataPath();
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

}  // namespace veskolm::gui::main
