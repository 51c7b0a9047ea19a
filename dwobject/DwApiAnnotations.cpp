// DwApi members for annotations: adding them (with the pending initial data of their kind),
// reading their information and attributes under the plain attribute names, moving, resizing,
// removing, and showing or hiding all of them.
#include <algorithm>
#include <vector>

#include "dwobject/AnnotationAttributeNames.h"
#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"

namespace veskolm::dwobject {
namespace {

// The document API's kind of an annotation type code (1 to 7); 0 for another code.
int DocuWorksAnnotationType(int code) {
  switch (code) {
    case 1: return XDW_AID_TEXT;
    case 2: return XDW_AID_RECTANGLE;
    case 3: return XDW_AID_LINK;
    case 4: return XDW_AID_BITMAP;
    case 5: return XDW_AID_STRAIGHTLINE;
    case 6: return XDW_AID_STAMP;
    case 7: return XDW_AID_FUSEN;
    default: return 0;
  }
}

// The pending initial data of a type code: the kinds without any get none.
void* InitialDataOf(CDocuWorks& w, int code) {
  // The pointer leads into the wrapper's own record, which the add members do not reset, so one
  // setter call serves all later annotations of its kind until the setter runs again.
  switch (code) {
    case 2: return &w.rectInitialData;
    case 4: return &w.bitmapInitialData;
    case 5: return &w.lineInitialData;
    case 7: return &w.fusenInitialData;
    default: return nullptr;
  }
}

// Limits only the pending initial sizes: 100 becomes 300 and 60000 becomes 50000.
int ClampSize(int value) { return std::clamp(value, 300, 50000); }

// A vector value outside the accepted range is replaced, not clamped.
int LimitVector(int value) { return value < -50000 || value > 50000 ? 5000 : value; }

// Empties the record before filling the common head, so nothing from an earlier setter call
// survives. It therefore has to run before the setter stores its own fields. Any record type used
// here needs a member named common.
template <typename Record>
void FillHead(Record& record, int type) {
  record = Record{};
  record.common.nSize = static_cast<int>(sizeof(Record));
  record.common.nAnnotationType = type;
}

}  // namespace

// The library receives the address of the wrapper's current annotation handle, so the annotation
// just added is the one that the attribute, position, size and remove members then work on.
void DwApi::AddAnnotation(int nAnnotationType, int nPage, int nHorPos, int nVerPos) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* add = XDW_FUNCTION(w, XDW_AddAnnotation);
  if (!add || !w.RequireDocument()) return;
  int type = DocuWorksAnnotationType(nAnnotationType);
  // A code outside 1 to 7 ends here without a library call and leaves lastError as it was.
  if (type == 0) return;
  // InitialDataOf takes the caller's type code, not the library's kind in type; the two numberings
  // must not be mixed.
  w.lastError = add(w.documentHandle, type, nPage, nHorPos, nVerPos,
                    InitialDataOf(w, nAnnotationType), &w.annotationHandle, nullptr);
}

void DwApi::SetAnnotationAttribute(const std::string& vAttributeName, int vAttributeType,
                                   const std::string& vAttributeValue) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetAnnotationAttribute);
  // The order decides which error the caller sees when several things are missing: the function
  // first, then the document, then the annotation.
  if (!set || !w.RequireDocument() || !w.RequireAnnotation()) return;
  std::string name = DocuWorksAttributeName(vAttributeName);
  if (vAttributeType == 1) {
    // The library takes numbers and text through the same pointer parameter, so the number goes by
    // address and the type constant tells how to read it. Every attribute type other than 1 is
    // sent as text.
    std::int32_t number = ParseInteger(vAttributeValue);
    w.lastError = set(w.documentHandle, w.annotationHandle, name.c_str(),
                      XDW_ATYPE_ANNOTATION_NUMBER, reinterpret_cast<char*>(&number), 0, nullptr);
    return;
  }
  std::string text = Ansi(vAttributeValue);
  w.lastError = set(w.documentHandle, w.annotationHandle, name.c_str(), XDW_ATYPE_ANNOTATION_TEXT,
                    text.data(), 0, nullptr);
}

// Only records the size for later rectangles; it needs neither a document nor the library function
// and changes no existing annotation.
void DwApi::SetAnnotationRect(int vWidth, int vHeight) {
  if (!w_) return;
  FillHead(w_->rectInitialData, XDW_AID_RECTANGLE);
  w_->rectInitialData.nWidth = ClampSize(vWidth);
  w_->rectInitialData.nHeight = ClampSize(vHeight);
  w_->lastError = 0;
}

void DwApi::SetAnnotationBitmap(const std::string& vPath) {
  if (!w_) return;
  FillHead(w_->bitmapInitialData, XDW_AID_BITMAP);
  // A path that does not fit leaves the field empty, so that the next bitmap is refused rather
  // than taken from a cut path.
  char* field = w_->bitmapInitialData.szImagePath;
  std::string path = Ansi(vPath);
  // The strict comparison leaves room for the terminating zero, so a field of N bytes takes a path
  // of at most N - 1 bytes, counted after the conversion by Ansi. FillHead has already emptied the
  // field for the other case.
  if (path.size() < sizeof w_->bitmapInitialData.szImagePath) {
    std::memcpy(field, path.c_str(), path.size() + 1);
  }
  w_->lastError = 0;
}

void DwApi::SetAnnotationPosition(int vHorPos, int vVerPos) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* move = XDW_FUNCTION(w, XDW_SetAnnotationPosition);
  if (!move || !w.RequireDocument() || !w.RequireAnnotation()) return;
  w.lastError = move(w.documentHandle, w.annotationHandle, vHorPos, vVerPos, nullptr);
}

// Acts at once on the current annotation and passes the size on as given, without the limits that
// ClampSize sets for pending sizes.
void DwApi::SetAnnotationSize(int vWidth, int vHeight) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* resize = XDW_FUNCTION(w, XDW_SetAnnotationSize);
  if (!resize || !w.RequireDocument() || !w.RequireAnnotation()) return;
  w.lastError = resize(w.documentHandle, w.annotationHandle, vWidth, vHeight, nullptr);
}

void DwApi::RemoveAnnotation() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* remove = XDW_FUNCTION(w, XDW_RemoveAnnotation);
  if (!remove || !w.RequireDocument() || !w.RequireAnnotation()) return;
  w.lastError = remove(w.documentHandle, w.annotationHandle, nullptr);
}

void DwApi::ShowOrHideAnnotations(int vShowFlag) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* show = XDW_FUNCTION(w, XDW_ShowOrHideAnnotations);
  // Needs no current annotation, as the flag applies to the whole document.
  if (!show || !w.RequireDocument()) return;
  w.lastError = show(w.documentHandle, vShowFlag, nullptr);
}

// Fills the record that the GetAnnoInfo members read. The annotation found does not become the
// current one: to change it, the caller passes the handle from GetAnnoInfoAnnotationHandle to
// SetAnnotationHandle first.
void DwApi::GetAnnotationInformation(int vPage, std::int32_t vAnnotationHandle, int vIndex) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetAnnotationInformation);
  if (!get || !w.RequireDocument()) return;
  // The size field tells the library how large a record it may fill, so it is set before the call.
  w.annotationInformation.nSize = sizeof(XDW_ANNOTATION_INFO);
  w.lastError = get(w.documentHandle, vPage, vAnnotationHandle, vIndex, &w.annotationInformation,
                    nullptr);
}

// This and the getters below only read the kept record, so they give 0 before the first read and
// do not touch lastError.
std::int32_t DwApi::GetAnnoInfoAnnotationHandle() {
  return w_ ? w_->annotationInformation.handle : 0;
}
int DwApi::GetAnnoInfoHorPos() { return w_ ? w_->annotationInformation.nHorPos : 0; }
int DwApi::GetAnnoInfoVerPos() { return w_ ? w_->annotationInformation.nVerPos : 0; }
int DwApi::GetAnnoInfoWidth() { return w_ ? w_->annotationInformation.nWidth : 0; }
int DwApi::GetAnnoInfoHeight() { return w_ ? w_->annotationInformation.nHeight : 0; }
int DwApi::GetAnnoInfoAnnotationType() { return w_ ? w_->annotationInformation.nAnnotationType : 0; }
int DwApi::GetAnnoInfoChildAnnotations() {
  return w_ ? w_->annotationInformation.nChildAnnotations : 0;
}

// Asks the library twice, first for the length and then for the bytes, and returns numbers as
// decimal text. It works from the annotation handle alone, so no current document is required.
std::string DwApi::GetAnnotationAttribute(const std::string& vAttributeName) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetAnnotationAttribute);
  // A read that stops early gives the value of the last read that got through.
  if (!get || !w.RequireAnnotation()) return w.attributeValueText;
  std::string name = DocuWorksAttributeName(vAttributeName);
  int size = get(w.annotationHandle, name.c_str(), nullptr, 0, nullptr);
  w.lastError = size;
  // A negative size is an error code and has to be caught here, since converting it to size_t
  // below would ask for an enormous buffer.
  if (size < 0) return w.attributeValueText;
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  w.lastError = get(w.annotationHandle, name.c_str(), buffer.data(), size, nullptr);
  // The attribute's name, not a type from the library, decides how the bytes are read. For a
  // number, the bytes 2C 01 00 00 give "300".
  if (IsTextAttributeName(vAttributeName)) {
    w.attributeValueText = TextOfBuffer(buffer.data(), buffer.size());
  } else {
    // Only the bytes the library reported are read; a shorter number reads as 0.
    std::int32_t number = 0;
    if (buffer.size() >= sizeof number) std::memcpy(&number, buffer.data(), sizeof number);
    w.attributeValueText = std::to_string(number);
  }
  return w.attributeValueText;
}

void DwApi::SetAnnotationLine(int vHorVec, int vVerVec) {
  if (!w_) return;
  FillHead(w_->lineInitialData, XDW_AID_STRAIGHTLINE);
  // Negative vectors are valid, as a line may run left or up. Both 60000 and -60000 become 5000,
  // while -50000 stays as it is.
  w_->lineInitialData.nHorVec = LimitVector(vHorVec);
  w_->lineInitialData.nVerVec = LimitVector(vVerVec);
  w_->lastError = 0;
}

void DwApi::SetAnnotationFusen(int vWidth, int vHeight) {
  if (!w_) return;
  FillHead(w_->fusenInitialData, XDW_AID_FUSEN);
  w_->fusenInitialData.nWidth = ClampSize(vWidth);
  w_->fusenInitialData.nHeight = ClampSize(vHeight);
  w_->lastError = 0;
}

// Takes the parent as an argument and no page. The new annotation becomes the current one, so
// passing AnnotationHandle as the parent of the next call nests one level deeper.
void DwApi::AddAnnotationOnParentAnnotation(int nAnnotationType, std::int32_t hParentAnnotation,
                                            int nHorPos, int nVerPos) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* add = XDW_FUNCTION(w, XDW_AddAnnotationOnParentAnnotation);
  if (!add || !w.RequireDocument()) return;
  int type = DocuWorksAnnotationType(nAnnotationType);
  if (type == 0) return;
  w.lastError = add(w.documentHandle, hParentAnnotation, type, nHorPos, nVerPos,
                    InitialDataOf(w, nAnnotationType), &w.annotationHandle, nullptr);
}

void DwApi::AddAnnotationFromAnnFile(const std::string& vAnnFilePath, int nIndex, int nPage,
                                     std::int32_t hParentAnnotation, int nHorPos, int nVerPos) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  // Checked before the library: older versions lack the function whatever is loaded.
  if (w.installedMajor < 8) {
    // Without the library the version is never read and installedMajor stays 0, so that case also
    // ends here and not with the error for a missing function.
    w.lastError = kDwApiNotSupported;
    return;
  }
  auto* add = XDW_FUNCTION(w, XDW_AddAnnotationFromAnnFile);
  if (!add || !w.RequireDocument()) return;
  std::string path = Ansi(vAnnFilePath);
  // No type code or pending initial data goes along; the annotation is chosen by its index in the
  // file. As with the other add members, its handle becomes the current one.
  w.lastError = add(w.documentHandle, path.c_str(), nIndex, nPage, hParentAnnotation, nHorPos,
                    nVerPos, &w.annotationHandle, nullptr);
}

}  // namespace veskolm::dwobject
