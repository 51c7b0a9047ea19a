// The text boxes of a window that open the macro insertion menu (AppMenuClass) on a press of the
// right mouse button alone, each with its set of macro families. Every such press makes a new
// menu object in the window's mAppMenu (ending the one before), hands it the window as its
// owner and the window's trees, requests the box's families, builds and shows the menu, and
// lets the trees go when the menu has closed (BasicSet stays with the object when the window
// says so). A chosen entry lands at the caret of the box. The box's own context menu never
// shows; a left or middle press, or a right press while another button is held, is the box's.
//
// A window holds one object of this class beside its mAppMenu and adds its boxes:
//
//   insertionMenu_.Add(*ui_->txtString, kGlobalDataFamilySet);
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/AppMenuClass.h"

namespace veskolm::gui::editor {

// The global-data family set: what the string box of the global-data dialog offers, in the
// order the families are requested (the menu orders them itself).
inline constexpr const char* kGlobalDataFamilySet[] = {
    "日付書式",       "制御書式",         "文字列書式",     "数学書式",
    "ファイル名書式", "実行書式",         "データベース書式", "DocuWorksAPI書式",
    "ブラウザフォーム書式", "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式",
};

// The settings editor's family sets, in the order the families are requested.
// A macro source (the macro step's program): every family but the reduced execution one.
inline constexpr const char* kMacroSourceFamilySet[] = {
    "日付書式",       "制御書式",       "文字列書式",   "数学書式",
    "ファイル名書式", "読み取りデータ書式", "配信先取得書式", "処理結果書式",
    "実行書式",       "データベース書式", "DocuWorksAPI書式", "ブラウザフォーム書式",
    "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式",
};
// A step's conditions, page numbers, command line and script: what the steps before found.
inline constexpr const char* kStepTextFamilySet[] = {
    "日付書式",       "制御書式",       "文字列書式",     "数学書式",
    "ファイル名書式", "読み取りデータ書式", "配信先取得書式", "処理結果書式",
    "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式",
};
// Where a step writes and under which name.
inline constexpr const char* kOutputTextFamilySet[] = {
    "日付書式",       "制御書式",       "文字列書式",     "数学書式",
    "ファイル名書式", "読み取りデータ書式", "ユーザデータ書式", "グローバルデータ書式",
    "プラグインデータ書式",
};
// The setting's own texts (its monitoring and log files): no step results, no document
// keywords, of the execution family only the existence checks.
inline constexpr const char* kSettingTextFamilySet[] = {
    "日付書式", "制御書式", "文字列書式", "数学書式", "実行書式2", "グローバルデータ書式",
};

// The trees a window hands its menu object at each right-click.
struct InsertionMenuTrees {
  common::StructuredDataPtr BasicSet;
  common::StructuredDataPtr ProcSet;
  common::StructuredDataPtr DetailSet;
  common::StructuredDataPtr ProcPropertySet;
};

class InsertionMenuBoxes : public QObject {
 public:
  // vWindow owns the menus (the menu object's WindowHandle); vAppMenu is the window's one menu
  // object, which every right-click replaces and which the window ends when it unloads;
  // vTrees gives the trees at the moment of the click; vKeepBasicSet leaves BasicSet with the
  // object after the menu closed (the other three always go).
  InsertionMenuBoxes(QWidget& vWindow, std::unique_ptr<editorkit::AppMenuClass>& vAppMenu,
                     std::function<InsertionMenuTrees()> vTrees, bool vKeepBasicSet);
  ~InsertionMenuBoxes() override;
  InsertionMenuBoxes(const InsertionMenuBoxes&) = delete;
  InsertionMenuBoxes& operator=(const InsertionMenuBoxes&) = delete;

  // Gives the box (a QLineEdit or QPlainTextEdit of the window) the menu with these families,
  // and turns its own context menu off.
  void Add(QWidget& vBox, std::span<const char* const> vFamilies);

  // A mouse press on the box with vButtons down (the pressed one included): with the right
  // button alone, the box takes the focus and the menu shows until it closes; true then. Any
  // other press does nothing and gives false. An error on the way ends it without a word.
  bool MouseDown(QWidget& vBox, Qt::MouseButtons vButtons);

 protected:
  bool eventFilter(QObject* vWatched, QEvent* vEvent) override;

 private:
  struct Box {
    QPointer<QWidget> box;
    // Where the box's presses arrive: the box, or the viewport of a multi-line box.
    QPointer<QWidget> pressTarget;
    std::vector<std::string> families;
  };

  const Box* BoxOf(const QObject* vWidget) const;
  // A new menu object in mAppMenu, set up with the window and its trees.
  void CreateInsertMenu();
  // Builds and shows the menu for the box, then lets the menu object's trees go.
  void ShowInsertMenu(QWidget& vBox);

  QWidget& window_;
  std::unique_ptr<editorkit::AppMenuClass>& mAppMenu;
  std::function<InsertionMenuTrees()> trees_;
  bool keepBasicSet_;
  std::vector<Box> boxes_;
};

}  // namespace veskolm::gui::editor
