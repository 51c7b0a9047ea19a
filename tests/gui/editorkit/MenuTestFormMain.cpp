// The test form of the editor's right-click menus as a program to work by hand, until the
// settings editor carries them: right-click the tree for its menu (the operations called are
// printed), right-click a text box for the insertion menu. It wires the menus as the editor
// will: a tree menu made whenever a node becomes current, an insertion menu per right click.
// "--show <request>" opens the macro box's insertion menu with that family's sub-menu at once
// (for screenshots), "--quit-after <seconds>" ends the program.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/QtUiServices.h"

using namespace veskolm;
using namespace veskolm::gui::editorkit;

namespace {

// The program builds a form with two sample settings, hangs the menus on its tree and text boxes,
// and runs until it is closed or its timer ends it. The request words listed here decide which
// families a box's insertion menu offers; each word becomes a key in the menu's request tree
// before the menu is created. The menu classes reach the popup, the dialogs and the basic settings
// through per-thread pointers, which main sets before the form exists and clears after the event
// loop.
const std::vector<std::string> kMacroSourceRequests = {
    "日付書式", "ファイル名書式", "制御書式", "文字列書式", "数学書式", "読み取りデータ書式",
    "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式", "配信先取得書式",
    "処理結果書式", "実行書式", "データベース書式", "DocuWorksAPI書式", "ブラウザフォーム書式"};
const std::vector<std::string> kFolderRequests = {
    "日付書式", "制御書式", "文字列書式", "数学書式", "ファイル名書式", "読み取りデータ書式",
    "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式"};

class MenuForm : public testing::MenuTestForm {
 public:
  explicit MenuForm(common::StructuredDataPtr basicSet) : basicSet_(std::move(basicSet)) {
    echo = [](const std::string& call) {
      std::printf("%s\n", call.c_str());
      // Flushed at once, so that the calls also show up promptly when the output goes into a pipe
      // or file.
      std::fflush(stdout);
    };
    AddSetting("スキャン取り込み", {{"文書に変換", "10"}, {"OCR1", "3"}});
    AddSetting("書類の整理", {{"QR1", "2"}, {"控えをコピー", "4"}, {"書庫へ移動", "5"}});
    ui.trvSetView->expandAll();
    ui.trvSetView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Connected before the constructor selects a node at its end, so that this first selection
    // already makes a tree menu.
    connect(ui.trvSetView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
      NodeBecameCurrent(item);
    });
    connect(ui.trvSetView, &QWidget::customContextMenuRequested, this, [this] {
      // There is no tree menu while no node is current.
      if (treeMenu_) treeMenu_->ShowPopUpProcMenu();
    });
    // The casts give both boxes one common type, without which the braced list could not be looped
    // over.
    for (QWidget* box : {static_cast<QWidget*>(ui.txtMoveFolder),
                         static_cast<QWidget*>(ui.txtMacroSource)}) {
      box->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(box, &QWidget::customContextMenuRequested, this, [this, box] { InsertionMenu(box); });
    }
    ui.trvSetView->setCurrentItem(ui.trvSetView->topLevelItem(1)->child(1));
  }

  void InsertionMenu(QWidget* box) {
    // The new object replaces the one of the previous right click, which has stayed alive until
    // now.
    insertionMenu_ = std::make_unique<AppMenuClass>();
    insertionMenu_->SetWindowHandle(this);
    insertionMenu_->SetBasicSet(basicSet_);
    insertionMenu_->SetProcSet(procSet);
    insertionMenu_->SetProcPropertySet(procPropertySet);
    const auto& requests = box == ui.txtMacroSource ? kMacroSourceRequests : kFolderRequests;
    // The word is the key and the value stays empty. All requests and trees have to be in place
    // before CreateMenu reads them.
    for (const auto& request : requests) insertionMenu_->sdcMenu()->AddData("", request);
    insertionMenu_->CreateMenu();
    insertionMenu_->ShowPopUpMenu(box);
    // The menu object lives on until the next right click, but it no longer holds the setting's
    // trees.
    insertionMenu_->SetProcSet(nullptr);
    insertionMenu_->SetProcPropertySet(nullptr);
  }

 private:
  void NodeBecameCurrent(QTreeWidgetItem* item) {
    // The old menu goes first, so that a tree without a current node is left with none.
    treeMenu_.reset();
    if (item == nullptr) return;
    treeMenu_ = std::make_unique<AppMenuClass>();
    treeMenu_->SetWindowHandle(this);
    const auto request = [this](const char* word) { treeMenu_->sdcMenu()->AddData("", word); };
    request("新規作成");
    request("処理名の変更");
    request(item->parent() == nullptr ? "設定コピー" : "処理コピー");
    // A setting has its siblings at the top level, a step under its setting. The node is one of
    // them itself, so there is at least one and the last index is valid.
    QTreeWidgetItem* parent = item->parent();
    const int siblings = parent ? parent->childCount() : ui.trvSetView->topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : ui.trvSetView->topLevelItem(i); };
    // The first sibling cannot move up and the last cannot move down. Of three steps the middle
    // one gets neither word, and a node without siblings gets both.
    if (item->text(0) == sibling(0)->text(0)) request("上に移動を無効");
    if (item->text(0) == sibling(siblings - 1)->text(0)) request("下に移動を無効");
    treeMenu_->CreatePopupProc();
  }

  common::StructuredDataPtr basicSet_;
  std::unique_ptr<AppMenuClass> treeMenu_;
  std::unique_ptr<AppMenuClass> insertionMenu_;
};

// Opens the sub-menu of the family whose caption is given, on the popup that is open.
void OpenFamily(const QString& caption) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return;
  for (QAction* item : menu->actions()) {
    if (item->text() != caption) continue;
    // The Right key opens the sub-menu of the active entry, so the entry has to be made active
    // first.
    menu->setActiveAction(item);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(menu, &right);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The popup and the services are locals of main and outlive the event loop; the thread-wide
  // pointers to them are valid only that long.
  QtMenuPopup popup;
  ThisGuiThread().popup = &popup;
  QtUiServices services;
  common::ThisThread().ui = &services;
  auto basicSet = common::StructuredDataClass::Create();
  const auto names = basicSet->CreateThread("グローバルデータ");
  // AddData takes the value first and the key second, so 保存先 is the name and the path its value.
  names->AddData("/srv/書庫", "保存先");
  names->AddData("経理部", "部署");
  ThisGuiThread().gcBasicSet = basicSet;

  MenuForm form(basicSet);
  form.resize(720, 420);
  form.show();

  const QStringList arguments = application.arguments();
  if (const auto at = arguments.indexOf("--show"); at >= 0 && at + 1 < arguments.size()) {
    const QString family = arguments.at(at + 1);
    // The menu opens after 500 ms and its sub-menu after 1500 ms. Both timers are started up
    // front, so the later one does not depend on the earlier callback having returned.
    QTimer::singleShot(1500, &form, [&form, family] { OpenFamily(family); });
    QTimer::singleShot(500, &form, [&form] {
      QWidget* box = form.ui.txtMacroSource;
      QCursor::setPos(box->mapToGlobal(QPoint(20, 20)));
      form.InsertionMenu(box);
    });
  }
  if (const auto at = arguments.indexOf("--quit-after"); at >= 0 && at + 1 < arguments.size()) {
    // The argument is in seconds and the timer in milliseconds. A text that is no number gives 0
    // and ends the program as soon as the event loop runs.
    QTimer::singleShot(arguments.at(at + 1).toInt() * 1000, &application, [] {
      // An open popup is closed before quitting, so that it does not stay behind holding the
      // input.
      if (QWidget* open = QApplication::activePopupWidget()) open->close();
      QApplication::quit();
    });
  }
  const int result = application.exec();
  // The pointers are cleared while the objects they refer to still exist, so none is left dangling
  // when main's locals are destroyed.
  ThisGuiThread().gcBasicSet = nullptr;
  ThisGuiThread().popup = nullptr;
  common::ThisThread().ui = nullptr;
  return result;
}
