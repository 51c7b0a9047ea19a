// Where a settings file lives: the all-users copy, then the per-user copy, then the program
// folder, for reading; the per-user copy for saving; and the product folder that holds the
// product's own work files.
#pragma once

#include <string>

#include "common/base/ProductIdentity.h"

namespace veskolm::settings {

class IniFilePathClass {
 public:
  IniFilePathClass();

  const std::string& CompanyName() const { return companyName_; }
  void SetCompanyName(const std::string& value) { companyName_ = value; }
  const std::string& ApplicationName() const { return applicationName_; }
  void SetApplicationName(const std::string& value) { applicationName_ = value; }
  const std::string& IniFileName() const { return iniFileName_; }
  void SetIniFileName(const std::string& value) { iniFileName_ = value; }

  // The per-user copy: user base/company/application/file. Creates nothing.
  std::string IniFilePathForSave() const;
  // The product folder chosen by GetIniFilePathForOpen (before it: the user base, or the
  // program folder without one).
  const std::string& MyAppDataPath() const { return myAppDataPath_; }
  // The product folder of the running user's own work files: the per-user product folder
  // (created when missing) also when the all-users copy is read, so that no work file lies in a
  // folder that every user shares; MyAppDataPath when there is no per-user base or its folder
  // cannot be created. Raises nothing.
  std::string WorkAppDataPath() const;
  // "True" once GetIniFilePathForOpen chose the all-users copy, else "False".
  std::string AllUsersFlag() const { return allUsersFlag_ ? "True" : "False"; }

  // The same path as IniFilePathForSave.
  std::string GetUserAppDataIniFilePath() const;
  // The all-users copy: common base/company/application/file.
  std::string GetAllUsersAppDataIniFilePath() const;
  // Create the per-user or the all-users product folder, every missing level (6800 on failure).
  void CreateFolderUserAppData();
  void CreateFolderAllUsersAppData();

  // The folder of the module that reads the file, the last place GetIniFilePathForOpen looks:
  // the program folder unless set (a library loaded by another program sets its own).
  void SetModuleFolder(const std::string& value) { moduleFolder_ = value; }

  // The settings file to read: the all-users copy when it exists, else the per-user copy (whose
  // folder is created when missing) when it exists, else the file of that name in the module
  // folder. Sets MyAppDataPath to the chosen product folder. Raises 6800 when the per-user
  // folder cannot be created.
  std::string GetIniFilePathForOpen();

 private:
  std::string ProductFolder(const std::string& base) const;

  std::string companyName_;
  std::string applicationName_;
  std::string iniFileName_;
  bool allUsersFlag_ = false;
  std::string myAppDataPath_;
  std::string moduleFolder_;
};

// The location of one of the product's own settings files: below the maker folder "Dravelin"
// and the product folder "Veskolm".
IniFilePathClass ProductIniFile(const std::string& vIniFileName = common::kSettingsFileName);

}  // namespace veskolm::settings
