// Page work that looks at the page image, on scanned pages made by the test: the automatic
// rotation (which calls the document API itself) and noise reduction.
#include <span>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Transform.h"
#include "support/TextImage.h"

namespace veskolm::docuworks::testing {
namespace {

using platform::imaging::Image;

class PageImagesStandInTest : public StandInTest {
 protected:
  // A black-and-white scan of a few lines of text, as a document of one page.
  std::string ScannedDocument(const std::string& name, int turn) {
    veskolm::testing::TextPageLayout layout;
    layout.widthPixels = 1240;
    layout.heightPixels = 1754;
    layout.dpi = 150;
    layout.pointSize = 12;
    layout.left = 100;
    layout.top = 120;
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
      lines.push_back("The quick brown fox jumps over the lazy dog " + std::to_string(i));
    }
    Image page = veskolm::testing::RenderTextPage(lines, layout);
    if (turn != 0) page = platform::imaging::Rotate(page, turn);
    const std::string tiff = dir_.File(name + ".tif");
    platform::imaging::WriteTiffFile(std::span<const Image>(&page, 1), tiff,
                                     platform::imaging::TiffCompression::kG4);
    const std::string xdw = dir_.File(name + ".xdw");
    auto& api = *docuworks::ThisDocuWorksThread().gcDwApi;
    api.SetXdwCreateOption("FIT", "LOSSLESS", 0, 0, 0, 0, 0);
    api.CreateXdwFromImageFile(tiff, xdw);
    EXPECT_EQ(api.GetError(), 0);
    return xdw;
  }

  int Degree(DocuWorksFileClass& file) {
    file.SetDocuWorksVersion("9.1.0");
    file.GetPageInformation(1);
    return file.PageDegree();
  }
};

TEST_F(PageImagesStandInTest, AnUpsideDownScanIsTurnedUprightWithoutTouchingTheDwApi) {
  const std::string path = ScannedDocument("upside", 180);
  DocuWorksFileClass file;
  file.OpenXdw(path, 1);
  auto& api = *docuworks::ThisDocuWorksThread().gcDwApi;
  api.SetDocumentHandle(0);
  file.RotatePageAuto(1);
  // The DwApi object's current document and last error are as they were.
  EXPECT_EQ(api.DocumentHandle(), 0);
  EXPECT_EQ(api.GetError(), 0);
  EXPECT_EQ(Degree(file), 180);
  file.SaveDocument();
  file.CloseDocument();

  DocuWorksFileClass again;
  again.OpenXdw(path, 1);
  EXPECT_EQ(Degree(again), 180);
  EXPECT_EQ(Raised([&] { again.RotatePageAuto(2); }).Description(),
            "RotatePageAuto : 関数の引数に仕様外の値を渡しました。");
}

TEST_F(PageImagesStandInTest, NoiseIsReducedOnlyOnBlackAndWhiteImagePages) {
  const std::string scan = ScannedDocument("scan", 0);
  DocuWorksFileClass file;
  file.OpenXdw(scan, 1);
  EXPECT_NO_THROW(file.ReducePageNoise(1, 2));
  file.SaveDocument();

  DocuWorksFileClass blank;
  blank.OpenXdw(Document("blank.xdw", 1), 1);
  EXPECT_EQ(Raised([&] { blank.ReducePageNoise(1, 1); }).Description(),
            "ReducePageNoise : 無効な操作(回転できないページに対して回転、白黒イメージでないページに対してノイズ除去等)を行いました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
