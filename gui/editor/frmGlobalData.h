// frmGlobalData ("グローバルデータ"): the named texts every setting can fetch with
// {%GET_GLOBAL_DATA(name)}, kept in the thread "グローバルデータ" of the program's BasicSet (key the
// name, value the text, in the order they were added; line breaks CR LF). The list
// livStringList shows one row per entry; 追加 adds the name and text of the boxes, 変更 gives a
// listed name the text of the box in place, 削除 removes the selected row after a question.
// Every change is saved into the per-user settings file at once and then copied for all users
// when that option is on; there is no cancel. 複数行表示 switches the text box between one line
// and several. A right-click in the text box opens the macro insertion menu. 閉じる and Escape
// hide the window; the main window opens it modally and unloads it.
#pragma once

#include <QDialog>
#include <QTreeWidgetItem>
#include <memory>
#include <string>

#include "gui/editor/InsertionMenuBoxes.h"
#include "gui/editorkit/AppMenuClass.h"

namespace Ui {
class frmGlobalData;
}

namespace veskolm::gui::editor {

class frmGlobalData : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the program's BasicSet (ThisProgram()), one row per stored entry.
  explicit frmGlobalData(QWidget* vOwner = nullptr);
  // Unloads it: the insertion menu's object goes.
  ~frmGlobalData() override;

  // Each refuses with an error box, the focus in the offending control and nothing changed, or
  // changes the list and the tree and saves; a file that cannot be written is reported in an
  // error box, and the change then stays in the window and the tree only.
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdDelete_Click();
  // Hides the window.
  void cmdClose_Click();
  // Switches the text box between its two layouts; one line also joins the box's lines.
  void chkMultiLine_Click();
  // Shows the row's name and text in the boxes.
  void livStringList_ItemClick(QTreeWidgetItem* vItem);

  // The insertion menu's object of the last right-click in the text box; none before one.
  editorkit::AppMenuClass* AppMenu() const { return mAppMenu.get(); }

 protected:
  // The window's key preview: Ctrl+A in a box, Enter in the one-line text box, Delete on the
  // list, Enter on a button.
  bool eventFilter(QObject* vWatched, QEvent* vEvent) override;

 private:
  void Form_Load();
  bool CheckInput();
  void ClearInput();
  // Writes BasicSet into the per-user settings file; raises the file's errors.
  void SaveBasicSet();
  // Saves; a failed save is reported in an error box and gives false.
  bool SaveBasicSetReported();
  // Saves, then copies for all users; a failed save is reported and copies nothing.
  void SaveAndCopy();
  // The first row of exactly that name; none when no row has it.
  QTreeWidgetItem* FindListItem(const std::string& vName) const;
  bool CheckDeleteSelection();
  void AddRow(const std::string& vName, const std::string& vText);
  // The places of the controls for the one-line or the multi-line text box.
  void ApplyLayout(bool vMultiLine);
  bool Form_KeyDown(const QKeyEvent& vEvent);

  std::unique_ptr<Ui::frmGlobalData> ui_;
  std::unique_ptr<editorkit::AppMenuClass> mAppMenu;
  InsertionMenuBoxes insertionMenu_;
  // The last key press was a Ctrl+A that the window handled.
  bool mKeyHandled = false;
};

}  // namespace veskolm::gui::editor
