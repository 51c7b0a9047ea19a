// The start-up of the main program and the helpers of modMain.
#include "gui/main/modMain.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <memory>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/base/UniqueFd.h"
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
#include "settings/SettingsFileText.h"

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

// Mended: the all-users copy used to be made readable by every local user, and it holds the
// stored mail passwords, scrambled under a table every program of the site knows. It is there
// for the service and the users who run the settings: readable by its owner and by the group of
// its folder, which the administrator chooses; nobody else. A group that cannot be given leaves
// the copy its owner's alone, and says so.
void ShareWithFolderGroup(const std::string& vTarget) {
  const auto fail = [&](int error) {
    common::RaiseFileOperationError("Veskolm", "SetFileAttributes",
                                    common::SystemErrorCode(error, vTarget),
                                    common::QuotedArgument("FileName", vTarget));
  };
  common::UniqueFd copy(::open(vTarget.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  struct stat folder {};
  if (!copy || ::fstat(copy.Get(), &status) != 0 ||
      ::stat(DirClass::GetPathFromFullPath(vTarget).c_str(), &folder) != 0) {
    fail(errno);
  }
  if (status.st_gid != folder.st_gid && ::fchown(copy.Get(), -1, folder.st_gid) != 0) {
    const int error = errno;
    ::fchmod(copy.Get(), S_IRUSR | S_IWUSR);
    fail(error);
  }
  if (::fchmod(copy.Get(), S_IRUSR | S_IWUSR | S_IRGRP) != 0) fail(errno);
}

}  // namespace

settings::IniFilePathClass SettingsFileLocation() { return settings::ProductIniFile(); }

void LoadSettings(const std::string& vIniFilePath) {
  auto& program = ThisProgram();
  // The four sections from one read of the file.
  const settings::SettingsFileText file(vIniFilePath);
  settings::DataSaveLoadClass loader;
  loader.SetData(program.gcBasicSet);
  loader.Load(file, "BasicSet");
  loader.SetData(program.gcProcSet);
  loader.Load(file, "ProcSet");
  for (const std::string& key : program.gcProcSet->RefDataKey()) {
    loader.LoadOptionOfThreadKey()->AddData("", "\\" + key + "\\");
  }
  // The loader takes an empty selection for "everything"; without a listed setting there is
  // no node to keep.
  if (loader.LoadOptionOfThreadKey()->Count() == 0) return;
  loader.SetData(program.gcProcPropertySet);
  loader.Load(file, "ProcPropertySet");
  loader.SetData(program.gcDetailSet);
  loader.Load(file, "DetailSet");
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
    ShareWithFolderGroup(target);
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
