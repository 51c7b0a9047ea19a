// For the tests of the keywords that change documents: documents of scanned pages made from
// images the test draws, group annotations added through the stand-in, and what a document
// holds on disk read back through the document layer (pages, attributes, annotations), each
// read opening the file afresh and closing it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "support/FakeWaits.h"
#include "support/MockDwApi.h"
#include "support/TempDir.h"
#include "support/ThreadMessages.h"
#include "xdwapi.h"

namespace veskolm::appmacro::testing {

// A document of one page made from the image as it is (no paper around it).
inline void WriteScannedDocument(const platform::imaging::Image& vPage,
                                 const std::string& vImagePath, const std::string& vPath) {
  platform::imaging::WriteTiffFile({&vPage, 1}, vImagePath,
                                   platform::imaging::TiffCompression::kNone);
  docuworks::DocuWorksClass layer;
  layer.SetFitImage("FIT");
  layer.CreateXdwFromImageFile(vImagePath, vPath);
}

// Adds a group annotation through the stand-in itself: the keywords paste none.
inline void AddGroup(const std::string& vPath, int vPage, int vX, int vY) {
  XDW_DOCUMENT_HANDLE h = 0;
  XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_UPDATE};
  ASSERT_EQ(XDW_OpenDocumentHandle(platform::xdw::Utf8ToAnsi(vPath).c_str(), &h, &mode), 0);
  XDW_ANNOTATION_HANDLE added = 0;
  EXPECT_EQ(XDW_AddAnnotation(h, XDW_AID_GROUP, vPage, vX, vY, nullptr, &added, nullptr), 0);
  EXPECT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
}

// The inode of a file: a save writes a new file and renames it over the old one.
inline ino_t FileIdentity(const std::string& vPath) {
  struct stat st {};
  return ::stat(vPath.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The document at a path, open read-only for as long as the object lives.
class StoredDocument {
 public:
  explicit StoredDocument(const std::string& vPath) : file_(layer_.OpenXdw(vPath, 0)) {}

  docuworks::DocuWorksFileClass& File() { return *file_; }

  std::vector<std::int32_t> PageWidths() {
    file_->GetDocumentInformation();
    std::vector<std::int32_t> widths;
    for (std::int16_t page = 1; page <= file_->Pages(); ++page) {
      file_->GetPageInformation(page);
      widths.push_back(file_->PageWidth());
    }
    return widths;
  }
  std::string Attribute(const std::string& vName) { return file_->GetDocumentAttribute(vName); }

  // The top-level annotations of a page in their order (with their descendants for vGroups).
  std::vector<std::shared_ptr<docuworks::DocuWorksAnnotationClass>> Annotations(
      std::int16_t vPage, bool vGroups = false) {
    file_->ReleaseAllAnnotation();
    file_->GetAnnotation(vPage, vGroups, false);
    std::vector<std::shared_ptr<docuworks::DocuWorksAnnotationClass>> read;
    const auto& list = file_->RefDwAnnotationData();
    for (std::int16_t i = 1; i <= list->Count(); ++i) {
      read.push_back(list->DataReferenceOfNumber(i).As<docuworks::DocuWorksAnnotationClass>());
    }
    return read;
  }

 private:
  docuworks::DocuWorksClass layer_;
  std::shared_ptr<docuworks::DocuWorksFileClass> file_;
};

// Kind and position of an annotation, as the tests compare them.
struct Placed {
  std::string type;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.type << "(" << p.x << "," << p.y << ")";
}

inline std::vector<Placed> PlacedOnPage(const std::string& vPath, std::int16_t vPage) {
  StoredDocument document(vPath);
  std::vector<Placed> placed;
  for (const auto& a : document.Annotations(vPage)) {
    placed.push_back({a->AnnotationType(), a->XPosition(), a->YPosition()});
  }
  return placed;
}

// That one message tells of a failed document keyword: status 4's text, then a detail that
// begins with vDetail and names the call.
inline void ExpectOneDocumentError(const veskolm::testing::ThreadMessages& vMessages,
                                   const std::string& vCall, const std::string& vDetail) {
  const std::vector<std::string> msg1 = vMessages.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 1u) << vCall;
  EXPECT_EQ(msg1[0].rfind("APIでエラーが発生しました。 内容 = " + vDetail, 0), 0u) << msg1[0];
  EXPECT_NE(msg1[0].find(" マクロ = {" + vCall + "}"), std::string::npos) << msg1[0];
}

// The keywords against a mocked document API (calls nobody set up answer 0 or an empty text,
// the installed version reads 9.1.0) and a current file that exists for the layer to open.
// Tests record the calls they look at in calls_.
class MockedDocumentApiTest : public AppMacroTest {
 protected:
  MockedDocumentApiTest() {
    docuworks::ThisDocuWorksThread().gcDwApi = api_;
    ON_CALL(*api_, GetInformation(1)).WillByDefault(::testing::Return("9.1.0"));
    context_ = ContextBuilder().File(dir_.Write("doc.xdw", "any"));
  }
  ~MockedDocumentApiTest() override { docuworks::ThisDocuWorksThread().gcDwApi.reset(); }

  veskolm::testing::TempDir dir_;
  veskolm::testing::FakeWaits waits_;
  std::shared_ptr<veskolm::testing::NiceMockDwApi> api_ =
      std::make_shared<veskolm::testing::NiceMockDwApi>();
  std::vector<std::string> calls_;
};

}  // namespace veskolm::appmacro::testing
