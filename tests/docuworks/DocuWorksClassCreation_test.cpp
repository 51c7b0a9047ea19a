// Creation of documents from image files, image PDF files and application files, the creation
// options, and the rebuilding of a document from its rendered pages: against the real stand-in
// with images written by the test and office files made by the office program, and against the
// mocked DwApi for in-use repetitions and the statuses of an application-file creation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "support/OfficeFiles.h"

namespace veskolm::docuworks::testing {
namespace {

namespace fs = std::filesystem;
namespace imaging = veskolm::platform::imaging;
using ::testing::_;
using ::testing::Return;

constexpr int kInUse = static_cast<int>(0x80070020u);

// Records the progress events of a conversion; may act on each page done.
class ProgressLog : public DocuWorksClassEvents {
 public:
  void eProgressStart(const std::string& vName, std::int16_t vPageCount) override {
    log += "start " + vName + " " + std::to_string(vPageCount) + ";";
  }
  void eProgressNext(const std::string& vName) override {
    log += "next " + vName + ";";
    ++pagesDone;
    if (onPage) onPage(pagesDone);
  }
  std::string log;
  int pagesDone = 0;
  std::function<void(int)> onPage;
};

struct PageFacts {
  int width;
  int height;
  std::string type;
  int resolution;
  bool operator==(const PageFacts&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const PageFacts& page) {
    return out << page.width << "x" << page.height << " " << page.type << " " << page.resolution;
  }
};

class CreationStandInTest : public StandInTest {
 protected:
  // A TIFF of white pages of the given pixel sizes at `dpi`.
  std::string Tiff(const std::string& name, const std::vector<std::pair<int, int>>& sizes,
                   int dpi) {
    std::vector<imaging::Image> pages;
    for (const auto& [width, height] : sizes) {
      pages.push_back(imaging::Image::Blank(width, height, 1, dpi, dpi));
    }
    const std::string path = dir_.File(name);
    imaging::WriteTiffFile(pages, path, imaging::TiffCompression::kG4);
    return path;
  }

  // A document of scanned pages of the given pixel sizes at 100 dpi, made by the layer itself.
  std::string ScannedDocument(const std::string& name,
                              const std::vector<std::pair<int, int>>& sizes) {
    const std::string path = dir_.File(name);
    DocuWorksClass dw;
    dw.SetFitImage("FIT");
    dw.CreateXdwFromImageFileEx2(Tiff(name + ".tif", sizes, 100), path);
    return path;
  }

  std::vector<PageFacts> Pages(const std::string& path) {
    DocuWorksFileClass file;
    file.OpenXdw(path, 0);
    file.SetDocuWorksVersion("9.1.0");
    file.GetDocumentInformation();
    std::vector<PageFacts> pages;
    for (std::int16_t page = 1; page <= file.Pages(); ++page) {
      file.GetPageInformation(page);
      pages.push_back({file.PageWidth(), file.PageHeight(), file.PagePageType(), file.PageHorRes()});
    }
    return pages;
  }

  static std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CreationStandInTest, DocumentsFromImageFilesAndImagePdfs) {
  // Two pages of 827 x 1169 and 400 x 300 pixels at 100 dpi, laid on paper of their own size.
  const std::string tiff = Tiff("scan.tif", {{827, 1169}, {400, 300}}, 100);
  DocuWorksClass dw;
  dw.SetFitImage("FIT");
  dw.CreateXdwFromImageFileEx2(tiff, dir_.File("ex2.xdw"));
  EXPECT_EQ(Pages(dir_.File("ex2.xdw")),
            (std::vector<PageFacts>{{21006, 29693, "FROMIMAGE", 100}, {10160, 7620, "FROMIMAGE", 100}}));
  dw.CreateXdwFromImageFile(tiff, dir_.File("plain.xdw"));
  EXPECT_EQ(Pages(dir_.File("plain.xdw")).size(), 2u);

  const imaging::Image pdfPages[] = {imaging::Image::Blank(600, 300, 1, 150, 150),
                                     imaging::Image::Blank(300, 600, 1, 150, 150)};
  imaging::WritePdfFile(pdfPages, dir_.File("scan.pdf"), imaging::kJpegNormalQuality);
  // The creation options have no say over a PDF: paper that DocuWorks would refuse goes unsent.
  dw.SetFitImage("USERDEF");
  dw.SetWidth(-5);
  dw.CreateXdwFromImagePdfFile(dir_.File("scan.pdf"), dir_.File("pdf.xdw"));
  const auto pages = Pages(dir_.File("pdf.xdw"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GT(pages[0].width, pages[0].height);
  EXPECT_LT(pages[1].width, pages[1].height);

  // A failure of the API carries the parameters the conversion step chose.
  dw.SetFitImage("FIT");
  dw.SetWidth(0);
  dw.SetHorPos("LEFT");
  dw.SetVerPos("BOTTOM");
  const RaisedError exists = Raised([&] { dw.CreateXdwFromImageFileEx2(tiff, dir_.File("ex2.xdw")); });
  EXPECT_EQ(exists.Number(), 6300);
  EXPECT_EQ(exists.Description(),
            "CreateXdwFromImageFile : 出力に指定したパスのファイルがすでに存在しています。"
            " FitImage=FIT Compress=NORMAL Zoom=0 Width=0 Height=0 HorPos=1 VerPos=2 ImagePath=" +
                tiff + " XdwPath=" + dir_.File("ex2.xdw"));
  EXPECT_EQ(waits_.sleeps, 0);
}

// The office program prints the application file; the layer polls the creation to its end.
TEST_F(CreationStandInTest, AnApplicationFileBecomesASearchableDocumentWithItsOriginal) {
  TempDir files;
  const veskolm::testing::OfficeFiles office = veskolm::testing::MakeOfficeFiles(files, veskolm::testing::kOdt);
  // Names with blanks and Japanese, for the file, its work folder and the office profile in it.
  TempDir work;
  const std::string workFolder = work.File("作業 フォルダ");
  fs::create_directory(workFolder);
  ScopedEnv tmp("TMPDIR", workFolder);
  const std::string letter = dir_.File("ご案内 2024.odt");
  fs::copy_file(office.odt, letter);
  DocuWorksClass dw;
  const std::string output = dir_.File("letter.xdw");
  dw.BeginCreationFromAppFile(letter, output, true);
  EXPECT_GT(waits_.sleeps, 0);
  const std::vector<PageFacts> pages = Pages(output);
  ASSERT_EQ(pages.size(), 3u);
  for (const PageFacts& page : pages) {
    // Portrait paper of the office program's default size (A4 or letter, by the locale).
    EXPECT_GT(page.width, 20000);
    EXPECT_GT(page.height, page.width);
    EXPECT_EQ(page.type, "FROMAPPL");
    EXPECT_EQ(page.resolution, 300);
  }
  DocuWorksFileClass file;
  file.OpenXdw(output, 0);
  file.GetDocumentInformation();
  EXPECT_EQ(file.OriginalData(), 1);
  EXPECT_EQ(file.GetFileNameOfOriginalData(1), "ご案内 2024.odt");
  file.GetTextPosition(1, veskolm::testing::kLetterFirstPage, "", 0, 0, 0, 0);
  EXPECT_EQ(file.TextPosition()->Count(), 1);
  file.GetTextPosition(2, veskolm::testing::kLetterFirstPage, "", 0, 0, 0, 0);
  EXPECT_EQ(file.TextPosition()->Count(), 0);

  // A file the office program cannot read makes no document, and says so.
  const std::string text = TempDir::Read(office.odt);
  const std::string corrupt = dir_.Write("corrupt.odt", text.substr(0, text.size() / 2));
  const RaisedError error = Raised([&] { dw.BeginCreationFromAppFile(corrupt, dir_.File("corrupt.xdw"), false); });
  EXPECT_EQ(error.Number(), 6300);
  EXPECT_EQ(error.Description(), "BeginCreationFromAppFile : アプリケーションの起動ができませんでした。");
  EXPECT_FALSE(fs::exists(dir_.File("corrupt.xdw")));
  EXPECT_TRUE(fs::is_empty(workFolder));
}

TEST_F(CreationStandInTest, AnImageInUseIsTriedAgainUntilItIsFree) {
  const std::string tiff = Tiff("scan.tif", {{200, 200}}, 100);
  // Another holder writing the file: the read of the image is refused while it does.
  int writer = open(tiff.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  waits_.onSleep = [&](int sleeps) {
    if (sleeps == 3) close(writer), writer = -1;
  };
  DocuWorksClass dw;
  dw.CreateXdwFromImageFileEx2(tiff, dir_.File("a.xdw"));
  EXPECT_EQ(waits_.sleeps, 3);
  EXPECT_EQ(Pages(dir_.File("a.xdw")).size(), 1u);

  // Held for good: 31 attempts, each followed by a wait of 100 ms, then the failure.
  writer = open(tiff.c_str(), O_WRONLY);
  waits_.sleeps = 0;
  waits_.sleptMs = 0;
  waits_.pumps = 0;
  waits_.onSleep = nullptr;
  const RaisedError error = Raised([&] { dw.CreateXdwFromImageFileEx2(tiff, dir_.File("b.xdw")); });
  close(writer);
  EXPECT_EQ(waits_.sleeps, 31);
  EXPECT_EQ(waits_.sleptMs, 3100);
  EXPECT_EQ(waits_.pumps, 31);
  EXPECT_EQ(error.Description().rfind("CreateXdwFromImageFile : ファイルが使用中です。 FitImage=", 0), 0u)
      << error.Description();
  EXPECT_FALSE(fs::exists(dir_.File("b.xdw")));
}

TEST_F(CreationStandInTest, ConvertXdwOfImageRebuildsEveryPageInPlace) {
  const std::string path = ScannedDocument("台帳.xdw", {{827, 1169}, {400, 300}, {300, 500}});
  chmod(path.c_str(), 0640);
  const std::string work = dir_.File("work");
  fs::create_directory(work);
  // A base document left over by an earlier run is replaced.
  dir_.Write("work/TempImage_base.xdw", "left over");

  auto progress = std::make_shared<ProgressLog>();
  DocuWorksClass dw;
  dw.AddEventSink(progress);
  dw.ConvertXdwOfImage(path, work, 50, 0);

  EXPECT_EQ(progress->log,
            "start ConvertXdwOfImage 3;next ConvertXdwOfImage;next ConvertXdwOfImage;"
            "next ConvertXdwOfImage;");
  // Each page is now the image of the source page rendered at 50 dpi, in the source's order.
  EXPECT_EQ(Pages(path), (std::vector<PageFacts>{{21031, 29718, "FROMIMAGE", 50},
                                                 {10160, 7620, "FROMIMAGE", 50},
                                                 {7620, 12700, "FROMIMAGE", 50}}));
  EXPECT_TRUE(Entries(work).empty());
  EXPECT_EQ(Entries(dir_.Str()), (std::vector<std::string>{"work", "台帳.xdw", "台帳.xdw.tif"}));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The source was closed: it opens for update again.
  EXPECT_TRUE(dw.OpenCheck(path));
}

TEST_F(CreationStandInTest, ConvertXdwOfImageWithTheWorkFolderOnAnotherFileSystem) {
  const std::string path = ScannedDocument("doc.xdw", {{400, 300}});
  // /dev/shm is a memory file system; the rebuilt document must cross over to the source.
  ScopedEnv tmp("TMPDIR", "/dev/shm");
  TempDir work;
  DocuWorksClass dw;
  dw.ConvertXdwOfImage(path, work.Str(), 100, 0);
  EXPECT_EQ(Pages(path), (std::vector<PageFacts>{{10160, 7620, "FROMIMAGE", 100}}));
  EXPECT_TRUE(Entries(work.Str()).empty());
}

TEST_F(CreationStandInTest, ConvertXdwOfImageLeavesTheSourceWhenTheRebuiltCannotTakeItsPlace) {
  const std::string path = ScannedDocument("doc.xdw", {{400, 300}, {300, 500}});
  const std::string before = TempDir::Read(path);
  const std::string work = dir_.File("work");
  fs::create_directory(work);
  // The rebuilt document goes missing after the last page, before it is put in place.
  auto progress = std::make_shared<ProgressLog>();
  progress->onPage = [&](int page) {
    if (page == 2) fs::remove(work + "/TempImage_base.xdw");
  };
  DocuWorksClass dw;
  dw.AddEventSink(progress);
  const RaisedError error = Raised([&] { dw.ConvertXdwOfImage(path, work, 100, 0); });
  EXPECT_EQ(error.Number(), 6800);
  EXPECT_EQ(error.Description().rfind("MoveFile(2)", 0), 0u) << error.Description();
  EXPECT_EQ(TempDir::Read(path), before);
  EXPECT_EQ(Entries(dir_.Str()), (std::vector<std::string>{"doc.xdw", "doc.xdw.tif", "work"}));
}

TEST_F(CreationStandInTest, ConvertXdwOfImageChecksTheWorkFolderFirst) {
  DocuWorksClass dw;
  const RaisedError error =
      Raised([&] { dw.ConvertXdwOfImage(dir_.File("none.xdw"), dir_.File("no work"), 100, 0); });
  EXPECT_EQ(error.Number(), 6300);
  EXPECT_EQ(error.Description(), "ConvertXdwOfImage : 作業用フォルダが存在しません。");
  // A document that cannot be opened stops the conversion before anything is built.
  EXPECT_EQ(Raised([&] { dw.ConvertXdwOfImage(dir_.File("none.xdw"), dir_.Str(), 100, 0); })
                .Description(),
            "OpenXdw : " + dir_.File("none.xdw") + "が見つかりません。");
}

class CreationMockTest : public MockApiTest {};

TEST_F(CreationMockTest, PlacementKeywordsAreExactAndUnknownOnesMeanTheCentre) {
  struct Case {
    const char* set;
    const char* horizontal;
    const char* vertical;
  };
  const Case cases[] = {
      {"LEFT", "LEFT", "CENTER"},     {"RIGHT", "RIGHT", "CENTER"}, {"TOP", "CENTER", "TOP"},
      {"BOTTOM", "CENTER", "BOTTOM"}, {"left", "CENTER", "CENTER"}, {"", "CENTER", "CENTER"},
  };
  for (const Case& c : cases) {
    DocuWorksClass dw;
    dw.SetHorPos("RIGHT");
    dw.SetVerPos("TOP");
    dw.SetHorPos(c.set);
    dw.SetVerPos(c.set);
    EXPECT_EQ(dw.HorPos(), c.horizontal) << c.set;
    EXPECT_EQ(dw.VerPos(), c.vertical) << c.set;
  }
  DocuWorksClass fresh;
  EXPECT_EQ(fresh.FitImage(), "FITDEF");
  EXPECT_EQ(fresh.Compress(), "NORMAL");
  EXPECT_EQ(fresh.HorPos(), "CENTER");
}

TEST_F(CreationMockTest, EachCreationSendsItsOptionsAndOnlyTheRetryingFormsRepeat) {
  DocuWorksClass dw;
  dw.SetFitImage("USERDEF");
  dw.SetCompress("MRC_NORMAL");
  dw.SetZoom(150);
  dw.SetWidth(21000);
  dw.SetHeight(29700);
  dw.SetHorPos("RIGHT");
  dw.SetVerPos("TOP");
  FailWith(kInUse, "ファイルが使用中です。");

  EXPECT_CALL(*api_, SetXdwCreateOption("USERDEF", "MRC_NORMAL", 150, 21000, 29700, 2, 1));
  EXPECT_CALL(*api_, CreateXdwFromImageFile("/in.tif", "/out.xdw")).Times(1);
  EXPECT_EQ(Raised([&] { dw.CreateXdwFromImageFile("/in.tif", "/out.xdw"); }).Description(),
            "CreateXdwFromImageFile : ファイルが使用中です。");
  EXPECT_EQ(waits_.sleeps, 0);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  EXPECT_CALL(*api_, SetXdwCreateOptionEx2("USERDEF", "MRC_NORMAL", 150, 21000, 29700, 2, 1, 150,
                                           "DEFAULT"));
  EXPECT_CALL(*api_, CreateXdwFromImageFile("/in.tif", "/out.xdw")).Times(31);
  EXPECT_EQ(Raised([&] { dw.CreateXdwFromImageFileEx2("/in.tif", "/out.xdw"); }).Description(),
            "CreateXdwFromImageFile : ファイルが使用中です。 FitImage=USERDEF Compress=MRC_NORMAL "
            "Zoom=150 Width=21000 Height=29700 HorPos=2 VerPos=1 ImagePath=/in.tif "
            "XdwPath=/out.xdw");
  EXPECT_EQ(waits_.sleeps, 31);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  EXPECT_CALL(*api_, SetXdwCreateOption(_, _, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, SetXdwCreateOptionEx2(_, _, _, _, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, CreateXdwFromImagePdfFile("/in.pdf", "/out.xdw")).Times(31);
  EXPECT_EQ(Raised([&] { dw.CreateXdwFromImagePdfFile("/in.pdf", "/out.xdw"); }).Description(),
            "CreateXdwFromImagePdfFile : ファイルが使用中です。 ImagePath=/in.pdf XdwPath=/out.xdw");
  EXPECT_EQ(waits_.sleeps, 62);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // Any other failure ends the attempts at once.
  FailWith(static_cast<int>(0x80070002u), "入力に指定したパスのファイルが見つかりません。");
  EXPECT_CALL(*api_, CreateXdwFromImagePdfFile(_, _)).Times(1);
  EXPECT_EQ(Raised([&] { dw.CreateXdwFromImagePdfFile("/in.pdf", "/out.xdw"); }).Number(), 6300);
  EXPECT_EQ(waits_.sleeps, 62);
}

TEST_F(CreationMockTest, AnApplicationFileCreationIsPolledUntilItEnds) {
  struct Case {
    const char* what;
    std::vector<int> statuses;  // the answers of the status reads, in order; then 3 for ever
    const char* error;          // empty: success
    int polls;                  // sleeps between the status reads
    bool cancelled;             // whether the layer cancels
  };
  const Case cases[] = {
      {"finished at once", {8, 8}, "", 0, false},
      {"finished after two polls", {3, 3, 5, 5, 8, 3}, "", 2, false},
      {"cancelled", {3, 3, 9, 9}, "BeginCreationFromAppFile : DocuWorks化がキャンセルされました。", 1,
       false},
      {"never ends", {}, "BeginCreationFromAppFile : タイムオーバーでDocuWorks化に失敗しました。",
       1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t read = 0;
    ON_CALL(*api_, GetStatusCreationFromAppFile()).WillByDefault([&] {
      return read < c.statuses.size() ? c.statuses[read++] : 3;
    });
    EXPECT_CALL(*api_, BeginCreationFromAppFile("/in.doc", "/out.xdw", -1));
    EXPECT_CALL(*api_, CancelCreationFromAppFile()).Times(c.cancelled ? 1 : 0);
    EXPECT_CALL(*api_, EndCreationFromAppFile()).Times(1);
    waits_.sleeps = 0;
    DocuWorksClass dw;
    if (*c.error == '\0') {
      EXPECT_NO_THROW(dw.BeginCreationFromAppFile("/in.doc", "/out.xdw", true));
    } else {
      const RaisedError error = Raised([&] { dw.BeginCreationFromAppFile("/in.doc", "/out.xdw", true); });
      EXPECT_EQ(error.Number(), 6300);
      EXPECT_EQ(error.Description(), c.error);
    }
    EXPECT_EQ(waits_.sleeps, c.polls);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }

  // A creation that finishes without a document ends with its failure.
  EXPECT_CALL(*api_, BeginCreationFromAppFile("/in.doc", "/out.xdw", -1));
  ON_CALL(*api_, GetStatusCreationFromAppFile()).WillByDefault(Return(8));
  EXPECT_CALL(*api_, EndCreationFromAppFile()).Times(1);
  EXPECT_CALL(*api_, GetError()).WillOnce(Return(0)).WillRepeatedly(Return(static_cast<int>(0x80001156u)));
  ON_CALL(*api_, GetErrorMessage()).WillByDefault(Return("アプリケーションの起動ができませんでした。"));
  {
    DocuWorksClass dw;
    EXPECT_EQ(Raised([&] { dw.BeginCreationFromAppFile("/in.doc", "/out.xdw", true); }).Description(),
              "BeginCreationFromAppFile : アプリケーションの起動ができませんでした。");
  }
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // A creation that does not start is not waited for.
  FailWith(-501, "DocuWorksの関数が見つかりません。");
  EXPECT_CALL(*api_, BeginCreationFromAppFile("/in.doc", "/out.xdw", 0));
  EXPECT_CALL(*api_, GetStatusCreationFromAppFile()).Times(0);
  DocuWorksClass dw;
  EXPECT_EQ(Raised([&] { dw.BeginCreationFromAppFile("/in.doc", "/out.xdw", false); }).Description(),
            "BeginCreationFromAppFile : DocuWorksの関数が見つかりません。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
