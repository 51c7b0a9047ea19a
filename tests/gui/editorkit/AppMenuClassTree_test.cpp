// The settings editor's tree menu: its entries by request, the graying, the editor operations
// its clicks call, and a tree menu and an insertion menu sharing the editor window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editorkit/AppMenuClass.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::gui::editorkit {
namespace {

using testing::DeliverClicks;
using testing::Items;
using testing::MenuTestForm;
using testing::RecordingPopup;

class TreeMenuTest : public ::testing::Test {
 protected:
  // A fresh menu built with the requests, as the editor makes one when a node becomes current.
  std::unique_ptr<AppMenuClass> TreeMenu(const std::vector<std::string>& requests) {
    auto menu = std::make_unique<AppMenuClass>();
    menu->SetWindowHandle(&form);
    for (const auto& request : requests) menu->sdcMenu()->AddData("", request);
    menu->CreatePopupProc();
    return menu;
  }

  // Shows the menu, choosing the key, and lets the click arrive.
  void Choose(AppMenuClass& menu, std::int32_t key) {
    popup.scripted.QueueKey(key);
    menu.ShowPopUpProcMenu();
    DeliverClicks();
  }

  MenuTestForm form;
  RecordingPopup popup;
};

TEST_F(TreeMenuTest, EntriesFollowTheRequests) {
  struct Case {
    std::vector<std::string> requests;
    std::string items;
  };
  const Case cases[] = {
      {{},
       "104 削除(&E)\n105 -\n106 上に移動(&U)\n107 下に移動(&D)\n"},
      {{"下に移動を無効", "処理コピー", "設定コピー", "処理名の変更", "新規作成", "上に移動を無効"},
       "100 新規作成(&N)\n101 処理名の変更(&R)\n102 コピー(&C)\n103 コピー(&C)\n104 削除(&E)\n"
       "105 -\n106 上に移動(&U) (grayed)\n107 下に移動(&D) (grayed)\n"},
      // Only the named entry grays; an unknown word is passed over.
      {{"処理コピー", "上に移動を無効", "並べ替え"},
       "103 コピー(&C)\n104 削除(&E)\n105 -\n106 上に移動(&U) (grayed)\n107 下に移動(&D)\n"},
  };
  for (const auto& c : cases) {
    const auto menu = TreeMenu(c.requests);
    popup.scripted.QueueCancel();
    menu->ShowPopUpProcMenu();
    ASSERT_FALSE(popup.shown.empty());
    EXPECT_EQ(Items(popup.shown.back()), c.items) << c.items;
  }
}

TEST_F(TreeMenuTest, ClicksCallTheEditorOperations) {
  const auto menu = TreeMenu({"新規作成", "処理名の変更", "設定コピー", "処理コピー"});
  for (const std::int32_t key : {100, 101, 102, 103, 104, 106, 107}) Choose(*menu, key);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"ProcAddNew", "ProcReName", "SetCopy", "ProcCopy",
                                                  "ProcDelete", "NodeMove(Up)", "NodeMove(Down)"}));

  // A grayed entry cannot be chosen; other keys call nothing.
  form.calls.clear();
  const auto top = TreeMenu({"上に移動を無効"});
  Choose(*top, 106);
  bool cancel = false;
  top->mclsPopupProc_MenuClick(105, cancel);
  top->mclsPopupProc_MenuClick(999, cancel);
  EXPECT_TRUE(form.calls.empty());
  EXPECT_FALSE(cancel);
}

// Deleting a node makes another node current, for which the editor drops the menu at once.
TEST_F(TreeMenuTest, AnOperationMayDropTheMenuThatCalledIt) {
  auto menu = TreeMenu({});
  form.echo = [&menu](const std::string&) { menu.reset(); };
  Choose(*menu, 104);
  EXPECT_EQ(form.calls, std::vector<std::string>{"ProcDelete"});
  EXPECT_EQ(menu, nullptr);
}

TEST_F(TreeMenuTest, NothingWithoutABuiltMenuOrAnOpenEditor) {
  AppMenuClass unbuilt;
  unbuilt.SetWindowHandle(&form);
  unbuilt.ShowPopUpProcMenu();
  EXPECT_TRUE(popup.shown.empty());

  // Without an owner window no menu is made, and none is shown.
  AppMenuClass ownerless;
  ownerless.CreatePopupProc();
  ownerless.ShowPopUpProcMenu();
  EXPECT_TRUE(popup.shown.empty());

  const auto menu = TreeMenu({});
  ThisGuiThread().frmArrangeSet = nullptr;
  Choose(*menu, 104);
  EXPECT_TRUE(form.calls.empty());
}

TEST_F(TreeMenuTest, MenusSharingTheWindowActOnlyOnTheirOwnChoices) {
  veskolm::testing::HeadlessUiServices ui;
  common::ThisThread().ui = &ui;
  ui.SetClipboardText("クリップ");
  form.ui.txtMoveFolder->setText("/書庫/A社");
  form.ui.txtMoveFolder->selectAll();

  // The editor holds a tree menu while the user right-clicks a text box: both menus hear the
  // same keys 100 to 105 on the editor window.
  const auto tree = TreeMenu({"新規作成", "処理名の変更", "設定コピー", "処理コピー"});
  AppMenuClass insertion;
  insertion.SetWindowHandle(&form);
  insertion.CreateMenu();
  popup.scripted.QueueKey(100);  // コピー(&C) of the text box
  insertion.ShowPopUpMenu(form.ui.txtMoveFolder);
  DeliverClicks();
  EXPECT_TRUE(form.calls.empty());
  EXPECT_EQ(ui.ClipboardText(), "/書庫/A社");

  for (const std::int32_t key : {101, 102, 103}) Choose(*tree, key);  // rename, copy, copy
  EXPECT_EQ(form.calls, (std::vector<std::string>{"ProcReName", "SetCopy", "ProcCopy"}));
  EXPECT_EQ(form.ui.txtMoveFolder->text().toStdString(), "/書庫/A社");
  EXPECT_EQ(ui.ClipboardText(), "/書庫/A社");
  common::ThisThread().ui = nullptr;
}

}  // namespace
}  // namespace veskolm::gui::editorkit
