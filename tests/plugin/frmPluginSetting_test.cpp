// The button settings dialog as the desk opens it, through the desk stand-in's core and the real
// plug-in, on real widgets offscreen: a driver acts on the dialog from a queued call once it is
// the active modal window, and every box it raises is read. What the dialog confirmed is read
// back from the plug-in settings file, and runs of the button show what it does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/desk/VeskDesk.h"
#include "tests/plugin/PluginDialogTestSupport.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::plugin {
namespace {

using platform::desk::VeskDesk;
using testing::Box;
using testing::BoxWatcher;
using testing::DialogDriver;
using testing::Flat;
using testing::FocusName;
using testing::Get;
using testing::kErrorTitle;
using testing::PluginLibrary;
using testing::Press;
using testing::Text;
using testing::Texts;
using veskolm::testing::TempDir;

const char kDialog[] = "frmPluginSetting";

// The rows of a list box, a check mark before each checked one.
Texts Rows(const QListWidget& list) {
  Texts rows;
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* row = list.item(i);
    // A checked row gets the mark directly before its name, so one comparison of strings covers
    // both the order and the checks, as in "✓控えの整理".
    rows.push_back((row->checkState() == Qt::Checked ? "✓" : "") + Text(row->text()));
  }
  return rows;
}

Texts Rows(const QComboBox& box) {
  Texts rows;
  for (int i = 0; i < box.count(); ++i) rows.push_back(Text(box.itemText(i)));
  return rows;
}

// The rows of the plug-in data list: name, "=", string.
Texts Rows(const QTreeWidget& list) {
  Texts rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    rows.push_back(Text(list.topLevelItem(i)->text(0)) + "=" + Text(list.topLevelItem(i)->text(1)));
  }
  return rows;
}

// The options the dialog writes whatever the mode, with their values.
Texts Options(const std::string& multi, const std::string& noDisp, const std::string& autoClose,
              const std::string& wait) {
  // The lines stand in the order in which the stored thread gives them, since the tests compare
  // whole lists. The three checks keep 0 or 1 under Value; the wait is kept as typed, under Text.
  return {"自動保存項目\\chkPluginMultiProc\\Type=CheckBox",
          "自動保存項目\\chkPluginMultiProc\\Value=" + multi,
          "自動保存項目\\chkPluginProcResultNoDisp\\Type=CheckBox",
          "自動保存項目\\chkPluginProcResultNoDisp\\Value=" + noDisp,
          "自動保存項目\\chkPluginProcResultAutoClose\\Type=CheckBox",
          "自動保存項目\\chkPluginProcResultAutoClose\\Value=" + autoClose,
          "自動保存項目\\txtPluginProcResultDispWait\\Type=TextBox",
          "自動保存項目\\txtPluginProcResultDispWait\\Text=" + wait};
}

Texts Join(Texts first, const Texts& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class PluginSettingTest : public testing::PluginTest {
 protected:
  // The button's thread as the file holds it, as lines; "(none)" without it.
  Texts StoredButton(const std::string& id) const {
    const auto stored = StoredPluginSet();
    const std::string path = "\\PluginSetting\\" + id + "\\";
    if (!stored->ExistsOfPath(path)) return {"(none)"};
    return Flat(stored->ThreadOfPath(path));
  }

  // Opens the button's settings with the steps queued and returns the desk's answer.
  std::int32_t Settings(const std::string& id, const std::vector<DialogDriver::Step>& steps) {
    DialogDriver driver;
    // The steps have to be queued before ButtonSettings, which does not return until the dialog
    // has closed; a step therefore has to close the dialog itself. The answer is 1 when the
    // settings were confirmed and 0 when they were dropped. Done shows that no step was left
    // unrun.
    for (const auto& step : steps) driver.Then(kDialog, step);
    const std::int32_t answer = desk_.ButtonSettings(id);
    EXPECT_TRUE(driver.Done());
    return answer;
  }

  VeskDesk desk_{PluginLibrary()};
  BoxWatcher watcher_;
};

TEST_F(PluginSettingTest, ANewButtonStartsInSelectionModeAndEnterStoresIt) {
  SaveMainSettings();
  const std::string id = desk_.AddButton();
  const std::int32_t answer = Settings(id, {[](QDialog& d) {
    EXPECT_EQ(Text(d.windowTitle()), "Veskolm Plugin 設定");
    auto& tabs = Get<QTabWidget>(d, "TabBase");
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(Text(tabs.tabText(0)), "基本");
    EXPECT_EQ(Text(tabs.tabText(1)), "プラグインデータ");
    EXPECT_EQ(tabs.currentIndex(), 0);
    const std::pair<const char*, const char*> captions[] = {
        {"Label2", "プラグインアイコンをクリックした時の動作"},
        {"Label1_1", "設定名"},
        {"lblMessage1", "↑未チェックの場合は、全設定を表示します。"},
        {"Label1_0", "設定名"},
        {"lblPluginProcResultDispWait_0", "待機秒数"},
        {"lblPluginProcResultDispWait_1", "秒"},
        {"Label1_4", "文字列一覧"},
        {"Label1_3", "名前"},
        {"Label1_2", "文字列"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Text(Get<QLabel>(d, name).text()), caption);
    const std::pair<const char*, const char*> buttons[] = {
        {"optIconClick_0", "設定選択画面を表示する"},
        {"optIconClick_1", "以下の設定を実行する"},
        {"chkPluginMultiProc", "設定の複数実行を有効にする"},
        {"chkPluginProcResultNoDisp", "プラグイン実行時の処理結果画面を表示しない"},
        {"chkPluginProcResultAutoClose", "プラグイン実行時の処理結果画面を自動で閉じる"},
        {"cmdPluginDataAdd", "追加"},
        {"cmdPluginDataUpdate", "変更"},
        {"cmdPluginDataDelete", "削除"},
        {"cmdOK", "設定"},
        {"cmdCancel", "キャンセル"}};
    for (const auto& [name, caption] : buttons) {
      EXPECT_EQ(Text(Get<QAbstractButton>(d, name).text()), caption);
    }
    auto& list = Get<QTreeWidget>(d, "livPluginDataStringList");
    EXPECT_EQ(Text(list.headerItem()->text(0)), "名前");
    EXPECT_EQ(Text(list.headerItem()->text(1)), "文字列");
    EXPECT_EQ(Rows(list), Texts{});

    EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_0").isChecked());
    EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_1").isEnabled());
    auto& allowed = Get<QListWidget>(d, "lstSetting");
    // The lists show the names of the settings, while the file holds their keys: 書類の整理 is 設定1 and
    // 控えの整理 is 設定2.
    EXPECT_EQ(Rows(allowed), (Texts{"書類の整理", "控えの整理"}));
    EXPECT_TRUE(allowed.isEnabled());
    auto& defaultSetting = Get<QComboBox>(d, "cboDefaultSetting");
    EXPECT_EQ(Rows(defaultSetting), (Texts{"書類の整理", "控えの整理"}));
    // -1 means that no row is chosen. The box stays disabled until the second radio button is
    // picked.
    EXPECT_EQ(defaultSetting.currentIndex(), -1);
    EXPECT_FALSE(defaultSetting.isEnabled());
    EXPECT_TRUE(Get<QCheckBox>(d, "chkPluginMultiProc").isEnabled());
    for (const char* check : {"chkPluginMultiProc", "chkPluginProcResultNoDisp",
                              "chkPluginProcResultAutoClose"}) {
      EXPECT_FALSE(Get<QCheckBox>(d, check).isChecked()) << check;
    }
    // The wait shows its starting value of 1 although it cannot be edited until auto-close is
    // checked.
    EXPECT_EQ(Text(Get<QLineEdit>(d, "txtPluginProcResultDispWait").text()), "1");
    EXPECT_FALSE(Get<QLineEdit>(d, "txtPluginProcResultDispWait").isEnabled());
    EXPECT_FALSE(Get<QLabel>(d, "lblPluginProcResultDispWait_0").isEnabled());
    EXPECT_TRUE(Get<QLabel>(d, "lblMessage1").isVisible());
    // The window is at least as large as designed: 4935 x 6015 twips inside, 329 x 401 pixels.
    EXPECT_GE(d.width(), 329);
    EXPECT_GE(d.height(), 401);
    Press(d, Qt::Key_Return);
  }});
  EXPECT_EQ(answer, 1);
  // Selection mode writes an empty default setting and an empty CheckList, which stands for every
  // setting being allowed. The wait is written too, although its box was disabled.
  EXPECT_EQ(StoredButton(id), Join({"Mode=設定選択画面", "DefaultSetting=", "CheckList\\"},
                                   Options("0", "0", "0", "1")));
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, AButtonSetToADefaultSettingFilesTheDocumentsWithIt) {
  SaveMainSettings();
  const std::string id = desk_.AddButton();
  EXPECT_EQ(Settings(id, {[](QDialog& d) {
              // One click switches both halves: the list and the multiple-run check are disabled,
              // and the box for the default setting is enabled. It must come first, as a disabled
              // box would take no keys.
              Get<QRadioButton>(d, "optIconClick_1").click();
              EXPECT_FALSE(Get<QListWidget>(d, "lstSetting").isEnabled());
              EXPECT_FALSE(Get<QCheckBox>(d, "chkPluginMultiProc").isEnabled());
              auto& box = Get<QComboBox>(d, "cboDefaultSetting");
              EXPECT_TRUE(box.isEnabled());
              box.setFocus();
              // With nothing chosen the index is -1, so the first Down leads to 0 and the second
              // to 1, the setting 控えの整理.
              QTest::keyClick(&box, Qt::Key_Down);
              QTest::keyClick(&box, Qt::Key_Down);
              EXPECT_EQ(Text(box.currentText()), "控えの整理");
              // Without this check the run further down would show its result window and, with
              // auto-close off, wait for a user to close it.
              Get<QCheckBox>(d, "chkPluginProcResultNoDisp").click();
              Get<QAbstractButton>(d, "cmdOK").click();
            }}),
            1);
  // The file holds the key 設定2 and not the name seen in the box. No CheckList line appears, as the
  // new button had none and this mode did not add one.
  EXPECT_EQ(StoredButton(id),
            Join({"Mode=デフォルト設定", "DefaultSetting=設定2"}, Options("0", "1", "0", "1")));

  const std::string a = Document("in/a.xdw");
  const std::string b = Document("in/b.xdw");
  EXPECT_EQ(desk_.RunButton(id, {a, b}), Texts{});
  EXPECT_EQ(FilesIn("out2"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_EQ(FilesIn("in"), Texts{});

  // Shown again, the dialog holds what was stored; Escape leaves the file as it is.
  const std::string file = TempDir::Read(PluginSettingsFile());
  // Opening the dialog again checks the way back from the file to the controls, with the key 設定2
  // turned into its name again.
  EXPECT_EQ(Settings(id, {[](QDialog& d) {
              EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_1").isChecked());
              EXPECT_EQ(Text(Get<QComboBox>(d, "cboDefaultSetting").currentText()), "控えの整理");
              EXPECT_TRUE(Get<QCheckBox>(d, "chkPluginProcResultNoDisp").isChecked());
              EXPECT_FALSE(Get<QListWidget>(d, "lstSetting").isEnabled());
              Press(d, Qt::Key_Escape);
            }}),
            0);
  // The whole file is compared, so even a rewrite of the same settings in another form would be
  // noticed.
  EXPECT_EQ(TempDir::Read(PluginSettingsFile()), file);
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, TheWaitIsCheckedOnlyWhileTheWindowClosesItself) {
  SaveMainSettings();
  const std::string id = desk_.AddButton();
  const std::string missing = "待機秒数を入力してください。";
  const std::string outOfRange = "待機秒数は0～10までの数字で入力してください。";
  struct Case {
    bool autoClose;
    const char* wait;
    // The box 設定 raises first, none when it is taken.
    std::string refused;
  };
  // Blanks alone count as nothing entered. Numbers outside 0 to 10 and letters are out of range,
  // while "1.", " 5" and ".5" are taken, as they read as numbers within it. With auto-close off
  // even "ab" is taken, because the wait is then not checked.
  const Case cases[] = {
      {true, "", missing},      {true, "  ", missing},       {true, "11", outOfRange},
      {true, "-1", outOfRange}, {true, "ab", outOfRange},    {true, "1.", "" },
      {true, " 5", ""},         {true, "10", ""},            {true, ".5", ""},
      {false, "", ""},          {false, "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.autoClose ? "auto-close, " : "") + "wait '" + c.wait + "'");
    const std::int32_t answer = Settings(id, {[&](QDialog& d) {
      auto& autoClose = Get<QCheckBox>(d, "chkPluginProcResultAutoClose");
      // The cases share one button, so the dialog opens with what the last accepted case stored;
      // the click is made only where that differs from this case.
      if (autoClose.isChecked() != c.autoClose) autoClose.click();
      auto& wait = Get<QLineEdit>(d, "txtPluginProcResultDispWait");
      EXPECT_EQ(wait.isEnabled(), c.autoClose);
      EXPECT_EQ(Get<QLabel>(d, "lblPluginProcResultDispWait_1").isEnabled(), c.autoClose);
      wait.setText(QString::fromStdString(c.wait));
      Get<QAbstractButton>(d, "cmdOK").click();
      // An accepted 設定 has closed the dialog, and nothing is left to do. A refused one leaves it
      // open, so the step has to cancel it in the end, or Settings would not return.
      if (c.refused.empty()) return;
      // Take hands over the boxes and empties the watcher, which is why the last line of the test
      // can expect none.
      EXPECT_EQ(watcher_.Take(), (std::vector<Box>{{kErrorTitle, c.refused}}));
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.focusWidget(), &wait);
      Get<QAbstractButton>(d, "cmdCancel").click();
    }});
    EXPECT_EQ(answer, c.refused.empty() ? 1 : 0);
    if (c.refused.empty()) {
      // The text is stored as typed and not as a number: " 5" keeps its blank and "1." its point.
      // With auto-close off an empty wait or "ab" reaches the file as well.
      EXPECT_EQ(StoredButton(id), Join({"Mode=設定選択画面", "DefaultSetting=", "CheckList\\"},
                                       Options("0", "0", c.autoClose ? "1" : "0", c.wait)));
    }
  }
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, CancelEscapeAndTheCloseBoxDropEveryChange) {
  StandardFiles();
  const std::string file = TempDir::Read(PluginSettingsFile());
  const std::function<void(QDialog&)> ways[] = {
      [](QDialog& d) { Get<QAbstractButton>(d, "cmdCancel").click(); },
      [](QDialog& d) { Press(d, Qt::Key_Escape); },
      [](QDialog& d) { d.close(); },
  };
  for (const auto& leave : ways) {
    EXPECT_EQ(Settings("VeskolmPlugin-1", {[&](QDialog& d) {
                // Something is changed on both pages: the mode, a check and a new data entry. The
                // entry is added to the list before leaving, so the list too must be kept from the
                // file until the dialog is confirmed.
                Get<QRadioButton>(d, "optIconClick_0").click();
                Get<QCheckBox>(d, "chkPluginMultiProc").click();
                Get<QLineEdit>(d, "txtPluginDataName").setText("保存先");
                Get<QLineEdit>(d, "txtPluginDataString").setText("/srv/書庫");
                Get<QAbstractButton>(d, "cmdPluginDataAdd").click();
                leave(d);
              }}),
              0);
    EXPECT_EQ(TempDir::Read(PluginSettingsFile()), file);
  }
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, ThePluginDataEditorSaysWhatItCannotDo) {
  StandardFiles();
  // Compares the boxes raised since the last call, in order, and clears them. Each action is thus
  // checked by itself, and boxes({}) says that nothing was raised at all.
  auto boxes = [this](std::initializer_list<std::string> texts) {
    std::vector<Box> expected;
    for (const std::string& text : texts) expected.push_back({kErrorTitle, text});
    EXPECT_EQ(watcher_.Take(), expected);
  };
  EXPECT_EQ(Settings("VeskolmPlugin-1", {[&](QDialog& d) {
    auto& tabs = Get<QTabWidget>(d, "TabBase");
    QTest::keyClick(tabs.tabBar(), Qt::Key_Right);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_TRUE(Get<QWidget>(d, "picBase_1").isVisible());
    EXPECT_FALSE(Get<QWidget>(d, "picBase_0").isVisible());
    auto& list = Get<QTreeWidget>(d, "livPluginDataStringList");
    auto& name = Get<QLineEdit>(d, "txtPluginDataName");
    auto& text = Get<QLineEdit>(d, "txtPluginDataString");
    auto& add = Get<QAbstractButton>(d, "cmdPluginDataAdd");
    auto& change = Get<QAbstractButton>(d, "cmdPluginDataUpdate");
    auto& remove = Get<QAbstractButton>(d, "cmdPluginDataDelete");
    auto type = [&](const char* vName, const char* vText) {
      name.setText(QString::fromStdString(vName));
      text.setText(QString::fromStdString(vText));
    };

    // The list is still empty here, which has its own message; with rows but no selection, further
    // down, another one is expected.
    remove.click();
    boxes({"削除する設定がありません。"});
    EXPECT_EQ(d.focusWidget(), &list);
    // Just one text is wrong at a time, so the box and the focus must point to that one. A blank
    // name counts as no name, and below two blanks count as no string.
    type(" ", "x");
    add.click();
    boxes({"名前を入力してください。"});
    EXPECT_EQ(d.focusWidget(), &name);
    type("Folder", "  ");
    change.click();
    boxes({"文字列を入力してください。"});
    EXPECT_EQ(d.focusWidget(), &text);

    type("Folder", "/srv/書庫");
    add.click();
    // Blanks around a name and a tab inside a string are kept as they are; only a text made of
    // nothing but blanks is refused.
    type(" 件名 ", "{%FILE_NAME}\t請求");
    add.click();
    boxes({});
    // Names are one entry without regard to letter case.
    for (const char* taken : {"Folder", "FOLDER"}) {
      type(taken, "/tmp");
      add.click();
      boxes({"重複する名前は設定できません。"});
      EXPECT_EQ(d.focusWidget(), &name);
    }
    // 変更 does not rename a row. Its box points to 追加 for a changed name, even though 追加 would
    // refuse this one as a duplicate of Folder.
    type("folder", "/tmp");
    change.click();
    boxes({"名前を変更した場合は、追加ボタンを押してください。"});
    EXPECT_EQ(d.focusWidget(), &name);
    EXPECT_EQ(Rows(list), (Texts{"Folder=/srv/書庫", " 件名 ={%FILE_NAME}\t請求"}));

    // A clicked row fills the boxes; 変更 changes its string.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.topLevelItem(0)).center());
    EXPECT_EQ(Text(name.text()), "Folder");
    EXPECT_EQ(Text(text.text()), "/srv/書庫");
    text.setText("/srv/控え");
    change.click();
    EXPECT_EQ(Rows(list), (Texts{"Folder=/srv/控え", " 件名 ={%FILE_NAME}\t請求"}));

    list.clearSelection();
    remove.click();
    boxes({"削除する設定をリストから選択してください。"});
    EXPECT_EQ(d.focusWidget(), &list);

    // Delete in the list asks first; No keeps the row.
    list.topLevelItem(1)->setSelected(true);
    list.setCurrentItem(list.topLevelItem(1));
    // The prepared No serves for one box only: the second Delete raises the same question, gets
    // the watcher's usual answer, and the row goes.
    watcher_.Answer(QMessageBox::No);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(watcher_.Take(), (std::vector<Box>{{"確認", " 件名 を削除してもよろしいですか？"}}));
    EXPECT_EQ(list.topLevelItemCount(), 2);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(watcher_.Take(), (std::vector<Box>{{"確認", " 件名 を削除してもよろしいですか？"}}));
    EXPECT_EQ(Rows(list), Texts{"Folder=/srv/控え"});
    EXPECT_EQ(Text(name.text()), "");
    EXPECT_EQ(Text(text.text()), "");
    Get<QAbstractButton>(d, "cmdOK").click();
  }}),
            1);
  // The plug-in data comes last in the button's thread, so the one entry left is the last line. If
  // the deleted entry were still stored, this line would be a different one.
  const Texts stored = StoredButton("VeskolmPlugin-1");
  EXPECT_EQ(Texts(stored.end() - 1, stored.end()), Texts{"プラグインデータ\\Folder=/srv/控え"});
}

TEST_F(PluginSettingTest, PluginDataReachesTheFolderOfAMoveStep) {
  // A third setting is added whose move step takes its folder from two plug-in data names. Both
  // changes to the trees come before SaveMainSettings, which writes them out.
  Setting("設定3", "指定先へ", "unused");
  trees_.Text(engine::testing::SettingsTrees::StepPath("設定3", "P"), "txtMoveFolder",
              "{%GET_PLUGIN_DATA(保存先)}/{%GET_PLUGIN_DATA(区分)}");
  SaveMainSettings();
  const std::string id = desk_.AddButton();
  const std::string target = dir_.File("out3");
  EXPECT_EQ(Settings(id, {[&](QDialog& d) {
              Get<QRadioButton>(d, "optIconClick_1").click();
              Get<QComboBox>(d, "cboDefaultSetting").setCurrentIndex(2);
              Get<QCheckBox>(d, "chkPluginProcResultNoDisp").click();
              Get<QTabWidget>(d, "TabBase").setCurrentIndex(1);
              for (const auto& [name, text] : {std::pair{"保存先", target}, {"区分", std::string("請求書")}}) {
                Get<QLineEdit>(d, "txtPluginDataName").setText(QString::fromStdString(name));
                Get<QLineEdit>(d, "txtPluginDataString").setText(QString::fromStdString(text));
                Get<QAbstractButton>(d, "cmdPluginDataAdd").click();
              }
              Press(d, Qt::Key_Return);
            }}),
            1);
  EXPECT_EQ(desk_.RunButton(id, {Document("in/a.xdw")}), Texts{});
  // 保存先 is replaced by the path of out3 and 区分 by 請求書, so the folder of the move becomes out3/請求書.
  EXPECT_EQ(FilesIn("out3/請求書"), Texts{"a.xdw"});
  EXPECT_EQ(FilesIn("in"), Texts{});
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, EachModeKeepsWhatTheOtherOneStored) {
  SaveMainSettings();
  Button("VeskolmPlugin-1", "設定選択画面", "");
  // The button starts in selection mode with 設定2 allowed and multiple runs on, put straight into
  // the tree; the file holds this only after SavePluginSettings.
  pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-1\\")
      ->CreateThread("CheckList", "自動保存項目")
      ->AddData("設定2", "設定2");
  pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-1\\自動保存項目\\chkPluginMultiProc\\")
      ->SetDataValue("Value", "1");
  SavePluginSettings();
  EXPECT_EQ(Settings("VeskolmPlugin-1", {[](QDialog& d) {
              EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_0").isChecked());
              EXPECT_EQ(Rows(Get<QListWidget>(d, "lstSetting")), (Texts{"書類の整理", "✓控えの整理"}));
              EXPECT_TRUE(Get<QCheckBox>(d, "chkPluginMultiProc").isChecked());
              EXPECT_EQ(Get<QComboBox>(d, "cboDefaultSetting").currentIndex(), -1);
              Get<QRadioButton>(d, "optIconClick_1").click();
              EXPECT_FALSE(Get<QRadioButton>(d, "optIconClick_0").isChecked());
              // Disabled, the list and the check keep what they show.
              EXPECT_EQ(Rows(Get<QListWidget>(d, "lstSetting")), (Texts{"書類の整理", "✓控えの整理"}));
              EXPECT_TRUE(Get<QCheckBox>(d, "chkPluginMultiProc").isChecked());
              // No setting chosen in the box: the default setting is stored empty.
              Get<QAbstractButton>(d, "cmdOK").click();
            }}),
            1);
  // The mode has changed, yet CheckList still holds 設定2 and the multiple-run check is still 1:
  // what belongs to the other mode is carried along though its controls were disabled.
  EXPECT_EQ(StoredButton("VeskolmPlugin-1"),
            Join({"Mode=デフォルト設定", "DefaultSetting=", "CheckList\\設定2=設定2"},
                 Options("1", "1", "0", "1")));

  // Back in selection mode with nothing checked: every setting is allowed.
  EXPECT_EQ(Settings("VeskolmPlugin-1", {[](QDialog& d) {
              // An empty default setting is none of the settings: selection mode, nothing checked.
              EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_0").isChecked());
              // The box now shows the first setting, where it showed none at the first opening.
              // That row is not taken over: confirming in selection mode still stores an empty
              // default setting.
              EXPECT_EQ(Get<QComboBox>(d, "cboDefaultSetting").currentIndex(), 0);
              // The file still holds 設定2 under CheckList, but the row comes up unchecked, so
              // confirming below writes the list empty.
              EXPECT_EQ(Rows(Get<QListWidget>(d, "lstSetting")), (Texts{"書類の整理", "控えの整理"}));
              Press(d, Qt::Key_Return);
            }}),
            1);
  // Confirming replaces the stored list by the one shown, so 設定2 is gone, while the multiple-run
  // check has stayed 1 through both changes of mode.
  EXPECT_EQ(StoredButton("VeskolmPlugin-1"),
            Join({"Mode=設定選択画面", "DefaultSetting=", "CheckList\\"}, Options("1", "1", "0", "1")));
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(PluginSettingTest, WithoutAnySettingOnlySelectionModeIsOffered) {
  trees_.proc->Clear();
  SaveMainSettings();
  const std::string id = desk_.AddButton();
  EXPECT_EQ(Settings(id, {[](QDialog& d) {
              EXPECT_TRUE(Get<QRadioButton>(d, "optIconClick_0").isChecked());
              // With no setting to run as a default, the second radio button cannot be picked, and
              // the hint about leaving all unchecked is hidden as well.
              EXPECT_FALSE(Get<QRadioButton>(d, "optIconClick_1").isEnabled());
              EXPECT_FALSE(Get<QLabel>(d, "lblMessage1").isVisible());
              EXPECT_EQ(Rows(Get<QListWidget>(d, "lstSetting")), Texts{});
              Press(d, Qt::Key_Return);
            }}),
            1);
  EXPECT_EQ(StoredButton(id), Join({"Mode=設定選択画面", "DefaultSetting=", "CheckList\\"},
                                   Options("0", "0", "0", "1")));
}

TEST_F(PluginSettingTest, TheTabOrderFollowsThePages) {
  StandardFiles();
  EXPECT_EQ(Settings("VeskolmPlugin-1", {[](QDialog& d) {
              // Auto-close is turned on so that the wait box is enabled; Tab passes over disabled
              // controls, and the box would drop out of the order.
              Get<QCheckBox>(d, "chkPluginProcResultAutoClose").click();
              // Gives the name in focus at the start and after each Tab, so walk(8) returns nine
              // names.
              auto walk = [&](int steps) {
                Texts order = {FocusName(d)};
                for (int i = 0; i < steps; ++i) {
                  Press(d, Qt::Key_Tab);
                  order.push_back(FocusName(d));
                }
                return order;
              };
              Get<QTabWidget>(d, "TabBase").setFocus();
              // In default-setting mode the list and the multiple-run check are disabled.
              EXPECT_EQ(walk(8), (Texts{"TabBase", "optIconClick_0", "optIconClick_1",
                                        "cboDefaultSetting", "chkPluginProcResultNoDisp",
                                        "chkPluginProcResultAutoClose",
                                        "txtPluginProcResultDispWait", "cmdOK", "cmdCancel"}));
              // In selection mode the list and the multiple-run check take part, between the two
              // radio buttons; four steps are enough to reach the second one.
              Get<QRadioButton>(d, "optIconClick_0").click();
              Get<QTabWidget>(d, "TabBase").setFocus();
              EXPECT_EQ(walk(4), (Texts{"TabBase", "optIconClick_0", "lstSetting",
                                        "chkPluginMultiProc", "optIconClick_1"}));
              // On the second page the controls of the first drop out, while 設定 and キャンセル close
              // the order on both pages.
              Get<QTabWidget>(d, "TabBase").setCurrentIndex(1);
              Get<QTabWidget>(d, "TabBase").setFocus();
              EXPECT_EQ(walk(8), (Texts{"TabBase", "livPluginDataStringList", "txtPluginDataName",
                                        "txtPluginDataString", "cmdPluginDataAdd",
                                        "cmdPluginDataUpdate", "cmdPluginDataDelete", "cmdOK",
                                        "cmdCancel"}));
              Press(d, Qt::Key_Escape);
            }}),
            0);
}

}  // namespace
}  // namespace veskolm::plugin
