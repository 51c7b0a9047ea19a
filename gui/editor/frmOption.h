// frmOption ("オプション設定"): the main program's options, stored as the group "オプション設定" of
// the program's BasicSet, one thread per control as the form-state store writes it: how the
// program starts (chkStartUpMonitor, chkStartUpMinimize), the length of its message list
// (txtMessageMaxLine, 100 to 999), the pause after each due setting (txtProcWait, 0 to 9999
// milliseconds), the copy of the settings file for all users (chkCopyIniFileToAllUsers), and the
// setting a manual run takes without asking (chkManualSetSelectNoDisp, cboDefaultManualSet in the
// caption-less frame Frame1).
//
// OK checks the numbers, rewrites the whole group, saves BasicSet into the per-user settings file
// and hides the window; Cancel, Escape and the title bar hide it storing nothing. The main window
// opens it modally and unloads it.
#pragma once

#include <QDialog>
#include <QStyleOptionGroupBox>
#include <memory>
#include <string>

namespace Ui {
class frmOption;
}

namespace veskolm::gui::editor {

class frmOption : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the program's trees (ThisProgram()): the stored options, or the
  // design defaults when none are stored, and the settings' display names in the list. Raises
  // what reading the trees raises.
  explicit frmOption(QWidget* vOwner = nullptr);
  ~frmOption() override;

  // Checks the input, stores and saves the options, settles the all-users copy and hides the
  // window. A refused input keeps it open with nothing stored; any other failure is shown in an
  // error box and hides it, leaving done what was done.
  void cmdOK_Click();
  // Hides the window; nothing is stored.
  void cmdCancel_Click();
  // The default-setting controls follow the manual-run box.
  void chkManualSetSelectNoDisp_Click();
  // Checking the start-up monitoring after it was unchecked warns when the outside service is
  // installed, which cannot run beside the monitoring.
  void chkStartUpMonitor_Click();

 private:
  void Form_Load();
  // The input checks of OK: false after an error box, with the focus in the offending box.
  bool CheckInput();
  void RefreshDefaultSetList();
  void FillDefaultSetList();
  bool IsDefaultSetListCurrent() const;
  // The first list position holding exactly vName; -1 for none.
  int FindDefaultSetIndex(const std::string& vName) const;
  // After the save: when the all-users copy was on and is now off, asks whether to delete the
  // all-users settings file, and reads the per-user file from then on.
  void SettleAllUsersCopy(bool vCopiedBefore);
  // The frame drawn as a group titled by the manual-run box: the style's option for its rect.
  QStyleOptionGroupBox FrameOption(const QRect& vRect) const;
  // The frame's border, drawn around the manual-run box that sits in its title.
  bool eventFilter(QObject* vWatched, QEvent* vEvent) override;

  std::unique_ptr<Ui::frmOption> ui_;
  // The display name that was selected in the list as the options were loaded.
  std::string mDefaultSetName;
  // Checking the start-up monitoring warns only after it was unchecked.
  bool mMonitorWarn = false;
};

}  // namespace veskolm::gui::editor
