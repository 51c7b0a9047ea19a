// The settings file's location, from the per-user and all-users application-data folders.
#include "settings/IniFilePathClass.h"

#include "common/base/ProgramFolder.h"
#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"

namespace veskolm::settings {
namespace {

using common::DirClass;

constexpr std::int16_t kUserAppData = 1;
constexpr std::int16_t kCommonAppData = 30;
constexpr double kCreateRetrySeconds = 5;

std::string UserBase() { return DirClass::GetSpecialFolder(kUserAppData); }
std::string CommonBase() { return DirClass::GetSpecialFolder(kCommonAppData); }

}  // namespace

// Only the base folder is known here, because the company and application names are set later.
// MyAppDataPath therefore holds a bare base until GetIniFilePathForOpen turns it into a product
// folder.
IniFilePathClass::IniFilePathClass() {
  myAppDataPath_ = UserBase();
  if (myAppDataPath_.empty()) myAppDataPath_ = common::ProgramFolder();
}

// The result has its three names set but has looked nothing up. The caller still has to call
// GetIniFilePathForOpen to have a file chosen.
IniFilePathClass ProductIniFile(const std::string& vIniFileName) {
  IniFilePathClass ini;
  ini.SetCompanyName(common::kMakerFolderName);
  ini.SetApplicationName(common::kProductFolderName);
  ini.SetIniFileName(vIniFileName);
  return ini;
}

std::string IniFilePathClass::ProductFolder(const std::string& base) const {
  return base + "/" + companyName_ + "/" + applicationName_;
}

std::string IniFilePathClass::IniFilePathForSave() const {
  return ProductFolder(UserBase()) + "/" + iniFileName_;
}

std::string IniFilePathClass::GetUserAppDataIniFilePath() const { return IniFilePathForSave(); }

std::string IniFilePathClass::GetAllUsersAppDataIniFilePath() const {
  return ProductFolder(CommonBase()) + "/" + iniFileName_;
}

std::string IniFilePathClass::WorkAppDataPath() const {
  const std::string userBase = UserBase();
  if (userBase.empty()) return myAppDataPath_;
  const std::string folder = ProductFolder(userBase);
  try {
    // Both the test and the creation stand inside the try, so a RaisedError from either leads to
    // the fallback. What the fallback returns depends on whether GetIniFilePathForOpen has run,
    // since that call moves myAppDataPath_ from a base to a product folder.
    if (!DirClass::ExistsDir(folder)) DirClass::CreateFolder(folder, kCreateRetrySeconds);
  } catch (const common::RaisedError&) {
    // A user without a home of its own (a service's user, say) still runs: its work folders,
    // which are its own alone wherever they lie, go to the folder of the settings read.
    return myAppDataPath_;
  }
  return folder;
}

// Unlike WorkAppDataPath, this lets the error of a failed creation reach the caller.
void IniFilePathClass::CreateFolderUserAppData() {
  DirClass::CreateFolder(ProductFolder(UserBase()), kCreateRetrySeconds);
}

void IniFilePathClass::CreateFolderAllUsersAppData() {
  DirClass::CreateFolder(ProductFolder(CommonBase()), kCreateRetrySeconds);
}

std::string IniFilePathClass::GetIniFilePathForOpen() {
  const std::string userBase = UserBase();
  const std::string commonBase = CommonBase();
  const std::string moduleFolder = moduleFolder_.empty() ? common::ProgramFolder() : moduleFolder_;
  const std::string programFile = moduleFolder + "/" + iniFileName_;
  myAppDataPath_ = userBase;
  // Without a per-user base the module folder serves as both work folder and file location, and
  // the all-users copy is not looked for.
  if (userBase.empty()) {
    myAppDataPath_ = moduleFolder;
    return programFile;
  }
  if (!commonBase.empty() && DirClass::ExistsFile(ProductFolder(commonBase) + "/" + iniFileName_)) {
    myAppDataPath_ = commonBase;
    allUsersFlag_ = true;
  }
  // Up to here the member holds only the chosen base. With base B it now becomes
  // B/company/application.
  myAppDataPath_ = ProductFolder(myAppDataPath_);
  // An all-users copy found above proves that its folder exists, so in practice this creates only
  // the per-user folder.
  if (!DirClass::ExistsDir(myAppDataPath_)) DirClass::CreateFolder(myAppDataPath_, kCreateRetrySeconds);
  const std::string chosen = myAppDataPath_ + "/" + iniFileName_;
  // The program folder's path is returned without a test that the file is there, so a caller must
  // be ready for a missing file. MyAppDataPath stays the product folder even then.
  return DirClass::ExistsFile(chosen) ? chosen : programFile;
}

}  // namespace veskolm::settings
