// The OCR reading step, run by the engine: over stand-in documents whose pages carry texts the
// tests give them, the strings it cuts out by tags and by expressions, where it stores them and
// which pages it reads; over a page with printed text, the recognition, the save and a later
// copy step named by what was found; and against the mocked document API, the OCR options and
// areas it sets, the failures it passes over and what it does before its run condition.
#include "engine/steps/AppOcrExecClass.h"

#include <filesystem>

#include "EngineTestSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "dwobject/IDwApi.h"
#include "run/RunThreadState.h"
#include "support/MockDwApi.h"
#include "support/QrPages.h"
#include "support/TextImage.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

const std::string kStep = "\\S\\OCR\\";

// The settings of an OCR step "OCR" of setting "S", as the settings editor stores them, starting
// as: read the text the pages have, every page, cut between "[" and "]", the first form's
// options at their first entries.
class OcrSettings : public SettingsTrees {
 public:
  OcrSettings() {
    Set("S", "s").Step("S", "OCR", "3");
    Check(kStep, "chkOcrTextGetOnly", "1");
    Pages("1", "");
    Tags("[", "]");
    for (const char* pair : {"optOcrAutoDeskew", "optOcrInsertSpaceChar", "optOcrJapKnowProcess",
                             "optOcrLanguage"}) {
      Pair(pair, 0);
    }
    for (const char* combo : {"cboOcrColumn", "cboOcrForm", "cboOcrNoiseReduction"}) {
      Control(kStep, combo, "ListIndex", "0");
    }
  }
  // Option vChosen of a pair on (-1: neither).
  OcrSettings& Pair(const std::string& group, int chosen) {
    Option(kStep, group, "0", chosen == 0 ? "True" : "False");
    Option(kStep, group, "1", chosen == 1 ? "True" : "False");
    return *this;
  }
  // Option "0" with a page text, "1" every page, "" neither.
  OcrSettings& Pages(const std::string& option, const std::string& pageNo) {
    Pair("optOcrPage", option.empty() ? -1 : std::stoi(option));
    Text(kStep, "txtOcrPageNo", pageNo);
    return *this;
  }
  OcrSettings& Tags(const std::string& start, const std::string& end) {
    Pair("optOcrStringSearchMode", 0);
    Text(kStep, "txtOcrStartTag", start).Text(kStep, "txtOcrEndTag", end);
    return *this;
  }
  OcrSettings& RegExp(const std::string& pattern, bool captureGroups) {
    Pair("optOcrStringSearchMode", 1);
    Text(kStep, "txtOcrRegExp", pattern);
    Pair("optOcrRegExpMode", captureGroups ? 0 : 1);
    return *this;
  }
};

class OcrStepTest : public EngineTest {
 protected:
  OcrStepTest() {
    engine_->Msg()->RegisterControl("ProgressBar2", nullptr,
                                    common::MessageControlClass::TYPE_NULL);
  }

  void Run(const std::string& path) { RunOver(path, trees_, {"S"}); }
  bool HasStepNode(const std::string& path) const { return EngineTest::HasStepNode(path, kStep); }
  StructuredDataPtr StepNode(const std::string& path) const {
    return EngineTest::StepNode(path, kStep);
  }
  // The strings stored for page 1, "(none)" when the page has no node.
  std::vector<std::string> FirstPageStrings(const std::string& path) const {
    const auto pageView = StepNode(path)->Thread("PageView");
    if (!pageView->Exists("1")) return {"(none)"};
    return Values(pageView->Thread("1")->Thread("PlainData"));
  }
  std::vector<std::string> Errors() const { return recorder_->Texts("Msg1", "ERR"); }

  OcrSettings trees_;
};

// Over stand-in documents whose page texts the test writes, reading without recognition.
class OcrTextStep : public OcrStepTest {
 protected:
  // A document of blank scanned pages carrying the texts ("" leaves a page without text).
  std::string Document(const std::vector<std::string>& texts, const std::string& name) {
    std::vector<platform::imaging::Image> pages;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      pages.push_back(veskolm::testing::QrPage({}, 200, 200, 100));
    }
    const std::string path = dir_.File(name);
    veskolm::testing::WriteImageDocument(path, pages);
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 1);
    dwobject::IDwApi& api = *docuworks::ThisDocuWorksThread().gcDwApi;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].empty()) continue;
      api.SetDocumentHandle(file->DocumentHandle());
      api.SetOcrTextInfo(0, 0, 1, texts[i]);
      api.SetOcrData(static_cast<int>(i + 1));
    }
    file->SaveDocument();
    return path;
  }
};

TEST_F(OcrTextStep, StoresTheFoundStringsPageByPage) {
  const std::string path = Document({"[a] and [b]", "nothing tagged", "[c]"}, "scan.xdw");
  Run(path);

  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const auto step = StepNode(path);
  EXPECT_EQ(Keys(step), (std::vector<std::string>{"PageView", "DataView", "Pages"}));
  EXPECT_EQ(step->DataValue("Pages"), "3");
  const auto pageView = step->Thread("PageView");
  EXPECT_EQ(Keys(pageView), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(Keys(pageView->Thread("1")), std::vector<std::string>{"PlainData"});
  EXPECT_EQ(Values(pageView->Thread("1")->Thread("PlainData")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Values(pageView->Thread("3")->Thread("PlainData")), std::vector<std::string>{"c"});
  const auto dataView = step->Thread("DataView");
  EXPECT_EQ(Keys(dataView), (std::vector<std::string>{"Page", "PlainData"}));
  EXPECT_EQ(Values(dataView->Thread("Page")), (std::vector<std::string>{"1", "1", "3"}));
  EXPECT_EQ(Values(dataView->Thread("PlainData")), (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_EQ(recorder_->progress,
            (std::vector<std::string>{"ProgressBar1 start 1", "ProgressBar2 start 3", "ProgressBar2 next",
                                      "ProgressBar2 next", "ProgressBar2 next", "ProgressBar1 next"}));
  const std::string end = "OCR処理終了 (" + kStep + ") FileName = " + path;
  const auto msg1 = recorder_->Texts("Msg1", "OK");
  EXPECT_NE(std::find(msg1.begin(), msg1.end(), end), msg1.end());
  EXPECT_EQ(recorder_->Texts("Msg2", "OK").back(), end);
}

TEST_F(OcrTextStep, CutsByTagsOrByTheExpression) {
  struct Case {
    std::string text;
    std::string start;  // tag mode when not empty or when pattern is null
    std::string end;
    const char* pattern;  // expression mode when set
    bool captureGroups;
    std::vector<std::string> found;  // {"(none)"}: nothing stored
  };
  const Case cases[] = {
      {"a[b]c[d", "[", "]", nullptr, false, {"b"}},
      // Of consecutive start and end tags only the last counts.
      {"[[x]]", "[", "]", nullptr, false, {"x]"}},
      {"]y[z]", "[", "]", nullptr, false, {"z"}},
      // One tag text for both ends: its occurrences alternate.
      {"#a#b#c#", "#", "#", nullptr, false, {"a", "c"}},
      {"請求書<<INV-1>>と<<INV-2>>", "<<", ">>", nullptr, false, {"INV-1", "INV-2"}},
      {"a(b).c", "(", ").", nullptr, false, {"b"}},
      {"no tags", "[", "]", nullptr, false, {"(none)"}},
      {"a[b]", "", "]", nullptr, false, {"(none)"}},
      {"", "[", "]", nullptr, false, {"(none)"}},
      {"No.12-ab No.3-c", "", "", R"(/No\.(\d+)-(\w+)/k)", true, {"12", "ab"}},
      {"a1b22c333", "", "", R"(/\d+/gk)", false, {"1", "22", "333"}},
      {"x", "", "", R"(/(a)?x/k)", true, {""}},
      // Capture groups asked for, but the expression has none.
      {"a1", "", "", R"(/\d+/k)", true, {"(none)"}},
      {"abc", "", "", R"(/\d+/gk)", false, {"(none)"}},
      {"abc", "", "", R"(/(unclosed/k)", true, {"(none)"}},
      // Without an expression the whole text is the one string, also an empty one.
      {"line one\r\nline two", "", "", "", true, {"line one\r\nline two"}},
      {"", "", "", "", false, {""}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + (c.pattern ? c.pattern : c.start + c.end));
    if (c.pattern) {
      trees_.RegExp(c.pattern, c.captureGroups);
    } else {
      trees_.Tags(c.start, c.end);
    }
    const std::string path = Document({c.text}, "case" + std::to_string(++n) + ".xdw");
    Run(path);
    EXPECT_EQ(FirstPageStrings(path), c.found);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}

TEST_F(OcrTextStep, ReadsThePagesItIsSetTo) {
  const std::string path = Document({"[p1]", "[p2]", "[p3]"}, "scan.xdw");
  struct Case {
    std::string option;
    std::string pageNo;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"0", "2", {"2"}}, {"0", "02", {}}, {"0", " 2", {}}, {"0", "4", {}},
      {"1", "2", {"1", "2", "3"}}, {"", "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + "/" + c.pageNo);
    recorder_->progress.clear();
    trees_.Pages(c.option, c.pageNo);
    Run(path);
    const auto step = StepNode(path);
    EXPECT_EQ(Keys(step->Thread("PageView")), c.pages);
    EXPECT_EQ(Keys(step), (std::vector<std::string>{"PageView", "DataView", "Pages"}));
    EXPECT_EQ(std::count(recorder_->progress.begin(), recorder_->progress.end(), "ProgressBar2 next"), 3);
  }
  // Without the option group no page is read, and that is no error.
  trees_.detail->Thread(kStep)->DeleteData("optOcrPage");
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(OcrTextStep, ConditionAndMissingSettings) {
  const std::string path = Document({"[x]"}, "scan.xdw");
  trees_.Check(kStep, "chkOcrCondition", "1").Text(kStep, "txtOcrCondition", "{%FILE_NAME()}");
  Run(path);
  EXPECT_FALSE(HasStepNode(path));
  EXPECT_EQ(recorder_->Texts("Msg2"),
            (std::vector<std::string>{"条件が合致しないためOCR読み取りは行いません。結果 = scan.xdw",
                                      "OCR処理終了 (" + kStep + ") FileName = " + path}));

  trees_.Text(kStep, "txtOcrCondition", "true");
  Run(path);
  EXPECT_EQ(FirstPageStrings(path), std::vector<std::string>{"x"});

  // A setting the step reads without looking ends it for the file with the tree's error.
  for (const char* control : {"chkOcrTextGetOnly", "cboOcrForm", "txtOcrEndTag"}) {
    SCOPED_TRACE(control);
    trees_ = OcrSettings();
    trees_.detail->Thread(kStep)->DeleteData(control);
    recorder_->messages.clear();
    Run(path);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("ExecProcSub2 6000 : "), std::string::npos) << Errors()[0];
  }
}

TEST_F(OcrTextStep, CancellingStopsBeforeTheNextPage) {
  const std::string path = Document({"[p1]", "[p2]"}, "scan.xdw");
  common::ThisThread().messagePump = [] { run::ThisRunThread().gCancelFlag = true; };
  Run(path);
  common::ThisThread().messagePump = nullptr;
  EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), std::vector<std::string>{"1"});
}

TEST_F(OcrStepTest, RecognisedTextNamesTheFolderOfALaterCopyAndStaysInTheSavedDocument) {
  std::vector<platform::imaging::Image> pages;
  pages.push_back(veskolm::testing::RenderTextPage({"Invoice number 4711", "Delivery to Hamburg"},
                                                   veskolm::testing::SmallTextPage()));
  const std::string path = dir_.File("scan.xdw");
  veskolm::testing::WriteImageDocument(path, pages);

  trees_.Pair("optOcrLanguage", 1);
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  trees_.RegExp(R"(/number (\d+)/k)", true);
  trees_.Check(kStep, "chkOcrSave", "1");
  const std::string copy = "\\S\\COPY\\";
  trees_.Step("S", "COPY", "4");
  trees_.Check(copy, "chkCopyRetrySec", "0").Check(copy, "chkCopySplitXdw", "0");
  trees_.Text(copy, "txtCopyFolder", dir_.File("filed") + "/{%P_DATA(OCR.1)}");
  trees_.Check(copy, "chkCopyFileRename", "0").Text(copy, "txtCopyFileRename", "");
  trees_.Control(copy, "cboCopyFileNameOption", "ListIndex", "0");
  Run(path);

  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(FirstPageStrings(path), std::vector<std::string>{"4711"});
  const std::string filed = dir_.File("filed/4711/scan.xdw");
  ASSERT_TRUE(fs::exists(filed));
  // Saved before the copy was made: both carry the recognised text.
  for (const std::string& document : {path, filed}) {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(document, 0);
    EXPECT_NE(file->GetPageTextToMemory(1).find("Invoice number 4711"), std::string::npos) << document;
  }
}

// Against the mocked document API: a file that exists for the layer to open, the installed
// version 9.1.0, OCR available, pages made from images, and a last error that the calls the test
// makes fail leave until the layer addresses the document again.
class OcrMockedStep : public OcrStepTest {
 protected:
  OcrMockedStep() {
    engineApi_ = docuworks::ThisDocuWorksThread().gcDwApi;
    docuworks::ThisDocuWorksThread().gcDwApi = api_;
    ON_CALL(*api_, GetInformation(1)).WillByDefault(Return("9.1.0"));
    ON_CALL(*api_, IsEnabledForOcr()).WillByDefault(Return(1));
    ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(2));
    ON_CALL(*api_, GetPageInfoPageType()).WillByDefault(Return(1));
    ON_CALL(*api_, GetError()).WillByDefault([this] { return lastError_; });
    ON_CALL(*api_, GetErrorMessage()).WillByDefault(Return("失敗しました。"));
    ON_CALL(*api_, SetDocumentHandle(_)).WillByDefault([this](std::int32_t) { lastError_ = 0; });
    ON_CALL(*api_, GetPageTextToMemory(_)).WillByDefault([](int page) {
      return "[p" + std::to_string(page) + "]";
    });
    path_ = dir_.Write("doc.xdw", "any");
  }
  ~OcrMockedStep() override { docuworks::ThisDocuWorksThread().gcDwApi = engineApi_; }

  // The call leaves a failure behind.
  auto Fails() {
    return [this](auto&&...) { lastError_ = -1; };
  }

  std::shared_ptr<dwobject::IDwApi> engineApi_;
  std::shared_ptr<veskolm::testing::NiceMockDwApi> api_ =
      std::make_shared<veskolm::testing::NiceMockDwApi>();
  int lastError_ = 0;
  std::string path_;
};

TEST_F(OcrMockedStep, TheSettingsChooseTheOptionsOfTheFirstForm) {
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  struct Case {
    int pairs;           // the chosen option of every pair (-1: neither)
    std::string combos;  // cboOcrColumn, cboOcrForm, cboOcrNoiseReduction
    std::string noise, language;
    int insertSpace, japaneseKnowledge;
    std::string form, column;
    int autoDeskew;
  };
  const Case cases[] = {
      {0, "111", "NORMAL", "JAPANESE", 1, 1, "TABLE", "HORIZONTAL_SINGLE", 1},
      {1, "423", "STRONG", "ENGLISH", 0, 0, "WRITING", "VERTICAL_MULTI", 0},
      {1, "302", "WEAK", "ENGLISH", 0, 0, "AUTO", "VERTICAL_SINGLE", 0},
      // Nothing chosen, or a position the list does not have: the layer's defaults.
      {-1, "535", "NONE", "JAPANESE", 0, 1, "AUTO", "AUTO", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combos);
    for (const char* pair : {"optOcrAutoDeskew", "optOcrInsertSpaceChar", "optOcrJapKnowProcess",
                             "optOcrLanguage"}) {
      trees_.Pair(pair, c.pairs);
    }
    const char* combos[] = {"cboOcrColumn", "cboOcrForm", "cboOcrNoiseReduction"};
    for (int k = 0; k < 3; ++k) trees_.Control(kStep, combos[k], "ListIndex", c.combos.substr(k, 1));
    // The recognition window is never shown.
    EXPECT_CALL(*api_, SetOcrOption(c.noise, c.language, c.insertSpace, c.japaneseKnowledge, c.form,
                                    c.column, 0, c.autoDeskew))
        .Times(2);
    EXPECT_CALL(*api_, ApplyOcr(_)).Times(2);
    EXPECT_CALL(*api_, ApplyOcrV7(_)).Times(0);
    Run(path_);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(OcrMockedStep, TheSecondFormWithItsAreasFromTheListAndFromUserData) {
  trees_.Pair("optOcrPriority", 1).Pair("optOcrHalfSizeChar", 1);
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  trees_.Control(kStep, "cboOcrEngineLevel", "ListIndex", "0");
  trees_.Control(kStep, "cboOcrLanguageMixedRate", "ListIndex", "2");
  trees_.Check(kStep, "chkAreaRects", "1");
  auto list = trees_.detail->Thread(kStep)->CreateThread("lstAreaRects")->CreateThread("List");
  // Millimetres with up to four decimals, a half unit going to the even neighbour.
  for (const char* entry : {"10,20,30.5,40", "1.005,0.125,0.135,1", "1,2,3"}) list->AddData(entry);

  // An earlier step leaves areas of the pages for this step, in the document's own unit.
  trees_.Step("S", "SET", "8");
  FakeStepKind areas("8", [](FakeStep& step) {
    step.StepMacroReplace(
        "{%SET_U(OCR_OcrOption_Rectangle,1_1_x,5)}{%SET_U(OCR_OcrOption_Rectangle,1_1_y,6)}"
        "{%SET_U(OCR_OcrOption_Rectangle,1_1_w,7)}{%SET_U(OCR_OcrOption_Rectangle,1_1_h,8)}"
        // Without a top: the one of the rectangle before.
        "{%SET_U(OCR_OcrOption_Rectangle,1_2_x,10)}{%SET_U(OCR_OcrOption_Rectangle,1_2_w,20.5)}"
        "{%SET_U(OCR_OcrOption_Rectangle,1_2_h,2.5)}"
        "{%SET_U(OCR_OcrOption_Rectangle,1_3_x,abc)}"
        "{%SET_U(OCR_OcrOption_Rectangle,1_4_x,1)}"
        // Numbering ends at the first missing x.
        "{%SET_U(OCR_OcrOption_Rectangle,1_6_x,99)}{%SET_U(OCR_OcrOption_Rectangle,2_1_x,3)}"
        "{%SET_U(OCR_OcrOption_Rectangle,2_1_y,3)}{%SET_U(OCR_OcrOption_Rectangle,2_1_w,3)}"
        "{%SET_U(OCR_OcrOption_Rectangle,2_1_h,3)}");
  });
  // The OCR step after the one that leaves the areas.
  trees_.proc->Thread("S")->DeleteData("OCR");
  trees_.proc->Thread("S")->CreateThread("OCR");

  {
    InSequence order;
    for (int page = 1; page <= 2; ++page) {
      EXPECT_CALL(*api_, SetOcrOptionV7ClearRect());
      EXPECT_CALL(*api_, SetOcrOptionV7AddRect(1000, 2000, 4050, 6000));
      EXPECT_CALL(*api_, SetOcrOptionV7AddRect(100, 12, 100 + 14, 12 + 100));
      if (page == 1) {
        EXPECT_CALL(*api_, SetOcrOptionV7AddRect(5, 6, 12, 14));
        EXPECT_CALL(*api_, SetOcrOptionV7AddRect(10, 6, 30, 8));
        EXPECT_CALL(*api_, SetOcrOptionV7AddRect(1, 6, 21, 8));
      } else {
        EXPECT_CALL(*api_, SetOcrOptionV7AddRect(3, 3, 6, 6));
      }
      EXPECT_CALL(*api_, SetOcrOptionV7("NONE", "JAPANESE", 1, "AUTO", "AUTO", 0, 1, 1, "SPEED",
                                        "ENGLISH", 0));
      EXPECT_CALL(*api_, ApplyOcrV7(page));
    }
  }
  EXPECT_CALL(*api_, ApplyOcr(_)).Times(0);
  Run(path_);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(OcrMockedStep, TheFormFollowsTheInstalledVersion) {
  trees_.Pair("optOcrPriority", 0);
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  for (const char* control : {"cboOcrEngineLevel", "cboOcrLanguageMixedRate"}) {
    trees_.Control(kStep, control, "ListIndex", "1");
  }
  trees_.Pair("optOcrHalfSizeChar", 0).Check(kStep, "chkAreaRects", "0");

  ON_CALL(*api_, GetInformation(1)).WillByDefault(Return("6.2.1"));
  EXPECT_CALL(*api_, ApplyOcr(_)).Times(2);
  EXPECT_CALL(*api_, ApplyOcrV7(_)).Times(0);
  EXPECT_CALL(*api_, SetOcrOptionV7ClearRect()).Times(0);
  Run(path_);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  ON_CALL(*api_, GetInformation(1)).WillByDefault(Return("7"));
  EXPECT_CALL(*api_, ApplyOcrV7(_)).Times(2);
  Run(path_);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // A version that is no number ends the step before any page.
  ON_CALL(*api_, GetInformation(1)).WillByDefault(Return("x.1"));
  EXPECT_CALL(*api_, ApplyOcrV7(_)).Times(0);
  recorder_->messages.clear();
  Run(path_);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("ExecProcSub2 13 : "), std::string::npos) << Errors()[0];
}

TEST_F(OcrMockedStep, AFailedRecognitionIsPassedOverAndThePageTextReadAnyway) {
  trees_.Check(kStep, "chkOcrTextGetOnly", "0").Check(kStep, "chkOcrSave", "1");
  EXPECT_CALL(*api_, ApplyOcr(1)).WillOnce(Fails());
  EXPECT_CALL(*api_, ApplyOcr(2));
  EXPECT_CALL(*api_, SaveDocument());
  Run(path_);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Values(StepNode(path_)->Thread("DataView")->Thread("PlainData")),
            (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(OcrMockedStep, OtherFailuresEndTheStepUnsaved) {
  trees_.Check(kStep, "chkOcrTextGetOnly", "0").Check(kStep, "chkOcrSave", "1");
  ON_CALL(*api_, GetPageTextToMemory(2)).WillByDefault([this](int) {
    lastError_ = -1;
    return std::string();
  });
  EXPECT_CALL(*api_, SaveDocument()).Times(0);
  Run(path_);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("ExecProcSub2 6300 : GetPageTextToMemory : 失敗しました。"), std::string::npos)
      << Errors()[0];
  // What the first page gave stays.
  EXPECT_EQ(Values(StepNode(path_)->Thread("DataView")->Thread("PlainData")), std::vector<std::string>{"p1"});
}

TEST_F(OcrMockedStep, OnlyTheOneChosenPageLosesItsOldTextFirst) {
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  struct Case {
    std::string option;
    bool textOnly;
    int cleared;     // SetOcrData calls
    int recognised;  // ApplyOcr calls
  };
  for (const Case& c : {Case{"0", false, 1, 1}, Case{"1", false, 0, 2}, Case{"0", true, 0, 0}}) {
    SCOPED_TRACE(c.option + (c.textOnly ? " text only" : ""));
    trees_.Pages(c.option, "2").Check(kStep, "chkOcrTextGetOnly", c.textOnly ? "1" : "0");
    if (c.cleared != 0) {
      InSequence order;
      EXPECT_CALL(*api_, SetOcrTextInfo(0, 0, _, ""));
      EXPECT_CALL(*api_, SetOcrData(2));
      EXPECT_CALL(*api_, ApplyOcr(2));
    } else {
      EXPECT_CALL(*api_, SetOcrData(_)).Times(0);
      EXPECT_CALL(*api_, ApplyOcr(_)).Times(c.recognised);
    }
    Run(path_);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(OcrMockedStep, UnavailableRecognitionIsReportedBeforeTheRunCondition) {
  ON_CALL(*api_, IsEnabledForOcr()).WillByDefault(Return(0));
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  trees_.Check(kStep, "chkOcrCondition", "1").Text(kStep, "txtOcrCondition", "false");
  EXPECT_CALL(*api_, OpenXdw(_, _)).Times(0);
  Run(path_);
  EXPECT_FALSE(HasStepNode(path_));
  const std::string unavailable = AppOcrExecClass::kOcrUnavailable;
  EXPECT_EQ(recorder_->Texts("Msg2"),
            (std::vector<std::string>{unavailable, "OCR処理終了 (" + kStep + ") FileName = " + path_}));
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), std::vector<std::string>{unavailable});
  EXPECT_EQ(unavailable.rfind("OCR処理でエラー ", 0), 0u);
  EXPECT_TRUE(unavailable.ends_with("DW9.0.0はAPIからのOCRが利用できません。"));
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // Reading only the text the pages have needs no recognition.
  recorder_->messages.clear();
  trees_.Check(kStep, "chkOcrTextGetOnly", "1").Text(kStep, "txtOcrCondition", "true");
  Run(path_);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Values(StepNode(path_)->Thread("DataView")->Thread("PlainData")),
            (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(OcrMockedStep, ACancelledRunStillSavesWhatWasRecognised) {
  trees_.Check(kStep, "chkOcrTextGetOnly", "0");
  common::ThisThread().messagePump = [] { run::ThisRunThread().gCancelFlag = true; };
  for (const char* save : {"1", "0"}) {
    SCOPED_TRACE(save);
    trees_.Check(kStep, "chkOcrSave", save);
    EXPECT_CALL(*api_, ApplyOcr(1));
    EXPECT_CALL(*api_, ApplyOcr(2)).Times(0);
    EXPECT_CALL(*api_, SaveDocument()).Times(std::string(save) == "1" ? 1 : 0);
    Run(path_);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
  common::ThisThread().messagePump = nullptr;
}

}  // namespace
}  // namespace veskolm::engine::testing
