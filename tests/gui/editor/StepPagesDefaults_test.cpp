// The step pages' defaults and choice lists: stored items in place of the defaults' items, the
// split-step list, the frame of the DocuWorks 7 options by the installed version (and a version
// that cannot be read), the script program, and the click handling the defaults and the
// completion steps of each page run, in their order.
#include "StepPageTestSupport.h"
#include "gui/editor/FillSplitProcList.h"
#include "gui/editor/ScriptPage.h"

namespace veskolm::gui::editor::testing {
namespace {

Texts Items(const QComboBox& list) {
  Texts items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.itemText(i).toStdString());
  return items;
}

// A combo box's stored entry: its items and the selected one.
void StoredList(SettingsTrees& trees, const std::string& node, const std::string& control,
                const Texts& items, const std::string& index) {
  auto thread = trees.detail->CreateThread(node)->CreateThread(control);
  thread->AddData("ComboBox", "Type");
  auto list = thread->CreateThread("List");
  for (std::size_t i = 0; i < items.size(); ++i) list->AddData(items[i], std::to_string(i));
  thread->AddData(index, "ListIndex");
}

TEST_F(StepPageTest, StoredListItemsReplaceTheDefaultsItemsForTheirNodeAlone) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "OCR旧", "3").Step("設定1", "OCR新", "3");
  trees.Step("設定1", "変換旧", "10").Step("設定1", "変換新", "10");
  StoredList(trees, "\\設定1\\OCR旧\\", "cboOcrForm", {"自動", "表"}, "1");
  StoredList(trees, "\\設定1\\変換旧\\", "cboCreateDwCompress", {"標準", "高圧縮"}, "1");
  for (const char* node : {"\\設定1\\変換旧\\", "\\設定1\\変換新\\"}) StoreRequired(trees, node, "10");
  OpenOn(trees);

  Click("\\設定1\\OCR旧\\");
  auto& form = Control<QComboBox>("cboOcrForm");
  EXPECT_EQ(Items(form), Texts({"自動", "表"}));
  EXPECT_EQ(form.currentIndex(), 1);
  // A list the node does not store shows the defaults' items.
  EXPECT_EQ(Items(Control<QComboBox>("cboOcrColumn")),
            Texts({"自動", "横書き一段", "横書き多段", "縦書き一段", "縦書き多段"}));
  Click("\\設定1\\OCR新\\");
  EXPECT_EQ(Items(form), Texts({"自動", "表", "文章"}));
  EXPECT_EQ(form.currentIndex(), 0);

  // The conversion page's lists are the form's own, and a node without its own shows them again.
  Click("\\設定1\\変換旧\\");
  auto& compress = Control<QComboBox>("cboCreateDwCompress");
  EXPECT_EQ(Items(compress), Texts({"標準", "高圧縮"}));
  Click("\\設定1\\変換新\\");
  EXPECT_EQ(Items(compress), Texts({"標準(JPEG)", "劣化無し圧縮", "高画質(JPEG)", "高圧縮(JPEG)", "標準(MRC)",
                                    "高画質(MRC)", "高圧縮(MRC)"}));
  EXPECT_EQ(Control<QComboBox>("cboCreateDwPaperSize").currentText(), QString("A4"));
  EXPECT_EQ(Control<QComboBox>("cboCreateDwFileNameOption").count(), 2);
  ASSERT_TRUE(Window().SavePage(true));
  EXPECT_EQ(Entry("\\設定1\\変換新\\")->Thread("cboCreateDwCompress")->Thread("List")->Count(), 7);
}

TEST_F(StepPageTest, TheSplitListOffersTheSettingsReadingStepsInRunOrder) {
  SettingsTrees trees;
  trees.Set("設定1", "読み取りなし").Step("設定1", "実行", "6").Step("設定1", "控え", "4");
  trees.Set("設定2", "整理")
      .Step("設定2", "OCR1", "3")
      .Step("設定2", "コマンド", "6")
      .Step("設定2", "控え", "4")
      .Step("設定2", "QR後", "2")
      .Step("設定2", "書庫へ", "5")
      .Step("設定2", "マクロ", "8")
      .Step("設定2", "注釈", "9")
      .Step("設定2", "変換", "10");
  // The copy step stored the QR step found after it.
  StoredList(trees, "\\設定2\\控え\\", "cboCopySplitProcName", {kAllReadingSteps, "QR後"}, "1");
  StoreRequired(trees, "\\設定1\\控え\\", "4");
  StoreRequired(StoreRequired(trees, "\\設定2\\控え\\", "4"), "\\設定2\\書庫へ\\", "5");
  OpenOn(trees);

  const Texts all = {kAllReadingSteps};
  Click("\\設定1\\控え\\");
  auto& copySteps = Control<QComboBox>("cboCopySplitProcName");
  EXPECT_EQ(Items(copySteps), all);
  EXPECT_EQ(copySteps.currentIndex(), 0);

  // The move step lists the reading steps before and after it, no command, copy or conversion.
  Click("\\設定2\\書庫へ\\");
  auto& moveSteps = Control<QComboBox>("cboMoveSplitProcName");
  EXPECT_EQ(Items(moveSteps), Texts({kAllReadingSteps, "OCR1", "QR後", "マクロ", "注釈"}));
  EXPECT_EQ(moveSteps.currentIndex(), 0);
  // The split box's handling refills the stored list when the page is shown, keeping its choice.
  Click("\\設定2\\控え\\");
  EXPECT_EQ(copySteps.currentText(), QString("QR後"));
  EXPECT_EQ(Items(copySteps), Texts({kAllReadingSteps, "OCR1", "QR後", "マクロ", "注釈"}));
}

TEST_F(StepPageTest, TheOptionsOfDocuWorks7ShowFromThatVersionAndAreStoredEither) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "OCR1", "3").Step("設定1", "OCR2", "3");
  trees.Option("\\設定1\\OCR1\\", "optOcrPriority", "0", "True").Option("\\設定1\\OCR1\\", "optOcrPriority", "1",
                                                                        "False");
  InstalledVersion("6.0.0");
  OpenOn(trees);
  auto& frame = Control<QGroupBox>("fraOcrV7Option");
  Click("\\設定1\\OCR1\\");
  EXPECT_TRUE(frame.isHidden());
  // The hidden options hold their stored values and are stored again.
  EXPECT_TRUE(Control<QRadioButton>("optOcrPriority_0").isChecked());
  Control<QCheckBox>("chkAreaRects").setChecked(true);
  Control<QListWidget>("lstAreaRects").addItem("10,20,100,50");
  Click("\\設定1\\OCR2\\");
  const auto stored = Entry("\\設定1\\OCR1\\");
  EXPECT_EQ(stored->Thread("optOcrPriority")->Thread("0")->DataValue("Value"), "True");
  EXPECT_EQ(stored->Thread("chkAreaRects")->DataValue("Value"), "1");
  EXPECT_EQ(stored->Thread("lstAreaRects")->Thread("List")->DataValue("0"), "10,20,100,50");
  EXPECT_EQ(stored->Thread("cboOcrEngineLevel")->DataValue("ListIndex"), "1");

  for (const auto& [version, shown] : {std::pair{"7.0.0", true}, std::pair{"6.9", false},
                                       std::pair{"10", true}, std::pair{"9.1.0", true}}) {
    InstalledVersion(version);
    Click("\\設定1\\OCR1\\");
    EXPECT_EQ(frame.isHidden(), !shown) << version;
  }
}

TEST_F(StepPageTest, AVersionThatCannotBeReadEndsThePagesShow) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "OCR1", "3").Step("設定1", "OCR2", "3");
  trees.Text("\\設定1\\OCR2\\", "txtOcrStartTag", "[開始]");
  OpenOn(trees);
  auto& frame = Control<QGroupBox>("fraOcrV7Option");
  RecordClickHandling({"optOcrStringSearchMode", "chkOcrCondition", "chkAreaRects"});

  // A failing read of the version, and a version whose major part is no number.
  for (const auto& [version, error] : {std::pair{"9.1.0", -1}, std::pair{"バージョン", 0}}) {
    InstalledVersion("9.1.0");
    ON_CALL(*api_, GetError()).WillByDefault(::testing::Return(0));
    Select("\\設定1\\OCR1\\");
    ASSERT_FALSE(frame.isHidden());
    Control<QLineEdit>("txtOcrStartTag").setText("typed");

    InstalledVersion(version);
    ON_CALL(*api_, GetError()).WillByDefault(::testing::Return(error));
    handled_.clear();
    Select("\\設定1\\OCR2\\");
    // The defaults ran to the version, the stored values never came and the frame stays.
    EXPECT_EQ(Control<QLineEdit>("txtOcrStartTag").text(), QString("")) << version;
    EXPECT_FALSE(frame.isHidden()) << version;
    EXPECT_EQ(handled_, Texts({"chkOcrCondition", "chkAreaRects"})) << version;
    EXPECT_TRUE(Boxes().empty());
    // The page left was stored on the way.
    EXPECT_EQ(Entry("\\設定1\\OCR1\\")->Thread("txtOcrStartTag")->DataValue("Text"), "typed");
  }
}

TEST_F(StepPageTest, ANewScriptStepIsRunBySh_WithoutItBothBoxesAreEmpty) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "スクリプト1", "7").Step("設定1", "スクリプト2", "7");
  StoreRequired(trees, "\\設定1\\スクリプト1\\", "7");
  OpenOn(trees);
  Click("\\設定1\\スクリプト1\\");
  EXPECT_EQ(Control<QLineEdit>("txtScriptCommand").text(), QString("/bin/sh"));
  EXPECT_EQ(Control<QLineEdit>("txtScriptExtention").text(), QString("sh"));

  static_cast<ScriptPage*>(Window().PageOf(PROC_TYPE_SCRIPT))->SetScriptEngine(dir_.File("no/sh"));
  Click("\\設定1\\スクリプト2\\");
  EXPECT_EQ(Control<QLineEdit>("txtScriptCommand").text(), QString(""));
  EXPECT_EQ(Control<QLineEdit>("txtScriptExtention").text(), QString(""));
}

TEST_F(StepPageTest, EachPageRunsItsClickHandlingAfterItsDefaultsAndAfterItsValues) {
  SettingsTrees trees;
  trees.Set("設定1", "整理");
  const char* types[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (const char* type : types) StoreRequired(trees.Step("設定1", type, type), SettingsTrees::StepPath("設定1", type), type);
  // The recorders take the place of the rules that would switch the split and retry boxes off,
  // so those boxes stay usable and hold values that pass.
  for (const std::string twin : {"Copy", "Move"}) {
    const std::string node = twin == "Copy" ? "\\設定1\\4\\" : "\\設定1\\5\\";
    trees.Text(node, "txt" + twin + "SplitAfterPage", "1").Text(node, "txt" + twin + "SplitCondition", "TRUE");
    trees.Text(node, "txt" + twin + "RetrySec", "3");
  }
  trees.Option("\\設定1\\3\\", "optOcrStringSearchMode", "1", "True");
  trees.Option("\\設定1\\3\\", "optOcrStringSearchMode", "0", "False");
  trees.Option("\\設定1\\10\\", "optCreateDwPaperSize", "2", "True");
  trees.Option("\\設定1\\10\\", "optCreateDwPaperSize", "0", "False");
  OpenOn(trees);
  RecordClickHandling({"chkQrClip", "chkQrCondition", "optOcrStringSearchMode", "chkOcrTextGetOnly",
                       "chkOcrCondition", "chkAreaRects", "chkCopyFileRename", "chkCopySplitXdw",
                       "chkCopySplitAfterPageCheck", "chkCopySplitCondition", "chkCopyRetrySec",
                       "chkCopyCondition", "chkMoveFileRename", "chkMoveSplitXdw", "chkMoveCondition",
                       "chkCommandCondition", "chkScriptCondition", "chkMacroPageMode", "chkMacroCondition",
                       "chkAnnoCondition", "chkCreateDwFileRename", "chkCreateDwCondition",
                       "cboCreateDwPaperSize", "chkCreateDwPaperIniFile", "optCreateDwPaperSize"});
  const std::pair<const char*, Texts> expected[] = {
      {"2", {"chkQrCondition", "chkQrClip", "chkQrClip", "chkQrCondition"}},
      // A value that the defaults or the stored values change runs its control's handling too.
      {"3",
       {"chkOcrCondition", "chkAreaRects", "optOcrStringSearchMode 1", "optOcrStringSearchMode 1",
        "chkOcrTextGetOnly", "chkOcrCondition"}},
      {"4",
       {"chkCopyFileRename", "chkCopySplitXdw", "chkCopySplitAfterPageCheck", "chkCopySplitCondition",
        "chkCopyRetrySec", "chkCopyFileRename", "chkCopySplitXdw", "chkCopyCondition"}},
      {"5", {"chkMoveFileRename", "chkMoveSplitXdw", "chkMoveFileRename", "chkMoveSplitXdw", "chkMoveCondition"}},
      {"6", {"chkCommandCondition", "chkCommandCondition"}},
      {"7", {"chkScriptCondition", "chkScriptCondition"}},
      {"8", {"chkMacroCondition", "chkMacroPageMode", "chkMacroCondition"}},
      {"9", {"chkAnnoCondition", "chkAnnoCondition"}},
      {"10",
       {"cboCreateDwPaperSize 2", "chkCreateDwFileRename", "chkCreateDwCondition", "cboCreateDwPaperSize",
        "optCreateDwPaperSize 2", "chkCreateDwCondition", "chkCreateDwPaperIniFile", "optCreateDwPaperSize 2"}},
  };
  for (const auto& [type, calls] : expected) {
    handled_.clear();
    Select(std::string("\\設定1\\") + type + "\\");
    EXPECT_EQ(handled_, calls) << "type " << type;
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
