// AppMenuClass: the settings editor's right-click menus. The tree menu offers the editor's
// operations on its tree of settings and steps (new, rename, copy, delete, move up and down);
// the insertion menu of a macro text box offers the edit commands and, per requested family,
// a sub-menu of ready-made macro calls, of which a click puts one at the caret as one undoable
// edit. Callers make a fresh object for every menu they offer and keep it while its clicks may
// arrive: set WindowHandle (and, for the insertion menu, the trees), put request words as keys
// into sdcMenu, build, show.
//
//   tree menu requests    "新規作成", "処理名の変更", "設定コピー", "処理コピー" (entries shown),
//                         "上に移動を無効", "下に移動を無効" (entries grayed)
//   insertion families    "日付書式", "ファイル名書式", "制御書式", "文字列書式", "数学書式",
//                         "読み取りデータ書式", "ユーザデータ書式", "グローバルデータ書式",
//                         "プラグインデータ書式", "配信先取得書式", "処理結果書式", "実行書式"
//                         or "実行書式2", "データベース書式", "DocuWorksAPI書式",
//                         "ブラウザフォーム書式" (in this order on the menu, whatever the order
//                         of the requests)
//
// The tree menu calls the open settings editor (GuiThreadState::frmArrangeSet); the three
// step-dependent families read its tree's selected step. Public members in their declared order.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/InsertionEntries.h"
#include "gui/editorkit/StepEntries.h"

namespace veskolm::gui::editorkit {

class AppMenuHolder;

class AppMenuClass {
 public:
  AppMenuClass();
  // Empties sdcMenu, ends every menu the object built, then lets the trees go.
  ~AppMenuClass();
  AppMenuClass(const AppMenuClass&) = delete;
  AppMenuClass& operator=(const AppMenuClass&) = delete;

  // The trees the insertion menu reads while it is built: BasicSet for the global names,
  // ProcSet and ProcPropertySet for the step-dependent families; DetailSet is only held.
  void SetBasicSet(const common::StructuredDataPtr& value) { mBasicSet_ = value; }
  void SetProcSet(const common::StructuredDataPtr& value) { mProcSet_ = value; }
  void SetProcPropertySet(const common::StructuredDataPtr& value) { mProcPropertySet_ = value; }
  void SetDetailSet(const common::StructuredDataPtr& value) { mDetailSet_ = value; }
  // The owner window of the menus; their clicks arrive through its message hook.
  void SetWindowHandle(QWidget* value) { mWindowHandle_ = value; }
  // The requests: one entry per request word as its key, the value unused; read only while a
  // menu is built.
  const common::StructuredDataPtr& sdcMenu() const { return mSdcMenu_; }

  // Builds the tree menu, replacing one built before.
  void CreatePopupProc();
  // Shows the tree menu at the mouse cursor; nothing before CreatePopupProc.
  void ShowPopUpProcMenu();
  // Carries out the tree menu's entry of that key on the open settings editor: 100 ProcAddNew,
  // 101 ProcReName, 102 SetCopy, 103 ProcCopy, 104 ProcDelete, 106 NodeMove("Up"), 107
  // NodeMove("Down"); any other key, or no open editor, does nothing. Errors of the operation
  // reach the caller.
  void mclsPopupProc_MenuClick(std::int32_t Key, bool& Cancel);

  // Builds the insertion menu, replacing one built before. Raises what reading the editor's
  // trees raises (StepsOfSelectedSetting); the families built until then stay attached.
  void CreateMenu();
  // Makes vTextbox the target of the insertion menu's clicks and shows the menu at the mouse
  // cursor; nothing, the target included, before CreateMenu.
  void ShowPopUpMenu(QWidget* vTextbox);

 private:
  using ClickHandler = void (AppMenuClass::*)(std::int32_t Key, bool& Cancel);
  // A holder whose clicks go to the handler of this object.
  std::unique_ptr<AppMenuHolder> Holder(ClickHandler vHandler);
  // One row of the family table (AppMenuClassInsertion.cpp).
  struct FamilyRow;
  static std::span<const FamilyRow> Families();

  // The insertion menu's builders and click handlers.
  void BuildFamily(const FamilyRow& vFamily);
  std::vector<InsertionEntry> EntriesOf(const FamilyRow& vFamily,
                                        const std::vector<SettingStep>* vSteps) const;
  void InsertTemplate(const std::optional<std::string>& vTemplate);
  void InsertFixed(FixedFamily vFamily, std::int32_t Key);
  void InsertForStep(AppMenuHolder& vHolder, StepFamily vFamily, std::int32_t Key);
  void mclsPopUp1_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuDate_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuFile_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuControl_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuString_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuExec_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsDocuWorkApi_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuData_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuFileTo_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuResult_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuUserData_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuGlobalData_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuPluginData_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuMath_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsBrowserForm_MenuClick(std::int32_t Key, bool& Cancel);
  void mclsMnuDatabase_MenuClick(std::int32_t Key, bool& Cancel);

  common::StructuredDataPtr mBasicSet_;
  common::StructuredDataPtr mProcSet_;
  common::StructuredDataPtr mProcPropertySet_;
  common::StructuredDataPtr mDetailSet_;
  QPointer<QWidget> mWindowHandle_;
  common::StructuredDataPtr mSdcMenu_;
  QPointer<QWidget> mTextbox_;

  // The holders, one per menu; a family's sub-menu is attached to its item on mclsPopUp1_.
  std::unique_ptr<AppMenuHolder> mclsPopupProc_;
  std::unique_ptr<AppMenuHolder> mclsPopUp1_;
  std::unique_ptr<AppMenuHolder> mclsMnuDate_;
  std::unique_ptr<AppMenuHolder> mclsMnuFile_;
  std::unique_ptr<AppMenuHolder> mclsMnuControl_;
  std::unique_ptr<AppMenuHolder> mclsMnuString_;
  std::unique_ptr<AppMenuHolder> mclsMnuMath_;
  std::unique_ptr<AppMenuHolder> mclsMnuData_;
  std::unique_ptr<AppMenuHolder> mclsMnuUserData_;
  std::unique_ptr<AppMenuHolder> mclsMnuGlobalData_;
  std::unique_ptr<AppMenuHolder> mclsMnuPluginData_;
  std::unique_ptr<AppMenuHolder> mclsMnuFileTo_;
  std::unique_ptr<AppMenuHolder> mclsMnuResult_;
  std::unique_ptr<AppMenuHolder> mclsMnuExec_;
  std::unique_ptr<AppMenuHolder> mclsMnuDatabase_;
  std::unique_ptr<AppMenuHolder> mclsDocuWorkApi_;
  std::unique_ptr<AppMenuHolder> mclsBrowserForm_;
};

}  // namespace veskolm::gui::editorkit
