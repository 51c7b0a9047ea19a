// frmPluginSetting ("Veskolm Plugin 設定"): the settings of one desk button. Its tab 基本 says
// what a click on the button does (show the setting-choice dialog, limited to the checked
// settings and optionally taking several, or run one default setting) and how the result window
// behaves; its tab プラグインデータ edits the button's named strings, which settings texts read
// with GET_PLUGIN_DATA. It edits the button's thread in the thread's gcPluginSet and never writes
// the file: the caller saves after 設定 and drops the tree after キャンセル. The outcome is
// gSettingCancelFlag, set while the dialog is shown and cleared only by a valid 設定.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

class QTreeWidgetItem;

namespace Ui {
class frmPluginSetting;
}  // namespace Ui

namespace veskolm::plugin {

class frmPluginSetting : public QDialog {
 public:
  explicit frmPluginSetting(QWidget* vParent = nullptr);
  ~frmPluginSetting() override;

  // The button whose thread PluginSetting -> identifier is edited.
  const std::string& PluginId() const { return mPluginId_; }
  void SetPluginId(const std::string& value) { mPluginId_ = value; }

  // Checks the wait when auto-close is on, writes the mode, the allowed or default setting and
  // the four options into the button's thread, clears gSettingCancelFlag and hides the window.
  void cmdOK_Click();
  // Leaves gSettingCancelFlag set and hides the window (the close box and Escape too).
  void reject() override;
  // The plug-in data editor; every change reaches the tree at once.
  void cmdPluginDataAdd_Click();
  void cmdPluginDataUpdate_Click();
  void cmdPluginDataDelete_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The showing: the window's size, the settings' rows, the button's stored state.
  void Form_Show();
  void FillFromButton();
  // Selects the option button of the mode and applies its rule.
  void SelectMode(int vIndex);
  void optIconClick_Click(int vIndex);
  void chkPluginProcResultAutoClose_Click();
  void livPluginDataStringList_ItemClick(QTreeWidgetItem* vRow);
  // The common check of 追加 and 変更: a name and a string that are not blank.
  bool DataInputGiven();
  // The button's thread, and its thread プラグインデータ, made where missing.
  common::StructuredDataPtr ButtonThread() const;
  common::StructuredDataPtr PluginDataThread() const;
  // The first row whose name is vName: exactly, or without regard to letter case.
  QTreeWidgetItem* RowNamed(const std::string& vName, bool vIgnoreCase) const;

  std::unique_ptr<Ui::frmPluginSetting> ui_;
  std::string mPluginId_;
  bool mShown_ = false;
};

// Shows the settings of the button modally without an owner window and unloads them; the outcome
// is in gSettingCancelFlag.
void ShowPluginSetting(const std::string& vPluginId);

}  // namespace veskolm::plugin
