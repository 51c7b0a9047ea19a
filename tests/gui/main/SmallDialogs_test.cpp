// The version, toolbar-button and setting-choice dialogs, driven on their widgets offscreen:
// texts, rows, what OK and Cancel store, the settings file written, refusals and the layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/main/frmAbout.h"
#include "gui/main/frmButtonSetting.h"
#include "gui/main/frmSelectArrangeList.h"
#include "settings/DataSaveLoadClass.h"
#include "support/HeadlessUiServices.h"
#include "tests/support/TempDir.h"

namespace veskolm::gui::main {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;

// The UI services are a member, so the thread's pointer is cleared in TearDown before that member
// dies. Message boxes raised by a dialog end up in ui.Boxes(), where the tests read them.
class SmallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { common::ThisThread().ui = &ui; }
  void TearDown() override { common::ThisThread().ui = nullptr; }
  veskolm::testing::HeadlessUiServices ui;
};

// A label that is not found gives the text "<missing>" instead of a null dereference, so a changed
// object name shows up as a failed comparison.
QString LabelText(const QWidget& form, const char* name) {
  const auto* label = form.findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QString("<missing>");
}

TEST(VersionTextTest, NumbersWithoutLeadingZeros) {
  // The numbers are joined as plain decimals: a zero stays "0", and 10 stays "10".
  EXPECT_EQ(VersionText(1, 14, 1), "Version 1.14.1");
  EXPECT_EQ(VersionText(2, 0, 10), "Version 2.0.10");
}

TEST_F(SmallDialogsTest, TheVersionDialogNamesTheProgramItsVersionAndTheQrLibraries) {
  frmAbout about;
  EXPECT_EQ(about.windowTitle(), QString("Veskolmのﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(LabelText(about, "lblTitle"), QString("Veskolm"));
  // The expected text comes from the same build constants as the dialog's, so a new version number
  // needs no edit here.
  EXPECT_EQ(LabelText(about, "lblVersion"),
            QString::fromStdString(VersionText(VESKOLM_VERSION_MAJOR, VESKOLM_VERSION_MINOR,
                                               VESKOLM_VERSION_PATCH)));
  const QString description = LabelText(about, "lblDescription");
  EXPECT_TRUE(description.contains("ZXing-cpp") && description.contains("Apache License 2.0"));
  EXPECT_TRUE(description.contains("libqrencode") && description.contains("Lesser General"));
  // One line break means two lines, which leaves one for each library.
  EXPECT_EQ(description.count('\n'), 1);
  EXPECT_FALSE(LabelText(about, "lblDisclaimer").isEmpty());
  EXPECT_FALSE(about.windowIcon().isNull());
  EXPECT_EQ(about.findChild<QPushButton*>("cmdOK")->text(), QString("OK"));

  // A dialog that was not shown is invisible anyway, so without show() the last expectation would
  // pass even if the click did nothing.
  about.show();
  about.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(about.isVisible());
}

// A toolbar as the main window builds it: buttons with tool tips, separators with "セパレータ".
class Toolbar1 : public QToolBar {
 public:
  Toolbar1() {
    for (const char* tip : {"処理実行", "セパレータ", "監視開始", "強制停止"}) {
      // Both calls give back the new action, and the tip is set on either kind because the dialog
      // takes its row texts from the tips. A separator without one would have no text to compare.
      QAction* button = QString(tip) == "セパレータ" ? addSeparator() : addAction(tip);
      button->setToolTip(tip);
    }
    // Index 2 is "監視開始", the third action. Hiding it gives the tests one row that starts unmarked.
    actions()[2]->setVisible(false);
  }
};

class ButtonSettingTest : public SmallDialogsTest {
 protected:
  ButtonSettingTest() : basicSet(StructuredDataClass::Create()) {}

  // The paths are taken as they stand at this call, so a test that wants other files sets readIni
  // or ini first. The callback stands for the copying step and just counts how often it is asked
  // for.
  std::unique_ptr<frmButtonSetting> Open() {
    return std::make_unique<frmButtonSetting>(toolbar, basicSet, readIni, ini,
                                              [this] { ++copies; });
  }
  QListWidget& List(frmButtonSetting& form) { return *form.findChild<QListWidget*>("lstToolbar"); }

  // The thread as saved in the file's section "BasicSet".
  StructuredDataPtr Saved() {
    // The section is loaded into a new tree, so the result shows what reached the file and not
    // what basicSet holds in memory. A file without the thread gives nullptr.
    auto loaded = StructuredDataClass::Create();
    settings::DataSaveLoadClass loader;
    loader.SetData(loaded);
    loader.Load(ini, "BasicSet");
    return loaded->Exists("ツールバー") ? loaded->Thread("ツールバー") : nullptr;
  }

  // Members are initialised in the order they are declared: ini needs dir, and readIni copies ini.
  // Changing ini later in a test leaves readIni on the old path.
  testing::TempDir dir;
  std::string ini = dir.File("Veskolm.ini");
  // The settings file the program read: the per-user file once that exists.
  std::string readIni = ini;
  Toolbar1 toolbar;
  StructuredDataPtr basicSet;
  int copies = 0;
};

TEST_F(ButtonSettingTest, EveryButtonIsARowWithItsTipMarkedWhenShown) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), QString("ツールバーの設定"));
  EXPECT_EQ(form->findChild<QPushButton*>("cmdCancel")->text(), QString("ｷｬﾝｾﾙ"));
  QListWidget& list = List(*form);
  ASSERT_EQ(list.count(), 4);
  const char* tips[] = {"処理実行", "セパレータ", "監視開始", "強制停止"};
  // The marks follow the visibility of the actions, so the hidden third one is unchecked. The
  // separator is a row like the others and can be marked too.
  const Qt::CheckState marks[] = {Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Checked};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.item(i)->text(), QString(tips[i]));
    EXPECT_EQ(list.item(i)->checkState(), marks[i]) << i;
    // The row carries its button's number counted from 1, so row 0 holds 1. The stored thread uses
    // the same numbers as its keys.
    EXPECT_EQ(list.item(i)->data(Qt::UserRole).toInt(), i + 1);
  }
  EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(ButtonSettingTest, OkStoresEveryRowSavesTheFileAndHasItCopied) {
  // What the thread held before goes, and the rest of the tree and the file stays.
  basicSet->CreateThread("ツールバー")->AddData("True", "14");
  basicSet->CreateThread("オプション設定")->AddData("1", "txtProcWait");
  auto procSet = StructuredDataClass::Create();
  procSet->CreateThread("設定1");
  settings::DataSaveLoadClass writer;
  writer.SetData(procSet);
  // The file gets another section before the dialog opens, which shows later that saving
  // "BasicSet" leaves "ProcSet" in place.
  writer.Save(ini, "ProcSet");

  auto form = Open();
  // The marks start as True, True, False, True. Clearing the second and setting the third gives
  // True, False, True, True, which differs from both the start and the all-marked state.
  List(*form).item(1)->setCheckState(Qt::Unchecked);
  List(*form).item(2)->setCheckState(Qt::Checked);
  form->cmdOk_Click();

  EXPECT_EQ(form->result(), QDialog::Accepted);
  const auto thread = basicSet->Thread("ツールバー");
  ASSERT_EQ(thread->Count(), 4);
  const char* values[] = {"True", "False", "True", "True"};
  // Entries are numbered from 1 and the array from 0, hence values[i - 1]. The loop also fixes the
  // order: the entry numbered i has the key i.
  for (std::int16_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(thread->DataKeyOfNumber(i), std::to_string(i));
    EXPECT_EQ(thread->DataValueOfNumber(i), values[i - 1]);
  }
  const auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetAllDataValue(","), "True,False,True,True");
  EXPECT_TRUE(basicSet->Thread("オプション設定")->Exists("txtProcWait"));
  auto procSetSaved = StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(procSetSaved);
  loader.Load(ini, "ProcSet");
  EXPECT_TRUE(procSetSaved->Exists("設定1"));
  EXPECT_EQ(copies, 1);
  // The per-user file is its owner's alone.
  struct stat info {};
  ASSERT_EQ(stat(ini.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and keeps the permissions; 0600 is read and
  // write for the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ButtonSettingTest, TheFirstSaveKeepsWhatTheFileReadHolds) {
  // The program read the all-users copy; the per-user file does not exist yet.
  readIni = dir.File("common/Veskolm.ini");
  std::filesystem::create_directories(dir.File("common"));
  auto procSet = StructuredDataClass::Create();
  procSet->CreateThread("設定1");
  settings::DataSaveLoadClass writer;
  writer.SetData(procSet);
  writer.Save(readIni, "ProcSet");
  // The content is kept as read before the dialog opens, to be compared after OK: saving goes to
  // ini and must leave the file at readIni as it was.
  const std::string before = testing::TempDir::Read(readIni);

  auto form = Open();
  form->cmdOk_Click();

  ASSERT_NE(Saved(), nullptr);
  auto procSetSaved = StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(procSetSaved);
  loader.Load(ini, "ProcSet");
  // "ProcSet" was written to readIni alone, so finding it in ini shows that the first save starts
  // from the file that was read and adds its own section.
  EXPECT_TRUE(procSetSaved->Exists("設定1"));
  EXPECT_EQ(testing::TempDir::Read(readIni), before);
  struct stat info {};
  ASSERT_EQ(stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ButtonSettingTest, NoRowMarkedStoresFalseForEveryButton) {
  auto form = Open();
  for (int i = 0; i < List(*form).count(); ++i) List(*form).item(i)->setCheckState(Qt::Unchecked);
  form->cmdOk_Click();
  // An unmarked row is written as "False" and not left out, so there are still four values, the
  // separator's among them.
  EXPECT_EQ(Saved()->GetAllDataValue(","), "False,False,False,False");
}

TEST_F(ButtonSettingTest, CancelStoresNothing) {
  auto form = Open();
  List(*form).item(0)->setCheckState(Qt::Unchecked);
  form->cmdCancel_Click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  // Cancel leaves all three places alone: the tree in memory, the file on disk and the copy
  // callback.
  EXPECT_FALSE(basicSet->Exists("ツールバー"));
  EXPECT_FALSE(std::filesystem::exists(ini));
  EXPECT_EQ(copies, 0);
}

TEST_F(ButtonSettingTest, AFileThatCannotBeWrittenIsReportedAndNotCopied) {
  // The folders do not exist, so the file cannot be created. The path has to change before Open(),
  // which hands it to the dialog.
  ini = dir.File("missing/folder/Veskolm.ini");
  auto form = Open();
  form->cmdOk_Click();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  // rfind with position 0 tests whether the message begins with this sentence; what follows it is
  // left open.
  EXPECT_EQ(ui.Boxes()[0].message.rfind("設定ファイルを保存できませんでした。", 0), 0u);
  EXPECT_EQ(ui.Boxes()[0].caption, "エラーメッセージ");
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(basicSet->Thread("ツールバー")->Count(), 4);  // kept for this session
}

class SelectArrangeListTest : public SmallDialogsTest {
 protected:
  SelectArrangeListTest()
      : procSet(StructuredDataClass::Create()), procPropertySet(StructuredDataClass::Create()) {}

  // One setting needs an entry in both trees. For the key "設定1" the property thread is named
  // "\設定1\", with a backslash on either side, and its entry "Text" holds the display name.
  void AddSetting(const std::string& key, const std::string& name) {
    procSet->CreateThread(key)->CreateThread("処理1");
    procPropertySet->CreateThread("\\" + key + "\\")->AddData(name, "Text");
  }

  StructuredDataPtr procSet;
  StructuredDataPtr procPropertySet;
};

TEST_F(SelectArrangeListTest, RowsAreTheSettingsDisplayNamesInProcSetOrder) {
  // "設定2" goes in ahead of "設定1", so rows sorted by key would come out the other way round and
  // fail.
  AddSetting("設定2", "請求書の整理");
  AddSetting("設定1", "スキャン取り込み");
  procSet->CreateThread("設定3");  // a setting without properties shows an empty row
  frmSelectArrangeList form(procSet, procPropertySet);
  EXPECT_EQ(form.windowTitle(), QString("処理設定一覧"));
  QListWidget& list = form.lstProcNameList();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), QString("請求書の整理"));
  EXPECT_EQ(list.item(1)->text(), QString("スキャン取り込み"));
  EXPECT_EQ(list.item(2)->text(), QString(""));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_FALSE(form.Ok());
}

TEST_F(SelectArrangeListTest, OkWithSelectedSettingsIsOkAndCancelOrTheCloseBoxIsNot) {
  AddSetting("設定1", "一");
  AddSetting("設定2", "二");
  AddSetting("設定3", "三");
  {
    frmSelectArrangeList form(procSet, procPropertySet);
    // Row 0 is current when the form opens, so the selection is emptied first. Rows 0 and 2 are
    // then chosen with a gap between them, which needs a list that takes several rows.
    form.lstProcNameList().clearSelection();
    form.lstProcNameList().item(0)->setSelected(true);
    form.lstProcNameList().item(2)->setSelected(true);
    form.cmdOk_Click();
    EXPECT_TRUE(form.Ok());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.Boxes().empty());
  }
  {
    frmSelectArrangeList form(procSet, procPropertySet);
    form.cmdCancel_Click();
    EXPECT_FALSE(form.Ok());
  }
  {
    frmSelectArrangeList form(procSet, procPropertySet);
    // The window is shown first so that close() acts on a visible window and the visibility check
    // afterwards has something to prove.
    form.show();
    form.close();
    EXPECT_FALSE(form.Ok());
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(SelectArrangeListTest, OkWithoutASelectionSaysSoAndStaysOpen) {
  // The first pass has an empty list, the second one setting that is not selected. The order
  // matters because the trees live through both passes, and boxes pile up as well, which is why
  // back() is read.
  for (bool withSettings : {false, true}) {
    if (withSettings) AddSetting("設定1", "一");
    frmSelectArrangeList form(procSet, procPropertySet);
    form.show();
    form.lstProcNameList().clearSelection();
    form.cmdOk_Click();
    EXPECT_FALSE(form.Ok());
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(ui.Boxes().empty());
    EXPECT_EQ(ui.Boxes().back().message, "設定が一つも選択されていません。");
    // The style packs buttons and icon into one number, so the mask picks out the icon part before
    // the comparison.
    EXPECT_EQ(ui.Boxes().back().style & common::msgbox::kIconMask, common::msgbox::kCritical);
  }
}

TEST(SelectArrangeListLayoutTest, ControlsFollowTheInnerSizeInTwips) {
  // The list gets the inner size less 135 by 570: 6000 - 135 = 5865 and 4500 - 570 = 3930. OK
  // starts 1950 and Cancel 990 before the right edge, both 420 above the bottom. At 100 by 500 the
  // list would become -35 by -70, so it keeps 5000 by 3000, while OK goes to 100 - 1950 = -1850.
  const QRect list(60, 60, 5000, 3000), ok(0, 0, 900, 360), cancel(0, 0, 900, 360);
  const struct {
    double width, height;
    QRect list, ok, cancel;
  } cases[] = {
      {6000, 4500, QRect(60, 60, 5865, 3930), QRect(4050, 4080, 900, 360),
       QRect(5010, 4080, 900, 360)},
      // Too small to shrink the list: it keeps its size; the buttons still move.
      {100, 500, list, QRect(-1850, 80, 900, 360), QRect(-890, 80, 900, 360)},
  };
  for (const auto& c : cases) {
    const auto layout = frmSelectArrangeList::LayoutFor(c.width, c.height, list, ok, cancel);
    EXPECT_EQ(layout.list, c.list) << c.width;
    EXPECT_EQ(layout.ok, c.ok) << c.width;
    EXPECT_EQ(layout.cancel, c.cancel) << c.width;
  }
}

TEST_F(SelectArrangeListTest, TheWindowKeepsItsSmallestSizeAndLaysOutWhenResized) {
  frmSelectArrangeList form(procSet, procPropertySet);
  const int dpiX = form.logicalDpiX();
  const int dpiY = form.logicalDpiY();
  // An inch has 1440 twips, so pixels are twips times dpi over 1440. At 96 dpi 4200 twips make 280
  // pixels, and 2000 make 133.3, rounded to 133.
  EXPECT_EQ(form.minimumWidth(), static_cast<int>(std::lround(4200.0 * dpiX / 1440)));
  EXPECT_EQ(form.minimumHeight(), static_cast<int>(std::lround(2000.0 * dpiY / 1440)));
  form.resize(500, 400);
  form.show();
  const QRect list = form.lstProcNameList().geometry();
  const QRect cancel = form.findChild<QPushButton*>("cmdCancel")->geometry();
  // At 96 dpi 135 twips are 9 pixels, so a width of 500 leaves about 491 for the list. Positions
  // and sizes are rounded to whole pixels, which the tolerance of 1.5 allows for.
  EXPECT_NEAR(list.width(), 500 - 135.0 * dpiX / 1440, 1.5);
  EXPECT_NEAR(list.height(), 400 - 570.0 * dpiY / 1440, 1.5);
  EXPECT_NEAR(cancel.x(), 500 - 990.0 * dpiX / 1440, 1.5);
  EXPECT_NEAR(cancel.y(), 400 - 420.0 * dpiY / 1440, 1.5);
}

}  // namespace
}  // namespace veskolm::gui::main
