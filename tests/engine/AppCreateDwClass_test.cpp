// The conversion step, run by the engine over image files and image PDFs that the tests write:
// the documents it makes (read back through the document layer), the papers they are laid on,
// the output names and what happens to a document already there, its refusals and errors, the
// result that later steps read, and (against the document API mock) the creation options that
// the paper arithmetic and the compression setting hand to the document API.
#include "engine/steps/AppCreateDwClass.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

#include "EngineTestSupport.h"
#include "common/base/CaseFold.h"
#include "common/base/CodePage.h"
#include "common/tree/AnalyzeDataTree.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "engine/steps/StepWorkFolder.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Transform.h"
#include "platform/xdw/BlankDocument.h"
#include "support/MockDwApi.h"
#include "support/TextImage.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;
namespace imaging = platform::imaging;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Return;
using Strings = std::vector<std::string>;

// This path has to agree with the Step("S", "Conv", "10") call in the fixture's constructor; the
// helpers default to it, and steps added later get theirs from SettingsTrees::StepPath.
const std::string kStep = "\\S\\Conv\\";

// What the document at the path holds: its page count and each page's size in 1/100 mm.
struct DocumentPages {
  int pages = 0;
  std::vector<std::pair<int, int>> sizes;
  friend bool operator==(const DocumentPages&, const DocumentPages&) = default;
  // A failed comparison prints through this operator, so two pages of the usual test image read "2
  // pages: 12700x17780 12700x17780" instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const DocumentPages& d) {
    out << d.pages << " pages:";
    for (const auto& [w, h] : d.sizes) out << " " << w << "x" << h;
    return out;
  }
};

// Reads the written file back through a DocuWorksClass of its own. Each getter follows the call
// that fetches its data: Pages() after GetDocumentInformation, and the width and height after
// GetPageInformation for that page.
DocumentPages ReadPages(const std::string& path) {
  docuworks::DocuWorksClass dw;
  const auto document = dw.OpenXdw(path, 0);
  document->GetDocumentInformation();
  DocumentPages result{document->Pages(), {}};
  // Pages are numbered from 1, so the last one is Pages() itself.
  for (std::int16_t page = 1; page <= document->Pages(); ++page) {
    document->GetPageInformation(page);
    result.sizes.emplace_back(document->PageWidth(), document->PageHeight());
  }
  return result;
}

// Builds the expected value for a document whose pages share one size: Pages(2, 12700, 17780) is
// two pages of 127 x 177.8 mm.
DocumentPages Pages(int count, int width, int height) {
  return {count, std::vector<std::pair<int, int>>(count, {width, height})};
}

// Every test starts with sequence S holding the single step Conv. Tests change the controls in
// trees_ and then call Run, which enters the trees again, so a change made between two runs takes
// effect in the second. Settings, files and recorded messages otherwise stay from one run to the
// next within a test.
class ConvertStep : public EngineTest {
 protected:
  ConvertStep() {
    trees_.Set("S", "s").Step("S", "Conv", "10");
    Setting(trees_, kStep, dir_.File("out"));
  }

  // The controls of a conversion step as the editor stores them: into vFolder, numbered names,
  // the image's own size, standard compression, no rotation, no rename, the shipped papers.
  static void Setting(SettingsTrees& trees, const std::string& step, const std::string& folder) {
    // Static, with the trees and the step as arguments, so that a test can give a second
    // conversion step the same controls under another path and folder.
    trees.Text(step, "txtCreateDwOutputFolder", folder)
        .Control(step, "cboCreateDwFileNameOption", "ListIndex", "0")
        .Control(step, "cboCreateDwCompress", "ListIndex", "0")
        .Check(step, "chkCreateDwAutoRotation", "0")
        .Check(step, "chkCreateDwFileRename", "0")
        .Text(step, "txtCreateDwFileRename", "")
        .Check(step, "chkCreateDwPaperIniFile", "0")
        .Text(step, "txtCreateDwPaperIniFile", "")
        .Text(step, "txtCreateDwPaperSize", "");
    // The paper list is a thread of its own: the chosen index is stored beside a child thread
    // "List" that holds the items.
    auto list = trees.detail->Thread(step)->CreateThread("cboCreateDwPaperSize");
    list->AddData("0", "ListIndex");
    auto items = list->CreateThread("List");
    // Keyed by their list index, as the editor stores a list.
    int index = 0;
    // The position gives the index that NamedPaper takes: 1 is A3, 2 is A4, 4 is B4, 7 is A4縦. A
    // name without 縦 or 横 gets its orientation from the image, as the paper tests below show.
    for (const char* name : {"マクロで指定する", "A3", "A4", "A5", "B4", "B5", "A4横", "A4縦"}) {
      items->AddData(name, std::to_string(index++));
    }
    PaperMode(trees, step, 0);
  }
  // Writes all four option buttons, so the mode chosen before is switched off again. A mode
  // outside 0 to 3 leaves every button False, which the "no mode on" case uses by passing 9.
  static void PaperMode(SettingsTrees& trees, const std::string& step, int mode) {
    for (int option = 0; option < 4; ++option) {
      trees.Option(step, "optCreateDwPaperSize", std::to_string(option),
                   option == mode ? "True" : "False");
    }
  }
  void PaperMode(int mode) { PaperMode(trees_, kStep, mode); }
  // Mode 2 with the list item at vIndex ("0" is "マクロで指定する").
  void NamedPaper(const std::string& index, const std::string& macro = "") {
    PaperMode(2);
    trees_.detail->Thread(kStep)->Thread("cboCreateDwPaperSize")->AddData(index, "ListIndex");
    // The empty default also clears the macro text that an earlier case may have left.
    trees_.Text(kStep, "txtCreateDwPaperSize", macro);
  }
  // The check stays on until the test ends, so in a loop over cases the later ones read a paper
  // file of their own too.
  void OwnPaperFile(const std::string& path) {
    trees_.Check(kStep, "chkCreateDwPaperIniFile", "1").Text(kStep, "txtCreateDwPaperIniFile", path);
  }
  // Nothing switches the check off again; cases that need the input's own name have to run before
  // the first call.
  void Rename(const std::string& text) {
    trees_.Check(kStep, "chkCreateDwFileRename", "1").Text(kStep, "txtCreateDwFileRename", text);
  }

  // An image file (or image PDF) of `pages` white pages under in/, written as its name says.
  std::string Scan(const std::string& name, int pages = 1, int width = 1000, int height = 1400,
                   int dpi = 200) {
    // The same name gives the same path, so a second call with it writes the input anew.
    const std::string path = dir_.File("in/" + name);
    fs::create_directories(dir_.File("in"));
    std::vector<imaging::Image> images;
    // The default 1000 x 1400 pixels at 200 dpi are 5 x 7 inches, that is 12700 x 17780 in 1/100
    // mm, the size that most expectations are built on.
    for (int i = 0; i < pages; ++i) images.push_back(imaging::Image::Blank(width, height, 8, dpi, dpi));
    // Compared in upper case, so that names such as "form.Bmp" and "photo2.JPEG" get the content
    // their ending promises.
    const std::string extension = common::ToUpper(fs::path(name).extension().string());
    if (extension == ".TIF" || extension == ".TIFF") {
      imaging::WriteTiffFile(images, path, imaging::TiffCompression::kPackBits);
    } else if (extension == ".JPG" || extension == ".JPEG") {
      // A JPEG holds one image, so only the first page is written whatever the page count; the BMP
      // branch does the same.
      imaging::WriteJpegFile(images[0], path, imaging::kJpegNormalQuality);
    } else if (extension == ".PDF") {
      imaging::WritePdfFile(images, path, imaging::kJpegNormalQuality);
    } else {
      // Any other ending lands here as well: "drawing.png" is a file with BMP content under a PNG
      // name.
      imaging::WriteBmpFile(images[0], path);
    }
    return path;
  }

  // A paper-size file of the test's own in the settings format (CP932, CR LF).
  std::string PaperFile(const std::vector<std::tuple<std::string, int, int>>& papers) {
    // The number after the label counts the lines that follow, and each paper takes three: its
    // thread line, W and H. Two papers therefore give 6.
    std::string text = "[!LABEL_PaperSize]\t" + std::to_string(papers.size() * 3) + "\r\n";
    for (const auto& [name, w, h] : papers) {
      text += "[!Thread]\t" + name + "\t" + name + "\r\n\tW\t" + std::to_string(w) + "\r\n\tH\t" +
              std::to_string(h) + "\r\n";
    }
    // The file name is fixed, so a test has one paper file at a time and a later call takes the
    // place of the earlier one.
    return dir_.Write("papers.ini", common::ToAnsi(text));
  }

  // Runs sequence S over exactly these paths; the list is emptied first so that files of an
  // earlier run are not processed again. The recorder is not cleared here, so a test that compares
  // exact messages has to clear it between runs.
  void Run(const std::vector<std::string>& paths) {
    engine_->FileList()->Clear();
    for (const auto& path : paths) AddPath(path);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }

  // "Result" of the step for the file (of the run's last file); "(none)" without the node.
  std::string Result(const std::string& path, const std::string& step = kStep) const {
    const auto node = common::analyze::FindStepNode(engine_->AnalyzeData(), path, step);
    // "(none)" keeps a step that recorded nothing apart from one that recorded "False"; the run
    // condition test depends on the difference.
    return node ? node->DataValue("Result") : "(none)";
  }
  Strings Errors() const { return recorder_->Texts("Msg1", "ERR"); }
  // The step's own messages to Msg1 with the status, without the run's start and end lines.
  Strings StepTexts(const std::string& status = "OK") const {
    Strings texts;
    for (const auto& text : recorder_->Texts("Msg1", status)) {
      // The run reports these lines with the same status as the step's own. Left in, they would
      // break the tests that compare the whole list. The first two prefixes have no space before
      // the bracket, the third has one.
      if (text.starts_with("実行開始(") || text.starts_with("実行終了(") ||
          text.starts_with("処理開始 (")) {
        continue;
      }
      texts.push_back(text);
    }
    return texts;
  }
  Strings Files(const std::string& folder) const {
    Strings names;
    // A folder that was never made gives an empty list, so "nothing was written" can be checked
    // whether or not the step got as far as making it.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order, and the tests compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The space before the closing bracket is part of the message.
  static std::string Ended(const std::string& input, const std::string& output) {
    return "DocuWorks文書変換終了 (" + input + " ) 出力ファイル = " + output;
  }

  SettingsTrees trees_;
};

// The cases share one output folder, so each needs its own stem: a second "photo" would be written
// under a numbered name. "scan.2.tiff" shows that only the last ending is replaced.
TEST_F(ConvertStep, ImagesAndImagePdfsBecomeDocumentsBesideTheUntouchedInput) {
  struct Case {
    std::string input;
    int pages;
    std::string output;
  };
  // Endings are told apart without regard to letter case; a multi-page TIFF keeps its pages.
  const std::vector<Case> cases = {
      {"scan 01.TIF", 3, "scan 01.xdw"}, {"scan.2.tiff", 1, "scan.2.xdw"},
      {"photo.jpg", 1, "photo.xdw"},     {"photo2.JPEG", 1, "photo2.xdw"},
      {"form.Bmp", 1, "form.xdw"},       {"image.pdf", 2, "image.xdw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    recorder_->messages.clear();
    const std::string input = Scan(c.input, c.pages);
    // Taken before the run, to compare the input byte for byte afterwards.
    const std::string before = TempDir::Read(input);
    Run({input});
    const std::string output = dir_.File("out/" + c.output);
    EXPECT_EQ(Errors(), Strings{});
    EXPECT_EQ(StepTexts(), Strings{Ended(input, output)});
    EXPECT_THAT(recorder_->Texts("Msg2", "OK"), ::testing::Contains(Ended(input, output)));
    // At 200 dpi, 1000 pixels are 1000 / 200 x 2540 = 12700 and 1400 pixels are 17780.
    EXPECT_EQ(ReadPages(output), Pages(c.pages, 12700, 17780));
    EXPECT_EQ(TempDir::Read(input), before);
    EXPECT_EQ(Result(input), "True");
  }
  // The temporary documents are gone.
  EXPECT_EQ(Files(StepWorkFolder()), Strings{});
}

// The content is a bitmap that the step would accept under a .bmp name, so the refusal rests on
// the file name's ending alone.
TEST_F(ConvertStep, AnotherKindOfFileFailsWithTheStepsMessage) {
  const std::string input = Scan("drawing.png");
  Run({input});
  EXPECT_THAT(Errors(), ElementsAre(EndsWith(
                            "6300 : DocuWork文書変換の入力画像ファイルはTIFF,JPEG,BITMAP,イメージPDF"
                            "のいずれかを指定してください。入力ファイル=\"" + input + "\"")));
  EXPECT_EQ(Result(input), "False");
  EXPECT_EQ(Files(dir_.File("out")), Strings{});
}

TEST_F(ConvertStep, ThePaperFollowsTheMode) {
  struct Case {
    std::string what;
    // Runs inside the loop and works on the fixture's settings, which the next case inherits; each
    // case therefore sets the mode itself.
    std::function<void()> set;
    int width, height;  // the image in pixels at 200 dpi
    std::pair<int, int> page;
  };
  // 1000 x 1400 pixels are 127 x 177.8 mm; 1800 x 2400 are 228.6 x 304.8 mm, a little over A4,
  // which B4 holds and to which A4 is the nearest.
  const std::vector<Case> cases = {
      {"own size", [&] { PaperMode(0); }, 1000, 1400, {12700, 17780}},
      {"standard paper", [&] { PaperMode(1); }, 1000, 1400, {14800, 21000}},
      {"standard paper", [&] { PaperMode(1); }, 1800, 2400, {25700, 36400}},
      {"no mode on", [&] { PaperMode(9); }, 1800, 2400, {25700, 36400}},
      {"nearest", [&] { PaperMode(3); }, 1800, 2400, {21000, 29700}},
      {"nearest landscape", [&] { PaperMode(3); }, 2400, 1800, {29700, 21000}},
      {"A4 by the image's orientation", [&] { NamedPaper("2"); }, 2400, 1800, {29700, 21000}},
      {"A4 portrait whatever the image", [&] { NamedPaper("7"); }, 2400, 1800, {21000, 29700}},
      {"by macro", [&] { NamedPaper("0", "{%REPLACE(B5x,x,)}"); }, 1000, 1400, {18200, 25700}},
  };
  // A fresh name for each case keeps the output name predictable, since the documents of earlier
  // cases stay in the folder and a repeated name would be numbered.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder_->messages.clear();
    c.set();
    const std::string input = Scan("p" + std::to_string(++n) + ".tif", 1, c.width, c.height);
    Run({input});
    EXPECT_EQ(Errors(), Strings{});
    EXPECT_EQ(ReadPages(dir_.File("out/p" + std::to_string(n) + ".xdw")),
              Pages(1, c.page.first, c.page.second));
  }
}

TEST_F(ConvertStep, PaperSizeFileAndPaperErrors) {
  struct Case {
    std::string what;
    std::function<void()> set;
    std::string error;  // the end of the reported error; empty: converted
  };
  // The folder does not exist either, so the file cannot turn up by accident.
  const std::string missing = dir_.File("no/papers.ini");
  // Both papers are portrait. A portrait image with "B4" looks for "B4縦" and finds nothing, "葉書"
  // is found as "葉書縦", and a landscape image has no paper to choose from.
  const std::string own = PaperFile({{"A4縦", 21000, 29700}, {"葉書縦", 10000, 14800}});
  const std::vector<Case> cases = {
      {"own file missing", [&] { PaperMode(3); OwnPaperFile(missing); },
       "6300 : " + missing + "が見つかりません。"},
      {"paper not in the file", [&] { NamedPaper("4"); OwnPaperFile(own); },
       "6300 : PaperSize.iniに指定のサイズ(B4縦)が存在しません。"},
      {"own file's paper", [&] { NamedPaper("0", "葉書"); OwnPaperFile(own); }, ""},
      {"no paper of the image's orientation", [&] { PaperMode(3); OwnPaperFile(own); },
       "6000 : "},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder_->messages.clear();
    c.set();
    // The orientation hangs on the case's description, so rewording that text also changes the
    // image.
    const bool landscape = c.what.starts_with("no paper");
    const std::string input =
        Scan("e" + std::to_string(++n) + ".jpg", 1, landscape ? 1400 : 1000, landscape ? 1000 : 1400);
    Run({input});
    const std::string output = dir_.File("out/e" + std::to_string(n) + ".xdw");
    if (c.error.empty()) {
      EXPECT_EQ(Errors(), Strings{});
      EXPECT_EQ(ReadPages(output), Pages(1, 10000, 14800));
      continue;
    }
    // Searched for anywhere in the message, because the last case gives only the error number that
    // starts its text.
    EXPECT_THAT(Errors(), ElementsAre(::testing::HasSubstr(c.error)));
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(Result(input), "False");
  }
}

TEST_F(ConvertStep, AnImagePdfKeepsItsOwnSizeWhateverThePaperSetting) {
  // For an image this setting would give an A4 page of 21000 x 29700; the PDF is expected to stay
  // at 12700 x 17780.
  NamedPaper("2");
  // Its compression is never read.
  trees_.detail->Thread(kStep)->DeleteData("cboCreateDwCompress");
  const std::string input = Scan("letter.pdf", 1);
  Run({input});
  EXPECT_EQ(Errors(), Strings{});
  const std::string output = dir_.File("out/letter.xdw");
  // The notice about the fixed size comes before the end message, and the comparison holds the two
  // to that order.
  EXPECT_EQ(StepTexts(), (Strings{"PDFファイルの変換後の用紙サイズはイメージと同じ大きさ固定となります。",
                                  Ended(input, output)}));
  EXPECT_EQ(ReadPages(output), Pages(1, 12700, 17780));
}

TEST_F(ConvertStep, ATakenNameIsNumberedOrItsDocumentReplacedWhole) {
  fs::create_directories(dir_.File("out"));
  const std::string existing = dir_.File("out/scan.xdw");
  // Three pages here against one in the scan, so the page count alone tells which document is at a
  // path.
  platform::xdw::CreateBlankDocument(existing, 3, 21000, 29700, 200);
  const std::string input = Scan("scan.tif", 1);

  Run({input});
  EXPECT_EQ(StepTexts(), Strings{Ended(input, dir_.File("out/scan_0001.xdw"))});
  EXPECT_EQ(ReadPages(existing).pages, 3);
  EXPECT_EQ(ReadPages(dir_.File("out/scan_0001.xdw")).pages, 1);

  recorder_->messages.clear();
  // Index 1 replaces the document that has the name, where index 0 looks for the next free number.
  trees_.Control(kStep, "cboCreateDwFileNameOption", "ListIndex", "1");
  Run({input});
  EXPECT_EQ(StepTexts(), Strings{Ended(input, existing)});
  // One page and not four: the new document takes the place of the old one and is not added to it.
  EXPECT_EQ(ReadPages(existing), Pages(1, 12700, 17780));
  EXPECT_EQ(Files(dir_.File("out")), (Strings{"scan.xdw", "scan_0001.xdw"}));
}

TEST_F(ConvertStep, AFailedConversionKeepsTheDocumentItWouldHaveReplaced) {
  trees_.Control(kStep, "cboCreateDwFileNameOption", "ListIndex", "1");
  fs::create_directories(dir_.File("out"));
  const std::string existing = dir_.File("out/scan.xdw");
  platform::xdw::CreateBlankDocument(existing, 3, 21000, 29700, 200);
  // The ending passes the step's check of the file kind, so the failure comes later, in the
  // creation call itself.
  const std::string input = dir_.Write("in/scan.tif", "not an image");
  Run({input});
  EXPECT_THAT(Errors(), ElementsAre(::testing::HasSubstr("6300 : CreateXdwFromImageFile : ")));
  EXPECT_EQ(ReadPages(existing).pages, 3);
  // Neither a numbered document nor a partly written one may be left beside the old one.
  EXPECT_EQ(Files(dir_.File("out")), Strings{"scan.xdw"});
  EXPECT_EQ(Files(StepWorkFolder()), Strings{});
  EXPECT_EQ(Result(input), "False");
}

TEST_F(ConvertStep, TheRenameTextNamesTheWholeFileUpTo240Bytes) {
  struct Case {
    std::string text;
    std::string name;  // empty: refused
  };
  // The limit includes the ending: 236 + 4 bytes make 240 and pass, 237 + 4 make 241 and are
  // refused. The characters that a file name cannot hold are dropped, so "a:b?.xdw" becomes
  // "ab.xdw".
  const std::vector<Case> cases = {
      {"{%REPLACE(請求書_x,x,A社)}", "請求書_A社"},  // no extension is added
      {"a:b?.xdw", "ab.xdw"},
      {std::string(236, 'x') + ".xdw", std::string(236, 'x') + ".xdw"},
      {std::string(237, 'x') + ".xdw", ""},
  };
  for (const Case& c : cases) {
    // Traced by length, since two of the texts run to 240 characters and more.
    SCOPED_TRACE(c.text.size());
    recorder_->messages.clear();
    Rename(c.text);
    const std::string input = Scan("scan.bmp");
    Run({input});
    if (!c.name.empty()) {
      EXPECT_EQ(StepTexts(), Strings{Ended(input, dir_.File("out/" + c.name))});
      EXPECT_TRUE(fs::exists(dir_.File("out/" + c.name)));
      // Empties the folder for the next case; the refused name is checked by finding no file there
      // at all.
      fs::remove(dir_.File("out/" + c.name));
      continue;
    }
    EXPECT_EQ(Errors(), Strings{"検出データの文字長が長すぎてファイル又は、フォルダ名にすることができ"
                                "ません。検出データの内容を確認してください。名前 = "});
    EXPECT_EQ(Files(dir_.File("out")), Strings{});
    EXPECT_EQ(Result(input), "False");
  }
}

TEST_F(ConvertStep, RefusesFoldersAndNamesTheSettingDidNotWriteAndItsOwnInput) {
  struct Case {
    std::string folder;
    std::string rename;  // empty: the input's name
    std::string option;
    std::string error;
  };
  const std::string in = dir_.File("in");
  // The macros bring in what the setting does not show: REPLACE(x,x,) gives an empty folder and
  // REPLACE(xx,x,.) gives "..". The last case names the input itself with the replacing option on.
  const std::vector<Case> cases = {
      {"{%REPLACE(x,x,)}", "", "0",
       "出力先のフォルダが絶対パスではないためDocuWorks文書変換は行いません。 出力先フォルダ = "},
      {in + "/{%REPLACE(xx,x,.)}", "", "0",
       "出力先のフォルダに設定にない上位フォルダ(..)の指定が含まれるためDocuWorks文書変換は行いません。"
       " 出力先フォルダ = " + in + "/.."},
      {in, "{%REPLACE(xx,x,.)}", "0",
       "出力先のファイル名に設定にない上位フォルダ(..)の指定が含まれるためDocuWorks文書変換は行いま"
       "せん。 出力先ファイル名 = .."},
      {in, "{%FILE_NAME()}", "1",
       "出力先のファイルが入力ファイルと同じためDocuWorks文書変換は行いません。 出力先ファイル = " +
           in + "/scan.tif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.rename);
    recorder_->messages.clear();
    trees_.Text(kStep, "txtCreateDwOutputFolder", c.folder);
    trees_.Control(kStep, "cboCreateDwFileNameOption", "ListIndex", c.option);
    // The first two cases have to stay first, because the rename remains on once a case has set
    // it.
    if (!c.rename.empty()) Rename(c.rename);
    const std::string input = Scan("scan.tif");
    const std::string before = TempDir::Read(input);
    Run({input});
    EXPECT_EQ(Errors(), Strings{c.error});
    EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), Strings{c.error});
    // The output folder is the input's own in three of the cases, so a document written in spite
    // of the error would show up here.
    EXPECT_EQ(Files(in), Strings{"scan.tif"});
    EXPECT_EQ(TempDir::Read(input), before);
    EXPECT_EQ(Result(input), "False");
  }
  // With numbered names the input's own name is no danger: the document takes the next one.
  recorder_->messages.clear();
  // The folder and the rename {%FILE_NAME()} still stand from the last case, so the wanted name is
  // again "scan.tif"; only the option changes.
  trees_.Control(kStep, "cboCreateDwFileNameOption", "ListIndex", "0");
  Run({dir_.File("in/scan.tif")});
  EXPECT_EQ(Files(in), (Strings{"scan.tif", "scan_0001.tif"}));
  // Different bytes show that the new file is not a copy of the image, although it carries the
  // image's ending.
  EXPECT_NE(TempDir::Read(dir_.File("in/scan_0001.tif")), TempDir::Read(dir_.File("in/scan.tif")));
}

TEST_F(ConvertStep, AFailedMacroEndsTheStepQuietlyBeforeAnyFolderIsMade) {
  // The file-name text is still evaluated after the folder's failed, with what it says.
  trees_.Text(kStep, "txtCreateDwOutputFolder", dir_.File("out") + "/{%ERROR_RAISE(no folder)}");
  // Both errors are expected, the folder's first. The missing "out" folder then shows that not
  // even the fixed part of the path was made.
  Rename("{%ERROR_RAISE(no name)}.xdw");
  const std::string input = Scan("scan.tif");
  Run({input});
  EXPECT_EQ(Errors(), (Strings{"エラーマクロによるエラーが発生しました。 内容 = no folder",
                               "エラーマクロによるエラーが発生しました。 内容 = no name"}));
  EXPECT_FALSE(fs::exists(dir_.File("out")));
  EXPECT_EQ(Result(input), "False");
}

TEST_F(ConvertStep, TheRunConditionDecidesBeforeAnythingIsRecorded) {
  trees_.Check(kStep, "chkCreateDwCondition", "1")
      .Text(kStep, "txtCreateDwCondition", "{%REPLACE(x,x,no)}");
  // The condition evaluates to "no", which the message quotes. The step leaves no result node at
  // all, not a "False" one.
  const std::string input = Scan("scan.tif");
  Run({input});
  EXPECT_EQ(StepTexts(), Strings{"条件が合致しないためDocuWorks文書変換は行いません。結果 = no"});
  EXPECT_EQ(Result(input), "(none)");
  EXPECT_FALSE(fs::exists(dir_.File("out")));

  recorder_->messages.clear();
  // The same input runs this time; "true" is accepted in lower case.
  trees_.Text(kStep, "txtCreateDwCondition", "{%REPLACE(x,x,true)}");
  Run({input});
  EXPECT_EQ(Result(input), "True");
}

TEST_F(ConvertStep, LaterStepsReadTheResultAndWorkOnTheInput) {
  // Two conversions of one file record apart; the copy after them copies the image, not a
  // document, and only when the first conversion succeeded.
  trees_.Step("S", "Conv2", "10").Step("S", "Keep", "4");
  // A separate folder and, through mode 1, a separate paper: the image of 127 x 177.8 mm goes onto
  // A5, so the page sizes show that each step followed its own settings.
  const std::string second = SettingsTrees::StepPath("S", "Conv2");
  Setting(trees_, second, dir_.File("out2"));
  PaperMode(trees_, second, 1);
  const std::string keep = SettingsTrees::StepPath("S", "Keep");
  trees_.Check(keep, "chkCopyCondition", "1")
      .Text(keep, "txtCopyCondition", "{%DW_CREATE_DW_RESULT(Conv)}")
      .Check(keep, "chkCopySplitXdw", "0")
      .Text(keep, "txtCopyFolder", dir_.File("kept"))
      .Check(keep, "chkCopyFileRename", "0")
      .Control(keep, "cboCopyFileNameOption", "ListIndex", "0");

  const std::string input = Scan("scan.tif");
  Run({input});
  EXPECT_EQ(Errors(), Strings{});
  EXPECT_EQ(Result(input), "True");
  EXPECT_EQ(Result(input, second), "True");
  EXPECT_EQ(ReadPages(dir_.File("out/scan.xdw")), Pages(1, 12700, 17780));
  EXPECT_EQ(ReadPages(dir_.File("out2/scan.xdw")), Pages(1, 14800, 21000));
  EXPECT_EQ(TempDir::Read(dir_.File("kept/scan.tif")), TempDir::Read(input));

  // This file fails in the conversion, which records "False", and no copy of it may appear.
  const std::string broken = dir_.Write("in/broken.tif", "not an image");
  Run({broken});
  EXPECT_EQ(Result(broken), "False");
  EXPECT_FALSE(fs::exists(dir_.File("kept/broken.tif")));
}

TEST_F(ConvertStep, AutomaticRotationTurnsUpsideDownPagesUpright) {
  trees_.Check(kStep, "chkCreateDwAutoRotation", "1");
  veskolm::testing::TextPageLayout layout;
  // At 150 dpi these pixels make an A4 page, 210 x 297 mm.
  layout.widthPixels = 1240;
  layout.heightPixels = 1754;
  layout.dpi = 150;
  layout.pointSize = 12;
  layout.left = 100;
  layout.top = 120;
  Strings lines;
  for (int i = 0; i < 12; ++i) {
    lines.push_back("The quick brown fox jumps over the lazy dog " + std::to_string(i));
  }
  const imaging::Image upright = veskolm::testing::RenderTextPage(lines, layout);
  // One page upside down and one upright, so the test also covers a page that must be left alone.
  const imaging::Image pages[] = {imaging::Rotate(upright, 180), upright.Copy()};
  fs::create_directories(dir_.File("in"));
  const std::string input = dir_.File("in/upside.tif");
  imaging::WriteTiffFile(pages, input, imaging::TiffCompression::kG4);
  Run({input});

  const std::string output = dir_.File("out/upside.xdw");
  // The message is expected once for the document, although it has two pages.
  EXPECT_EQ(StepTexts(), (Strings{"自動正立しました。", Ended(input, output)}));
  docuworks::DocuWorksClass dw;
  const auto document = dw.OpenXdw(output, 0);
  document->GetPageInformation(1);
  // The turn is read from the page's degree: 180 for the page that was upside down, 0 for the
  // other.
  EXPECT_EQ(document->PageDegree(), 180);
  document->GetPageInformation(2);
  EXPECT_EQ(document->PageDegree(), 0);
}

// The creation options as the document API receives them, with the image's size and
// resolution from the mock.
class ConvertStepOptions : public ConvertStep {
 protected:
  // The mock goes into the thread's DocuWorks state before any test body runs. api_ already exists
  // here, since members with initialisers are built before the constructor's body, wherever they
  // are declared.
  ConvertStepOptions() {
    docuworks::ThisDocuWorksThread().gcDwApi = api_;
    // A version that passes the step's check for 7 or later; the version test at the end replaces
    // it.
    ON_CALL(*api_, GetInformation(_)).WillByDefault(Return("9.1.0"));
    ON_CALL(*api_, SetXdwCreateOptionEx2(_, _, _, _, _, _, _, _, _))
        .WillByDefault([this](const std::string& fit, const std::string& compress, int zoom,
                              int width, int height, int, int, int detail, const std::string&) {
          // Kept as one line of text: fit, compression, zoom, paper size, detail. The two unnamed
          // numbers and the last string are not recorded, so these tests say nothing about them.
          options_.push_back(fit + " " + compress + " " + std::to_string(zoom) + " " +
                             std::to_string(width) + "x" + std::to_string(height) + " " +
                             std::to_string(detail));
        });
    ON_CALL(*api_, CreateXdwFromImageFile(_, _))
        .WillByDefault([](const std::string&, const std::string& out) {
          // Leaves a real file at the output path, so that the step finds something there after
          // the call.
          std::ofstream(out) << "document";
        });
  }
  // The image the mock reports: its pixels and resolution.
  void Image(int width, int height, float dpi) {
    // The paper arithmetic sees these numbers and not those of the file that Scan writes, which
    // stays at 1000 x 1400 pixels. Both directions get the same resolution.
    ON_CALL(*api_, GetImageInfoWidth()).WillByDefault(Return(width));
    ON_CALL(*api_, GetImageInfoHeight()).WillByDefault(Return(height));
    ON_CALL(*api_, GetImageInfoHorizontalResolution()).WillByDefault(Return(dpi));
    ON_CALL(*api_, GetImageInfoVerticalResolution()).WillByDefault(Return(dpi));
  }

  std::shared_ptr<veskolm::testing::NiceMockDwApi> api_ =
      std::make_shared<veskolm::testing::NiceMockDwApi>();
  Strings options_;
};

TEST_F(ConvertStepOptions, TheZoomFitsTheImageOnThePaperNearestToFullSize) {
  struct Case {
    std::string what;
    std::vector<std::tuple<std::string, int, int>> papers;
    std::function<void()> set;
    int width, height;  // pixels at 254 dpi: tenths of a millimetre
    std::string options;
  };
  // Zoom is in 1/1000 percent, so 100000 is full size. The expected zoom follows the side whose
  // lengths differ as the cases say: for A4 on A3 the width has 8700 to spare and the height
  // 12300, so the width gives 29700 / 21000 = 141429, not the height's 141414. Papers of the other
  // orientation are passed over.
  const std::vector<Case> cases = {
      {"A4 is the image's size", {{"A4縦", 21000, 29700}, {"A3縦", 29700, 42000}},
       [&] { PaperMode(3); }, 2100, 2970, "USERDEF NORMAL 100000 21000x29700 100000"},
      // 29700 / 21000 x 100000 = 141428.57...
      {"only A3: enlarged", {{"A3縦", 29700, 42000}, {"A4横", 29700, 21000}},
       [&] { PaperMode(3); }, 2100, 2970, "USERDEF NORMAL 141429 29700x42000 141429"},
      {"landscape papers for a landscape image", {{"A4縦", 21000, 29700}, {"A3横", 42000, 29700}},
       [&] { PaperMode(3); }, 2970, 2100, "USERDEF NORMAL 141429 42000x29700 141429"},
      // Over A4 more in width than in height: the width decides, 21000 / 22860.
      {"reduced to the named paper", {{"A4縦", 21000, 29700}}, [&] { NamedPaper("2"); }, 2286,
       3048, "USERDEF NORMAL 91864 21000x29700 91864"},
      // A paper larger both ways: the side with less room decides, 29700 / 25000.
      {"enlarged to the named paper", {{"A3縦", 29700, 42000}}, [&] { NamedPaper("1"); }, 2500,
       3000, "USERDEF NORMAL 118800 29700x42000 118800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exactly one set of options is expected for each run, so those of the case before have to go.
    options_.clear();
    recorder_->messages.clear();
    OwnPaperFile(PaperFile(c.papers));
    c.set();
    Image(c.width, c.height, 254);
    Run({Scan("scan.tif")});
    EXPECT_EQ(Errors(), Strings{});
    EXPECT_EQ(options_, Strings{c.options});
    // Clears the documents, so each case starts without a taken name.
    fs::remove_all(dir_.File("out"));
  }
}

TEST_F(ConvertStepOptions, TheCompressionListGivesTheCreationKeyword) {
  // An index past the list, such as 7, and an empty one both fall back to NORMAL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "NORMAL"},           {"1", "LOSSLESS"},     {"2", "HIGHQUALITY"},
      {"3", "HIGHCOMPRESS"},     {"4", "MRC_NORMAL"},   {"5", "MRC_HIGHQUALITY"},
      {"6", "MRC_HIGHCOMPRESS"}, {"7", "NORMAL"},       {"", "NORMAL"},
  };
  Image(1000, 1400, 200);
  for (const auto& [index, keyword] : cases) {
    SCOPED_TRACE(index);
    options_.clear();
    trees_.Control(kStep, "cboCreateDwCompress", "ListIndex", index);
    Run({Scan("scan.jpg")});
    // The fixture's mode 0 keeps the image's size: FIT, with zoom, paper and detail all 0. Earlier
    // documents stay in the folder and get numbered neighbours, which does not touch the options.
    EXPECT_EQ(options_, Strings{"FIT " + keyword + " 0 0x0 0"});
  }
}

TEST_F(ConvertStepOptions, DocuWorksBeforeVersion7IsRefused) {
  // A version that is empty or not a number is refused in the same way as an old one.
  for (const char* version : {"6.2.0", "", "x"}) {
    SCOPED_TRACE(version);
    recorder_->messages.clear();
    ON_CALL(*api_, GetInformation(_)).WillByDefault(Return(version));
    const std::string input = Scan("scan.tif");
    Run({input});
    EXPECT_THAT(Errors(), ElementsAre(EndsWith(
                              "6300 : DocuWork文書変換はDocuWorks Version7以降で動作します。")));
    EXPECT_EQ(Result(input), "False");
    // The refusal comes before any creation options are handed over.
    EXPECT_TRUE(options_.empty());
  }
}

}  // namespace
}  // namespace veskolm::engine::testing
