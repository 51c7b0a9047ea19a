// The nine step pages' store and show: each type's entry (its controls in their order, then
// ProcType; names of earlier versions kept where they stand), the stored forms of check boxes
// and option arrays, the defaults a new step stores, the QR limit's stored name, multi-line
// texts, and the input lengths and tooltips of the pages.
#include <QGroupBox>

#include "StepPageTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

// One row of expectations for a kind of step: the code it is created with, the type name and page
// title that must result, and what its entry must hold. The code is kept as text because it also
// forms the step's key and, less one, the name of its page's frame.
struct StepType {
  const char* image;
  // Compared letter for letter with the stored ProcType, so the mixed case across the rows ("QR",
  // "Script", "CreateDw") matters.
  const char* procType;
  const char* title;
  // The entry's control keys in stored order, without ProcType, which the test appends itself.
  // These are stored names and can differ from the widget's: the QR row says txtQrLimit, while the
  // box on the page is txtQRLimit.
  Texts names;
  // What a step without stored values stores for some of its controls: control, item, value.
  std::vector<std::array<const char*, 3>> defaults;
};

// Both the set and the order of a row's names are expectations, so a page that stores the same
// controls in another order fails. The defaults are a selection. They are compared after the
// required box has been typed, so a box from kRequiredBoxes cannot be listed here with its empty
// default.
const StepType kStepTypes[] = {
    {"2", "QR", "QRコード読み取り",
     {"txtQrDpi", "txtQrLimit", "chkQrClip", "chkQrUtf8", "txtQrXStart", "txtQrXEnd", "txtQrYStart",
      "txtQrYEnd", "optQrPage", "txtQrPageNo", "chkQrCondition", "txtQrCondition"},
     {{"txtQrDpi", "Text", "300"}, {"txtQrLimit", "Text", "20"}, {"txtQrXEnd", "Text", "100"},
      {"txtQrPageNo", "Text", "1"}}},
    {"3", "OCR", "OCR読み取り",
     {"optOcrStringSearchMode", "txtOcrRegExp", "optOcrRegExpMode", "txtOcrStartTag", "txtOcrEndTag",
      "chkOcrTextGetOnly", "optOcrPage", "txtOcrPageNo", "optOcrLanguage", "optOcrJapKnowProcess",
      "optOcrInsertSpaceChar", "optOcrAutoDeskew", "cboOcrForm", "cboOcrColumn", "cboOcrNoiseReduction",
      "chkOcrSave", "chkOcrCondition", "txtOcrCondition", "optOcrPriority", "cboOcrEngineLevel",
      "cboOcrLanguageMixedRate", "optOcrHalfSizeChar", "chkAreaRects", "lstAreaRects", "txtAreaRectX",
      "txtAreaRectY", "txtAreaRectWidth", "txtAreaRectHeight"},
     {{"optOcrInsertSpaceChar", "1", "True"}, {"optOcrPriority", "1", "True"},
      {"cboOcrNoiseReduction", "ListIndex", "1"}, {"cboOcrEngineLevel", "ListIndex", "1"},
      {"cboOcrLanguageMixedRate", "ListIndex", "1"}, {"cboOcrColumn", "ListIndex", "0"},
      {"lstAreaRects", "Style", "0"}}},
    {"4", "COPY", "文書コピー",
     {"txtCopyFolder", "chkCopyFileRename", "txtCopyFileRename", "cboCopyFileNameOption",
      "optCopyInsertXdwPoint", "chkCopySplitXdw", "cboCopySplitProcName", "chkCopySplitAfterPageCheck",
      "txtCopySplitAfterPage", "chkCopySplitCondition", "txtCopySplitCondition", "chkCopyRetrySec",
      "txtCopyRetrySec", "chkCopyCondition", "txtCopyCondition"},
     {{"cboCopyFileNameOption", "ListIndex", "0"}, {"optCopyInsertXdwPoint", "0", "True"},
      {"cboCopySplitProcName", "ListIndex", "0"}}},
    {"5", "MOVE", "文書移動",
     {"txtMoveFolder", "chkMoveFileRename", "txtMoveFileRename", "cboMoveFileNameOption",
      "optMoveInsertXdwPoint", "chkMoveSplitXdw", "cboMoveSplitProcName", "chkMoveSplitAfterPageCheck",
      "txtMoveSplitAfterPage", "chkMoveSplitCondition", "txtMoveSplitCondition", "chkMoveRetrySec",
      "txtMoveRetrySec", "chkMoveCondition", "txtMoveCondition"},
     {{"cboMoveFileNameOption", "ListIndex", "0"}, {"optMoveInsertXdwPoint", "0", "True"}}},
    {"6", "COMMAND", "コマンド実行",
     {"txtCommandName", "chkCommandHide", "chkCommandCondition", "txtCommandCondition"},
     {{"chkCommandHide", "Value", "0"}}},
    {"7", "Script", "スクリプト実行",
     {"txtScriptSource", "txtScriptCommand", "txtScriptExtention", "chkScriptCondition",
      "txtScriptCondition"},
     {{"txtScriptCommand", "Text", "/bin/sh"}, {"txtScriptExtention", "Text", "sh"}}},
    {"8", "Macro", "マクロ実行",
     {"txtMacroSource", "chkMacroPageMode", "chkMacroPageSave", "chkMacroCondition", "txtMacroCondition"},
     {{"chkMacroPageSave", "Value", "0"}}},
    {"9", "ANNO", "アノテーション読み取り",
     {"optAnnoTarget", "optAnnoRegExpMode", "txtAnnoRegExp", "chkAnnoChild", "chkCustomAnnoChild",
      "optAnnoSeparator", "optAnnoPage", "txtAnnoPageNo", "chkAnnoCondition", "txtAnnoCondition"},
     {{"optAnnoTarget", "0", "True"}, {"optAnnoSeparator", "0", "True"}, {"txtAnnoPageNo", "Text", "1"}}},
    {"10", "CreateDw", "DocuWorks文書変換",
     {"txtCreateDwOutputFolder", "chkCreateDwFileRename", "txtCreateDwFileRename",
      "cboCreateDwFileNameOption", "optCreateDwPaperSize", "cboCreateDwPaperSize", "chkCreateDwCondition",
      "txtCreateDwCondition", "cboCreateDwCompress", "txtCreateDwPaperSize", "chkCreateDwAutoRotation",
      "chkCreateDwPaperIniFile", "txtCreateDwPaperIniFile"},
     {{"cboCreateDwPaperSize", "ListIndex", "2"}, {"cboCreateDwCompress", "ListIndex", "0"},
      {"optCreateDwPaperSize", "0", "True"}}},
};

// Every check box stores 0 or 1, every option array exactly one member True.
void ExpectStoredForms(const StructuredDataPtr& entry, const Texts& names, const std::string& type) {
  // The names must be controls that have a thread of their own. Kinds other than check boxes and
  // option arrays pass through unchecked here; the key order and the listed defaults cover them.
  for (const std::string& name : names) {
    const auto control = entry->Thread(name);
    const std::string kind = control->DataValue("Type");
    if (kind == "CheckBox") {
      const std::string value = control->DataValue("Value");
      EXPECT_TRUE(value == "0" || value == "1") << type << " " << name << " " << value;
    }
    if (kind == "OptionButton") {
      // Counting catches both ways an array can go wrong: 0 when no member was stored as chosen, 2
      // when an earlier choice was not switched off.
      int on = 0;
      for (const std::string& member : control->RefDataKey()) {
        // The array's thread holds "Type" as plain data beside its member threads, so that key has
        // to be skipped before a thread is asked for. Members store the word True, unlike the
        // check boxes' 1.
        if (member != "Type" && control->Thread(member)->DataValue("Value") == "True") ++on;
      }
      EXPECT_EQ(on, 1) << type << " " << name;
    }
  }
}

// All nine steps are written to one settings file and visited in turn in one window, so each page
// is filled, stored and left before the next is shown. An entry must then read: old name, the
// page's controls, ProcType.
TEST_F(StepPageTest, EachStepStoresItsControlsInOrderThenItsTypeAndKeepsOlderNames) {
  SettingsTrees trees;
  trees.Set("設定1", "整理");
  for (const StepType& type : kStepTypes) {
    const std::string key = std::string("step") + type.image;
    trees.Step("設定1", key, type.image);
    // A name no page stores, from an earlier version, stands first in the entry.
    trees.Text(SettingsTrees::StepPath("設定1", key), "txtOldOption", "kept");
  }
  OpenOn(trees);

  for (const StepType& type : kStepTypes) {
    const std::string key = std::string("\\設定1\\step") + type.image + "\\";
    Click(key);
    // A page that fails its check cannot be left, so the click may not have moved. Stopping here
    // keeps the rest of the loop from testing the previous step's page.
    ASSERT_EQ(Window().CurrentNode(), NodeOf(key)) << type.procType;
    // The frames are numbered one below the type code: "2" shows fraSet_1 and "10" shows fraSet_9.
    const auto& page = Control<QGroupBox>(("fraSet_" + std::to_string(std::stoi(type.image) - 1)).c_str());
    EXPECT_FALSE(page.isHidden()) << type.procType;
    EXPECT_EQ(page.title().toStdString(), type.title);
    // The file was written without the required values, so they are typed now or the save would be
    // refused. For code "4" this puts /srv/控え into txtCopyFolder; for "2" and "3" nothing is
    // typed, as their defaults pass.
    TypeRequired(type.image);
    ASSERT_TRUE(Window().SavePage(true)) << type.procType;
    // The second store must find the entry's existing keys: had it appended or moved any, the
    // comparison of the key order below would fail.
    ASSERT_TRUE(Window().SavePage(true)) << type.procType;

    const auto entry = Entry(key);
    Texts expected = {"txtOldOption"};
    expected.insert(expected.end(), type.names.begin(), type.names.end());
    expected.push_back("ProcType");
    EXPECT_EQ(KeysOf(entry), expected) << type.procType;
    EXPECT_EQ(entry->DataValue("ProcType"), type.procType);
    EXPECT_EQ(entry->Thread("txtOldOption")->DataValue("Text"), "kept");
    ExpectStoredForms(entry, type.names, type.procType);
    for (const auto& [control, item, value] : type.defaults) {
      const auto thread = entry->Thread(control);
      // A leading digit marks a member of an option array. {"optOcrPriority", "1", "True"} reads
      // Value from the thread "1" inside the control, while {"txtQrDpi", "Text", "300"} reads Text
      // from the control's own data.
      const bool member = item[0] >= '0' && item[0] <= '9';
      EXPECT_EQ(member ? thread->Thread(item)->DataValue("Value") : thread->DataValue(item), value)
          << type.procType << " " << control << " " << item;
    }
  }
  // One entry per node: storing again made none.
  EXPECT_EQ(Window().DetailSet()->Count(), 1 + static_cast<long>(std::size(kStepTypes)));
}

// Three spellings meet here: the file holds TXTQRLIMIT, the widget is txtQRLimit and the entry
// must end up with txtQrLimit. Looking at the first key shows the old thread was renamed where it
// stood; a new one added behind it would leave the old spelling in front.
TEST_F(StepPageTest, TheQrLimitIsStoredAsTxtQrLimitAndReadInAnyLetterCase) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "QR", "2").Text("\\設定1\\QR\\", "TXTQRLIMIT", "7");
  OpenOn(trees);
  Click("\\設定1\\QR\\");
  auto& limit = Control<QLineEdit>("txtQRLimit");
  EXPECT_EQ(limit.text(), QString("7"));
  limit.setText("12");
  ASSERT_TRUE(Window().SavePage(true));
  const auto entry = Entry("\\設定1\\QR\\");
  // The entry keeps its one thread, now named as the engine reads it.
  EXPECT_EQ(KeysOf(entry).front(), "txtQrLimit");
  EXPECT_EQ(entry->Thread("txtQrLimit")->DataValue("Text"), "12");
}

TEST_F(StepPageTest, MultiLineTextsAreStoredWithCrLfAndShownWithTheirLineBreaks) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "マクロ", "8").Step("設定1", "スクリプト", "7");
  trees.Text("\\設定1\\スクリプト\\", "txtScriptSource", "echo 1\r\necho 2");
  OpenOn(trees);
  Click("\\設定1\\マクロ\\");
  auto& macro = Control<QPlainTextEdit>("txtMacroSource");
  // The text ends in a line break on purpose, to show that a trailing empty line survives both
  // directions. It also fills the page's required box, so the page can be left.
  macro.setPlainText("{%DATE(yyyy)}\n{%FILE_NAME()}\n");
  // No explicit save is needed: leaving the macro page stores it, and the same click shows the
  // script whose stored text has CR LF.
  Click("\\設定1\\スクリプト\\");
  EXPECT_EQ(Entry("\\設定1\\マクロ\\")->Thread("txtMacroSource")->DataValue("Text"),
            "{%DATE(yyyy)}\r\n{%FILE_NAME()}\r\n");
  EXPECT_EQ(Control<QPlainTextEdit>("txtScriptSource").toPlainText(), QString("echo 1\necho 2"));
  Click("\\設定1\\マクロ\\");
  EXPECT_EQ(macro.toPlainText(), QString("{%DATE(yyyy)}\n{%FILE_NAME()}\n"));
}

TEST_F(StepPageTest, ThePagesLimitTheirShortBoxesAndCarryTheirTips) {
  // The setting has no steps, so the lengths and the tips in the first list must be in place
  // before any step's page has been shown.
  OpenOn(SettingsTrees().Set("設定1", "整理"));
  const std::pair<const char*, int> lengths[] = {
      {"txtQRLimit", 3},          {"txtQrPageNo", 4},          {"txtOcrPageNo", 4},
      {"txtQrXStart", 3},         {"txtQrXEnd", 3},            {"txtQrYStart", 3},
      {"txtQrYEnd", 3},           {"txtCopySplitAfterPage", 4}, {"txtMoveSplitAfterPage", 4},
      {"txtCopyRetrySec", 3},     {"txtMoveRetrySec", 3},      {"txtAreaRectX", 4},
      {"txtAreaRectY", 4},        {"txtAreaRectWidth", 4},     {"txtAreaRectHeight", 4},
  };
  for (const auto& [control, length] : lengths) {
    // Only the number of characters is limited, not the value: a length of 3 admits 100 for the
    // retry seconds, but 999 as well.
    EXPECT_EQ(Control<QLineEdit>(control).maxLength(), length) << control;
  }
  // Unlimited, as the line edit counts it.
  for (const char* control : {"txtQrDpi", "txtAnnoPageNo"}) {
    EXPECT_EQ(Control<QLineEdit>(control).maxLength(), QLineEdit().maxLength()) << control;
  }

  const std::string condition =
      "右クリックメニューでマクロ等が入力できます。IF書式、名前存在チェック書式等を使用してTrue又はFalseを設定します。";
  const std::string macro = "右クリックメニューでマクロ等が入力できます。";
  // Owning strings rather than pointers, because the Copy and Move names below are put together at
  // run time.
  std::vector<std::pair<std::string, std::string>> tips;
  for (const char* box : {"txtQrCondition", "txtOcrCondition", "txtAnnoCondition", "txtCopyCondition",
                          "txtMoveCondition", "txtCommandCondition", "txtScriptCondition",
                          "txtMacroCondition", "txtCreateDwCondition"}) {
    tips.emplace_back(box, condition);
  }
  for (const char* box : {"txtCopyFolder", "txtMoveFolder", "txtCreateDwOutputFolder", "txtCopyFileRename",
                          "txtMoveFileRename", "txtCreateDwFileRename", "txtCommandName",
                          "txtScriptCommand", "txtScriptExtention"}) {
    tips.emplace_back(box, macro);
  }
  for (const char* twin : {"Copy", "Move"}) {
    tips.emplace_back(std::string("chk") + twin + "RetrySec", "ファイルサイズの大きい文書を対象にする場合等に設定します。");
    tips.emplace_back(std::string("txt") + twin + "RetrySec", "0～100秒の範囲で入力します。");
  }
  tips.emplace_back("lstAreaRects", "リストを選択し、削除ボタンで削除できます。");
  for (const auto& [control, tip] : tips) {
    // Looked up as plain QWidget because the list mixes line edits, check boxes and a list widget.
    EXPECT_EQ(Control<QWidget>(control.c_str()).toolTip().toStdString(), tip) << control;
  }

  // The tips the conversion page's defaults give.
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "変換", "10");
  OpenOn(trees);
  // These tips come with the defaults, so the step has to be shown before they can be read.
  Click("\\設定1\\変換\\");
  const std::string pdf = "処理ファイルがPDFの場合はイメージと同じ大きさ固定となります。";
  EXPECT_EQ(Control<QRadioButton>("optCreateDwPaperSize_1").toolTip().toStdString(), pdf);
  EXPECT_EQ(Control<QRadioButton>("optCreateDwPaperSize_2").toolTip().toStdString(), pdf);
  // The empty tip shows that the PDF note belongs to particular members and is not given to the
  // whole option array.
  EXPECT_EQ(Control<QRadioButton>("optCreateDwPaperSize_3").toolTip().toStdString(), "");
  EXPECT_EQ(Control<QCheckBox>("chkCreateDwPaperIniFile").toolTip().toStdString(),
            "Veskolmで定義された用紙サイズの定義ファイルを変更できます。通常は変更しないでください。");
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
