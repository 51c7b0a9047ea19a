// The QR-code reading step, run by the engine over stand-in documents whose pages carry symbols
// drawn by the tests: what it stores in AnalyzeData, which pages and resolutions it reads, its
// window and UTF-8 switch, and how it reports and stops.
#include "engine/steps/AppQrExecClass.h"

#include <cmath>
#include <filesystem>

#include "EngineTestSupport.h"
#include "common/base/CodePage.h"
#include "run/RunThreadState.h"
#include "support/QrPages.h"

namespace veskolm::engine::testing {
namespace {

using veskolm::testing::EncodeQr;
using veskolm::testing::EncodeQrSeries;
using veskolm::testing::PlacedQr;
using veskolm::testing::QrPage;
using veskolm::testing::WriteImageDocument;

// The set key "S" and the step key "QR" between backslashes. The same string addresses the step's
// settings in trees_, its node in AnalyzeData and its name in the end message, so all three must
// agree.
const std::string kStep = "\\S\\QR\\";
// Pages of 1000 x 1400 pixels at 200 dpi: 127 x 177.8 mm.
constexpr int kPageWidth = 12700;
constexpr int kPageHeight = 17780;

// Page units of a pixel coordinate of a 200-dpi page rendered at `dpi`, rounded half to even.
long Units(int pixel, int pageUnits, int pagePixels, int dpi = 200) {
  // The bitmap size is rounded to a whole pixel before the scale is taken. A 1000-pixel page stays
  // 1000 at the default 200 dpi and would be 250 at 50 dpi.
  const double bitmapPixels = std::floor(pagePixels * dpi / 200.0 + 0.5);
  // One pixel is 12700 / 1000 = 12.7 units across and 17780 / 1400 = 12.7 units down, so pixel 60
  // becomes 762 on either axis. The half-to-even rounding comes from lrint under the default
  // rounding mode.
  return std::lrint(static_cast<double>(pageUnits) / bitmapPixels * pixel);
}

std::vector<std::string> CornersInUnits(const PlacedQr& symbol) {
  std::vector<std::string> corners;
  const auto pixels = symbol.Corners();
  // Corners() alternates x and y, so even indexes are scaled by the page width and odd ones by the
  // height. The result keeps that order, which is compared directly with the eight values of a
  // SymbolInfo node.
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    corners.push_back(std::to_string(k % 2 == 0 ? Units(pixels[k], kPageWidth, 1000)
                                                : Units(pixels[k], kPageHeight, 1400)));
  }
  return corners;
}

class QrStep : public EngineTest {
 protected:
  // The starting point of each test is one QR step that reads all pages at 200 dpi without a
  // window. chkQrUtf8 and the condition check box are left out here, so tests that don't add them
  // also cover their absence.
  QrStep() {
    engine_->Msg()->RegisterControl("ProgressBar2", nullptr,
                                    common::MessageControlClass::TYPE_NULL);
    trees_.Set("S", "s").Step("S", "QR", "2");
    // Option "0" reads the single page named in txtQrPageNo, option "1" reads every page. Exactly
    // one is on to begin with.
    trees_.Option(kStep, "optQrPage", "0", "False").Option(kStep, "optQrPage", "1", "True");
    trees_.Text(kStep, "txtQrDpi", "200").Check(kStep, "chkQrClip", "0");
  }

  // Each inner list is one page, and an empty list gives a page without symbols. The path depends
  // on the name alone, so two documents in one test would need different names.
  std::string Document(const std::vector<std::vector<PlacedQr>>& pages,
                       const std::string& name = "scan.xdw") {
    std::vector<platform::imaging::Image> images;
    for (const auto& symbols : pages) images.push_back(QrPage(symbols));
    const std::string path = dir_.File(name);
    WriteImageDocument(path, images);
    return path;
  }

  // Tests call this repeatedly on one path after changing trees_, and expect the step node to hold
  // the newest run's result alone: a run that finds a symbol may be followed by one that must find
  // none.
  void Run(const std::string& path) {
    AddPath(path);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }

  // The step node of the file; fails the test when there is none.
  StructuredDataPtr StepNode(const std::string& path, const std::string& step = kStep) {
    const auto analyze = engine_->AnalyzeData();
    // The path is checked first because the second test goes through its node. On failure the test
    // is marked but continues with an empty tree, since a fatal assertion can't be used in a
    // function that returns a value.
    if (!analyze->Exists(path) || !analyze->Thread(path)->Exists(step)) {
      ADD_FAILURE() << "no step node";
      return StructuredDataClass::Create();
    }
    return analyze->Thread(path)->Thread(step);
  }

  // Messages pile up over the runs of a test. A test that counts the errors of one run clears
  // recorder_->messages first; one that expects no error at all can check once at the end.
  std::vector<std::string> Errors() const { return recorder_->Texts("Msg1", "ERR"); }

  SettingsTrees trees_;
};

TEST_F(QrStep, StoresEverySymbolOfTheDocument) {
  // The numbers are the left and top pixel, the pixels per module and the turn in degrees. "A[1]
  // B[2]" and the next symbol both name an item B, which sets up the name clash checked below.
  const PlacedQr items{EncodeQr("A[1] B[2]"), 60, 60, 6, 0};
  const PlacedQr turned{EncodeQr("B[3] \x90\xbf\x8b\x81\x8f\x91"), 500, 700, 5, 90};  // CP932 請求書
  // The text has 45 characters and is cut into three symbols of 15, so the first holds "part one
  // of the". Placing just that one shows that a part of a series is stored as it stands, without
  // waiting for the rest.
  const auto series = EncodeQrSeries("part one of the series|part two of the series", 1, 0);
  ASSERT_EQ(series.size(), 3u);
  const PlacedQr first{series[0], 80, 80, 6, 0};
  const std::string path = Document({{items, turned}, {}, {first}});
  Run(path);

  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const auto step = StepNode(path);
  EXPECT_EQ(Keys(step), (std::vector<std::string>{"PageView", "DataView", "Pages"}));
  // Pages counts the document's pages, including the blank second one, while PageView has nodes
  // just for the pages where a symbol was found.
  EXPECT_EQ(step->DataValue("Pages"), "3");
  const auto pageView = step->Thread("PageView");
  EXPECT_EQ(Keys(pageView), (std::vector<std::string>{"1", "3"}));
  const auto page1 = pageView->Thread("1");
  EXPECT_EQ(Keys(page1),
            (std::vector<std::string>{"SymbolInfo", "ConcatenationInfo", "PlainData", "NamedData"}));
  // The library reads the page in its own order; the two symbols of page 1 in either.
  const auto texts = Values(page1->Thread("PlainData"));
  ASSERT_EQ(texts.size(), 2u);
  // The 1-based number of the items symbol in the order it was read; 3 - a is then the other one.
  // If it came second, a is 2 and the other text is texts[3 - 2 - 1], that is texts[0].
  const int a = texts[0] == "A[1] B[2]" ? 1 : 2;
  EXPECT_EQ(texts[3 - a - 1], "B[3] 請求書");
  EXPECT_EQ(Keys(page1->Thread("SymbolInfo")->Thread(std::to_string(a))),
            (std::vector<std::string>{"左上X", "左上Y", "右上X", "右上Y", "右下X", "右下Y", "左下X", "左下Y"}));
  EXPECT_EQ(Values(page1->Thread("SymbolInfo")->Thread(std::to_string(a))), CornersInUnits(items));
  EXPECT_EQ(Values(page1->Thread("SymbolInfo")->Thread(std::to_string(3 - a))), CornersInUnits(turned));
  // A symbol that belongs to no series still gets a ConcatenationInfo entry, with zeros in all
  // three fields.
  EXPECT_EQ(Values(page1->Thread("ConcatenationInfo")->Thread("1")), (std::vector<std::string>{"0", "0", "0"}));
  // One name space a page: the later symbol's B wins in place.
  const auto named = page1->Thread("NamedData");
  // A key keeps the place of its first appearance while its value is replaced. With the items
  // symbol first the order is A, B and B ends as "3"; with the turned one first it is B, A and B
  // ends as "2".
  EXPECT_EQ(Keys(named), (std::vector<std::string>{a == 1 ? "A" : "B", a == 1 ? "B" : "A"}));
  EXPECT_EQ(named->DataValue("A"), "1");
  EXPECT_EQ(named->DataValue("B"), a == 1 ? "3" : "2");

  const auto page3 = pageView->Thread("3");
  EXPECT_EQ(Values(page3->Thread("PlainData")), (std::vector<std::string>{"part one of the"}));
  EXPECT_EQ(Keys(page3->Thread("NamedData")), std::vector<std::string>{});
  const auto concatenation = page3->Thread("ConcatenationInfo")->Thread("1");
  EXPECT_EQ(Keys(concatenation), (std::vector<std::string>{"SEQ_NUMBER", "TOTAL_NUMBER", "CHECK_DIGIT"}));
  EXPECT_EQ(concatenation->DataValue("SEQ_NUMBER"), "1");
  EXPECT_EQ(concatenation->DataValue("TOTAL_NUMBER"), "3");

  const auto dataView = step->Thread("DataView");
  EXPECT_EQ(Keys(dataView),
            (std::vector<std::string>{"Page", "SymbolInfo", "ConcatenationInfo", "PlainData", "NamedData"}));
  // DataView numbers the symbols through the whole document and Page gives the page of each.
  // Symbol 3 is therefore the first symbol of page 3, whose data PageView holds under "3" and "1".
  EXPECT_EQ(Values(dataView->Thread("Page")), (std::vector<std::string>{"1", "1", "3"}));
  EXPECT_EQ(Keys(dataView->Thread("SymbolInfo")), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Values(dataView->Thread("SymbolInfo")->Thread("3")), CornersInUnits(first));
  EXPECT_EQ(Values(dataView->Thread("PlainData"))[2], "part one of the");

  // ProgressBar1 counts files and ProgressBar2 pages. The blank page advances the bar as well, so
  // it reaches its total of 3.
  EXPECT_EQ(recorder_->progress,
            (std::vector<std::string>{"ProgressBar1 start 1", "ProgressBar2 start 3", "ProgressBar2 next",
                                      "ProgressBar2 next", "ProgressBar2 next", "ProgressBar1 next"}));
  EXPECT_EQ(recorder_->Texts("Msg2", "OK").back(), "QRデコード処理終了 (" + kStep + ") FileName = " + path);
}

// Both views exist even when they are empty, so a reader of the node can count their children
// without first testing for them.
TEST_F(QrStep, NothingFoundLeavesEmptyViews) {
  const std::string path = Document({{}, {}});
  Run(path);
  const auto step = StepNode(path);
  EXPECT_EQ(step->DataValue("Pages"), "2");
  EXPECT_EQ(step->Thread("PageView")->Count(), 0);
  EXPECT_EQ(step->Thread("DataView")->Count(), 0);
}

TEST_F(QrStep, ADocumentThatCannotBeReadLeavesTheNodeOfAStepThatRan) {
  // A later step counts no symbols on it instead of failing on a step key it cannot find.
  const std::string path = dir_.Write("broken.xdw", "not a document");
  const std::string copy = "\\S\\C\\";
  trees_.Step("S", "C", "4");
  trees_.Check(copy, "chkCopyRetrySec", "0")
      .Check(copy, "chkCopySplitXdw", "0")
      .Text(copy, "txtCopyFolder", dir_.File("out"))
      .Check(copy, "chkCopyFileRename", "1")
      .Text(copy, "txtCopyFileRename", "{%SYMBOL_COUNT(QR)}.xdw")
      .Control(copy, "cboCopyFileNameOption", "ListIndex", "0");
  Run(path);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("6300"), std::string::npos) << Errors()[0];
  const auto step = StepNode(path);
  EXPECT_TRUE(step->Exists("PageView"));
  EXPECT_TRUE(step->Exists("DataView"));
  // The views are there although opening failed, but the page count is not, because no document
  // was read to count. The copy step still runs afterwards and its macro yields 0, hence the name
  // "0.xdw".
  EXPECT_FALSE(step->Exists("Pages"));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("out/0.xdw")));
}

TEST_F(QrStep, ResolutionsAreTriedUntilOneFindsSymbols) {
  // Modules of two pixels at 200 dpi: too small at 50 dpi, found at 200 dpi.
  const PlacedQr small{EncodeQr("small"), 100, 100, 2, 0};
  const std::string path = Document({{small}});
  struct Case {
    const char* dpi;
    bool found;
    bool error;  // the list reaches a resolution that is no number
  };
  // The list is worked through from the left and ends at the first hit: "50,200,x" succeeds at 200
  // and never looks at "x", whereas "50,x" finds nothing at 50 and fails on "x". An empty list
  // reads nothing without an error, and "0" is accepted and finds the symbol.
  for (const Case& c : {Case{"50,200,x", true, false}, Case{"50,x", false, true},
                        Case{"", false, false}, Case{"50", false, false}, Case{"0", true, false}}) {
    SCOPED_TRACE(c.dpi);
    recorder_->messages.clear();
    trees_.Text(kStep, "txtQrDpi", c.dpi);
    Run(path);
    EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), c.found ? 1 : 0);
    EXPECT_EQ(Errors().size(), c.error ? 1u : 0u);
  }
  // Coordinates must fit the resolution that found the symbol, not the first one tried: its left
  // edge at pixel 100 has to come out as 1270 units.
  trees_.Text(kStep, "txtQrDpi", "50,200");
  Run(path);
  EXPECT_EQ(Values(StepNode(path)->Thread("DataView")->Thread("SymbolInfo")->Thread("1")),
            CornersInUnits(small));
}

TEST_F(QrStep, ReadsThePagesItIsSetTo) {
  const std::string path = Document({{{EncodeQr("p1"), 60, 60, 5, 0}},
                                     {{EncodeQr("p2"), 60, 60, 5, 0}},
                                     {{EncodeQr("p3"), 60, 60, 5, 0}}});
  struct Case {
    const char* only;
    const char* all;
    const char* pageNo;
    std::vector<std::string> pages;
  };
  // With both options on, the single page wins. The page number is compared as text, so "02" and "
  // 2" match no page, and the text is ignored when just the all-pages option is on.
  const Case cases[] = {
      {"True", "False", "2", {"2"}},     {"True", "True", "3", {"3"}},
      {"True", "False", "02", {}},       {"True", "False", " 2", {}},
      {"False", "True", "2", {"1", "2", "3"}}, {"False", "False", "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.only) + c.all + c.pageNo);
    recorder_->progress.clear();
    trees_.Option(kStep, "optQrPage", "0", c.only).Option(kStep, "optQrPage", "1", c.all);
    trees_.Text(kStep, "txtQrPageNo", c.pageNo);
    Run(path);
    EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), c.pages);
    // Pages that are passed over still advance the bar, so the count is 3 whichever pages were
    // read.
    EXPECT_EQ(std::count(recorder_->progress.begin(), recorder_->progress.end(), "ProgressBar2 next"), 3);
  }
  // Without the option group no page is read, and that is no error.
  trees_.detail->Thread(kStep)->DeleteData("optQrPage");
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(QrStep, WindowInPercent) {
  // The symbol starts at pixel 600 of 1000, so it lies outside a window of 0 to 50 percent and
  // inside one of 50 to 100.
  const PlacedQr right{EncodeQr("right"), 600, 200, 5, 0};
  const std::string path = Document({{right}, {right}});
  trees_.Check(kStep, "chkQrClip", "1").Text(kStep, "txtQrYStart", "0").Text(kStep, "txtQrYEnd", "100");
  trees_.Text(kStep, "txtQrXStart", "0").Text(kStep, "txtQrXEnd", "50");
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 0);

  trees_.Text(kStep, "txtQrXStart", "50").Text(kStep, "txtQrXEnd", "100");
  Run(path);
  // Positions are measured from the page's edge, not the window's: pixel 600 gives 7620 units
  // although the window starts at pixel 500. Looking at page 2 shows that the window holds for
  // later pages too.
  EXPECT_EQ(Values(StepNode(path)->Thread("PageView")->Thread("2")->Thread("SymbolInfo")->Thread("1")),
            CornersInUnits(right));

  // A window whose start is not below its end ends the step before anything is stored.
  recorder_->messages.clear();
  trees_.Text(kStep, "txtQrXStart", "50").Text(kStep, "txtQrXEnd", "50");
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("6400 : DecodeBitmap : X開始位置はX終了位置より小さい値で指定してください。"),
            std::string::npos);
}

TEST_F(QrStep, Utf8Switch) {
  const std::string utf8 = "A[\xe5\x80\xa4] \xe6\x97\xa5\xe6\x9c\xac";  // A[値] 日本
  const std::string path = Document({{{EncodeQr(utf8), 60, 60, 5, 0}}});
  struct Case {
    const char* value;  // nullptr: no check box
    std::string text;
  };
  // "on" switches UTF-8 on just as "1" does. With "0" or no check box the same bytes are read in
  // the ANSI code page, so the expected text is what FromAnsi makes of them.
  for (const Case& c : {Case{"1", utf8}, Case{"on", utf8}, Case{"0", common::FromAnsi(utf8)},
                        Case{nullptr, common::FromAnsi(utf8)}}) {
    SCOPED_TRACE(c.value ? c.value : "none");
    if (c.value) {
      trees_.Check(kStep, "chkQrUtf8", c.value);
    } else {
      trees_.detail->Thread(kStep)->DeleteData("chkQrUtf8");
    }
    Run(path);
    const auto dataView = StepNode(path)->Thread("DataView");
    EXPECT_EQ(dataView->Thread("PlainData")->DataValue("1"), c.text);
    if (c.text == utf8) {
      EXPECT_EQ(dataView->Thread("NamedData")->DataValue("A"), "値");
    }
  }
}

TEST_F(QrStep, ConditionAndMissingSettings) {
  const std::string path = Document({{{EncodeQr("x"), 60, 60, 5, 0}}});
  trees_.Check(kStep, "chkQrCondition", "1").Text(kStep, "txtQrCondition", "false");
  Run(path);
  // An unmet condition leaves no node for the file, unlike a document that fails to open, whose
  // step node exists with empty views.
  EXPECT_FALSE(engine_->AnalyzeData()->Exists(path));
  const auto texts = recorder_->Texts("Msg1", "OK");
  const auto condition = std::find(texts.begin(), texts.end(),
                                   "条件が合致しないためQRコード読み取りは行いません。結果 = false");
  ASSERT_NE(condition, texts.end());
  // Guards the access to condition[1], which must be the end message: a skipped step still reports
  // its end, directly after the reason.
  ASSERT_NE(condition + 1, texts.end());
  EXPECT_EQ(condition[1], "QRデコード処理終了 (" + kStep + ") FileName = " + path);

  trees_.Text(kStep, "txtQrCondition", "true");
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 1);

  trees_.detail->Thread(kStep)->DeleteData("txtQrDpi");
  recorder_->messages.clear();
  Run(path);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("6000"), std::string::npos);
}

TEST_F(QrStep, CancellingStopsBeforeTheNextPage) {
  const std::string path = Document({{{EncodeQr("p1"), 60, 60, 5, 0}}, {{EncodeQr("p2"), 60, 60, 5, 0}}});
  // The pump sets the cancel flag the first time the step lets messages through, which happens
  // once page 1 is stored. It belongs to the thread, so it is taken out again after the run to
  // keep later tests from being cancelled.
  common::ThisThread().messagePump = [] { run::ThisRunThread().gCancelFlag = true; };
  Run(path);
  common::ThisThread().messagePump = nullptr;
  EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), std::vector<std::string>{"1"});
}

TEST_F(QrStep, TwoStepsKeepTheirOwnNodes) {
  trees_.Step("S", "QR2", "2");
  // The second step has just option "1" of its page group, so a missing option "0" must not
  // disturb it. Both steps read the same symbol, and a count of 1 in each node shows that neither
  // adds to the other's.
  trees_.Option("\\S\\QR2\\", "optQrPage", "1", "True").Text("\\S\\QR2\\", "txtQrDpi", "100,200");
  trees_.Check("\\S\\QR2\\", "chkQrClip", "0");
  const std::string path = Document({{{EncodeQr("x"), 60, 60, 5, 0}}});
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("DataView")->Thread("Page")->Count(), 1);
  EXPECT_EQ(StepNode(path, "\\S\\QR2\\")->Thread("DataView")->Thread("Page")->Count(), 1);
}

TEST(QrStepNamedData, ItemsOfASymbolText) {
  using Items = std::vector<std::pair<std::string, std::string>>;
  // A name runs from the end of the previous item to the last "[" before the "]". Leading blanks
  // and line breaks are dropped but a comma is kept, giving ",B". An empty value is an item, an
  // empty name is not, and text after the last "]" is ignored.
  const std::pair<std::string, Items> cases[] = {
      {"A[1] B[2]", {{"A", "1"}, {"B", "2"}}},
      {"A[1]\nB[2]", {{"A", "1"}, {"B", "2"}}},
      {"A[1],B[2]", {{"A", "1"}, {",B", "2"}}},
      {"x[a[b]", {{"x[a", "b"}}},
      {"A[]", {{"A", ""}}},
      {"  名前[値] tail", {{"名前", "値"}}},
      {"no brackets", {}},
      {"[1]", {}},
  };
  for (const auto& [text, items] : cases) {
    EXPECT_EQ(AppQrExecClass::AddNamedData(text), items) << text;
  }
}

}  // namespace
}  // namespace veskolm::engine::testing
