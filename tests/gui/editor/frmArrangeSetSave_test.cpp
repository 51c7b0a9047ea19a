// The settings editor's save and cancel: what 保存 writes and what the program's trees hold
// then, the first save over the all-users copy, a file that cannot be written, ｷｬﾝｾﾙ, Escape
// and the title bar, and the text-file choice of the log boxes.
#include <QCloseEvent>
#include <QTest>

#include "EditorTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

// Fixture for tests that edit the window, leave it by one of its ways out and then compare three
// places: the file on disk, the program's trees and the window itself. Sample() only builds trees;
// nothing reaches the disk until a test hands them to WriteSettings, which has to come before
// Open().
class SaveTest : public EditorTest {
 protected:
  // Two settings with a step each, options in BasicSet, the file being the per-user one.
  SettingsTrees Sample() {
    SettingsTrees trees;
    trees.Set("設定1", "請求書").Step("設定1", "移動", "5").Set("設定2", "見積書").Step("設定2", "QR", "2");
    trees.Text("\\設定1\\移動\\", "txtMoveFolder", "/srv/書庫");
    trees.Check("\\設定1\\", "chkProcLogSw", "0");
    trees.basic->CreateThread("グローバルデータ")->AddData("値", "保存先");
    return trees;
  }
};

TEST_F(SaveTest, SaveWritesEveryNodeOwnerOnlyAndTheProgramKeepsOnlyTheSettingsNodes) {
  WriteSettings(Sample());
  // Both pointers are kept across the save because the two trees are renewed differently, which
  // the checks on the program's trees tell apart.
  const auto oldProcSet = main::ThisProgram().gcProcSet;
  const auto oldDetails = main::ThisProgram().gcDetailSet;
  frmArrangeSet& window = Open();
  Control<QCheckBox>("chkProcLogSw").setChecked(true);
  Control<QLineEdit>("txtLogFileName").setText("run.log");
  Control<QLineEdit>("txtErrorLogFileName").setText("err.log");
  Control<QLineEdit>("txtProcMailPassword").setText("pw");
  // This becomes 設定3, the first free number after 設定1 and 設定2. It also leaves the page of 設定1 with
  // its edits, so the save has to write both that page and the one now showing.
  window.ProcAddNew();
  window.cmdOK_Click();

  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ModeOf(UserIni()), 0600u);
  EXPECT_EQ(Section("ProcSet")->GetAllDataKey(","), "設定1,設定2,設定3");
  EXPECT_EQ(Section("ProcSet")->Thread("設定1")->GetAllDataKey(","), "移動");
  const auto properties = Section("ProcPropertySet");
  // The file lists each setting followed directly by its own steps, in tree order.
  EXPECT_EQ(properties->GetAllDataKey(","),
            "\\設定1\\,\\設定1\\移動\\,\\設定2\\,\\設定2\\QR\\,\\設定3\\");
  EXPECT_EQ(properties->Thread("\\設定1\\")->DataValue("Text"), "請求書");
  EXPECT_EQ(properties->Thread("\\設定3\\")->DataValue("Image"), "1");
  const auto details = Section("DetailSet");
  // The step, never shown, keeps what the file held; the settings carry their pages.
  EXPECT_EQ(details->Thread("\\設定1\\移動\\")->Thread("txtMoveFolder")->DataValue("Text"), "/srv/書庫");
  EXPECT_EQ(details->Thread("\\設定1\\")->Thread("chkProcLogSw")->DataValue("Value"), "1");
  EXPECT_EQ(details->Thread("\\設定3\\")->DataValue("ProcType"), "BASIC");
  EXPECT_EQ(Section("BasicSet")->Thread("グローバルデータ")->DataValue("保存先"), "値");

  const auto& program = main::ThisProgram();
  // gcProcSet becomes a new object and the old one is emptied, so a pointer taken before the save
  // finds no settings afterwards. gcDetailSet stays the same object and only its contents change.
  EXPECT_NE(program.gcProcSet, oldProcSet);
  EXPECT_EQ(oldProcSet->Count(), 0);
  EXPECT_EQ(program.gcProcSet->GetAllDataKey(","), "設定1,設定2,設定3");
  EXPECT_EQ(program.gcProcPropertySet->GetAllDataKey(","), "\\設定1\\,\\設定2\\,\\設定3\\");
  EXPECT_EQ(program.gcDetailSet, oldDetails);
  EXPECT_EQ(program.gcDetailSet->GetAllDataKey(","), "\\設定1\\,\\設定2\\,\\設定3\\");
  EXPECT_EQ(program.gcDetailSet->Thread("\\設定1\\")->Thread("chkProcLogSw")->DataValue("Value"), "1");
  // The program's copies are its own: the window's trees go with it.
  window_.reset();
  EXPECT_EQ(program.gcDetailSet->Thread("\\設定1\\")->Thread("chkProcLogSw")->DataValue("Value"), "1");
  EXPECT_EQ(program.gcProcSet->Thread("設定1")->GetAllDataKey(","), "移動");
}

TEST_F(SaveTest, TheFirstSaveOverTheAllUsersCopyKeepsItsOptionsAndIsReadFromThen) {
  SettingsTrees trees = Sample();
  trees.basic->CreateThread("オプション設定")->CreateThread("chkCopyIniFileToAllUsers")->AddData("1", "Value");
  WriteSettings(trees, AllUsersIni());
  // Without a per-user file, the two settings shown after opening can only come from the all-users
  // copy.
  ASSERT_FALSE(fs::exists(UserIni()));
  const std::string allUsersBefore = veskolm::testing::TempDir::Read(AllUsersIni());

  frmArrangeSet& window = Open();
  EXPECT_EQ(Tree().topLevelItemCount(), 2);
  Control<QLineEdit>("txtLogFileName").setText("/logs/run.txt");
  window.cmdOK_Click();

  // The save also moves the current path to the per-user file, so later reads no longer use the
  // all-users copy.
  EXPECT_EQ(main::ThisProgram().gIniFilePath, UserIni());
  EXPECT_EQ(ModeOf(UserIni()), 0600u);
  EXPECT_EQ(Section("BasicSet")->Thread("グローバルデータ")->DataValue("保存先"), "値");
  EXPECT_EQ(Section("DetailSet")->Thread("\\設定1\\")->Thread("txtLogFileName")->DataValue("Text"),
            "/logs/run.txt");
  // The option has the new file copied for all users.
  EXPECT_NE(veskolm::testing::TempDir::Read(AllUsersIni()), allUsersBefore);
  EXPECT_EQ(veskolm::testing::TempDir::Read(AllUsersIni()), veskolm::testing::TempDir::Read(UserIni()));
}

TEST_F(SaveTest, AFileThatCannotBeWrittenKeepsTheWindowOpenWithItsEdits) {
  WriteSettings(Sample());
  const std::string before = veskolm::testing::TempDir::Read(UserIni());
  // The per-user file's folder is a file.
  dir_.Write("blocked", "");
  // A path below a regular file cannot be created, whatever rights the test runs with. Only the
  // save path is changed, so opening still reads the good file.
  main::ThisProgram().gIniFilePathForSave = dir_.File("blocked/Veskolm.ini");
  const auto procSet = main::ThisProgram().gcProcSet;
  frmArrangeSet& window = Open();
  window.show();
  Control<QLineEdit>("txtLogFileName").setText("/logs/kept.txt");
  window.cmdOK_Click();

  ASSERT_EQ(Boxes().size(), 1u);
  // rfind from position 0 tests for a prefix; the text after the line break is left open.
  EXPECT_EQ(Boxes()[0].rfind("設定ファイルを保存できませんでした。\r\n", 0), 0u) << Boxes()[0];
  EXPECT_EQ(ui_.Boxes()[0].caption, "エラーメッセージ");
  EXPECT_TRUE(window.isVisible());
  // QDialog::Rejected is 0 as well, so this value alone would not tell an open window from a
  // cancelled one. The visibility check does that.
  EXPECT_EQ(window.result(), 0);
  // No override cursor may be left behind on the failure path, or the application would keep
  // showing it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Control<QLineEdit>("txtLogFileName").text(), QString("/logs/kept.txt"));
  // The program's tree is still the same object, so a failed write does not swap in the window's
  // edits.
  EXPECT_EQ(main::ThisProgram().gcProcSet, procSet);
  EXPECT_EQ(main::ThisProgram().gIniFilePath, UserIni());
  EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), before);
}

TEST_F(SaveTest, APageThatRefusesToBeStoredWritesNothingAndKeepsTheWindowOpen) {
  WriteSettings(Sample());
  const std::string before = veskolm::testing::TempDir::Read(UserIni());
  frmArrangeSet& window = Open();
  window.show();
  // The page cannot encrypt this password. Storing the page comes before writing the file, so the
  // failure has to stop the save with the file unchanged.
  Control<QLineEdit>("txtProcMailPassword").setText("鍵🔑");
  window.cmdOK_Click();
  EXPECT_EQ(Boxes(), Texts({"暗号化に失敗しました。"}));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), before);
}

TEST_F(SaveTest, CancelEscapeAndTheTitleBarWriteNothing) {
  WriteSettings(Sample());
  const std::string before = veskolm::testing::TempDir::Read(UserIni());
  const auto procSet = main::ThisProgram().gcProcSet;
  const std::string keys = procSet->GetAllDataKey(",");
  const std::function<void(frmArrangeSet&)> ways[] = {
      [](frmArrangeSet& window) { window.findChild<QPushButton*>("cmdCancel")->click(); },
      [](frmArrangeSet& window) { QTest::keyClick(&window, Qt::Key_Escape); },
      [](frmArrangeSet& window) { window.close(); },
  };
  // Each pass leaves two unsaved changes, a checked box and an added setting, so a leak into the
  // file or the program's trees would show.
  for (const auto& close : ways) {
    frmArrangeSet& window = Open();
    window.show();
    Control<QCheckBox>("chkProcLogSw").setChecked(true);
    window.ProcAddNew();
    close(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // The window is destroyed before the comparison, so its destruction is covered as well as its
    // closing.
    window_.reset();
    EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), before);
    EXPECT_EQ(main::ThisProgram().gcProcSet, procSet);
    // The pointer check would miss a change made inside the same tree; comparing the keys catches
    // an added 設定3.
    EXPECT_EQ(procSet->GetAllDataKey(","), keys);
  }
  // The next opening shows the saved state.
  Open();
  EXPECT_EQ(Tree().topLevelItemCount(), 2);
  EXPECT_FALSE(Control<QCheckBox>("chkProcLogSw").isChecked());
}

TEST_F(SaveTest, TheLogBoxesTakeTheChosenTextFileAndKeepTheirTextWhenCancelled) {
  WriteSettings(Sample());
  frmArrangeSet& window = Open();
  auto& box = Control<QLineEdit>("txtLogFileName");
  box.setText("before");
  ui_.QueueFile(dir_.File("logs/新しいログ.txt"));
  window.FileSelect(box);
  EXPECT_EQ(box.text().toStdString(), dir_.File("logs/新しいログ.txt"));
  ASSERT_EQ(ui_.Files().size(), 1u);
  EXPECT_TRUE(ui_.Files()[0].save);
  EXPECT_EQ(ui_.Files()[0].filter, "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
  // It starts in the per-user product folder, not among the programs.
  EXPECT_EQ(ui_.Files()[0].folder, dir_.File("user/Dravelin/Veskolm") + "/");

  // No file is queued for this second call, which stands for a cancelled dialog, so the box keeps
  // the path of the first.
  window.FileSelect(box);
  EXPECT_EQ(box.text().toStdString(), dir_.File("logs/新しいログ.txt"));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
