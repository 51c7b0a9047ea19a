// The page-range split of the copy and move steps, run by the engine: split pages from the
// recognition results of earlier steps (a real QR step over a scanned batch, or results a test
// step stores), the ranges they make, the split condition and the page-count check, the name
// options for parts, the work files, and what a move keeps when the split stops.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "EngineTestSupport.h"
#include "common/tree/AnalyzeDataTree.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/xdw/Container.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/Pages.h"
#include "run/RunThreadState.h"
#include "support/QrPages.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::EncodeQr;
using veskolm::testing::PlacedQr;
using veskolm::testing::QrPage;
using veskolm::testing::WriteImageDocument;
using Pages = std::vector<int>;

// Both the copy and the move step are built under the key MOVE, so this one path finds either.
const std::string kMove = "\\S\\MOVE\\";

// The page numbers of the pages of a document made by SplitTest::Document (each page's width
// tells its number).
Pages PagesOf(const std::string& path) {
  docuworks::DocuWorksClass dw;
  const auto file = dw.OpenXdw(path, 0);
  file->GetDocumentInformation();
  Pages pages;
  for (std::int16_t page = 1; page <= file->Pages(); ++page) {
    file->GetPageInformation(page);
    // For example, a page 10300 hundredths of a millimetre wide is (10300 - 10000) / 100 = page 3
    // of its source, wherever it lies in a part.
    pages.push_back((file->PageWidth() - 10000) / 100);
  }
  return pages;
}

// Drives a split without real recognition. A test describes the recognition steps and their pages,
// then the splitting step, and Run lets a fake step write those pages into the analysis data
// before the engine reaches the real copy or move. To, Errors and Placed then read what came out.
// The order of calls matters: Control needs the kind that SplitStep sets, and SplitFrom needs the
// list that SplitStep creates.
class SplitTest : public EngineTest {
 protected:
  SplitTest() {
    trees_.Set("S", "s");
  }

  // A document of blank pages whose widths are 100 mm plus 1 mm for each page number.
  std::string Document(const std::string& name, int pages) {
    auto document = platform::xdw::Container::NewDocument();
    for (int page = 1; page <= pages; ++page) {
      platform::xdw::InsertPage(*document, page,
                                platform::xdw::BlankPage(10000 + 100 * page, 29700, 200));
    }
    const std::string path = dir_.File(name);
    fs::create_directories(fs::path(path).parent_path());
    platform::xdw::WriteNewFile(path, document->ToBytes());
    return path;
  }

  // A recognition step of the setting whose results the test stores (its ProcType as the
  // settings editor writes it).
  void RecognitionStep(const std::string& key, const std::string& procType = "QR") {
    trees_.Step("S", key, "2");
    trees_.detail->Thread(SettingsTrees::StepPath("S", key))->AddData(procType, "ProcType");
  }
  // The results a step stores: plain results on the given pages, in that order.
  void StoreResults(const std::string& key, const std::vector<std::string>& pages) {
    // Storing again under one key replaces the former pages. An empty list means that the step ran
    // on the file but found nothing.
    results_[SettingsTrees::StepPath("S", key)] = pages;
  }

  // The copy ("4") or move ("5") step that splits, after the recognition steps.
  void SplitStep(const std::string& code, const std::string& folder) {
    // Must be set before the first Control call, which builds the control name from it: chk, Move
    // and RetrySec give chkMoveRetrySec.
    kind_ = code == "4" ? "Copy" : "Move";
    trees_.Step("S", "MOVE", code);
    Control("chk", "RetrySec", "Value", "0");
    // From here on the defaults split at the results of all recognition steps, with renaming and
    // the page-count check off. A test overrides single controls after this call.
    Control("chk", "SplitXdw", "Value", "1");
    Control("txt", "Folder", "Text", folder);
    Control("chk", "FileRename", "Value", "0");
    Control("cbo", "FileNameOption", "ListIndex", "0");
    Control("cbo", "SplitProcName", "ListIndex", "0");
    Control("chk", "SplitAfterPageCheck", "Value", "0");
    Control("txt", "SplitAfterPage", "Text", "");
    auto list = trees_.detail->Thread(kMove)->Thread("cbo" + kind_ + "SplitProcName")->CreateThread("List");
    list->AddData("(すべて)", "0");
  }
  void Control(const std::string& prefix, const std::string& name, const std::string& entry,
               const std::string& value) {
    trees_.Control(kMove, prefix + kind_ + name, entry, value);
  }
  // The split pages come from the step at this place of the combo box list.
  void SplitFrom(const std::string& index, const std::string& key) {
    const auto combo = trees_.detail->Thread(kMove)->Thread("cbo" + kind_ + "SplitProcName");
    combo->Thread("List")->AddData(key, index);
    combo->AddData(index, "ListIndex");
  }

  void Run(const std::string& path) {
    // Takes the part of every step of code 2, finding its pages by the step's path, and lasts as
    // long as this call. The page count is read through the captured this when the step runs, so
    // it is enough to set it before ExecProc.
    FakeStepKind recognition("2", [this](FakeStep& step) {
      const auto found = results_.find(step.SetPath());
      auto node = common::analyze::StartRecognitionStep(step.AnalyzeData(), step.PathFileName(),
                                                        step.SetPath(), pageCount_);
      // The step's node is started before this return, so a step with no stored results still
      // leaves a record that it ran, without pages.
      if (found == results_.end()) return;
      for (const auto& page : found->second) {
        common::analyze::AddPlainData(node, page, "found on " + page);
      }
    });
    pageCount_ = static_cast<int>(PagesOf(path).size());
    // A test may call Run twice. Clearing keeps the list to the one file of this run, and Enter
    // below hands over the settings again with the changes made in between.
    engine_->FileList()->Clear();
    AddPath(path);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }

  std::vector<std::string> To(const std::string& file) const {
    const auto step = common::analyze::FindStepNode(engine_->AnalyzeData(), file, kMove);
    std::vector<std::string> paths;
    if (!step) return paths;
    const auto to = step->Thread("To");
    for (const auto& key : to->RefDataKey()) paths.push_back(to->DataValue(key));
    return paths;
  }
  std::vector<std::string> Errors() const { return recorder_->Texts("Msg1", "ERR"); }
  // The documents placed in a folder, by name.
  std::map<std::string, Pages> Placed(const std::string& folder) const {
    std::map<std::string, Pages> placed;
    // A folder that was never made and an empty one both give an empty map, so a test can expect
    // nothing placed in either case.
    if (!fs::exists(folder)) return placed;
    for (const auto& entry : fs::directory_iterator(folder)) {
      placed[entry.path().filename().string()] = PagesOf(entry.path().string());
    }
    return placed;
  }

  SettingsTrees trees_;
  std::string kind_;
  std::map<std::string, std::vector<std::string>> results_;
  int pageCount_ = 0;
};

TEST_F(SplitTest, ABatchScanIsSplitAtItsQrCodes) {
  // Ten pages; the QR codes of pages 1, 4 and 8 name their sub-documents.
  std::vector<platform::imaging::Image> images;
  for (int page = 1; page <= 10; ++page) {
    std::vector<PlacedQr> symbols;
    if (page == 1 || page == 4 || page == 8) {
      symbols.push_back({EncodeQr("NO[" + std::to_string(page) + "] 請求書"), 60, 60, 5, 0});
    }
    images.push_back(QrPage(symbols, 1000 + 10 * page, 1400));
  }
  const std::string source = dir_.File("in/batch.xdw");
  fs::create_directories(dir_.File("in"));
  WriteImageDocument(source, images);
  {
    // The document object ends with this block, so that it no longer holds the file when the move
    // step works on it and deletes it.
    docuworks::DocuWorksClass dw;
    const auto file = dw.OpenXdw(source, 1);
    file->SetDocumentAttribute("担当", "山田", "STRING");
    file->SaveDocument();
  }
  run::ThisRunThread().gCallProgramName = "Veskolm Schedule";
  engine_->SetCallProgramName("Veskolm Schedule");

  trees_.Step("S", "QR", "2");
  const std::string qr = SettingsTrees::StepPath("S", "QR");
  trees_.detail->Thread(qr)->AddData("QR", "ProcType");
  trees_.Option(qr, "optQrPage", "1", "True").Text(qr, "txtQrDpi", "200").Check(qr, "chkQrClip", "0");
  trees_.Check(qr, "chkQrUtf8", "1");
  SplitStep("5", dir_.File("out"));
  Control("chk", "FileRename", "Value", "1");
  // For the part that starts at page 4, the page number gives 4, the NO entry of its QR text gives
  // 4 and its first plain text gives NO[4] 請求書, so the name is 4_4_NO[4] 請求書.xdw.
  Control("txt", "FileRename", "Text", "{%PAGE_NO}_{%N_DATA(QR.NO)}_{%P_DATA(QR.1)}.xdw");
  AddPath(source);
  Enter(trees_, {"S"});
  engine_->ExecProc();

  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const std::string first = dir_.File("out/1_1_NO[1] 請求書.xdw");
  const std::string second = dir_.File("out/4_4_NO[4] 請求書.xdw");
  const std::string third = dir_.File("out/8_8_NO[8] 請求書.xdw");
  EXPECT_EQ(To(source), (std::vector<std::string>{first, second, third}));
  // Pages of images 1010, 1020, ... pixels wide at 200 dpi.
  const auto widths = [](const std::string& path) {
    docuworks::DocuWorksClass dw;
    const auto file = dw.OpenXdw(path, 0);
    file->GetDocumentInformation();
    std::vector<int> pixels;
    for (std::int16_t page = 1; page <= file->Pages(); ++page) {
      file->GetPageInformation(page);
      // At 200 dpi a pixel is 25.4 / 200 = 0.127 mm, or 12.7 of the width's units, so a width of
      // 12827 gives 1010 pixels. Rounding keeps a quotient just below that from being cut to 1009.
      pixels.push_back(static_cast<int>(std::lround(file->PageWidth() / 12.7)));
    }
    return pixels;
  };
  EXPECT_EQ(widths(first), (std::vector<int>{1010, 1020, 1030}));
  EXPECT_EQ(widths(second), (std::vector<int>{1040, 1050, 1060, 1070}));
  EXPECT_EQ(widths(third), (std::vector<int>{1080, 1090, 1100}));
  docuworks::DocuWorksClass dw;
  EXPECT_EQ(dw.OpenXdw(second, 0)->GetDocumentAttribute("担当"), "山田");
  EXPECT_FALSE(fs::exists(source));
  const auto texts = recorder_->Texts("Msg1", "OK");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "移動終了 (" + kMove + " ) 移動先 = " + first),
            texts.end());
  // The work folder of the caller stays, empty.
  const std::string work = run::ThisRunThread().gMyAppDataPath + "/temp_VeskolmSchedule";
  EXPECT_TRUE(fs::is_directory(work));
  EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(SplitTest, RangesFromTheSplitPages) {
  struct Case {
    const char* what;
    int pages;
    std::vector<std::string> splitPages;
    std::vector<Pages> parts;
  };
  // In the first case pages 3 and 6 of 7 make three parts, as the pages ahead of the first split
  // page form a part too. A part runs up to the page before the next split page, and the last one
  // runs to the end.
  const Case cases[] = {
      {"pages before the first split page", 7, {"3", "6"}, {{1, 2}, {3, 4, 5}, {6, 7}}},
      {"a single split page 1 rebuilds the whole", 3, {"1"}, {{1, 2, 3}}},
      {"the last page alone", 4, {"1", "4"}, {{1, 2, 3}, {4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("in/") + c.what + ".xdw";
    const std::string source = Document(name, c.pages);
    trees_ = SettingsTrees();
    trees_.Set("S", "s");
    RecognitionStep("QR");
    StoreResults("QR", c.splitPages);
    const std::string out = dir_.File(std::string("out ") + c.what);
    SplitStep("4", out);
    Control("chk", "FileRename", "Value", "1");
    Control("txt", "FileRename", "Text", "{%PAGE_NO}.xdw");
    Run(source);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    std::map<std::string, Pages> expected;
    for (const Pages& part : c.parts) expected[std::to_string(part.front()) + ".xdw"] = part;
    EXPECT_EQ(Placed(out), expected);
    EXPECT_TRUE(fs::exists(source));  // a copy keeps it
  }
}

TEST_F(SplitTest, PagesOfSeveralStepsAreSortedAndTakenOnce) {
  // Mended: appended step by step, these pages gave overlapping and backward ranges.
  const std::string source = Document("in/a.xdw", 8);
  RecognitionStep("QR1");
  RecognitionStep("OCR", "OCR");
  RecognitionStep("OTHER", "Copy");  // no recognition kind: passed over
  StoreResults("QR1", {"5", "2"});
  StoreResults("OCR", {"2", "7", "5"});
  // Were page 3 counted, pages 2 to 4 would fall into two parts. The other two steps give 2, 5 and
  // 7 once sorted and freed of repeats, and page 1 opens a part of its own.
  StoreResults("OTHER", {"3"});
  SplitStep("5", dir_.File("out"));
  Control("chk", "FileRename", "Value", "1");
  Control("txt", "FileRename", "Text", "p{%PAGE_NO}.xdw");
  Run(source);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Placed(dir_.File("out")),
            (std::map<std::string, Pages>{{"p1.xdw", {1}}, {"p2.xdw", {2, 3, 4}},
                                          {"p5.xdw", {5, 6}}, {"p7.xdw", {7, 8}}}));
  EXPECT_FALSE(fs::exists(source));
}

TEST_F(SplitTest, TheChosenStepGivesTheSplitPages) {
  const std::string source = Document("in/a.xdw", 6);
  RecognitionStep("QR1");
  RecognitionStep("QR2");
  StoreResults("QR1", {"2"});
  StoreResults("QR2", {"4"});
  SplitStep("4", dir_.File("out"));
  SplitFrom("2", "QR2");
  Control("chk", "FileRename", "Value", "1");
  Control("txt", "FileRename", "Text", "p{%PAGE_NO}.xdw");
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out")),
            (std::map<std::string, Pages>{{"p1.xdw", {1, 2, 3}}, {"p4.xdw", {4, 5, 6}}}));

  // A step that stored nothing for the file: the whole file is placed as it is.
  StoreResults("QR2", {});
  // The parts of the first run must go, or p1 and p4 would be found beside p0. A file placed whole
  // has no starting split page, and PAGE_NO then gives 0.
  fs::remove_all(dir_.File("out"));
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{{"p0.xdw", {1, 2, 3, 4, 5, 6}}}));
}

TEST_F(SplitTest, TheSplitConditionMustGiveTrueExactly) {
  const std::string source = Document("in/a.xdw", 6);
  RecognitionStep("QR");
  StoreResults("QR", {"1", "3", "5"});
  SplitStep("4", dir_.File("out"));
  Control("chk", "SplitCondition", "Value", "1");
  // Asked for each split page: 1 and 3 give False, 5 gives True, so the file is cut at page 5
  // alone.
  Control("txt", "SplitCondition", "Text", "{%IF({%PAGE_NO}=5,True,False)}");
  Control("chk", "FileRename", "Value", "1");
  Control("txt", "FileRename", "Text", "p{%PAGE_NO}.xdw");
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out")),
            (std::map<std::string, Pages>{{"p1.xdw", {1, 2, 3, 4}}, {"p5.xdw", {5, 6}}}));

  fs::remove_all(dir_.File("out"));
  // In capitals the result is not exactly True, so no split page passes and the whole file is
  // placed under page number 0.
  Control("txt", "SplitCondition", "Text", "TRUE");
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{{"p0.xdw", {1, 2, 3, 4, 5, 6}}}));
}

TEST_F(SplitTest, PageCountCheck) {
  const std::string source = Document("in/a.xdw", 5);
  RecognitionStep("QR");
  StoreResults("QR", {"1", "3", "5"});
  SplitStep("5", dir_.File("out"));
  Control("chk", "SplitAfterPageCheck", "Value", "1");
  // Ranges 1-2 and 3-4 have the two pages asked for, but the last range is page 5 alone. The
  // ranges are checked before anything is placed, which is why not even the two matching parts
  // appear in the output folder.
  Control("txt", "SplitAfterPage", "Text", "2");
  Run(source);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "分割後のページ数チェックで、指定のページ数に一致しない部分がありました。"
                          "開始ページ = 5"}));
  EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{}));
  EXPECT_TRUE(fs::exists(source));

  recorder_->messages.clear();
  Control("txt", "SplitAfterPage", "Text", "x");
  Run(source);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(fs::exists(source));
}

TEST_F(SplitTest, AConditionThatFailsForARangeStopsTheSplitAndTheMoveKeepsItsSource) {
  const std::string source = Document("in/a.xdw", 6);
  RecognitionStep("QR");
  StoreResults("QR", {"1", "3", "5"});
  SplitStep("5", dir_.File("out"));
  Control("chk", "Condition", "Value", "1");
  // This condition is judged for each range before it is placed, unlike the split condition, which
  // picks the pages to split at. Range 1-2 gives true and is placed. Range 3-4 gives no and ends
  // the split, so 5-6 is not placed although its result would be true.
  Control("txt", "Condition", "Text", "{%IF({%PAGE_NO}=3,no,true)}");
  Control("chk", "FileRename", "Value", "1");
  Control("txt", "FileRename", "Text", "p{%PAGE_NO}.xdw");
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{{"p1.xdw", {1, 2}}}));
  EXPECT_TRUE(fs::exists(source));
  const auto texts = recorder_->Texts("Msg1", "OK");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "条件が合致しないため移動は行いません。結果 = no"),
            texts.end());
}

// One step object files every document of a run: what the split of one leaves (a range that
// failed, the pages it worked on) must not reach the next.
TEST_F(SplitTest, EachDocumentOfARunIsSplitAfresh) {
  const std::string a = Document("in/a.xdw", 6);
  const std::string b = Document("in/b.xdw", 6);
  RecognitionStep("QR");
  StoreResults("QR", {"1", "3", "5"});
  SplitStep("5", dir_.File("out"));
  Control("chk", "Condition", "Value", "1");
  // Name and page join to a3 just for the second range of a.xdw. File a therefore stops after a1
  // and stays, while b, handled next by the same step, must place all three ranges and go.
  Control("txt", "Condition", "Text", "{%IF({%BASE_FILE_NAME()}{%PAGE_NO}=a3,no,true)}");
  Control("chk", "FileRename", "Value", "1");
  Control("txt", "FileRename", "Text", "{%BASE_FILE_NAME()}{%PAGE_NO}.xdw");
  // Run takes one file, but here both must go through one ExecProc, so the test brings its own
  // recognition step, which finds the same pages in each.
  FakeStepKind recognition("2", [this](FakeStep& step) {
    auto node = common::analyze::StartRecognitionStep(step.AnalyzeData(), step.PathFileName(),
                                                      step.SetPath(), 6);
    for (const char* page : {"1", "3", "5"}) common::analyze::AddPlainData(node, page, "found");
  });
  AddPath(a);
  AddPath(b);
  Enter(trees_, {"S"});
  engine_->ExecProc();
  EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{{"a1.xdw", {1, 2}},
                                                                     {"b1.xdw", {1, 2}},
                                                                     {"b3.xdw", {3, 4}},
                                                                     {"b5.xdw", {5, 6}}}));
  EXPECT_TRUE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
}

TEST_F(SplitTest, NameOptionsForParts) {
  struct Case {
    std::string option;
    std::map<std::string, Pages> placed;
    bool sourceStays;
  };
  // The three parts all want the name a.xdw. Option 0 numbers the later ones, 1 lets each replace
  // the one before so that page 5 remains, 2 adds each to the document already there, and 7 places
  // nothing, which keeps the source.
  const Case cases[] = {
      {"0", {{"a.xdw", {1, 2}}, {"a_0001.xdw", {3, 4}}, {"a_0002.xdw", {5}}}, false},
      {"1", {{"a.xdw", {5}}}, false},
      {"2", {{"a.xdw", {1, 2, 3, 4, 5}}}, false},
      {"7", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string source = Document("in" + c.option + "/a.xdw", 5);
    trees_ = SettingsTrees();
    trees_.Set("S", "s");
    RecognitionStep("QR");
    StoreResults("QR", {"1", "3", "5"});
    const std::string out = dir_.File("out" + c.option);
    SplitStep("5", out);
    Control("cbo", "FileNameOption", "ListIndex", c.option);
    trees_.Option(kMove, "optMoveInsertXdwPoint", "0", "False").Option(kMove, "optMoveInsertXdwPoint", "1", "True");
    Run(source);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(Placed(out), c.placed);
    EXPECT_EQ(fs::exists(source), c.sourceStays);
  }
}

TEST_F(SplitTest, AMoveWhoseNameOptionPlacesNothingKeepsItsSource) {
  for (const bool withSplitPages : {true, false}) {
    SCOPED_TRACE(withSplitPages);
    const std::string source = Document(withSplitPages ? "in/a.xdw" : "in/b.xdw", 4);
    trees_ = SettingsTrees();
    trees_.Set("S", "s");
    RecognitionStep("QR");
    StoreResults("QR", withSplitPages ? std::vector<std::string>{"3"} : std::vector<std::string>{});
    SplitStep("5", dir_.File("out"));
    Control("cbo", "FileNameOption", "ListIndex", "7");
    Run(source);
    EXPECT_EQ(Placed(dir_.File("out")), (std::map<std::string, Pages>{}));
    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(To(source), std::vector<std::string>{});
  }
}

TEST_F(SplitTest, ASourceReplacedWhileItIsSplitStays) {
  const std::string source = Document("in/a.xdw", 4);
  const std::string newer = Document("in/newer.xdw", 2);
  RecognitionStep("QR");
  StoreResults("QR", {"3"});
  // The scanner puts its next document under the same name while the parts are placed: the
  // folder text of the last part, read once its pages are taken, renames it there (and gives
  // "0", the exit code of the command).
  const std::string mark = dir_.File("first part placed");
  // The folder text is evaluated once for each part. The first time the mark is missing and is
  // just touched; the second time it is there, so newer.xdw replaces the source. Both times the
  // command exits with 0, so both parts go to out0.
  SplitStep("5", dir_.File("out") + "{%COMMAND(/bin/sh -c \"if [ -e '" + mark + "' ]; then mv -f " +
                     newer + " " + source + "; fi; touch '" + mark + "'\")}");
  Run(source);
  EXPECT_EQ(Placed(dir_.File("out0")),
            (std::map<std::string, Pages>{{"a.xdw", {1, 2}}, {"a_0001.xdw", {3, 4}}}));
  ASSERT_TRUE(fs::exists(source));
  // Pages 1 and 2 are those of newer.xdw, so the move left the replacement alone, while the parts
  // above hold pages 1 to 4 of the original.
  EXPECT_EQ(PagesOf(source), (Pages{1, 2}));
  EXPECT_EQ(recorder_->Texts("Msg1", "WAR"),
            std::vector<std::string>{
                "移動中に移動元のファイルが置き換えられたか削除されたため、移動元は削除していません。 "
                "(\\S\\MOVE\\ ) 移動元 = " + source});
}

TEST_F(SplitTest, WorkFilesOfARange) {
  engine_->SetCallProgramName("Veskolm Command");
  run::ThisRunThread().gCallProgramName = "Veskolm Command";
  const std::string work = run::ThisRunThread().gMyAppDataPath + "/temp_VeskolmCommand/";
  fs::create_directories(work);
  const std::string pid = std::to_string(getpid());
  // Write takes a path relative to the test folder, hence the conversion. The file must outlive
  // the run: cleaning up may remove only the step's own work files.
  dir_.Write(fs::relative(work + "foreign.txt", dir_.Path()).string(), "not ours");
  const std::string source = Document("in/a.xdw", 8);
  RecognitionStep("QR");
  StoreResults("QR", {"6"});
  SplitStep("4", dir_.File("out"));
  Control("chk", "FileRename", "Value", "1");
  // The name is made while the range's work files are there.
  Control("txt", "FileRename", "Text",
          "{%PAGE_NO}-{%EXISTS_FILE(" + work + "TempXdw_" + pid + "_0007.xdw)}-{%EXISTS_FILE(" +
              work + "Merge_" + pid + ".xdw)}.xdw");
  Run(source);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // The work file of page 7 is there while part 6-8 is named, but not yet for part 1-5, so single
  // pages are taken out range by range. The merged file is there both times.
  EXPECT_EQ(Placed(dir_.File("out")),
            (std::map<std::string, Pages>{{"1-False-True.xdw", {1, 2, 3, 4, 5}},
                                          {"6-True-True.xdw", {6, 7, 8}}}));
  EXPECT_EQ(TempDir::Read(work + "foreign.txt"), "not ours");
  EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1);
}

TEST_F(SplitTest, OnlyDocumentsAreSplit) {
  const std::string image = dir_.Write("in/b.tif", "image");
  const std::string binder = dir_.Write("in/c.xbd", "binder");
  SplitStep("5", dir_.File("out"));
  // Run would open the file to count its pages, and these hold plain text, so they are added
  // directly. Arriving byte for byte, they show that the split passes over other file types.
  AddPath(image);
  AddPath(binder);
  Enter(trees_, {"S"});
  engine_->ExecProc();
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(TempDir::Read(dir_.File("out/b.tif")), "image");
  EXPECT_EQ(TempDir::Read(dir_.File("out/c.xbd")), "binder");
}

}  // namespace
}  // namespace veskolm::engine::testing
