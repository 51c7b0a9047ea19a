// Fixtures of the annotation import's tests: an engine object on the thread, as the main program
// holds one (it gives the document layer the thread's document API); UI services that record the
// boxes; stand-in documents whose annotations are added through the document layer; and the
// annotations of a stored page read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/VeskoltClass.h"
#include "gui/editor/AppAnnoImportClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/BlankDocument.h"
#include "support/FakeWaits.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::editor::testing {

using File = docuworks::DocuWorksFileClass;
using AnnotationPtr = std::shared_ptr<docuworks::DocuWorksAnnotationClass>;
using Texts = std::vector<std::string>;

inline constexpr int kA4Width = 21000;
inline constexpr int kA4Height = 29700;
inline constexpr int kA3Width = 29700;
inline constexpr int kA3Height = 42000;

// Colour values of the document layer's colour names.
inline constexpr std::int32_t kBlack = 0;
inline constexpr std::int32_t kRed = 255;
inline constexpr std::int32_t kYellow = 65535;
inline constexpr std::int32_t kBlue = 16711680;
inline constexpr std::int32_t kNoColour = 65793;

// A new document of blank pages at vPath with the annotations vAdd puts on it, saved.
inline void MakeDocument(const std::string& vPath, int vWidth, int vHeight,
                         const std::function<void(File&)>& vAdd, int vPages = 1) {
  platform::xdw::CreateBlankDocument(vPath, vPages, vWidth, vHeight);
  docuworks::DocuWorksClass layer;
  const std::shared_ptr<File> file = layer.OpenXdw(vPath, 1);
  vAdd(*file);
  file->SaveDocument();
}

struct Font {
  std::string name;
  double size;
  std::int32_t fore;
  std::int32_t back;
  std::int16_t wordWrap;
  std::int32_t width = 0;  // with word wrap only
  std::int32_t height = 0;
};

inline AnnotationPtr AddText(File& vFile, int vX, int vY, const std::string& vText,
                             const Font& vFont) {
  AnnotationPtr text = vFile.AddTextAnnotation(1, vX, vY, 0);
  text->SetText(vText);
  text->SetFontName(vFont.name);
  text->SetFontSize(vFont.size);
  text->SetForeColor(vFont.fore);
  text->SetBackColor(vFont.back);
  text->SetWordWrap(vFont.wordWrap);
  if (vFont.width != 0) text->SetWidth(vFont.width);
  if (vFont.height != 0) text->SetHeight(vFont.height);
  return text;
}

struct Line {
  std::int16_t borderWidth;
  std::int32_t borderColour;
  std::int16_t transparent;
  std::int16_t arrowheadType;
  std::int16_t arrowheadStyle;
};

inline AnnotationPtr AddLine(File& vFile, int vX, int vY, int vHorVec, int vVerVec,
                             const Line& vLine) {
  AnnotationPtr line = vFile.AddLineAnnotation(1, vX, vY, vHorVec, vVerVec, 0);
  line->SetBorderWidth(vLine.borderWidth);
  line->SetBorderColor(vLine.borderColour);
  line->SetBorderTransparent(vLine.transparent);
  line->SetArrowheadType(vLine.arrowheadType);
  line->SetArrowheadStyle(vLine.arrowheadStyle);
  return line;
}

// A rectangle with a blue border 2 wide, filled yellow, see-through.
inline AnnotationPtr AddRect(File& vFile, int vX, int vY, int vWidth, int vHeight) {
  AnnotationPtr rect = vFile.AddRectAnnotation(1, vX, vY, vWidth, vHeight, 0);
  rect->SetBorderStyle(1);
  rect->SetBorderWidth(2);
  rect->SetBorderColor(kBlue);
  rect->SetFillColor(kYellow);
  rect->SetFillTransparent(1);
  rect->SetFillStyle(1);
  return rect;
}

inline const Font kPlainFont{"ＭＳ ゴシック", 10.5, kBlack, kNoColour, 0};
inline const Font kWrappedFont{"ＭＳ 明朝", 12, kRed, kYellow, 1, 6000, 1500};
inline const Line kRedArrow{3, kRed, 0, 2, 1};

// Page 1 of the sample document: an unwrapped, a wrapped and a text with a comma, a backslash, a
// call, a part separator and a lone brace (in the plain text's font), a rectangle, a straight line, a date stamp, a bitmap, and a
// sticky note, which the import leaves out.
inline void AddSamplePage(File& vFile, const std::string& vBitmapPath) {
  AddText(vFile, 1000, 2000, "請求書", kPlainFont);
  AddText(vFile, 3000, 4000, "一行目\n二行目", kWrappedFont);
  AddText(vFile, 1000, 27000, "No,5 C:\\data {%LEFT(ABCDEF,3)} #-- }", kPlainFont);
  AddRect(vFile, 15000, 3000, 4000, 2000);
  AddLine(vFile, 2000, 10000, 6000, 1000, kRedArrow);
  AnnotationPtr stamp = vFile.AddDateStampAnnotation(1, 17000, 25000, 0);
  stamp->SetTopField("受付,済");
  stamp->SetBottomField("{山田}");
  stamp->SetBorderColor(kRed);
  vFile.AddBitmapAnnotation(1, 5000, 15000, vBitmapPath, 0);
  vFile.AddFusenAnnotation(1, 10000, 20000, 3000, 3000, 0);
}

// The stored document, open read-only while the object lives.
class StoredDocument {
 public:
  explicit StoredDocument(const std::string& vPath) : file_(layer_.OpenXdw(vPath, 0)) {}

  // The top-level annotations of a page, in their order.
  std::vector<AnnotationPtr> Annotations(std::int16_t vPage) {
    file_->ReleaseAllAnnotation();
    file_->GetAnnotation(vPage, false, false);
    std::vector<AnnotationPtr> read;
    const auto& list = file_->RefDwAnnotationData();
    list->TopData();
    while (!list->EndOfData()) {
      read.push_back(file_->RefDwAnnotation());
      list->NextData();
    }
    return read;
  }

 private:
  docuworks::DocuWorksClass layer_;
  std::shared_ptr<File> file_;
};

// An engine object on the thread, with the application-data folders in the test's folder, waits
// that take no time and the boxes recorded.
class AnnoImportTest : public ::testing::Test {
 protected:
  AnnoImportTest()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("user")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")) {
    engine_ = std::make_unique<engine::VeskoltClass>();
    common::ThisThread().ui = &ui_;
  }
  ~AnnoImportTest() override {
    common::ThisThread().ui = nullptr;
    engine_.reset();
  }

  // A small bitmap file in the test's folder.
  std::string Bitmap() {
    const std::string path = dir_.File("mark.bmp");
    platform::imaging::WriteBmpFile(platform::imaging::Image::Blank(40, 20, 32, 96, 96), path);
    return path;
  }
  // The sample document (A4) in the test's folder.
  std::string SampleDocument() {
    const std::string bitmap = Bitmap();
    const std::string path = dir_.File("sample.xdw");
    MakeDocument(path, kA4Width, kA4Height, [&](File& file) { AddSamplePage(file, bitmap); });
    return path;
  }

  veskolm::testing::TempDir dir_;
  veskolm::testing::ScopedEnv userEnv_;
  veskolm::testing::ScopedEnv commonEnv_;
  veskolm::testing::FakeWaits waits_;
  veskolm::testing::HeadlessUiServices ui_;
  std::unique_ptr<engine::VeskoltClass> engine_;
};

}  // namespace veskolm::gui::editor::testing
