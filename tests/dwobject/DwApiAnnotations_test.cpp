// Annotations through the wrapper over the real stand-in: the seven kinds with their pending
// initial data, children, attributes under their plain names, handles and the failure codes.
#include <gtest/gtest.h>

#include <cstring>

#include "WrapperSupport.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "xdwapi.h"

namespace veskolm::dwobject::testing {
namespace {

class DwApiAnnotationsTest : public WrapperTest {
 protected:
  void SetUp() override {
    path_ = Document("annotations.xdw", 2);
    api_->OpenXdw(path_, 1);
    ASSERT_EQ(api_->GetError(), 0);
  }
  void TearDown() override { api_->CloseXdw(); }

  // Adds an annotation of a type code on page 1 and returns its handle.
  std::int32_t Add(int code, int x = 1000, int y = 2000) {
    api_->AddAnnotation(code, 1, x, y);
    EXPECT_EQ(api_->GetError(), 0) << api_->GetErrorMessage();
    return api_->AnnotationHandle();
  }

  void SaveAndReopen() {
    api_->SaveDocument();
    ASSERT_EQ(api_->GetError(), 0);
    api_->CloseXdw();
    api_->OpenXdw(path_, 1);
    ASSERT_EQ(api_->GetError(), 0);
  }

  std::unique_ptr<IDwApi> api_ = CreateDwApi();
  std::string path_;
};

TEST_F(DwApiAnnotationsTest, TheSevenKindsAreAddedWithTheirPendingInitialData) {
  std::string bmp = dir_.File("bitmap.bmp");
  platform::imaging::WriteBmpFile(platform::imaging::Image::Blank(192, 96, 1, 96, 96), bmp);
  // Sizes are clamped, vectors out of range replaced.
  api_->SetAnnotationRect(100, 60000);
  api_->SetAnnotationFusen(70000, 200);
  api_->SetAnnotationLine(-60000, 20);
  api_->SetAnnotationBitmap(bmp);
  EXPECT_EQ(api_->GetError(), 0);
  for (int code = 1; code <= 7; ++code) Add(code, 100 * code, 50);

  struct Expected {
    int type, width, height;
  };
  const Expected expected[] = {
      {32785, -1, -1},      {32829, 300, 50000}, {49199, -1, -1},  {32831, 5080, 2540},
      {32828, 5000, 20},    {32819, -1, -1},     {32794, 50000, 300},
  };
  api_->GetPageInformation(1);
  EXPECT_EQ(api_->GetPageInfoAnnotations(), 7);
  for (int i = 0; i < 7; ++i) {
    api_->GetAnnotationInformation(1, 0, i + 1);
    ASSERT_EQ(api_->GetError(), 0);
    EXPECT_EQ(api_->GetAnnoInfoAnnotationType(), expected[i].type) << i;
    EXPECT_EQ(api_->GetAnnoInfoHorPos(), 100 * (i + 1));
    EXPECT_EQ(api_->GetAnnoInfoVerPos(), 50);
    if (expected[i].width >= 0) {
      EXPECT_EQ(api_->GetAnnoInfoWidth(), expected[i].width) << i;
      EXPECT_EQ(api_->GetAnnoInfoHeight(), expected[i].height) << i;
    }
  }
  // The records stay for the next add of their kind.
  Add(2);
  api_->GetAnnotationInformation(1, 0, 8);
  EXPECT_EQ(api_->GetAnnoInfoWidth(), 300);

  // A code outside 1 to 7 calls nothing and leaves the last error as it was.
  api_->GetAnnotationInformation(1, 0, 99);
  int before = api_->GetError();
  ASSERT_NE(before, 0);
  std::int32_t handle = api_->AnnotationHandle();
  api_->AddAnnotation(8, 1, 0, 0);
  api_->AddAnnotationOnParentAnnotation(0, handle, 0, 0);
  EXPECT_EQ(api_->GetError(), before);
  EXPECT_EQ(api_->AnnotationHandle(), handle);
}

TEST_F(DwApiAnnotationsTest, AKindWithoutItsInitialDataIsRefusedByTheLibrary) {
  // The zero-filled record of a rectangle that was never sized.
  std::int32_t before = Add(1);
  api_->AddAnnotation(2, 1, 0, 0);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  EXPECT_EQ(api_->AnnotationHandle(), before);
  // A bitmap path that does not fit its field is not cut: the next bitmap is refused.
  api_->SetAnnotationBitmap(std::string(300, 'a'));
  api_->AddAnnotation(4, 1, 0, 0);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
}

TEST_F(DwApiAnnotationsTest, AttributesGoUnderTheirDocumentApiNamesAndComeBackAsText) {
  Add(1);
  api_->SetAnnotationAttribute("Text", 2, "日本語のメモ");
  ASSERT_EQ(api_->GetError(), 0);
  // Kind 1 parses the text as a number, any other kind writes it as text.
  api_->SetAnnotationAttribute("ForeColor", 1, " 255xyz");
  ASSERT_EQ(api_->GetError(), 0);
  api_->SetAnnotationAttribute("FontSize", 1, "-105");
  api_->SetAnnotationAttribute("TextTopMargin", 1, "42");
  api_->SetAnnotationAttribute("DateField_FirstChar", 2, "令");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetAnnotationAttribute("Text"), "日本語のメモ");
  EXPECT_EQ(api_->GetAnnotationAttribute("ForeColor"), "255");
  EXPECT_EQ(api_->GetAnnotationAttribute("FontSize"), "-105");
  EXPECT_EQ(api_->GetAnnotationAttribute("TextTopMargin"), "42");
  EXPECT_EQ(api_->GetAnnotationAttribute("DateField_FirstChar"), "令");
  EXPECT_EQ(api_->GetAnnotationAttribute("BorderTransparent"), "0");
  EXPECT_EQ(api_->GetAnnotationAttribute("Url"), "");
  // A number written as text is refused by the library.
  api_->SetAnnotationAttribute("ForeColor", 2, "255");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));

  // An unknown name goes as the empty name; the library refuses it and the read gives the
  // value of the last read that got through.
  api_->GetAnnotationAttribute("FontSize");
  api_->SetAnnotationAttribute("NoSuchName", 1, "1");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  EXPECT_EQ(api_->GetAnnotationAttribute("fontsize"), "-105");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));

  // The names reach the file as the document API's own.
  SaveAndReopen();
  api_->CloseXdw();
  namespace xdw = platform::xdw;
  XDW_DOCUMENT_HANDLE h = 0;
  XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_READONLY};
  ASSERT_EQ(XDW_OpenDocumentHandle(xdw::Utf8ToAnsi(path_).c_str(), &h, &mode), 0);
  XDW_ANNOTATION_INFO info{};
  info.nSize = sizeof info;
  ASSERT_EQ(XDW_GetAnnotationInformation(h, 1, 0, 1, &info, nullptr), 0);
  std::int32_t margin = 0;
  ASSERT_EQ(XDW_GetAnnotationAttribute(info.handle, "%TopMargin", reinterpret_cast<char*>(&margin),
                                       sizeof margin, nullptr),
            4);
  EXPECT_EQ(margin, 42);
  char first[8] = {};
  ASSERT_GT(XDW_GetAnnotationAttribute(info.handle, "%DateFieldFirstChar", first, sizeof first, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  api_->OpenXdw(path_, 1);
}

TEST_F(DwApiAnnotationsTest, ChildrenAreAddedUnderTheirParentAndSurviveSaving) {
  api_->SetAnnotationFusen(5000, 5000);
  std::int32_t note = Add(7, 3000, 4000);
  api_->AddAnnotationOnParentAnnotation(1, note, 100, 200);
  ASSERT_EQ(api_->GetError(), 0);
  std::int32_t child = api_->AnnotationHandle();
  EXPECT_NE(child, note);
  api_->SetAnnotationAttribute("Text", 2, "child");
  api_->AddAnnotationOnParentAnnotation(6, note, 300, 400);
  ASSERT_EQ(api_->GetError(), 0);

  SaveAndReopen();
  api_->GetAnnotationInformation(1, 0, 1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetAnnoInfoChildAnnotations(), 2);
  std::int32_t parent = api_->GetAnnoInfoAnnotationHandle();
  api_->GetAnnotationInformation(1, parent, 1);
  EXPECT_EQ(api_->GetAnnoInfoAnnotationType(), 32785);
  EXPECT_EQ(api_->GetAnnoInfoHorPos(), 100);
  api_->SetAnnotationHandle(api_->GetAnnoInfoAnnotationHandle());
  EXPECT_EQ(api_->GetAnnotationAttribute("Text"), "child");
  api_->GetAnnotationInformation(1, parent, 2);
  EXPECT_EQ(api_->GetAnnoInfoAnnotationType(), 32819);
  EXPECT_EQ(api_->GetAnnoInfoVerPos(), 400);
  // An index past the last child is refused.
  api_->GetAnnotationInformation(1, parent, 3);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
}

TEST_F(DwApiAnnotationsTest, MovingResizingRemovingAndShowing) {
  api_->SetAnnotationRect(1000, 1000);
  std::int32_t rect = Add(2);
  api_->SetAnnotationPosition(-700, 800);
  api_->SetAnnotationSize(4000, 5000);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetAnnotationInformation(1, 0, 1);
  EXPECT_EQ(api_->GetAnnoInfoHorPos(), -700);
  EXPECT_EQ(api_->GetAnnoInfoHeight(), 5000);
  api_->RemoveAnnotation();
  ASSERT_EQ(api_->GetError(), 0);
  // The handle stays current and now names nothing.
  EXPECT_EQ(api_->AnnotationHandle(), rect);
  api_->SetAnnotationPosition(0, 0);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070006));
  api_->GetPageInformation(1);
  EXPECT_EQ(api_->GetPageInfoAnnotations(), 0);

  api_->ShowOrHideAnnotations(0);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoShowAnnotations(), 0);
}

TEST_F(DwApiAnnotationsTest, AnnotationFilesArePastedFromVersion8On) {
  std::string annFile = Document("tools.xct", 1);
  {
    std::unique_ptr<IDwApi> maker = CreateDwApi();
    maker->OpenXdw(annFile, 1);
    maker->AddAnnotation(6, 1, 10, 20);
    maker->SetAnnotationAttribute("TopField", 2, "受付");
    maker->SaveDocument();
    ASSERT_EQ(maker->GetError(), 0);
    maker->CloseXdw();
  }
  api_->AddAnnotationFromAnnFile(annFile, 1, 2, 0, 500, 600);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetAnnotationAttribute("TopField"), "受付");
  api_->GetAnnotationInformation(2, 0, 1);
  EXPECT_EQ(api_->GetAnnoInfoAnnotationHandle(), api_->AnnotationHandle());
  EXPECT_EQ(api_->GetAnnoInfoHorPos(), 500);
  api_->AddAnnotationFromAnnFile(annFile, 2, 2, 0, 0, 0);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));

  // Before version 8 the member refuses before it looks at the library, even a missing one.
  InstallVersion(7, 3, 0);
  std::unique_ptr<DwApi> old = WithLibrary("libxdwapi_none.so");
  EXPECT_EQ(old->GetError(), -500);
  old->AddAnnotationFromAnnFile(annFile, 1, 1, 0, 0, 0);
  EXPECT_EQ(old->GetError(), -103);
  EXPECT_EQ(old->GetErrorMessage(),
            "インストールされているDocuWorksが対応していないAPIです。(VeskDwObject)");
}

TEST_F(DwApiAnnotationsTest, HandlesAreCheckedBeforeAnyCall) {
  std::unique_ptr<IDwApi> api = CreateDwApi();
  api->AddAnnotation(1, 1, 0, 0);
  EXPECT_EQ(api->GetError(), -100);
  api->GetAnnotationInformation(1, 0, 1);
  EXPECT_EQ(api->GetError(), -100);
  api->ShowOrHideAnnotations(1);
  EXPECT_EQ(api->GetError(), -100);
  api->AddAnnotationFromAnnFile("x.xct", 1, 1, 0, 0, 0);
  EXPECT_EQ(api->GetError(), -100);
  api->SetDocumentHandle(api_->DocumentHandle());
  for (auto call : std::initializer_list<void (*)(IDwApi&)>{
           [](IDwApi& a) { a.SetAnnotationAttribute("Text", 2, "x"); },
           [](IDwApi& a) { a.SetAnnotationPosition(1, 1); },
           [](IDwApi& a) { a.SetAnnotationSize(1, 1); },
           [](IDwApi& a) { a.RemoveAnnotation(); },
       }) {
    api->SetDocumentHandle(api_->DocumentHandle());
    call(*api);
    EXPECT_EQ(api->GetError(), -101);
  }
  EXPECT_EQ(api->GetErrorMessage(), "アノテーションハンドルが不正です。(VeskDwObject)");

  // A read without an annotation needs no document, and gives the text of the last read.
  Add(1);
  api_->SetAnnotationAttribute("Text", 2, "last");
  EXPECT_EQ(api_->GetAnnotationAttribute("Text"), "last");
  api_->SetAnnotationHandle(0);
  api_->SetDocumentHandle(0);
  EXPECT_EQ(api_->GetAnnotationAttribute("ForeColor"), "last");
  EXPECT_EQ(api_->GetError(), -101);
  api_->SetDocumentHandle(api->DocumentHandle());
}

TEST_F(DwApiAnnotationsTest, WithoutTheLibraryEveryCallingMemberIsMissingAndTheSettersStillWork) {
  std::unique_ptr<DwApi> none = WithLibrary("libxdwapi_none.so");
  none->SetDocumentHandle(1);
  none->SetAnnotationHandle(1);
  for (auto call : std::initializer_list<void (*)(IDwApi&)>{
           [](IDwApi& a) { a.AddAnnotation(1, 1, 0, 0); },
           [](IDwApi& a) { a.AddAnnotationOnParentAnnotation(1, 1, 0, 0); },
           [](IDwApi& a) { a.SetAnnotationAttribute("Text", 2, "x"); },
           [](IDwApi& a) { a.SetAnnotationPosition(1, 1); },
           [](IDwApi& a) { a.SetAnnotationSize(1, 1); },
           [](IDwApi& a) { a.RemoveAnnotation(); },
           [](IDwApi& a) { a.ShowOrHideAnnotations(1); },
           [](IDwApi& a) { a.GetAnnotationInformation(1, 0, 1); },
           [](IDwApi& a) { a.GetAnnotationAttribute("Text"); },
       }) {
    none->SetDocumentHandle(1);
    call(*none);
    EXPECT_EQ(none->GetError(), -501);
  }
  // Without the library no version was read, so the version gate answers first.
  none->AddAnnotationFromAnnFile("x.xct", 1, 1, 0, 0, 0);
  EXPECT_EQ(none->GetError(), -103);
  none->SetAnnotationRect(1, 1);
  EXPECT_EQ(none->GetError(), 0);
  none->GetAnnotationInformation(1, 0, 1);
  none->SetAnnotationLine(1, 1);
  EXPECT_EQ(none->GetError(), 0);
  EXPECT_EQ(none->GetAnnoInfoWidth(), 0);

  // No wrapper at all: nothing happens and the getters give 0.
  DwApi empty([] { return std::unique_ptr<CDocuWorks>(); });
  empty.AddAnnotation(1, 1, 0, 0);
  empty.SetAnnotationRect(1, 1);
  EXPECT_EQ(empty.GetAnnotationAttribute("Text"), "");
  EXPECT_EQ(empty.GetAnnoInfoAnnotationHandle(), 0);
  EXPECT_EQ(empty.GetError(), 0);
}

}  // namespace
}  // namespace veskolm::dwobject::testing
