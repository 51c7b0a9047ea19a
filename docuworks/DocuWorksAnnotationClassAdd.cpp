// DocuWorksAnnotationClass: adding an annotation (with the range checks of its position and of
// its kind's initial data), pasting one from an annotation tool file, reading one into the
// object, and removing it.
#include "common/files/DirClass.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksCall.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksAnnotationClass";

constexpr std::int32_t kFarthestPosition = 240000;

// The kinds of annotation that GetAnnotation names, by the document API's kind id.
struct KindName {
  int id;
  const char* keyword;
};
constexpr KindName kKindNames[] = {
    {32794, "FUSEN"},     {32785, "TEXT"},    {32819, "STAMP"},    {32828, "STRAIGHTLINE"},
    {32829, "RECTANGLE"}, {32830, "ARC"},     {32795, "MARKER"},   {49199, "LINK"},
    {32814, "PAGEFORM"},  {32783, "OLE"},     {32831, "BITMAP"},   {32834, "POLYGON"},
    {32838, "TITLE"},     {32837, "CUSTOM"},  {32839, "GROUP"},
};

// The limits of one quantity of a kind's initial data.
struct InitialDataLimits {
  std::int32_t lower;
  std::int32_t upper;
};
constexpr InitialDataLimits kRectangleSize{100, 240000};
constexpr InitialDataLimits kLineVector{-240000, 240000};
constexpr InitialDataLimits kFusenSize{500, 50000};

// The four position checks in their order: both lower bounds first, then both upper bounds.
void CheckPosition(const std::string& vName, std::int32_t vX, std::int32_t vY) {
  if (vX < -kFarthestPosition) {
    RaiseDocuWorksError(kSource, vName, "X座標には-240000より小さい値を設定できません。");
  }
  if (vY < -kFarthestPosition) {
    RaiseDocuWorksError(kSource, vName, "Y座標には-240000より小さい値を設定できません。");
  }
  if (vX > kFarthestPosition) {
    RaiseDocuWorksError(kSource, vName, "X座標には240000より大きい値を設定できません。");
  }
  if (vY > kFarthestPosition) {
    RaiseDocuWorksError(kSource, vName, "Y座標には240000より大きい値を設定できません。");
  }
}

// The same order for a pair of initial-data values.
void CheckPair(const std::string& vName, std::int32_t first, const char* firstWord,
               std::int32_t second, const char* secondWord, InitialDataLimits limits) {
  auto below = [&](const char* word) {
    RaiseDocuWorksError(kSource, vName,
                        std::string(word) + "には" + std::to_string(limits.lower) +
                            "より小さい値を設定できません。");
  };
  auto above = [&](const char* word) {
    RaiseDocuWorksError(kSource, vName,
                        std::string(word) + "には" + std::to_string(limits.upper) +
                            "より大きい値を設定できません。");
  };
  if (first < limits.lower) below(firstWord);
  if (second < limits.lower) below(secondWord);
  if (first > limits.upper) above(firstWord);
  if (second > limits.upper) above(secondWord);
}

}  // namespace

void DocuWorksAnnotationClass::AddAnnotation(std::int16_t vAnnotationTypeCode, std::int16_t vPage,
                                             std::int32_t vX, std::int32_t vY,
                                             std::int32_t vParentHandle) {
  const std::string name = "AddAnnotation";
  // A code the document API does not add would leave the object naming whatever annotation was
  // current, as if it had been added.
  if (vAnnotationTypeCode < 1 || vAnnotationTypeCode > 7) {
    RaiseDocuWorksError(kSource, name, "関数の引数に仕様外の値を渡しました。");
  }
  CheckPosition(name, vX, vY);
  switch (vAnnotationTypeCode) {
    case 2: CheckPair(name, width_, "幅", height_, "高さ", kRectangleSize); break;
    case 5: CheckPair(name, horVec_, "水平移動量", verVec_, "垂直移動量", kLineVector); break;
    case 7: CheckPair(name, width_, "幅", height_, "高さ", kFusenSize); break;
    case 4:
      if (bitmapPath_.empty()) RaiseDocuWorksError(kSource, name, "DIBファイルの指定がありません。");
      if (!common::DirClass::ExistsFile(bitmapPath_)) {
        RaiseDocuWorksError(kSource, name, bitmapPath_ + "が見つかりません。");
      }
      break;
    default: break;
  }
  dwobject::IDwApi& api = ThreadDwApi();
  switch (vAnnotationTypeCode) {
    case 2: api.SetAnnotationRect(width_, height_); break;
    case 4: api.SetAnnotationBitmap(bitmapPath_); break;
    case 5: api.SetAnnotationLine(horVec_, verVec_); break;
    case 7: api.SetAnnotationFusen(width_, height_); break;
    default: break;
  }
  page_ = vPage;
  xPosition_ = vX;
  yPosition_ = vY;
  // The object adds to its own document, whatever the DwApi object addressed before.
  if (documentHandle_ != 0) api.SetDocumentHandle(documentHandle_);
  if (vParentHandle == 0) {
    api.AddAnnotation(vAnnotationTypeCode, vPage, vX, vY);
    CheckLastError(api, kSource, name);
  } else {
    api.AddAnnotationOnParentAnnotation(vAnnotationTypeCode, vParentHandle, vX, vY);
    CheckLastError(api, kSource, "AddAnnotationOnParentAnnotation");
  }
  annotationHandle_ = api.AnnotationHandle();
}

void DocuWorksAnnotationClass::AddAnnotationFile(std::int16_t vPage, std::int32_t vX,
                                                 std::int32_t vY, const std::string& vPath,
                                                 std::int16_t vIndex, std::int32_t vParentHandle) {
  const std::string name = "AddAnnotationFile";
  CheckPosition(name, vX, vY);
  if (vPath.empty()) {
    RaiseDocuWorksError(kSource, name, "アノテーションツールファイルの指定がありません。");
  }
  if (!common::DirClass::ExistsFile(vPath)) {
    RaiseDocuWorksError(kSource, name, vPath + "が見つかりません。");
  }
  page_ = vPage;
  xPosition_ = vX;
  yPosition_ = vY;
  dwobject::IDwApi& api = ThreadDwApi();
  if (documentHandle_ != 0) api.SetDocumentHandle(documentHandle_);
  api.AddAnnotationFromAnnFile(vPath, vIndex, vPage, vParentHandle, vX, vY);
  CheckLastError(api, kSource, name);
  annotationHandle_ = api.AnnotationHandle();
}

void DocuWorksAnnotationClass::GetAnnotation(std::int16_t vPage, std::int16_t vIndex,
                                             std::int32_t vParentHandle) {
  page_ = vPage;
  index_ = vIndex;
  dwobject::IDwApi& api = ThreadDwApi();
  if (documentHandle_ != 0) api.SetDocumentHandle(documentHandle_);
  api.GetAnnotationInformation(vPage, vParentHandle, vIndex);
  CheckLastError(api, kSource, "GetAnnotationInformation");
  annotationHandle_ = api.GetAnnoInfoAnnotationHandle();
  xPosition_ = api.GetAnnoInfoHorPos();
  yPosition_ = api.GetAnnoInfoVerPos();
  width_ = api.GetAnnoInfoWidth();
  height_ = api.GetAnnoInfoHeight();
  childAnnotations_ = api.GetAnnoInfoChildAnnotations();
  const int kind = api.GetAnnoInfoAnnotationType();
  for (const KindName& known : kKindNames) {
    if (known.id != kind) continue;
    annotationType_ = known.keyword;
    // A line's extent is its vector.
    if (annotationType_ == "STRAIGHTLINE") {
      horVec_ = width_;
      verVec_ = height_;
    }
    break;
  }
}

void DocuWorksAnnotationClass::RemoveAnnotation() {
  Address();
  ThreadDwApi().RemoveAnnotation();
}

}  // namespace veskolm::docuworks
