// DocuWorksFileClass: the annotations of the document. The file object keeps every annotation
// object it makes in its annotation list; the objects do the document work themselves.
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks {
namespace {

// Type codes of DocuWorksAnnotationClass::AddAnnotation.
enum AnnotationTypeCode : std::int16_t {
  // The enum is unscoped, so its names convert to the integer that AddAnnotation takes without a
  // cast at each call.
  kText = 1,
  kRectangle = 2,
  kLink = 3,
  kBitmap = 4,
  kStraightLine = 5,
  kDateStamp = 6,
  kFusen = 7,
};

// Groups are read to the third level below a top-level annotation, no deeper.
constexpr int kDeepestExpansion = 3;

}  // namespace

// The Add and Get methods below start here. The object receives the document handle before any
// document work and is listed at once, so one whose add or read then throws is already in the
// list.
std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::NewDwAnnotation() {
  auto annotation = std::make_shared<DocuWorksAnnotationClass>();
  annotation->SetDocumentHandle(documentHandle_);
  annotationList_->AddReference(annotation);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddTextAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  annotation->AddAnnotation(kText, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddRectAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, std::int32_t vWidth,
    std::int32_t vHeight, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  // AddAnnotation has no parameters for a size, so width and height must be in the object before
  // it runs.
  annotation->SetWidth(vWidth);
  annotation->SetHeight(vHeight);
  annotation->AddAnnotation(kRectangle, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddLinkAnnotation(std::int16_t vPage,
                                                                                std::int32_t vX,
                                                                                std::int32_t vY) {
  auto annotation = NewDwAnnotation();
  // Links take no parent from the caller; 0 is the parent handle that GetAnnotation also passes
  // for top-level annotations.
  annotation->AddAnnotation(kLink, vPage, vX, vY, 0);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddBitmapAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, const std::string& vBitmapPath,
    std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  // The path travels through the object, not through the arguments of AddAnnotation, so it has to
  // be set first.
  annotation->SetBitmapPath(vBitmapPath);
  annotation->AddAnnotation(kBitmap, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddLineAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, std::int32_t vHorVec,
    std::int32_t vVerVec, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  // As with a size, the line's extent must be in the object before the add.
  annotation->SetHorVec(vHorVec);
  annotation->SetVerVec(vVerVec);
  annotation->AddAnnotation(kStraightLine, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddDateStampAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  annotation->AddAnnotation(kDateStamp, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddFusenAnnotation(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, std::int32_t vWidth,
    std::int32_t vHeight, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  annotation->SetWidth(vWidth);
  annotation->SetHeight(vHeight);
  annotation->AddAnnotation(kFusen, vPage, vX, vY, vParentHandle);
  return annotation;
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::AddAnnotationFile(
    std::int16_t vPage, std::int32_t vX, std::int32_t vY, const std::string& vPath,
    std::int16_t vIndex, std::int32_t vParentHandle) {
  auto annotation = NewDwAnnotation();
  // No type code is passed here; the file and vIndex take its place.
  annotation->AddAnnotationFile(vPage, vX, vY, vPath, vIndex, vParentHandle);
  return annotation;
}

// Objects are appended to the list, so a second call for the same page adds a second set unless
// ReleaseAllAnnotation runs in between.
void DocuWorksFileClass::GetAnnotation(std::int16_t vPage, bool vGroupFlag, bool vCustomFlag) {
  GetPageInformation(vPage);
  // The count is valid only after GetPageInformation has run for this page.
  const std::int16_t count = pageAnnotations_;
  // The counter is an int because a 16-bit one could never pass a count of 32767, and the loop
  // would not end.
  for (int i = 1; i <= count; ++i) {
    auto annotation = NewDwAnnotation();
    annotation->GetAnnotation(vPage, static_cast<std::int16_t>(i), 0);
    ExpandAnnotation(*annotation, 1, vGroupFlag, vCustomFlag);
  }
}

// Depth 1 reads the children of a top-level annotation, depth 2 their children and depth 3 the
// level below. A group found on that third level is listed, but 3 < 3 fails and its own children
// are not read.
void DocuWorksFileClass::ExpandAnnotation(const DocuWorksAnnotationClass& vParent, int vDepth,
                                          bool vGroupFlag, bool vCustomFlag) {
  const bool selected = (vParent.AnnotationType() == "GROUP" && vGroupFlag) ||
                        (vParent.AnnotationType() == "CUSTOM" && vCustomFlag);
  if (!selected) return;
  const std::int16_t count = common::CInt(static_cast<double>(vParent.ChildAnnotations()));
  for (int j = 1; j <= count; ++j) {
    auto child = NewDwAnnotation();
    // The index counts from 1 within the parent, whose handle selects the children; the page is
    // the parent's too.
    child->GetAnnotation(vParent.Page(), static_cast<std::int16_t>(j), vParent.annotationHandle());
    // Only the object learns the page position: reading never moves the child in the
    // document, where its position stays relative to its parent.
    child->ShiftKnownPosition(vParent.XPosition(), vParent.YPosition());
    // Must follow the shift, because the grandchildren add this child's page position to their
    // own. With a parent at 1000, a child at 200 becomes 1200 and a grandchild at 50 becomes 1250;
    // expanded before the shift, it would end at 250.
    if (vDepth < kDeepestExpansion) ExpandAnnotation(*child, vDepth + 1, vGroupFlag, vCustomFlag);
  }
}

// With both flags false no group is expanded, so a group counts as one object. The page count is
// refreshed first, then pages are read from 1 upwards.
void DocuWorksFileClass::GetAllAnnotation() {
  GetDocumentInformation();
  const std::int16_t pages = pages_;
  for (int page = 1; page <= pages; ++page) {
    GetAnnotation(static_cast<std::int16_t>(page), false, false);
  }
}

// Only the list is emptied and the document stays as it is. An object whose shared pointer a
// caller still holds lives on.
void DocuWorksFileClass::ReleaseAllAnnotation() { annotationList_->Clear(); }

}  // namespace veskolm::docuworks
