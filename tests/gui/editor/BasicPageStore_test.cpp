// The setting page's store and show: the stored entry's layout (the 45 controls in their order,
// ProcType, the scrambled password), storing twice, names from earlier versions, the password's
// round trip and its two failures, the defaults of a new setting and what it carries over, and
// the move of the legacy run time.
#include "EditorTestSupport.h"
#include "common/mail/StoredPasswordTable.h"
#include "common/mail/StringCryptionClass.h"

namespace veskolm::gui::editor::testing {
namespace {

// The order matters, since the tests compare it with the keys of a stored entry. An option array
// stands here once under its base name, its members being nodes below it. The password is left out
// because it is a plain value of the entry, written after ProcType.
const Texts kStoredNames = {
    "TabBase", "chkProcScheduleSw", "chkProcLogSw", "chkProcMailSw", "chkProcBeforeSort",
    "optProcBeforeSortTarget", "optProcBeforeSortOrder", "chkProcNotClearUserData",
    "optProcFileListType", "lstScheduleFolder", "txtScheduleFolder", "optScheduleSetting",
    "txtScheduleIntervalHour", "txtScheduleIntervalMinute", "txtScheduleIntervalSecond",
    "chkScheduleSubFolder", "chkScheduleSizeCheck", "txtScheduleSizeCheckCount",
    "chkScheduleOpenCheck", "txtScheduleRetryMinute", "chkScheduleTargetExt",
    "txtScheduleTargetExt", "chkScheduleCondition", "txtScheduleCondition",
    "lstScheduleIntervalNoExec", "lstScheduleTime", "txtLogFileName", "txtErrorLogFileName",
    "optLogAppendMode", "txtLogMaxLine", "optLogMode", "chkLogMonitorErrNoOut",
    "txtProcMailSmtpServer", "txtProcMailSmtpPort", "cboProcMailSecurity", "chkProcUseBSmtp",
    "chkProcMailAuthFlag", "txtProcMailUser", "cboProcMailAuthType", "chkProcServerSettingOnly",
    "txtProcMailTo", "txtProcMailFrom", "txtProcMailSubject", "txtProcMailBody",
    "chkProcMailErrOnly"};

// Copies the keys in the node's own order, so comparing the result checks positions as well as
// presence.
Texts KeysOf(const StructuredDataPtr& node) {
  Texts keys;
  for (const std::string& key : node->RefDataKey()) keys.push_back(key);
  return keys;
}

// Reads a stored password back with the table meant for stored passwords. Tests compare this
// result and not the stored text, which differs from one store to the next.
std::string Unscrambled(const std::string& stored) {
  common::StringCryptionClass scrambler;
  scrambler.SetReplaceTalbe(common::StoredPasswordTable());
  return scrambler.DeCryption(stored);
}

class BasicPageTest : public EditorTest {
 protected:
  // Two settings, the first shown at the start.
  void TwoSettings(const std::function<void(SettingsTrees&)>& more = nullptr) {
    // The callback runs when both settings exist but before anything is written, so it can reach
    // their nodes through trees.detail. Whatever it adds is in the file by the time the window
    // opens.
    SettingsTrees trees;
    trees.Set("設定1", "A").Set("設定2", "B");
    if (more) more(trees);
    WriteSettings(trees);
    Open();
  }
  // Looks in the window's own tree, where leaving or saving a page puts its values, and not in the
  // settings file. Fetch the entry again after a store to see the new state.
  StructuredDataPtr Entry(const std::string& key) { return Window().DetailSet()->Thread(key); }
  void Tick(const char* name, bool on) { Control<QCheckBox>(name).setChecked(on); }
  void Type(const char* name, const char* text) { Control<QLineEdit>(name).setText(text); }
};

TEST_F(BasicPageTest, AStoredSettingHoldsItsControlsInOrderThenProcTypeThenThePassword) {
  TwoSettings();
  // A ticked log switch makes the page's check ask for both log file names. They are filled in
  // here so that SavePage can succeed.
  Tick("chkProcLogSw", true);
  Type("txtLogFileName", "run.log");
  Type("txtErrorLogFileName", "err.log");
  Control<QRadioButton>("optProcBeforeSortTarget_2").setChecked(true);
  // Member 1 is not the default of this array, so finding it True later shows that the choice was
  // stored and not merely the default.
  Control<QRadioButton>("optScheduleSetting_1").setChecked(true);
  Control<QListWidget>("lstScheduleFolder").addItems({"/scan/in", "/scan/more"});
  Control<QComboBox>("cboProcMailSecurity").setCurrentIndex(2);
  // The Log tab, second while its switch alone is ticked.
  Control<QTabWidget>("TabBase").setCurrentIndex(1);
  Type("txtProcMailPassword", "secret");
  ASSERT_TRUE(Window().SavePage(true));
  // The stored tab index counts from 1, whereas Qt counts from 0: tab 1 in the widget is stored as
  // "2".
  EXPECT_EQ(Entry("\\設定1\\")->Thread("TabBase")->DataValue("SelectedItem.Index"), "2");

  // Storing again leaves one entry with the same order and one ProcType.
  Tick("chkProcLogSw", false);
  // Unticking the switch has removed the Log tab that was current, so this store also has to
  // record another tab.
  ASSERT_TRUE(Window().SavePage(true));
  const auto entry = Entry("\\設定1\\");
  Texts expected = kStoredNames;
  expected.push_back("ProcType");
  expected.push_back("txtProcMailPassword");
  EXPECT_EQ(KeysOf(entry), expected);
  EXPECT_EQ(entry->DataValue("ProcType"), "BASIC");
  // Storing twice neither duplicates the first setting nor moves it behind the second.
  EXPECT_EQ(Window().DetailSet()->GetAllDataKey(","), "\\設定1\\,\\設定2\\");

  const auto value = [&](const char* control, const char* item) {
    return entry->Thread(control)->DataValue(item);
  };
  EXPECT_EQ(value("chkProcLogSw", "Value"), "0");
  EXPECT_EQ(value("chkProcLogSw", "Type"), "CheckBox");
  // Nothing in this test touches this box, so the 1 comes from the page's defaults: untouched
  // controls are stored too.
  EXPECT_EQ(value("chkProcMailErrOnly", "Value"), "1");
  // The Log tab went with its switch.
  EXPECT_EQ(value("TabBase", "SelectedItem.Index"), "1");
  EXPECT_EQ(value("TabBase", "Type"), "TabStrip");
  EXPECT_EQ(value("txtProcMailSubject", "Text"), "[Veskolm] 処理結果通知");
  EXPECT_EQ(value("txtProcMailBody", "Text"), "Veskolmが以下の通り処理を行いました。");
  // Unlike the tab index, ListIndex counts from 0, so the index 2 set above is stored unchanged.
  // The combo box's items are stored beside it, not just the chosen one.
  EXPECT_EQ(value("cboProcMailSecurity", "ListIndex"), "2");
  EXPECT_EQ(entry->Thread("cboProcMailSecurity")->Thread("List")->GetAllDataValue(","),
            "使用しない,STARTTLS,SMTP over TLS/SSL");
  EXPECT_EQ(entry->Thread("lstScheduleFolder")->Thread("List")->GetAllDataValue(","),
            "/scan/in,/scan/more");
  EXPECT_EQ(Unscrambled(entry->DataValue("txtProcMailPassword")), "secret");
  // Every check box stores 0 or 1 and every option array exactly one member True.
  for (const std::string& name : kStoredNames) {
    const auto control = entry->Thread(name);
    const std::string type = control->DataValue("Type");
    if (type == "CheckBox") {
      EXPECT_TRUE(control->DataValue("Value") == "0" || control->DataValue("Value") == "1") << name;
    }
    // The members of an option array are keyed by their number, with "Type" standing among them as
    // a plain value; it is skipped because it has no Value below it. For optScheduleSetting,
    // member 0 is False and member 1 True, which gives a count of 1.
    if (type == "OptionButton") {
      int on = 0;
      for (const std::string& member : control->RefDataKey()) {
        if (member != "Type" && control->Thread(member)->DataValue("Value") == "True") ++on;
      }
      EXPECT_EQ(on, 1) << name;
    }
  }
  EXPECT_EQ(entry->Thread("optProcBeforeSortTarget")->Thread("2")->DataValue("Value"), "True");
  EXPECT_EQ(entry->Thread("optScheduleSetting")->Thread("1")->DataValue("Value"), "True");
}

// The second setting stores two items of its own where the defaults have three. Index 1 must then
// pick "TLS" from the stored list, so the items have to be replaced before the index is applied.
TEST_F(BasicPageTest, StoredListItemsReplaceTheDefaultsItems) {
  TwoSettings([](SettingsTrees& trees) {
    auto control = trees.detail->Thread("\\設定2\\")->CreateThread("cboProcMailSecurity");
    control->AddData("ComboBox", "Type");
    auto list = control->CreateThread("List");
    list->AddData("なし", "0");
    list->AddData("TLS", "1");
    control->AddData("1", "ListIndex");
  });
  Click("\\設定2\\");
  auto& security = Control<QComboBox>("cboProcMailSecurity");
  ASSERT_EQ(security.count(), 2);
  EXPECT_EQ(security.itemText(0), QString("なし"));
  EXPECT_EQ(security.currentText(), QString("TLS"));
  // A setting that stores none shows the defaults' items again.
  Click("\\設定1\\");
  // The two stored items must not linger: the page goes back to its defaults before the values of
  // the next setting are applied.
  EXPECT_EQ(security.count(), 3);
}

// No page belongs to type 42, so selecting such a node makes it current without giving it a page
// to store. Its existing values have to survive being selected and saved.
TEST_F(BasicPageTest, ANodeOfATypeWithoutAPageStoresNothing) {
  TwoSettings([](SettingsTrees& trees) {
    trees.Step("設定1", "謎", "42");
    trees.Text("\\設定1\\謎\\", "txtQrDpi", "300");
  });
  const std::string key = "\\設定1\\謎\\";
  Click(key);
  EXPECT_EQ(Window().CurrentNode(), NodeOf(key));
  // Having nothing to store counts as success; a false result here would mean that the node could
  // not be stored and left.
  EXPECT_TRUE(Window().SavePage(true));
  // ProcType is written by a page's store, so its absence shows that none ran for this node.
  EXPECT_FALSE(Entry(key)->Exists("ProcType"));
  EXPECT_TRUE(Control<QFrame>("fraSet_0").isHidden());
  EXPECT_EQ(Entry(key)->Thread("txtQrDpi")->DataValue("Text"), "300");
}

// Keys already in an entry keep their positions when the page is stored, and the missing ones
// follow. A name the page does not know is kept with its value, while CHKPROCMAILSW is recognised
// and renamed in place.
TEST_F(BasicPageTest, NamesOfEarlierVersionsStayWhereTheyStand) {
  TwoSettings([](SettingsTrees& trees) {
    trees.Check("\\設定1\\", "chkProcLogSw", "1")
        .Text("\\設定1\\", "txtScheduleOldOption", "kept")
        .Check("\\設定1\\", "CHKPROCMAILSW", "1");
    // The log and mail tabs switched on hold what their checks ask for.
    trees.Text("\\設定1\\", "txtLogFileName", "run.log")
        .Text("\\設定1\\", "txtErrorLogFileName", "err.log")
        .Text("\\設定1\\", "txtProcMailSmtpServer", "smtp.example.jp")
        .Text("\\設定1\\", "txtProcMailTo", "to@example.jp")
        .Text("\\設定1\\", "txtProcMailFrom", "from@example.jp");
  });
  ASSERT_TRUE(Window().SavePage(true));
  const auto entry = Entry("\\設定1\\");
  const Texts keys = KeysOf(entry);
  // The next comparison takes the first three keys by iterator, which needs at least that many.
  ASSERT_GE(keys.size(), 3u);
  // A name in another letter case is the same control, stored in the page's spelling.
  EXPECT_EQ(Texts(keys.begin(), keys.begin() + 3), Texts({"chkProcLogSw", "txtScheduleOldOption",
                                                          "chkProcMailSw"}));
  EXPECT_EQ(entry->Thread("txtScheduleOldOption")->DataValue("Text"), "kept");
  EXPECT_TRUE(Control<QCheckBox>("chkProcMailSw").isChecked());
  EXPECT_EQ(entry->Thread("chkProcMailSw")->DataValue("Value"), "1");
  // The three beyond the stored names are ProcType, the password and the unknown
  // txtScheduleOldOption. A second key for the renamed mail switch would raise the total by one.
  EXPECT_EQ(keys.size(), kStoredNames.size() + 3);
}

// Scrambling the same password twice yields different texts, so equal passwords cannot be
// recognised by comparing stored values; they have to be unscrambled first.
TEST_F(BasicPageTest, OnePasswordStoredTwiceGivesTwoTextsThatBothReadBack) {
  TwoSettings();
  Type("txtProcMailPassword", "p@ss word");
  ASSERT_TRUE(Window().SavePage(true));
  // Taken as a copy, because the next store overwrites the value in the entry.
  const std::string first = Entry("\\設定1\\")->DataValue("txtProcMailPassword");
  ASSERT_TRUE(Window().SavePage(true));
  const std::string second = Entry("\\設定1\\")->DataValue("txtProcMailPassword");
  EXPECT_NE(first, second);
  EXPECT_EQ(Unscrambled(first), "p@ss word");
  EXPECT_EQ(Unscrambled(second), "p@ss word");

  // Shown again, the box holds the password; an empty one is stored and shown empty.
  Click("\\設定2\\");
  Type("txtProcMailPassword", "");
  // This click first stores the second setting with its empty password, then shows the first one.
  Click("\\設定1\\");
  EXPECT_EQ(Control<QLineEdit>("txtProcMailPassword").text(), QString("p@ss word"));
  Click("\\設定2\\");
  // An empty password is stored as empty text and not as the scrambled form of nothing.
  EXPECT_EQ(Entry("\\設定2\\")->DataValue("txtProcMailPassword"), "");
  EXPECT_EQ(Control<QLineEdit>("txtProcMailPassword").text(), QString(""));
  EXPECT_TRUE(Boxes().empty());
}

// The first setting is shown as soon as the window opens, so the failure is reported during Open,
// before the test clicks anything. It costs only the password box; the other values still load.
TEST_F(BasicPageTest, AStoredPasswordThatDoesNotReadBackIsReportedAndNeverShown) {
  TwoSettings([](SettingsTrees& trees) {
    trees.Text("\\設定1\\", "txtProcMailUser", "mailer");
    trees.detail->Thread("\\設定1\\")->AddData("not a scrambled text", "txtProcMailPassword");
  });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].caption, "エラーメッセージ");
  EXPECT_EQ(Boxes()[0], "暗号化文字列の置換に失敗しました。");
  EXPECT_EQ(Control<QLineEdit>("txtProcMailPassword").text(), QString(""));
  // The rest of the page loaded.
  EXPECT_EQ(Control<QLineEdit>("txtProcMailUser").text(), QString("mailer"));
}

// A password that cannot be scrambled has to stop the whole store. The log switch serves as the
// marker: stored as 0 and ticked on the page, it would read 1 in the entry if any controls had
// been written before the password failed.
TEST_F(BasicPageTest, APasswordTheStoredFormCannotHoldKeepsTheNodeAndStoresNothing) {
  TwoSettings([](SettingsTrees& trees) { trees.Check("\\設定1\\", "chkProcLogSw", "0"); });
  const std::string before = Entry("\\設定1\\")->GetAllDataKey(",");
  Tick("chkProcLogSw", true);
  Type("txtLogFileName", "run.log");
  Type("txtErrorLogFileName", "err.log");
  Type("txtProcMailPassword", "pass🔑");
  // Asks to leave for the second setting. The failed store has to cancel that, which includes
  // putting the tree's selection back on the first setting.
  Window().trvSetView_NodeClick(NodeOf("\\設定2\\"));

  EXPECT_EQ(Boxes(), Texts({"暗号化に失敗しました。"}));
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定1\\"));
  EXPECT_EQ(Tree().currentItem(), NodeOf("\\設定1\\"));
  // The same keys as before mean that none of the page's missing controls were added to the entry
  // on the way to the failure.
  EXPECT_EQ(Entry("\\設定1\\")->GetAllDataKey(","), before);
  EXPECT_EQ(Entry("\\設定1\\")->Thread("chkProcLogSw")->DataValue("Value"), "0");
  // The page keeps what was typed.
  EXPECT_TRUE(Control<QCheckBox>("chkProcLogSw").isChecked());
  EXPECT_EQ(Control<QLineEdit>("txtProcMailPassword").text(), QString("pass🔑"));
}

TEST_F(BasicPageTest, LeavingANodeStoresItsPageAndShowingOneStartsFromItsDefaults) {
  TwoSettings([](SettingsTrees& trees) {
    trees.Text("\\設定2\\", "txtLogFileName", "/logs/b.txt");
  });
  Type("txtLogFileName", "/logs/a.txt");
  // 30 differs from the default of 10. Seeing 10 on the second setting therefore proves that the
  // page was reset and not just left as it was.
  Type("txtScheduleIntervalSecond", "30");
  Click("\\設定2\\");
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定2\\"));
  EXPECT_EQ(Entry("\\設定1\\")->Thread("txtLogFileName")->DataValue("Text"), "/logs/a.txt");
  // The second setting shows its own values, the defaults where it stores none.
  EXPECT_EQ(Control<QLineEdit>("txtLogFileName").text(), QString("/logs/b.txt"));
  EXPECT_EQ(Control<QLineEdit>("txtScheduleIntervalSecond").text(), QString("10"));
  // Clicking the current node again stores and shows it anew.
  Type("txtLogFileName", "/logs/c.txt");
  // The store has to come before the show: loading the entry first would put /logs/b.txt back and
  // lose the typed text.
  Click("\\設定2\\");
  EXPECT_EQ(Entry("\\設定2\\")->Thread("txtLogFileName")->DataValue("Text"), "/logs/c.txt");
  Click("\\設定1\\");
  EXPECT_EQ(Control<QLineEdit>("txtScheduleIntervalSecond").text(), QString("30"));
  // Nothing reached the file.
  EXPECT_FALSE(Section("DetailSet")->Thread("\\設定1\\")->Exists("txtLogFileName"));
}

// A new setting applies the page's defaults over whatever is on display. Controls that have a
// default take it; those without one keep the value of the setting shown before.
TEST_F(BasicPageTest, ANewSettingShowsTheDefaultsAndCarriesOverWhatTheyLeaveAlone) {
  TwoSettings([](SettingsTrees& trees) {
    const std::string set = SettingsTrees::SetPath("設定1");
    // The values given here differ from the defaults where there is one, so each control shows
    // where its content came from: port 25 must turn into 587, while the user name "mailer" must
    // stay.
    trees.Option(set, "optProcBeforeSortTarget", "0", "False")
        .Option(set, "optProcBeforeSortTarget", "1", "True")
        .Option(set, "optProcFileListType", "0", "False")
        .Option(set, "optProcFileListType", "1", "True")
        .Option(set, "optLogMode", "0", "True")
        .Option(set, "optLogMode", "1", "False")
        .Text(set, "txtProcMailUser", "mailer")
        .Text(set, "txtProcMailSmtpPort", "25")
        .Check(set, "chkProcMailErrOnly", "0");
  });
  Window().ProcAddNew();
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定3\\"));
  struct Row {
    const char* control;
    QString text;
  };
  const Row texts[] = {
      {"txtScheduleIntervalHour", "00"}, {"txtScheduleIntervalMinute", "00"},
      {"txtScheduleIntervalSecond", "10"}, {"txtScheduleSizeCheckCount", "3"},
      {"txtScheduleRetryMinute", "3"}, {"txtScheduleTargetExt", "*.xdw;"},
      {"txtLogMaxLine", "500"}, {"txtProcMailSmtpPort", "587"},
      {"txtProcMailSubject", "[Veskolm] 処理結果通知"}, {"txtLogFileName", ""},
      {"txtProcMailUser", "mailer"},
  };
  // Of these rows only the user name is carried over from the first setting; the log file name is
  // reset to empty.
  for (const Row& row : texts) EXPECT_EQ(Control<QLineEdit>(row.control).text(), row.text) << row.control;
  EXPECT_TRUE(Control<QRadioButton>("optLogMode_1").isChecked());
  EXPECT_TRUE(Control<QRadioButton>("optLogAppendMode_0").isChecked());
  EXPECT_TRUE(Control<QRadioButton>("optScheduleSetting_0").isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkProcMailErrOnly").isChecked());
  EXPECT_EQ(Control<QComboBox>("cboProcMailAuthType").currentText(), QString("CRAM-MD5"));
  EXPECT_EQ(Control<QComboBox>("cboProcMailSecurity").currentText(), QString("使用しない"));
  EXPECT_EQ(Control<QComboBox>("cboProcMailSecurity").count(), 3);
  // Left as the setting shown before had them.
  EXPECT_TRUE(Control<QRadioButton>("optProcBeforeSortTarget_1").isChecked());
  EXPECT_TRUE(Control<QRadioButton>("optProcFileListType_1").isChecked());
}

// The single legacy time is handled when its setting is shown. With fixed times chosen, "9:5" is
// padded to 09:05 and appended after 07:30. In the other mode it is dropped without being added.
// "25:99" is no valid time, so the list stays as it is and the old value is kept in the entry.
TEST_F(BasicPageTest, ALegacyRunTimeMovesIntoTheTimeListOnlyForFixedTimes) {
  struct Case {
    const char* mode;  // member of optScheduleSetting that is on
    const char* legacy;
    Texts list;
    bool removed;
  };
  const Case cases[] = {
      {"1", "9:5", {"07:30", "09:05"}, true},
      {"0", "9:5", {"07:30"}, true},
      {"1", "25:99", {"07:30"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.legacy);
    // Capturing the row by reference is fine because TwoSettings runs the callback before it
    // returns.
    TwoSettings([&c](SettingsTrees& trees) {
      const std::string set = SettingsTrees::SetPath("設定2");
      trees.Option(set, "optScheduleSetting", "0", c.mode == std::string("0") ? "True" : "False")
          .Option(set, "optScheduleSetting", "1", c.mode == std::string("1") ? "True" : "False")
          .Control(set, "txtScheduleTime", "Type", "TextBox")
          .Text(set, "txtScheduleTime", c.legacy);
      auto list = trees.detail->Thread(set)->CreateThread("lstScheduleTime");
      list->AddData("ListBox", "Type");
      list->CreateThread("List")->AddData("07:30", "0");
      list->AddData("0", "ListIndex");
    });
    Click("\\設定2\\");
    Texts shown;
    for (int i = 0; i < Control<QListWidget>("lstScheduleTime").count(); ++i) {
      shown.push_back(Control<QListWidget>("lstScheduleTime").item(i)->text().toStdString());
    }
    EXPECT_EQ(shown, c.list);
    // The old value leaves the window's entry as soon as the setting is shown, not at the next
    // store.
    EXPECT_EQ(Entry("\\設定2\\")->Exists("txtScheduleTime"), !c.removed);
    if (c.removed) {
      // The next store writes the list with it.
      Click("\\設定1\\");
      // The stored items joined with commas must equal the row's list, "07:30,09:05" in the first
      // case.
      EXPECT_EQ(Entry("\\設定2\\")->Thread("lstScheduleTime")->Thread("List")->GetAllDataValue(","),
                [&] {
                  std::string joined;
                  for (const auto& t : c.list) joined += (joined.empty() ? "" : ",") + t;
                  return joined;
                }());
    }
    // Closes this round's window before the next one writes new settings and opens its own.
    window_.reset();
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
