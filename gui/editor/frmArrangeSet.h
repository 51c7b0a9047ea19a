// frmArrangeSet ("処理設定"): the settings editor. On the left the tree trvSetView of the settings
// (top level) and their steps in run order, with 新規, 削除, 上へ and 下へ below it; on the right
// the page of the current node's type (one page per type, NodePageTable.h), the step-type
// chooser above it and 保存 and ｷｬﾝｾﾙ below it.
//
// The window works on its own copies of the settings trees: ProcSet cloned from the program's
// gcProcSet, ProcPropertySet and DetailSet read whole from the settings file the program reads.
// A node's key is "\" + setting key + "\" (+ step key + "\"); the same text keys its threads in
// both trees. The page of the current node is stored into its DetailSet thread whenever the
// node is left; 保存 writes the three trees into the per-user settings file and refreshes the
// program's trees; ｷｬﾝｾﾙ, Escape and the title bar close it writing nothing. It hides itself;
// the main window unloads it. While it lives it is its thread's frmArrangeSet (GuiThreadState),
// through which the tree menu calls its tree operations. A right-click in one of its macro text
// boxes opens the insertion menu with the box's families (frmArrangeSetInsertion.cpp).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "gui/editor/InsertionMenuBoxes.h"
#include "gui/editor/NodePage.h"
#include "gui/editor/NodeTypes.h"
#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/ArrangeSetWindow.h"
#include "gui/editorkit/QtTreeView.h"
#include "gui/editorkit/TreeViewSaveLoadClass.h"

namespace Ui {
class frmArrangeSet;
}

namespace veskolm::gui::editor {

class frmArrangeSet : public QDialog, public editorkit::ArrangeSetWindow {
  Q_OBJECT

 public:
  // Loads the window over the program's trees and settings file (ThisProgram()). A failure of
  // the load is shown in a box and the window opens with what was built; when the settings
  // could not be read whole, 保存 stays disabled so that a partial tree never replaces them.
  explicit frmArrangeSet(QWidget* vOwner = nullptr);
  // Unloads it: the working trees are emptied. Nothing is written.
  ~frmArrangeSet() override;

  // The tree operations (the tree menu calls them too).
  void ProcAddNew() override;
  void ProcReName() override;
  void SetCopy() override;
  void ProcCopy() override;
  void ProcDelete() override;
  void NodeMove(const std::string& vDirection) override;
  editorkit::TreeViewControl* trvSetView() override { return treeView_.get(); }
  // 処理追加: a step of the type chosen in cmbProcName, last in the selected setting (or in the
  // selected step's setting), named after the type and a free number; its label is edited next.
  void cmdAddProc_Click();
  // The tree menu of a node the user has just made current by a click.
  void CreateTreeMenu(QTreeWidgetItem* vNode);
  // The tree menu built last; none after a left-button release over the tree.
  editorkit::AppMenuClass* TreeMenu() const { return mAppMenu.get(); }
  // Whether a node's label is being edited.
  bool LabelEditing() const { return !editedKey_.empty(); }

  // The text-file choice of the log file boxes: the save-file dialog over text files, starting
  // in the per-user product folder; the chosen path goes into the box. Cancelling, or any
  // failure, leaves the box alone and says nothing.
  void FileSelect(QLineEdit& vPasteControl);

  // 保存: validates and stores the current page, writes the settings and hides the window.
  // A page that fails its check, or a file that cannot be written, keeps it open with its edits.
  void cmdOK_Click();
  // ｷｬﾝｾﾙ: hides the window; nothing is written.
  void cmdCancel_Click();
  // A click on a node (or a keyboard move onto it): stores the current page and shows the
  // node's; when the current page fails its check, the old node is selected again.
  void trvSetView_NodeClick(QTreeWidgetItem* vNode);

  // Makes element vIndex of the frame array "fraSet" (the pages) or "fraBase" (the setting
  // page's tabs) the one shown; -1 shows none of the pages.
  void ShowFrame(const std::string& vFrameArray, int vIndex);
  // The step-type chooser and 処理追加 are usable while the tree has a node.
  void EnableProcAddControls();
  // Lets the setting page's dependent controls follow its values.
  void RefreshBasicPageControls();
  // Runs the click handling of a page control (the rules by which other controls follow its
  // value; vIndex is the member of an option array). A control without one does nothing.
  void RunClickHandling(const std::string& vControl, int vIndex = -1);
  void SetClickHandling(const std::string& vControl, std::function<void(int)> vHandling);

  // The page store and show of the current node.
  // Validates (with vCheck) and stores the page into the node's DetailSet thread; false when
  // the check or the store refused, and then nothing was stored. True without a current node.
  bool SavePage(bool vCheck);
  // Defaults of the node's type, its stored values, its completion steps.
  void ShowPage();
  // Sets the page's controls from the node's stored values.
  void LoadPageValue(const std::string& vKey);

  // The working trees and the tree converter bound to the tree view and the first two.
  const common::StructuredDataPtr& ProcSet() const { return procSet_; }
  const common::StructuredDataPtr& ProcPropertySet() const { return procPropertySet_; }
  const common::StructuredDataPtr& DetailSet() const { return detailSet_; }
  editorkit::TreeViewSaveLoadClass& TreeConverter() { return converter_; }

  // The current node (remembered by its key: an operation that changes its key sets it anew);
  // none while there is none or its key names no node.
  QTreeWidgetItem* CurrentNode() const;
  void SetCurrentNode(QTreeWidgetItem* vNode);
  // A node's type code (its Image); 0 for none.
  int ImageOf(QTreeWidgetItem* vNode) const;
  // The page of a type code; none when the type has no page.
  NodePage* PageOf(int vImage) const;

  // Whether the settings were read whole, so that 保存 may write them.
  bool SettingsReadWhole() const { return readWhole_; }

  // The menu object the last right-click in a macro text box built; none before the first.
  editorkit::AppMenuClass* AppMenu() const { return mAppMenu.get(); }

 protected:
  // The window's key preview and its activation, seen before the controls see them.
  bool eventFilter(QObject* vWatched, QEvent* vEvent) override;

 private:
  void MakePages();
  // Gives each macro text box of the pages its insertion menu.
  void AddInsertionMenuBoxes();
  void ConnectControls();
  void Load();
  // The load's failure: its box, and no save when it met the settings.
  void LoadFailed(bool vReadingSettings, const std::string& vDescription);
  void ReadWorkingTrees();
  void WriteSettings();
  void QueueNodeClick(QTreeWidgetItem* vNode);
  // Ctrl+A in a text box selects its whole text and types nothing; true when it was that.
  bool KeyPreview(const QKeyEvent& vEvent);
  // The tree's own keys: Delete deletes the selected node, F2 edits its label; true when taken.
  bool TreeKey(const QKeyEvent& vEvent);
  // Edits the label of a node; the end of the edit runs AfterLabelEdit.
  void StartLabelEdit(QTreeWidgetItem* vNode);
  // Ends a label edit still open before an operation changes the tree: the text typed is taken
  // (or refused) as if the user had clicked elsewhere, so that a rebuild of the nodes never
  // reads a half-made node as the edited one.
  void EndLabelEdit();
  // Whether the edited label may become vText; a refused text shows why and puts the old back.
  void AfterLabelEdit(QTreeWidgetItem* vNode);
  // The smallest n from 1 for which vTaken(vBase + n) is false.
  template <class Taken>
  static std::string FreeName(const std::string& vBase, Taken vTaken);
  // Adds a step node vName of type vImage as the last child of vSetting, selects it and makes
  // ProcSet follow.
  QTreeWidgetItem* AddStepNode(QTreeWidgetItem* vSetting, const std::string& vName, int vImage);
  // Takes the deleted step's name out of the split-step lists of its setting's copy and move steps.
  void ForgetSplitStep(const std::string& vSettingKey, const std::string& vStepKey);

  std::unique_ptr<Ui::frmArrangeSet> ui_;
  common::StructuredDataPtr procSet_;
  common::StructuredDataPtr procPropertySet_;
  common::StructuredDataPtr detailSet_;
  std::shared_ptr<editorkit::QtTreeView> treeView_;
  editorkit::TreeViewSaveLoadClass converter_;
  std::array<std::unique_ptr<NodePage>, kNodeTypeCount> pages_;
  std::map<std::string, std::function<void(int)>> clickHandling_;
  std::string currentKey_;
  bool readWhole_ = true;
  // While the window itself selects a node, the tree's selection signals are its own.
  bool selecting_ = false;
  // The node change of a mouse press; the click that ends the press adds nothing to it.
  bool changedByPress_ = false;
  // The tree takes the focus when the window is activated after a window other than a box.
  bool focusTreeOnActivation_ = true;
  // The window's one menu object (the insertion menus' and the tree menu's), then the boxes
  // that replace it at each right-click.
  std::unique_ptr<editorkit::AppMenuClass> mAppMenu;
  InsertionMenuBoxes insertionMenu_;
  // The label being edited: the node's key and the text it had.
  std::string editedKey_;
  // The node whose menu waits for the release of the left button that made it current.
  std::string pendingMenuKey_;
  QString editedText_;
};

}  // namespace veskolm::gui::editor
