// DwApi members for documents, pages and information records, protection, installation
// information and the end of the API's use.
#include <algorithm>

#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"
#include "dwobject/XdwApiLibrary.h"

namespace veskolm::dwobject {

// Opens a document and keeps its handle in the wrapper, where the page, attribute and binder
// methods find it. vOption goes unchanged into the open mode, and the result is left in lastError.
void DwApi::OpenXdw(const std::string& vPath, int vOption) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  w.lastError = 0;
  XDW_OPEN_MODE mode{static_cast<int>(sizeof(XDW_OPEN_MODE)), vOption};
  // No fall-back: with 9.0.1 or later only the extended open is used.
  auto* open = w.IsInstalledAtLeast(9, 0, 1) ? XDW_FUNCTION(w, XDW_OpenDocumentHandleEx)
                                             : XDW_FUNCTION(w, XDW_OpenDocumentHandle);
  if (!open) return;
  std::string path = Ansi(vPath);
  w.lastError = open(path.c_str(), &w.documentHandle, &mode);
}

void DwApi::CloseXdw() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* close = XDW_FUNCTION(w, XDW_CloseDocumentHandle);
  if (!close || !w.RequireDocument()) return;
  w.lastError = close(w.documentHandle, nullptr);
}

// The page methods below that insert, delete or rotate make no save call of their own, unlike
// DeleteDocumentInBinder. A caller who wants such changes saved calls this before CloseXdw.
void DwApi::SaveDocument() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* save = XDW_FUNCTION(w, XDW_SaveDocument);
  if (!save || !w.RequireDocument()) return;
  w.lastError = save(w.documentHandle, nullptr);
}

void DwApi::Finalize() {
  // A program that filed no document never loaded the library: making the wrapper to end its
  // use would load it, and the PDF, OCR and TLS libraries under it, at every quit.
  if (!w_.Made() && !XdwApiLibraryLoaded()) {
    // Records that the end was requested although there was nothing to end. lastError is not
    // touched on this path.
    endedUnloaded_ = true;
    return;
  }
  // Reached when the wrapper exists or the library is already loaded. In the second case a wrapper
  // is made just to reach the finalize function, so this must stay below the test above.
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  auto* finalize = XDW_FUNCTION(w, XDW_Finalize);
  if (!finalize) return;
  w.lastError = finalize(nullptr);
}

// Makes one call with the wrapper's own buffer instead of asking for the size first, so the length
// of the text is bounded by that buffer. vIndex selects the item and is passed on unchecked.
std::string DwApi::GetInformation(int vIndex) {
  if (!EnsureWrapper()) return {};
  CDocuWorks& w = *w_;
  auto* getInformation = XDW_FUNCTION(w, XDW_GetInformation);
  if (!getInformation) return {};
  w.lastError = getInformation(vIndex, w.informationBuffer.data(),
                               static_cast<int>(w.informationBuffer.size()), nullptr);
  // The buffer's size is the limit of the search for the NUL, so a text that fills it completely
  // is not read past its end.
  return TextOfBuffer(w.informationBuffer.data(), w.informationBuffer.size());
}

// Fills the record behind the GetDocInfo getters. They do not call the API themselves, so run this
// again after a change to the document, such as DeletePage, to see new values.
void DwApi::GetDocumentInformation() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetDocumentInformation);
  if (!get || !w.RequireDocument()) return;
  w.documentInformation.nSize = sizeof(XDW_DOCUMENT_INFO);
  w.lastError = get(w.documentHandle, &w.documentInformation);
}

// This getter and those after it give 0 without a wrapper, which cannot be told from a stored 0 by
// the return value alone.
int DwApi::GetDocInfoPages() { return w_ ? w_->documentInformation.nPages : 0; }
int DwApi::GetDocInfoVersion() { return w_ ? w_->documentInformation.nVersion : 0; }
int DwApi::GetDocInfoOriginalData() { return w_ ? w_->documentInformation.nOriginalData : 0; }
int DwApi::GetDocInfoDocType() { return w_ ? w_->documentInformation.nDocType : 0; }
int DwApi::GetDocInfoPermission() { return w_ ? w_->documentInformation.nPermission : 0; }
int DwApi::GetDocInfoShowAnnotations() { return w_ ? w_->documentInformation.nShowAnnotations : 0; }
int DwApi::GetDocInfoDocuments() { return w_ ? w_->documentInformation.nDocuments : 0; }
int DwApi::GetDocInfoBinderColor() { return w_ ? w_->documentInformation.nBinderColor : 0; }
int DwApi::GetDocInfoBinderSize() { return w_ ? w_->documentInformation.nBinderSize : 0; }

void DwApi::GetPageInformation(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetPageInformation);
  if (!get || !w.RequireDocument()) return;
  w.pageInformation.nSize = sizeof(XDW_PAGE_INFO);
  w.lastError = get(w.documentHandle, vPage, &w.pageInformation);
  // Marks the basic record as the current one, so PageField reads from it and the extended getters
  // return 0. The mark is set whatever the call returned; success has to be read from lastError.
  w.pageInformationKind = 0;
}

void DwApi::GetPageInformationEx(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetPageInformation);
  if (!get || !w.RequireDocument()) return;
  w.pageInformationEx.nSize = sizeof(XDW_PAGE_INFO_EX);
  w.lastError = get(w.documentHandle, vPage, &w.pageInformationEx);
  // Marks the extended record as current. From here on the shared getters read it too, and the
  // values of an earlier GetPageInformation stay in their own record but are no longer reported.
  w.pageInformationKind = 1;
}

// The two records are separate types, so a field shared by both is named by one member pointer for
// each, and pageInformationKind picks which is followed. After GetPageInformationEx,
// GetPageInfoWidth reads nWidth of the extended record. A kind other than 0 or 1 gives 0.
int DwApi::PageField(int XDW_PAGE_INFO::*basic, int XDW_PAGE_INFO_EX::*extended) const {
  if (!w_) return 0;
  if (w_->pageInformationKind == 0) return w_->pageInformation.*basic;
  if (w_->pageInformationKind == 1) return w_->pageInformationEx.*extended;
  return 0;
}

// For fields that the basic record lacks. Unless GetPageInformationEx was the last of the two page
// queries, the result is 0, even if the extended record still holds older values.
int DwApi::ExtendedPageField(int XDW_PAGE_INFO_EX::*extended) const {
  return w_ && w_->pageInformationKind == 1 ? w_->pageInformationEx.*extended : 0;
}

int DwApi::GetPageInfoWidth() { return PageField(&XDW_PAGE_INFO::nWidth, &XDW_PAGE_INFO_EX::nWidth); }
int DwApi::GetPageInfoHeight() {
  return PageField(&XDW_PAGE_INFO::nHeight, &XDW_PAGE_INFO_EX::nHeight);
}
int DwApi::GetPageInfoPageType() {
  return PageField(&XDW_PAGE_INFO::nPageType, &XDW_PAGE_INFO_EX::nPageType);
}
int DwApi::GetPageInfoHorRes() {
  return PageField(&XDW_PAGE_INFO::nHorRes, &XDW_PAGE_INFO_EX::nHorRes);
}
int DwApi::GetPageInfoVerRes() {
  return PageField(&XDW_PAGE_INFO::nVerRes, &XDW_PAGE_INFO_EX::nVerRes);
}
int DwApi::GetPageInfoCompressType() {
  return PageField(&XDW_PAGE_INFO::nCompressType, &XDW_PAGE_INFO_EX::nCompressType);
}
int DwApi::GetPageInfoAnnotations() {
  return PageField(&XDW_PAGE_INFO::nAnnotations, &XDW_PAGE_INFO_EX::nAnnotations);
}
int DwApi::GetPageInfoDegree() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nDegree); }
int DwApi::GetPageInfoOrgWidth() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nOrgWidth); }
int DwApi::GetPageInfoOrgHeight() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nOrgHeight); }
int DwApi::GetPageInfoOrgHorRes() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nOrgHorRes); }
int DwApi::GetPageInfoOrgVerRes() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nOrgVerRes); }
int DwApi::GetPageInfoImageWidth() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nImageWidth); }
int DwApi::GetPageInfoImageHeight() { return ExtendedPageField(&XDW_PAGE_INFO_EX::nImageHeight); }

void DwApi::GetPageColorInformation(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetPageColorInformation);
  if (!get || !w.RequireDocument()) return;
  // Colour data has a record of its own and leaves pageInformationKind alone, so this query can be
  // mixed with the other two page queries without changing what their getters return.
  w.pageColorInformation.nSize = sizeof(XDW_PAGE_COLOR_INFO);
  w.lastError = get(w.documentHandle, vPage, &w.pageColorInformation, nullptr);
}

int DwApi::GetPageInfoColor() { return w_ ? w_->pageColorInformation.nColor : 0; }
int DwApi::GetPageInfoImageDepth() { return w_ ? w_->pageColorInformation.nImageDepth : 0; }

void DwApi::GetPage(int vPage, const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* getPage = XDW_FUNCTION(w, XDW_GetPage);
  if (!getPage || !w.RequireDocument()) return;
  std::string path = Ansi(vOutputPath);
  w.lastError = getPage(w.documentHandle, vPage, path.c_str(), nullptr);
}

void DwApi::InsertDocument(int vPage, const std::string& vInputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* insert = XDW_FUNCTION(w, XDW_InsertDocument);
  if (!insert || !w.RequireDocument()) return;
  std::string path = Ansi(vInputPath);
  w.lastError = insert(w.documentHandle, vPage, path.c_str(), nullptr);
}

void DwApi::DeletePage(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* deletePage = XDW_FUNCTION(w, XDW_DeletePage);
  if (!deletePage || !w.RequireDocument()) return;
  w.lastError = deletePage(w.documentHandle, vPage, nullptr);
}

void DwApi::RotatePage(int vPage, int vDegree) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* rotate = XDW_FUNCTION(w, XDW_RotatePage);
  if (!rotate || !w.RequireDocument()) return;
  // The API receives 90, 180 or 270 and no other angle. Anything else becomes 90: 0 and 45 both
  // turn the page by 90 degrees rather than being refused.
  int degree = (vDegree == 180 || vDegree == 270) ? vDegree : 90;
  w.lastError = rotate(w.documentHandle, vPage, degree, nullptr);
}

void DwApi::RotatePageAuto(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* rotate = XDW_FUNCTION(w, XDW_RotatePageAuto);
  if (!rotate || !w.RequireDocument()) return;
  w.lastError = rotate(w.documentHandle, vPage, nullptr);
}

void DwApi::ReducePageNoise(int vPage, int vLevel) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* reduce = XDW_FUNCTION(w, XDW_ReducePageNoise);
  if (!reduce || !w.RequireDocument()) return;
  // Levels 2 and 3 pass through; other values, such as 0 or 7, fall back to 1.
  int level = (vLevel == 2 || vLevel == 3) ? vLevel : 1;
  w.lastError = reduce(w.documentHandle, vPage, level, nullptr);
}

// Writes a protected copy of the input file to the output path; the document opened by OpenXdw is
// not involved. Both outcomes of the length check run on to the wiping at the end, so do not add a
// return between the password conversion and that point.
void DwApi::ProtectDocument(const std::string& vInputPath, const std::string& vOutputPath,
                            int vProtectType, int vPermission, const std::string& vOpenPassword,
                            const std::string& vFullAccessPassword, const std::string& vComment) {
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  auto* protect = XDW_FUNCTION(w, XDW_ProtectDocument);
  if (!protect) return;
  std::string openPassword = Ansi(vOpenPassword);
  std::string fullAccessPassword = Ansi(vFullAccessPassword);
  // The zero fill matters: std::copy below adds no terminator, so the zeros left behind each
  // password end its text.
  XDW_PROTECT_OPTION option{};
  option.nSize = sizeof option;
  option.nPermission = vPermission;
  // A password that does not fit its field is refused, not cut short.
  if (openPassword.size() >= sizeof option.szOpenPswd ||
      fullAccessPassword.size() >= sizeof option.szFullAccessPswd) {
    w.lastError = static_cast<std::int32_t>(0x80070057u);
  } else {
    std::copy(openPassword.begin(), openPassword.end(), option.szOpenPswd);
    std::copy(fullAccessPassword.begin(), fullAccessPassword.end(), option.szFullAccessPswd);
    std::string comment = Ansi(vComment);
    // The record borrows this pointer, so comment must stay alive and unchanged until protect
    // returns. It is invalid once the block ends, and the record is not passed on after that.
    option.lpszComment = comment.data();
    std::string input = Ansi(vInputPath);
    std::string output = Ansi(vOutputPath);
    w.lastError = protect(input.c_str(), output.c_str(), vProtectType, &option, nullptr);
  }
  // The passwords live only for the call.
  explicit_bzero(option.szOpenPswd, sizeof option.szOpenPswd);
  // explicit_bzero is used because a plain memset on a local that is not read again may be removed
  // by the optimiser.
  explicit_bzero(option.szFullAccessPswd, sizeof option.szFullAccessPswd);
  Wipe(openPassword);
  Wipe(fullAccessPassword);
}

}  // namespace veskolm::dwobject
