// The folder picker and FolderSelect through scripted folder choices: cancel, the root, whole
// paths, a second choice, and the target's text.
#include "gui/main/FolderSelect.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/main/clsBrowsFolder.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::gui::main {
namespace {

class FolderSelectTest : public ::testing::Test {
 protected:
  void SetUp() override { common::ThisThread().ui = &ui; }
  // The thread's pointer refers to a member of this fixture, so it is cleared before that member
  // is destroyed.
  void TearDown() override { common::ThisThread().ui = nullptr; }
  veskolm::testing::HeadlessUiServices ui;
};

TEST_F(FolderSelectTest, ACancelledChoiceGivesFalseAndEmptyTexts) {
  clsBrowsFolder picker;
  ui.QueueFolder(std::nullopt);
  EXPECT_FALSE(picker.mShowDialog());
  EXPECT_EQ(picker.pPathName(), "");
  EXPECT_EQ(picker.pDisplayName(), "");
}

TEST_F(FolderSelectTest, TheChoiceStartsAtTheRootItIsGiven) {
  // The initial folder counts only with the flag set: "/srv/ignored" with the flag off gives an
  // empty root, as does the flag with no folder.
  const struct {
    bool useDir;
    std::string useInitDir;
    std::string root;
  } cases[] = {
      {false, "/srv/ignored", ""},
      {true, "", ""},
      {true, "/srv/書庫", "/srv/書庫"},
  };
  for (const auto& c : cases) {
    clsBrowsFolder picker;
    picker.SetpDialogTitle("題");
    picker.SetpUseDir(c.useDir);
    picker.SetpUseInitDir(c.useInitDir);
    // Nothing is queued and the result is dropped, since only the recorded request matters here.
    picker.mShowDialog();
    ASSERT_FALSE(ui.Folders().empty());
    EXPECT_EQ(ui.Folders().back().root, c.root) << c.useInitDir;
    EXPECT_EQ(ui.Folders().back().title, "題");
  }
}

TEST_F(FolderSelectTest, PathsComeBackWholeWithTheFoldersOwnName) {
  // size() counts bytes: each added folder is 31 in UTF-8, so 13 rounds take the path from 4 to
  // 407.
  std::string deep = "/tmp";
  while (deep.size() < 400) deep += "/とても長いフォルダ名";
  // The display name is the last part of the path; "/" has none and stands for itself.
  const struct {
    std::string path;
    std::string display;
  } cases[] = {
      {deep, "とても長いフォルダ名"},
      {"/srv/受信 2024", "受信 2024"},
      {"/", "/"},
  };
  for (const auto& c : cases) {
    clsBrowsFolder picker;
    ui.QueueFolder(c.path);
    EXPECT_TRUE(picker.mShowDialog());
    EXPECT_EQ(picker.pPathName(), c.path);
    EXPECT_EQ(picker.pDisplayName(), c.display);
  }
}

TEST_F(FolderSelectTest, ASecondChoiceForgetsTheFirst) {
  clsBrowsFolder picker;
  ui.QueueFolder("/srv/一回目");
  ASSERT_TRUE(picker.mShowDialog());
  // The picker is reused on purpose: a cancel has to clear the path and name left by the earlier
  // success.
  ui.QueueFolder(std::nullopt);
  EXPECT_FALSE(picker.mShowDialog());
  EXPECT_EQ(picker.pPathName(), "");
  EXPECT_EQ(picker.pDisplayName(), "");
}

TEST_F(FolderSelectTest, FolderSelectWritesTheChosenPathIntoTheTargetsText) {
  QWidget owner;
  QLineEdit txtMoveFolder("/old");
  ui.QueueFolder("/srv/書庫/2024");
  FolderSelect(&owner, txtMoveFolder);
  EXPECT_EQ(txtMoveFolder.text(), QString("/srv/書庫/2024"));
  ASSERT_EQ(ui.Folders().size(), 1u);
  EXPECT_EQ(ui.Folders()[0].title, "フォルダを選択してください");
  EXPECT_EQ(ui.Folders()[0].root, "");

  // Any control with a text takes it.
  QLabel label;
  ui.QueueFolder("/srv/label");
  FolderSelect(&owner, label);
  EXPECT_EQ(label.text(), QString("/srv/label"));

  // Cancelled: the box keeps its text.
  FolderSelect(&owner, txtMoveFolder);
  // Both queued answers are used up by now, so the last call got none and counts as a cancel.
  EXPECT_EQ(txtMoveFolder.text(), QString("/srv/書庫/2024"));
}

TEST_F(FolderSelectTest, ATargetWithoutATextIsRefusedBeforeAnyChoice) {
  QTreeWidget tree;
  try {
    FolderSelect(nullptr, tree);
    FAIL() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), 438);
  }
  EXPECT_TRUE(ui.Folders().empty());
  // Qt's setProperty would add a dynamic property to a widget that lacks one, so this shows that
  // no "text" was left on the tree.
  EXPECT_FALSE(tree.property("text").isValid());
}

}  // namespace
}  // namespace veskolm::gui::main
