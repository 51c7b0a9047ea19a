// The plug-in's setting-choice dialog as a run of a desk button opens it, through the desk
// stand-in's core and the real plug-in, on real widgets offscreen: the settings a button allows,
// one or several chosen, the order they run in, the checks remembered by display name, the keys,
// and the window's least size and remembered place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "gui/editorkit/Twips.h"
#include "platform/desk/VeskDesk.h"
#include "settings/DataSaveLoadClass.h"
#include "tests/plugin/PluginDialogTestSupport.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::plugin {
namespace {

using gui::editorkit::PixelsToTwips;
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

const char kDialog[] = "frmSelectArrangeList";
const char kNothingChosen[] = "設定が一つも選択されていません。";

// The rows of a list, a check mark before each checked one and ">" before the selected one.
Texts Rows(const QListWidget& list) {
  Texts rows;
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* row = list.item(i);
    rows.push_back(std::string(row->isSelected() ? ">" : "") +
                   (row->checkState() == Qt::Checked ? "✓" : "") + Text(row->text()));
  }
  return rows;
}

QListWidget& Single(QDialog& d) { return Get<QListWidget>(d, "lstProcNameList_0"); }
QListWidget& Multiple(QDialog& d) { return Get<QListWidget>(d, "lstProcNameList_1"); }

class ChoiceTest : public testing::PluginTest {
 protected:
  ChoiceTest() {
    Setting("設定3", "請求書の整理", "out3");
    // The three settings write one log, so that it shows the order they ran in.
    for (const char* key : {"設定1", "設定2", "設定3"}) {
      trees_.Text(engine::testing::SettingsTrees::SetPath(key), "txtLogFileName", dir_.File("log-shared.txt"));
    }
  }

  // A button that asks, hidden, taking one setting or several, limited to the keys given.
  void ChoiceButton(const std::string& id, bool several, const Texts& allowed = {}) {
    Button(id, "設定選択画面", "");
    const std::string path = "\\PluginSetting\\" + id + "\\";
    pluginSet_->ThreadOfPath(path + "自動保存項目\\chkPluginMultiProc\\")
        ->SetDataValue("Value", several ? "1" : "0");
    if (allowed.empty()) return;
    const auto checkList = pluginSet_->ThreadOfPath(path)->CreateThread("CheckList");
    for (const std::string& key : allowed) checkList->AddData(key, key);
  }

  // The lines of the run log that say a setting started, in order.
  Texts Starts() const {
    Texts starts;
    std::istringstream log(Log("shared"));
    for (std::string line; std::getline(log, line);) {
      const std::size_t at = line.find("実行開始(");
      if (at != std::string::npos) starts.push_back(line.substr(at, line.find(')', at) - at + 1));
    }
    return starts;
  }

  // Runs the button over a new document with the steps queued on the dialog.
  void Run(const std::string& id, const std::vector<DialogDriver::Step>& steps,
           const std::string& document = "in/a.xdw") {
    DialogDriver driver;
    for (const auto& step : steps) driver.Then(kDialog, step);
    EXPECT_EQ(desk_.RunButton(id, {Document(document)}), Texts{});
    EXPECT_TRUE(driver.Done());
  }

  Texts StoredButton(const std::string& id) const {
    return Flat(StoredPluginSet()->ThreadOfPath("\\PluginSetting\\" + id + "\\"));
  }

  VeskDesk desk_{PluginLibrary()};
  BoxWatcher watcher_;
};

TEST_F(ChoiceTest, OneAllowedSettingIsPickedAndRun) {
  SaveMainSettings();
  ChoiceButton("VeskolmPlugin-1", false, {"設定3", "設定1"});
  // Its default setting was deleted since: the dialog asks all the same.
  Button("VeskolmPlugin-2", "デフォルト設定", "設定9");
  SavePluginSettings();
  Run("VeskolmPlugin-1", {[](QDialog& d) {
        EXPECT_EQ(Text(d.windowTitle()), "処理設定一覧");
        EXPECT_TRUE(Single(d).isVisible());
        EXPECT_FALSE(Multiple(d).isVisible());
        EXPECT_FALSE(Get<QCheckBox>(d, "chkSelectStateSave").isVisible());
        EXPECT_EQ(Text(Get<QCheckBox>(d, "chkSelectStateSave").text()), "選択状態を記憶する");
        EXPECT_EQ(Text(Get<QPushButton>(d, "cmdOK").text()), "OK");
        EXPECT_EQ(Text(Get<QPushButton>(d, "cmdCancel").text()), "ｷｬﾝｾﾙ");
        // The allowed settings in the order of the settings, the first one chosen.
        EXPECT_EQ(Rows(Single(d)), (Texts{">書類の整理", "請求書の整理"}));
        Single(d).setFocus();
        QTest::keyClick(&Single(d), Qt::Key_Down);
        EXPECT_EQ(Rows(Single(d)), (Texts{"書類の整理", ">請求書の整理"}));
        Press(d, Qt::Key_Return);
      }});
  EXPECT_EQ(FilesIn("out3"), Texts{"a.xdw"});
  EXPECT_EQ(Starts(), Texts{"実行開始(請求書の整理=\\設定3\\)"});
  // The check box's state is kept at every OK; the lists only when it is checked.
  const Texts stored = StoredButton("VeskolmPlugin-1");
  EXPECT_EQ(Texts(stored.end() - 2, stored.end()),
            (Texts{"処理選択画面\\chkSelectStateSave\\Type=CheckBox",
                   "処理選択画面\\chkSelectStateSave\\Value=0"}));

  Run("VeskolmPlugin-2", {[](QDialog& d) {
        EXPECT_EQ(Rows(Single(d)), (Texts{">書類の整理", "控えの整理", "請求書の整理"}));
        Press(d, Qt::Key_Return);
      }},
      "in/b.xdw");
  EXPECT_EQ(FilesIn("out1"), Texts{"b.xdw"});
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(ChoiceTest, SeveralCheckedSettingsRunInListOrderAndTheirChecksAreRemembered) {
  SaveMainSettings();
  ChoiceButton("VeskolmPlugin-1", true);
  SavePluginSettings();
  Run("VeskolmPlugin-1", {[&](QDialog& d) {
        EXPECT_FALSE(Single(d).isVisible());
        EXPECT_TRUE(Multiple(d).isVisible());
        auto& remember = Get<QCheckBox>(d, "chkSelectStateSave");
        EXPECT_TRUE(remember.isVisible());
        EXPECT_FALSE(remember.isChecked());
        EXPECT_EQ(Rows(Multiple(d)), (Texts{">書類の整理", "控えの整理", "請求書の整理"}));
        // Nothing checked: OK refuses.
        Get<QPushButton>(d, "cmdOK").click();
        EXPECT_EQ(watcher_.Take(), (std::vector<Box>{{kErrorTitle, kNothingChosen}}));
        EXPECT_TRUE(d.isVisible());
        // Space checks the current row; the last row first, then the second.
        QListWidget& list = Multiple(d);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_End);
        QTest::keyClick(&list, Qt::Key_Space);
        QTest::keyClick(&list, Qt::Key_Up);
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_EQ(Rows(list), (Texts{"書類の整理", ">✓控えの整理", "✓請求書の整理"}));
        remember.click();
        Press(d, Qt::Key_Return);
      }});
  // In list order: the second setting took the document, the third found it gone.
  EXPECT_EQ(Starts(), (Texts{"実行開始(控えの整理=\\設定2\\)", "実行開始(請求書の整理=\\設定3\\)"}));
  EXPECT_EQ(FilesIn("out2"), Texts{"a.xdw"});
  const Texts stored = StoredButton("VeskolmPlugin-1");
  EXPECT_EQ(Texts(stored.end() - 14, stored.end()),
            (Texts{"処理選択画面\\chkSelectStateSave\\Type=CheckBox",
                   "処理選択画面\\chkSelectStateSave\\Value=1",
                   "処理選択状態\\lstProcNameList\\Type=ListBox",
                   "処理選択状態\\lstProcNameList\\0\\List\\",
                   "処理選択状態\\lstProcNameList\\0\\ListIndex=-1",
                   "処理選択状態\\lstProcNameList\\0\\Style=0",
                   "処理選択状態\\lstProcNameList\\1\\List\\0=書類の整理",
                   "処理選択状態\\lstProcNameList\\1\\List\\1=控えの整理",
                   "処理選択状態\\lstProcNameList\\1\\List\\2=請求書の整理",
                   "処理選択状態\\lstProcNameList\\1\\ListIndex=1",
                   "処理選択状態\\lstProcNameList\\1\\Style=1",
                   "処理選択状態\\lstProcNameList\\1\\Selected\\0=False",
                   "処理選択状態\\lstProcNameList\\1\\Selected\\1=True",
                   "処理選択状態\\lstProcNameList\\1\\Selected\\2=True"}));

  // The next run shows the checks again; キャンセル runs nothing.
  Run("VeskolmPlugin-1", {[](QDialog& d) {
        EXPECT_TRUE(Get<QCheckBox>(d, "chkSelectStateSave").isChecked());
        EXPECT_EQ(Rows(Multiple(d)), (Texts{">書類の整理", "✓控えの整理", "✓請求書の整理"}));
        Get<QPushButton>(d, "cmdCancel").click();
      }},
      "in/b.xdw");
  EXPECT_EQ(FilesIn("in"), Texts{"b.xdw"});
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(ChoiceTest, ChecksAreRememberedByDisplayName) {
  // The second setting was renamed since, the third shares the first one's name.
  trees_.property->Thread("\\設定2\\")->SetDataValue("Text", "控えの整理(新)");
  trees_.property->Thread("\\設定3\\")->SetDataValue("Text", "書類の整理");
  SaveMainSettings();
  struct Case {
    const char* remember;
    Texts rows;
  };
  const Case cases[] = {
      {"1", {">✓書類の整理", "控えの整理(新)", "✓書類の整理"}},
      // Remembering switched off: the remembered lists are passed over.
      {"0", {">書類の整理", "控えの整理(新)", "書類の整理"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("remember ") + c.remember);
    pluginSet_->Clear();
    ChoiceButton("VeskolmPlugin-1", true);
    const auto button = pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-1\\");
    const auto remember = button->CreateThread("処理選択画面")->CreateThread("chkSelectStateSave");
    remember->AddData("CheckBox", "Type");
    remember->AddData(c.remember, "Value");
    const auto lists = button->CreateThread("処理選択状態")->CreateThread("lstProcNameList");
    lists->AddData("ListBox", "Type");
    const auto multiple = lists->CreateThread("1");
    const auto names = multiple->CreateThread("List");
    const auto checks = multiple->CreateThread("Selected");
    const std::pair<const char*, const char*> remembered[] = {
        {"書類の整理", "False"}, {"控えの整理", "True"}, {"書類の整理", "True"}};
    for (std::size_t i = 0; i < std::size(remembered); ++i) {
      names->AddData(remembered[i].first, std::to_string(i));
      checks->AddData(remembered[i].second, std::to_string(i));
    }
    SavePluginSettings();
    Run("VeskolmPlugin-1", {[&](QDialog& d) {
          EXPECT_EQ(Rows(Multiple(d)), c.rows);
          Press(d, Qt::Key_Escape);
        }});
  }
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(ChoiceTest, AListOfDeletedSettingsIsEmptyAndOnlyCancelLeavesIt) {
  SaveMainSettings();
  ChoiceButton("VeskolmPlugin-1", false, {"設定8", "設定9"});
  SavePluginSettings();
  Run("VeskolmPlugin-1", {[&](QDialog& d) {
        EXPECT_EQ(Rows(Single(d)), Texts{});
        Press(d, Qt::Key_Return);
        EXPECT_EQ(watcher_.Take(), (std::vector<Box>{{kErrorTitle, kNothingChosen}}));
        EXPECT_TRUE(d.isVisible());
        d.close();
      }});
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

TEST_F(ChoiceTest, TheWindowKeepsItsLeastSizeItsLayoutAndItsPlace) {
  SaveMainSettings();
  ChoiceButton("VeskolmPlugin-1", true);
  SavePluginSettings();
  int dpiX = 0;
  int outerWidth = 0;
  Run("VeskolmPlugin-1", {[&](QDialog& d) {
        // The tab order: the list, the check box, キャンセル, OK.
        Multiple(d).setFocus();
        Texts order = {FocusName(d)};
        for (int i = 0; i < 3; ++i) {
          Press(d, Qt::Key_Tab);
          order.push_back(FocusName(d));
        }
        EXPECT_EQ(order, (Texts{"lstProcNameList_1", "chkSelectStateSave", "cmdCancel", "cmdOK"}));

        dpiX = d.logicalDpiX();
        const int dpiY = d.logicalDpiY();
        d.resize(60, 40);
        QApplication::processEvents();
        EXPECT_GE(PixelsToTwips(d.frameGeometry().width(), dpiX), 4000 - 15);
        EXPECT_GE(PixelsToTwips(d.frameGeometry().height(), dpiY), 2500 - 15);
        d.resize(500, 400);
        QApplication::processEvents();
        // The list fills the width and leaves 570 twips below it; the strip keeps to the
        // bottom right corner.
        const QRect list = Multiple(d).geometry();
        EXPECT_EQ(list.topLeft(), QPoint(0, 0));
        EXPECT_EQ(list.width(), 500);
        EXPECT_NEAR(PixelsToTwips(400 - list.height(), dpiY), 570, 15);
        const QRect strip = Get<QWidget>(d, "Picture1").geometry();
        EXPECT_NEAR(PixelsToTwips(500 - strip.left(), dpiX), 4110, 15);
        EXPECT_NEAR(PixelsToTwips(400 - strip.top(), dpiY), 420, 15);
        d.move(30, 40);
        outerWidth = d.frameGeometry().width();
        d.close();
      }});
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
  const auto status = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(status);
  loader.Load(PluginSettingsFile(), "システム状態保存");
  for (const char* measure : {"Top", "Left", "Width", "Height"}) {
    EXPECT_EQ(status->DataType(std::string("PluginfrmSelectArrangeList") + measure), "DATA") << measure;
  }
  EXPECT_EQ(status->DataValue("PluginfrmSelectArrangeListWidth"),
            std::to_string(std::lround(PixelsToTwips(outerWidth, dpiX))));
  EXPECT_EQ(status->DataValue("PluginfrmSelectArrangeListLeft"),
            std::to_string(std::lround(PixelsToTwips(30, dpiX))));
  // The next showing opens there.
  Run("VeskolmPlugin-1", {[](QDialog& d) {
        EXPECT_EQ(d.size(), QSize(500, 400));
        Press(d, Qt::Key_Escape);
      }},
      "in/b.xdw");
  EXPECT_EQ(watcher_.boxes, std::vector<Box>{});
}

}  // namespace
}  // namespace veskolm::plugin
