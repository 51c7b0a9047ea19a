// clsBrowsFolder: lets the user choose a folder in the desktop's folder dialog (through the UI
// services of the thread) and keeps the chosen folder's path and display name.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

namespace veskolm::gui::main {

class clsBrowsFolder {
 public:
  // The folder chosen by the last mShowDialog, "" when none.
  const std::string& pPathName() const { return pathName_; }
  // Its display name (the folder's own name, "/" for the top folder), "" when none.
  const std::string& pDisplayName() const { return displayName_; }

  // Flags of the choice, kept for the callers that set them: the dialog offers file-system
  // folders only, which is what 1 asks for.
  std::int32_t pFlags() const { return flags_; }
  void SetpFlags(std::int32_t enumNewFlags) { flags_ = enumNewFlags; }

  const std::string& pDialogTitle() const { return dialogTitle_; }
  void SetpDialogTitle(const std::string& strNewTitle) { dialogTitle_ = strNewTitle; }

  // The root as the shell named it when pUseDir is False: folders have no item identifiers
  // here, so every value (0 the desktop, as the system passes it) starts at the top.
  std::int32_t pInitDir() const { return initDir_; }
  void SetpInitDir(std::int32_t enumNewRoot) { initDir_ = enumNewRoot; }

  // True: the dialog starts at, and stays below, the folder pUseInitDir (the top when it is "").
  bool pUseDir() const { return useDir_; }
  void SetpUseDir(bool booUse) { useDir_ = booUse; }
  const std::string& pUseInitDir() const { return useInitDir_; }
  void SetpUseInitDir(const std::string& strNewRoot) { useInitDir_ = strNewRoot; }

  // The window the dialog stays over; none: the program's active window.
  QWidget* pTarget() const { return target_; }
  void SetpTarget(QWidget* lngNewWindow) { target_ = lngNewWindow; }

  // Shows the dialog; True when a folder was chosen (pPathName holds it whole), False when the
  // user cancelled (both texts then ""). The texts of an earlier choice are gone either way.
  bool mShowDialog();

 private:
  std::string pathName_;
  std::string displayName_;
  std::int32_t flags_ = 0;
  std::string dialogTitle_;
  std::int32_t initDir_ = 0;
  bool useDir_ = false;
  std::string useInitDir_;
  QWidget* target_ = nullptr;
};

}  // namespace veskolm::gui::main
