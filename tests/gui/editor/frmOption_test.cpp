// The option dialog: its registration, the design defaults and the stored options, the
// default-setting list against the settings, the input checks, the save of the whole group, the
// all-users copy turned off, the service warning, and what Cancel leaves.
#include <QTest>

#include "DialogTestSupport.h"
#include "gui/editor/EditorWindows.h"
#include "gui/editor/frmGlobalData.h"
#include "gui/editor/frmOption.h"
#include "gui/main/SettingsWindows.h"

namespace veskolm::gui::editor::testing {
namespace {

constexpr char kGroup[] = "オプション設定";

// A test puts settings and options in place with Start, then builds the dialog with Open, which
// already shows the stored values in its controls without being made visible. Results are read
// from the program's tree with Stored, or from the ini file through the base fixture. Tests that
// need the focus or visibility call Activate as well.
class OptionTest : public DialogTest {
 protected:
  // Builds a new window and destroys the previous one, so references to the earlier window or its
  // controls must not be used afterwards.
  frmOption& Open() {
    option_ = std::make_unique<frmOption>();
    return *option_;
  }
  template <class Widget>
  Widget& Get(const char* name) {
    return ChildOf<Widget>(*option_, name);
  }
  QComboBox& List() { return Get<QComboBox>("cboDefaultManualSet"); }
  Texts Items() {
    Texts items;
    for (int i = 0; i < List().count(); ++i) items.push_back(List().itemText(i).toStdString());
    return items;
  }

  // Settings of these display names, in this order (keys 設定1 …).
  static SettingsTrees Settings(const Texts& names) {
    // The names may repeat, since the numbered key alone tells the settings apart. Two names give
    // the keys 設定1 and 設定2.
    SettingsTrees trees;
    for (std::size_t i = 0; i < names.size(); ++i) trees.Set("設定" + std::to_string(i + 1), names[i]);
    return trees;
  }
  // Stored options as the dialog writes them; vList the combo's items.
  static void StoreOptions(SettingsTrees& trees, const std::vector<std::pair<std::string, std::string>>& values,
                           const Texts& list = {}, int listIndex = -1) {
    // AddData takes the value first and the key second. The combo entry is written on every call,
    // so a test that gives no list stores an empty one with the index -1.
    auto group = trees.basic->CreateThread(kGroup);
    for (const auto& [control, value] : values) {
      // The prefix of the control's name decides its kind: txt controls store their content under
      // Text, the others passed here are check boxes and store it under Value.
      const bool text = control.starts_with("txt");
      auto entry = group->CreateThread(control);
      entry->AddData(text ? "TextBox" : "CheckBox", "Type");
      entry->AddData(value, text ? "Text" : "Value");
    }
    auto combo = group->CreateThread("cboDefaultManualSet");
    combo->AddData("ComboBox", "Type");
    auto items = combo->CreateThread("List");
    for (std::size_t i = 0; i < list.size(); ++i) items->AddData(list[i], std::to_string(i));
    combo->AddData(std::to_string(listIndex), "ListIndex");
  }
  // The stored entry of a control in the program's tree.
  static std::string Stored(const std::string& control, const std::string& entry) {
    // The text (none) stands for a group or control that is not in the tree, which keeps that case
    // apart from an entry with an empty value.
    const auto group = main::ThisProgram().gcBasicSet->FindThread(kGroup);
    const auto thread = group ? group->FindThread(control) : nullptr;
    return thread ? thread->DataValue(entry) : "(none)";
  }
  QColor LabelColour() {
    // Reads the colour of the active palette group by name, so the result does not depend on
    // whether the window is active at the moment.
    const QLabel& label = Get<QLabel>("lblDefaultManualSet");
    return label.palette().color(QPalette::Active, QPalette::WindowText);
  }
  static QColor GreyText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  }

  std::unique_ptr<frmOption> option_;
};

// Both entries are set to null first, so the windows found afterwards come from
// RegisterEditorWindows and not from an earlier registration.
TEST_F(OptionTest, TheRegistrationBringsBothDialogs) {
  const main::ScopedSettingsWindow noOption(main::SettingsWindow::frmOption, nullptr);
  const main::ScopedSettingsWindow noData(main::SettingsWindow::frmGlobalData, nullptr);
  RegisterEditorWindows();
  const std::pair<main::SettingsWindow, const char*> windows[] = {
      {main::SettingsWindow::frmOption, "オプション設定"},
      {main::SettingsWindow::frmGlobalData, "グローバルデータ"}};
  for (const auto& [which, title] : windows) {
    ASSERT_TRUE(main::SettingsWindowAvailable(which)) << title;
    const auto window = main::LoadSettingsWindow(which, nullptr);
    ASSERT_NE(window, nullptr) << title;
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EXPECT_FALSE(window->windowIcon().isNull()) << title;
  }
  // The titles alone would not prove the classes, so the types are checked too. The loaded window
  // is a temporary that lives to the end of the statement, which is long enough for the comparison
  // with null.
  EXPECT_NE(dynamic_cast<frmOption*>(main::LoadSettingsWindow(main::SettingsWindow::frmOption, nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<frmGlobalData*>(main::LoadSettingsWindow(main::SettingsWindow::frmGlobalData, nullptr).get()), nullptr);
}

// No options are stored here, so the dialog shows its design values. The first and third settings
// have the same name; both must be listed, because the list follows the settings one by one and
// does not merge names.
TEST_F(OptionTest, TheFirstStartShowsTheDesignDefaultsAndTheSettingsInTheirOrder) {
  Start(Settings({"書類の整理", "スキャン取り込み", "書類の整理"}));
  Open();
  EXPECT_EQ(Get<QLineEdit>("txtMessageMaxLine").text(), QString("500"));
  EXPECT_EQ(Get<QLineEdit>("txtProcWait").text(), QString("0"));
  for (const char* box : {"chkStartUpMonitor", "chkStartUpMinimize", "chkCopyIniFileToAllUsers",
                          "chkManualSetSelectNoDisp"}) {
    EXPECT_FALSE(Get<QCheckBox>(box).isChecked()) << box;
  }
  EXPECT_EQ(Items(), (Texts{"書類の整理", "スキャン取り込み", "書類の整理"}));
  EXPECT_EQ(List().currentIndex(), 0);
  // The choice counts only with the manual-run box checked.
  EXPECT_TRUE(Get<QCheckBox>("chkManualSetSelectNoDisp").isEnabled());
  EXPECT_FALSE(List().isEnabled());
  // The label is not disabled along with the list. It is greyed by its colour, so the enabled
  // state and the colour are checked separately.
  EXPECT_TRUE(Get<QLabel>("lblDefaultManualSet").isEnabled());
  EXPECT_EQ(LabelColour(), GreyText());
  Get<QCheckBox>("chkManualSetSelectNoDisp").click();
  EXPECT_TRUE(List().isEnabled());
  EXPECT_EQ(LabelColour(), QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
  // The unit labels and the caption of the all-users box.
  EXPECT_EQ(Get<QLineEdit>("txtMessageMaxLine").maxLength(), 3);
  EXPECT_EQ(Get<QLineEdit>("txtProcWait").maxLength(), 4);
  EXPECT_TRUE(Get<QLineEdit>("txtProcWait").alignment() & Qt::AlignRight);
  // The caption is broken over several lines for display. The breaks are removed so that the check
  // does not depend on where they are.
  EXPECT_EQ(Get<QCheckBox>("chkCopyIniFileToAllUsers").text().remove('\n').toStdString(),
            "設定の保存時に、AllUsersにiniファイルをコピーする（サービスで動作させる場合にチェックしてください）");
  EXPECT_TRUE(Shown().empty());
}

// The stored options ask for a manual-run choice, but there is no setting left to choose. The box
// must be shown unticked and disabled, and OK must write that state over the stored 1.
TEST_F(OptionTest, WithoutSettingsTheManualRunChoiceIsOffAndStoredOff) {
  SettingsTrees trees;
  StoreOptions(trees, {{"chkManualSetSelectNoDisp", "1"}, {"txtMessageMaxLine", "250"}}, {"消えた設定"}, 0);
  Start(trees);
  frmOption& window = Open();
  EXPECT_FALSE(Get<QCheckBox>("chkManualSetSelectNoDisp").isEnabled());
  EXPECT_FALSE(Get<QCheckBox>("chkManualSetSelectNoDisp").isChecked());
  EXPECT_FALSE(List().isEnabled());
  EXPECT_EQ(LabelColour(), GreyText());
  // The list stays as it was loaded.
  EXPECT_EQ(Items(), Texts{"消えた設定"});
  EXPECT_EQ(Get<QLineEdit>("txtMessageMaxLine").text(), QString("250"));

  window.cmdOK_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Stored("chkManualSetSelectNoDisp", "Value"), "0");
  // Read back from the ini file, where the line above looked at the tree in memory.
  EXPECT_EQ(Section("BasicSet")->Thread(kGroup)->Thread("chkManualSetSelectNoDisp")->DataValue("Value"), "0");
}

// The choice is stored as an index into the stored list, but the settings may have changed since.
// The index has to be turned into a name through the old list, and that name looked up among the
// present settings. Index 2 means 納品書; if that setting now comes first, the selection must be 0. A
// name that is not found gives the first entry.
TEST_F(OptionTest, TheListFollowsTheSettingsAndKeepsTheChosenName) {
  const Texts stored = {"請求書", "Mitsumori", "納品書"};
  struct Case {
    const char* what;
    Texts settings;
    int storedIndex;
    Texts list;
    int selected;
  };
  const Case cases[] = {
      {"unchanged: the stored list and choice", stored, 2, stored, 2},
      {"moved", {"納品書", "請求書", "Mitsumori"}, 2, {"納品書", "請求書", "Mitsumori"}, 0},
      {"added", {"請求書", "Mitsumori", "領収書", "納品書"}, 1, {"請求書", "Mitsumori", "領収書", "納品書"}, 1},
      {"the chosen one renamed", {"請求書", "Mitsumori", "納品書2"}, 2, {"請求書", "Mitsumori", "納品書2"}, 0},
      {"renamed in letter case only", {"請求書", "MITSUMORI", "納品書"}, 1, {"請求書", "MITSUMORI", "納品書"}, 0},
      {"the chosen one removed", {"請求書", "納品書"}, 1, {"請求書", "納品書"}, 0},
      {"a name twice: the first", {"Mitsumori", "請求書", "Mitsumori"}, 1, {"Mitsumori", "請求書", "Mitsumori"}, 0},
      {"nothing chosen", {"納品書", "請求書", "Mitsumori"}, -1, {"納品書", "請求書", "Mitsumori"}, 0},
  };
  // Start puts new settings and options in place for each case, and Open must follow it so that
  // the new window reads them.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SettingsTrees trees = Settings(test.settings);
    StoreOptions(trees, {{"chkManualSetSelectNoDisp", "1"}}, stored, test.storedIndex);
    Start(trees);
    Open();
    EXPECT_EQ(Items(), test.list);
    EXPECT_EQ(List().currentIndex(), test.selected);
    EXPECT_TRUE(List().isEnabled());
  }
}

// The row count is checked before the wait, and the first failure ends the check: with blanks in
// the first box and -1 in the second, one message about the first box appears. The limits
// themselves, 100 and 999 as well as 0 and 9999, are accepted.
TEST_F(OptionTest, TheNumbersAreCheckedInTurnWithTheFocusInTheBox) {
  Start(Settings({"書類の整理"}));
  struct Case {
    const char* maxLine;
    const char* wait;
    const char* message;  // none: accepted
    const char* focus;
  };
  const Case cases[] = {
      {"", "0", "実行結果最大表示行数を入力してください。", "txtMessageMaxLine"},
      {"   ", "-1", "実行結果最大表示行数を入力してください。", "txtMessageMaxLine"},
      {"99", "0", "実行結果最大表示行数は100～999までの数字で入力してください。", "txtMessageMaxLine"},
      {"abc", "0", "実行結果最大表示行数は100～999までの数字で入力してください。", "txtMessageMaxLine"},
      {"99.4", "0", "実行結果最大表示行数は100～999までの数字で入力してください。", "txtMessageMaxLine"},
      {"100", " ", "設定毎のウエイトを入力してください。", "txtProcWait"},
      {"999", "-1", "設定毎のウエイトは0～9999までの数字で入力してください。", "txtProcWait"},
      {"999", "1e99", "設定毎のウエイトは0～9999までの数字で入力してください。", "txtProcWait"},
      {"999", "x", "設定毎のウエイトは0～9999までの数字で入力してください。", "txtProcWait"},
      {"100", "0", nullptr, nullptr},
      {"999", "9999", nullptr, nullptr},
      {"1e2", " 1e3", nullptr, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.maxLine) + " / " + test.wait);
    // An earlier accepted case has written this file. It is removed so that its existence after a
    // refused input would show a save by the present case.
    std::filesystem::remove(UserIni());
    // A fresh recorder, so that Shown holds the boxes of this case alone.
    ui_ = veskolm::testing::HeadlessUiServices();
    frmOption& window = Open();
    Activate(window);
    // The box takes three characters, and setText cuts longer text to that limit. The input 99.4
    // therefore arrives as 99. and is refused for being below 100.
    Get<QLineEdit>("txtMessageMaxLine").setText(test.maxLine);
    Get<QLineEdit>("txtProcWait").setText(test.wait);
    window.cmdOK_Click();
    if (test.message != nullptr) {
      EXPECT_EQ(Shown(), (BoxList{{test.message, "エラーメッセージ"}}));
      EXPECT_EQ(FocusName(), test.focus);
      EXPECT_TRUE(window.isVisible());
      EXPECT_FALSE(fs::exists(UserIni()));
      continue;
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(window.isVisible());
    // Stored as typed.
    EXPECT_EQ(Stored("txtMessageMaxLine", "Text"), test.maxLine);
    EXPECT_EQ(Stored("txtProcWait", "Text"), test.wait);
  }
}

// Saves over a group that already has entries, with other groups around it. It checks the new
// content and order in the tree, then that the file has the new BasicSet while its other two
// sections are unchanged.
TEST_F(OptionTest, OkRewritesTheWholeGroupAndSavesBasicSetAlone) {
  SettingsTrees trees = Settings({"書類の整理", "スキャン取り込み"});
  // The entry chkObsolete belongs to no control of the dialog. It must be gone after the save,
  // because the group is built again from the controls and not updated in place.
  StoreOptions(trees, {{"chkStartUpMinimize", "1"}, {"chkObsolete", "1"}, {"txtMessageMaxLine", "300"}},
               {"書類の整理", "スキャン取り込み"}, 1);
  trees.basic->CreateThread("ツールバー")->AddData("True", "1");
  // The group does not come first; it is written anew at the end.
  trees.basic->SwapData(kGroup, "ツールバー");
  trees.basic->CreateThread("グローバルデータ")->AddData("株式会社ドラベリン", "会社名");
  Start(trees);
  // Taken before the dialog opens, to be compared with the same sections after the save.
  const std::string procSet = SectionText("ProcSet");
  const std::string details = SectionText("DetailSet");
  ASSERT_FALSE(procSet.empty());

  frmOption& window = Open();
  EXPECT_TRUE(Get<QCheckBox>("chkStartUpMinimize").isChecked());
  EXPECT_EQ(List().currentIndex(), 1);
  Get<QCheckBox>("chkStartUpMonitor").click();
  Get<QLineEdit>("txtProcWait").setText("2500");
  Get<QCheckBox>("chkManualSetSelectNoDisp").click();
  window.cmdOK_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(Shown().empty());

  const auto basicSet = main::ThisProgram().gcBasicSet;
  // The options group has moved behind グローバルデータ, which was added after it. The other two groups
  // keep their order.
  EXPECT_EQ(Keys(basicSet), (Texts{"ツールバー", "グローバルデータ", kGroup}));
  const auto group = basicSet->Thread(kGroup);
  // The entries follow the order of the controls in the window. Frame1 has no input of its own but
  // is stored as well, with its visibility.
  EXPECT_EQ(Keys(group),
            (Texts{"chkStartUpMonitor", "chkStartUpMinimize", "txtMessageMaxLine", "txtProcWait",
                   "chkCopyIniFileToAllUsers", "Frame1", "chkManualSetSelectNoDisp",
                   "cboDefaultManualSet"}));
  const std::tuple<const char*, const char*, const char*, const char*> values[] = {
      {"chkStartUpMonitor", "CheckBox", "Value", "1"},
      {"chkStartUpMinimize", "CheckBox", "Value", "1"},
      {"txtMessageMaxLine", "TextBox", "Text", "300"},
      {"txtProcWait", "TextBox", "Text", "2500"},
      {"chkCopyIniFileToAllUsers", "CheckBox", "Value", "0"},
      {"Frame1", "Frame", "Visible", "True"},
      {"chkManualSetSelectNoDisp", "CheckBox", "Value", "1"},
      {"cboDefaultManualSet", "ComboBox", "ListIndex", "1"},
  };
  for (const auto& [control, type, entry, value] : values) {
    EXPECT_EQ(Stored(control, "Type"), type) << control;
    EXPECT_EQ(Stored(control, entry), value) << control;
  }
  EXPECT_EQ(group->Thread("cboDefaultManualSet")->Thread("List")->DataValue("1"), "スキャン取り込み");

  // The file: BasicSet as the tree now holds it, the settings as they were, owner-only.
  EXPECT_EQ(SectionText("BasicSet"), BasicSetText());
  EXPECT_EQ(SectionText("ProcSet"), procSet);
  EXPECT_EQ(SectionText("DetailSet"), details);
  // Mode 0600 lets the owner read and write the file and gives nobody else access.
  EXPECT_EQ(ModeOf(UserIni()), 0600u);
  EXPECT_EQ(main::ThisProgram().gIniFilePath, UserIni());
}

// The settings come from the all-users file, and there is no per-user file yet. The first save has
// to create it complete, with the ProcSet section carried over, since a file with BasicSet alone
// would have lost the settings.
TEST_F(OptionTest, TheFirstSaveKeepsTheSettingsOfTheFileThatWasRead) {
  Start(Settings({"書類の整理"}), AllUsersIni());
  const std::string procSet = SectionText("ProcSet", AllUsersIni());
  ASSERT_FALSE(fs::exists(UserIni()));
  frmOption& window = Open();
  window.cmdOK_Click();
  EXPECT_EQ(SectionText("ProcSet"), procSet);
  EXPECT_EQ(SectionText("BasicSet"), BasicSetText());
  EXPECT_EQ(ModeOf(UserIni()), 0600u);
  // The option is off: the copy that was read stays as it was, and the program still reads it.
  EXPECT_EQ(main::ThisProgram().gIniFilePath, AllUsersIni());
}

// Four ways to leave the window, each after a change to a text box and a check box. The tree and
// the file are compared once at the end, so none of the four may have stored anything.
TEST_F(OptionTest, CancelEscapeAndTheTitleBarStoreNothing) {
  SettingsTrees trees = Settings({"書類の整理"});
  StoreOptions(trees, {{"txtMessageMaxLine", "300"}});
  Start(trees);
  const std::string file = Bytes(UserIni());
  const std::string tree = BasicSetText();
  // Each entry closes the window that the loop has just opened. The second one uses Get, which
  // looks into the current window, and therefore captures this.
  const std::function<void(frmOption&)> closings[] = {
      [](frmOption& window) { window.cmdCancel_Click(); },
      [this](frmOption&) { Get<QPushButton>("cmdCancel").click(); },
      [](frmOption& window) { QTest::keyClick(&window, Qt::Key_Escape); },
      [](frmOption& window) { window.close(); },
  };
  for (const auto& close : closings) {
    frmOption& window = Open();
    // The window must be visible and active here, as the Escape key is sent to it and the check
    // below looks for it to be hidden.
    Activate(window);
    Get<QLineEdit>("txtMessageMaxLine").setText("800");
    Get<QCheckBox>("chkStartUpMinimize").click();
    close(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
  }
  EXPECT_EQ(BasicSetText(), tree);
  EXPECT_EQ(Bytes(UserIni()), file);
  EXPECT_TRUE(Shown().empty());
}

// The first window is closed with Enter from within a text box, and the second is used for the tab
// order.
TEST_F(OptionTest, EnterIsOkAndTheTabOrderRunsDownTheWindow) {
  Start(Settings({"書類の整理"}));
  frmOption& window = Open();
  Activate(window);
  Get<QLineEdit>("txtProcWait").setFocus();
  Get<QLineEdit>("txtProcWait").setText("100");
  QTest::keyClick(&Get<QLineEdit>("txtProcWait"), Qt::Key_Return);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Stored("txtProcWait", "Text"), "100");

  // Replaces the first window, so window must not be used after this line.
  frmOption& again = Open();
  Activate(again);
  // Without this tick the list of settings would be disabled, and Tab would pass over it.
  Get<QCheckBox>("chkManualSetSelectNoDisp").setChecked(true);
  Get<QCheckBox>("chkStartUpMonitor").setFocus();
  Texts order = {FocusName()};
  // Eight presses from the first control give nine names with the starting one, which are all the
  // stops of the window.
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(FocusName());
  }
  EXPECT_EQ(order, (Texts{"chkStartUpMonitor", "chkStartUpMinimize", "txtMessageMaxLine",
                          "txtProcWait", "chkCopyIniFileToAllUsers", "chkManualSetSelectNoDisp",
                          "cboDefaultManualSet", "cmdOK", "cmdCancel"}));
}

// The warning belongs to the change from unticked to ticked. Three clicks from unticked go on,
// off, on and give two warnings; two clicks from ticked go off, on and give one.
TEST_F(OptionTest, CheckingTheStartUpMonitoringWarnsOfAnInstalledService) {
  constexpr char kWarning[] = "サービスの実行と自動監視は同時に動作できませんので、ご注意ください。";
  struct Case {
    const char* what;
    bool installed;
    const char* stored;
    int clicks;  // on chkStartUpMonitor
    BoxList boxes;
  };
  const Case cases[] = {
      {"checked by the user", true, "0", 1, {{kWarning, "警告メッセージ"}}},
      {"each time it is checked again", true, "0", 3, {{kWarning, "警告メッセージ"}, {kWarning, "警告メッセージ"}}},
      {"loaded checked, then unchecked", true, "1", 1, {}},
      {"loaded checked, unchecked and checked", true, "1", 2, {{kWarning, "警告メッセージ"}}},
      {"no service", false, "0", 1, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SettingsTrees trees = Settings({"書類の整理"});
    StoreOptions(trees, {{"chkStartUpMonitor", test.stored}});
    Start(trees);
    // Set before the window is opened, so that the state is in place when the box is loaded and
    // clicked.
    service_->installed = test.installed;
    ui_ = veskolm::testing::HeadlessUiServices();
    Open();
    // Loading a stored tick must not count as ticking by the user, even with the service
    // installed.
    EXPECT_TRUE(Shown().empty());
    for (int i = 0; i < test.clicks; ++i) Get<QCheckBox>("chkStartUpMonitor").click();
    EXPECT_EQ(Shown(), test.boxes);
    // The controller goes as soon as it has answered.
    EXPECT_EQ(main::ThisProgram().gcService, nullptr);
  }
}

// Starts with the copy stored as on and turns it off. If the all-users file exists, the user is
// asked about deleting it, and either answer makes the per-user file the one the program reads.
// Without that file there is no question and the path stays as it was.
TEST_F(OptionTest, TurningTheAllUsersCopyOffAsksAboutTheAllUsersFile) {
  const std::string warning =
      "All Usersフォルダの設定ファイルを削除せず、\r\niniファイルをAllUsersにコピーしない場合は、\r\n"
      "設定ファイルの同期がとれないため、設定情報\r\nを消失する可能性があります。";
  const Box question{"All Usersフォルダの設定ファイルを削除しますか？", "確認"};
  struct Case {
    const char* what;
    bool allUsersFile;
    int answer;  // 0: none asked
    BoxList boxes;
    bool fileStays;
    bool readsUserFile;
  };
  const Case cases[] = {
      {"Yes deletes it", true, common::msgbox::kAnswerYes, {question}, false, true},
      {"No keeps it and warns", true, common::msgbox::kAnswerNo, {question, {warning, "Veskolm"}}, true, true},
      {"no all-users file: no question", false, 0, {}, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SettingsTrees trees = Settings({"書類の整理"});
    StoreOptions(trees, {{"chkCopyIniFileToAllUsers", "1"}});
    Start(trees);
    // Start may have left an all-users file, so it is removed first and written only for the cases
    // that need one.
    fs::remove(AllUsersIni());
    if (test.allUsersFile) main::testing::SaveSettings(trees, AllUsersIni());
    // The program read the program folder's file.
    main::ThisProgram().gIniFilePath = dir_.File("program/Veskolm.ini");
    ui_ = veskolm::testing::HeadlessUiServices();
    // An answer is queued only where a question is expected; the boxes are compared in full below.
    if (test.answer != 0) ui_.QueueAnswer(test.answer);
    frmOption& window = Open();
    Get<QCheckBox>("chkCopyIniFileToAllUsers").click();
    window.cmdOK_Click();
    EXPECT_EQ(Shown(), test.boxes);
    if (!test.boxes.empty()) {
      // The mask picks the bits for the default button out of the style. The first button must be
      // the default one when the question appears.
      EXPECT_EQ(ui_.Boxes().front().style & common::msgbox::kDefaultButtonMask, common::msgbox::kDefaultButton1);
    }
    EXPECT_EQ(fs::exists(AllUsersIni()), test.fileStays);
    EXPECT_EQ(main::ThisProgram().gIniFilePath, test.readsUserFile ? UserIni() : dir_.File("program/Veskolm.ini"));
    EXPECT_EQ(Stored("chkCopyIniFileToAllUsers", "Value"), "0");
    EXPECT_FALSE(window.isVisible());
  }
}

// The two files must be equal byte for byte, and the copy must already hold the option just
// ticked, so the copy has to be made after the save and not before it.
TEST_F(OptionTest, TurningTheAllUsersCopyOnCopiesTheSavedFile) {
  Start(Settings({"書類の整理"}));
  frmOption& window = Open();
  Get<QCheckBox>("chkCopyIniFileToAllUsers").click();
  window.cmdOK_Click();
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(fs::exists(AllUsersIni()));
  EXPECT_EQ(Bytes(AllUsersIni()), Bytes(UserIni()));
  EXPECT_EQ(Section("BasicSet", AllUsersIni())->Thread(kGroup)->Thread("chkCopyIniFileToAllUsers")->DataValue("Value"), "1");
}

// A folder under the file's name makes the write fail whatever the user's rights are. The text of
// the message is left open; it must not be empty.
TEST_F(OptionTest, AFileThatCannotBeWrittenIsSaidAndTheWindowHides) {
  Start(Settings({"書類の整理"}));
  // The per-user file's place is taken by a folder.
  fs::remove(UserIni());
  fs::create_directories(UserIni());
  frmOption& window = Open();
  Activate(window);
  window.cmdOK_Click();
  const BoxList shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().second, "エラーメッセージ");
  EXPECT_FALSE(shown.front().first.empty());
  EXPECT_FALSE(window.isVisible());
  // What was done stays done: the group is the window's.
  EXPECT_EQ(Stored("txtMessageMaxLine", "Text"), "500");
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
