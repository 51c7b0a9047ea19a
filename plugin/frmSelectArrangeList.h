// frmSelectArrangeList ("処理設定一覧"): the plug-in's own setting-choice dialog (the main
// program has another of that name). A desk button that asks, or whose default setting is gone,
// shows it: the settings the button allows, one to pick or, when the button takes several, to
// check, with their checks remembered for the next time when the user wants it. The caller
// reads the chosen rows; each row's item data is the setting's position in ProcSet.
#pragma once

#include <QDialog>
#include <string>

#include "common/tree/StructuredDataClass.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace veskolm::plugin {

class frmSelectArrangeList : public QDialog {
 public:
  // Loads the window: its remembered place under "Plugin", kept on the screen, and its icon. A
  // failure says so in a box ("Form_Load") and the window opens all the same.
  explicit frmSelectArrangeList(QWidget* vParent = nullptr);
  ~frmSelectArrangeList() override;

  // The list in use: the single-choice list, or the multiple-choice list when the button takes
  // several settings.
  QListWidget* ProcNameListBox() const { return mList_; }
  // The button whose settings apply.
  const std::string& PluginId() const { return mPluginId_; }
  void SetPluginId(const std::string& value) { mPluginId_ = value; }
  // True once closed by OK with at least one setting chosen.
  bool Ok() const { return mOk_; }
  // Whether a row of the list in use is chosen: selected in the single list, checked in the
  // multiple one.
  bool RowChosen(int vRow) const;

  // With a setting chosen: remembers the state of 選択状態を記憶する, and the lists when it is
  // checked, saves the file, and hides the window with Ok; without one, an error box.
  void cmdOk_Click();
  // Hides the window without Ok (the close box and Escape too).
  void reject() override;
  // Remembers the window's place and size under "Plugin"; a failure says so in a box.
  void Form_Unload();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  // Fills the list in use, once per showing; a failure says so in a box and leaves the rows
  // added until then.
  void Fill();
  void UseList(int vIndex);
  // Lays the lists and the strip out in the client area and keeps the outer size at its least.
  void ArrangeControls();

  QListWidget* lstProcNameList_[2];
  QWidget* Picture1_;
  QCheckBox* chkSelectStateSave_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  QListWidget* mList_;
  std::string mPluginId_;
  bool mOk_ = false;
  bool mFilled_ = false;
};

// Shows the dialog for the button modally without an owner window and, when it closed with OK,
// appends the keys of the chosen settings to vRunList in the list's order; then unloads it.
void ChooseSettings(const std::string& vPluginId, const common::StructuredDataPtr& vRunList);

}  // namespace veskolm::plugin
