// frmButtonSetting: the user chooses which buttons of the main window's toolbar are shown. One
// marked row per button (separators too), in button order; OK stores the marks in the settings
// tree's thread "ツールバー" (key: the button's number from 1, value "True"/"False"), saves the
// tree as section "BasicSet" of the per-user settings file and has it copied for all users.
// The window hides itself; its caller applies the thread to the toolbar and unloads it.
#pragma once

#include <QDialog>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace Ui {
class frmButtonSetting;
}

namespace veskolm::gui::main {

class frmButtonSetting : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the toolbar's buttons. vBasicSet is the program's tree, read from
  // vIniFilePath and saved to vIniFilePathForSave (SaveSettingsSections);
  // vCopyIniFileToAllUsers runs after every save.
  frmButtonSetting(const QToolBar& vToolbar, common::StructuredDataPtr vBasicSet,
                   std::string vIniFilePath, std::string vIniFilePathForSave,
                   std::function<void()> vCopyIniFileToAllUsers, QWidget* parent = nullptr);
  ~frmButtonSetting() override;

  // Stores and saves the marks, then hides the window. A file that cannot be written is
  // reported in an error box; the marks stay in the tree.
  void cmdOk_Click();
  // Hides the window; nothing is stored.
  void cmdCancel_Click();

 private:
  std::unique_ptr<Ui::frmButtonSetting> ui_;
  common::StructuredDataPtr basicSet_;
  std::string iniFilePath_;
  std::string iniFilePathForSave_;
  std::function<void()> copyIniFileToAllUsers_;
};

}  // namespace veskolm::gui::main
