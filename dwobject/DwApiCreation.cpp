// DwApi members for creating documents, merging files and working on binders.
#include <vector>

#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"

namespace veskolm::dwobject {
namespace {

// Exact, case-sensitive match: "fit" is not "FIT" and gives 0, the same code as an empty or
// unknown keyword. No error is raised for a misspelt one.
int FitImageCode(const std::string& keyword) {
  if (keyword == "FIT") return 1;
  if (keyword == "USERDEF") return 2;
  if (keyword == "USERDEF_FIT") return 3;
  if (keyword == "FITDEF_DIVIDEBMP") return 4;
  return 0;
}

// The codes are not consecutive: the MRC keywords start at 8, after 3. They go to the document API
// as they are, so they must not be renumbered. Unknown keywords give 0.
int CompressCode(const std::string& keyword) {
  if (keyword == "LOSSLESS") return 1;
  if (keyword == "HIGHQUALITY") return 2;
  if (keyword == "HIGHCOMPRESS") return 3;
  if (keyword == "MRC_NORMAL") return 8;
  if (keyword == "MRC_HIGHQUALITY") return 9;
  if (keyword == "MRC_HIGHCOMPRESS") return 10;
  return 0;
}

// Called by SetXdwCreateOptionEx2 alone, since the shorter record has no place for this field.
// Keywords other than the two listed give 0.
int MaxPaperSizeCode(const std::string& keyword) {
  if (keyword == "A3") return 1;
  if (keyword == "2A0") return 2;
  return 0;
}

// The creation record's first eight fields, which both setters write; the record's size tells
// the document API how many fields to read.
void FillCreationOption(XDW_CREATE_OPTION& o, int vSize, const std::string& vFitImage,
                        const std::string& vCompress, int vZoom, int vWidth, int vHeight,
                        int vHorPos, int vVerPos) {
  // The size follows from the field count: eight 4-byte integers make 32, and the two more that
  // SetXdwCreateOptionEx2 writes make 40. A nonzero size also tells CreateXdwFromImageFile that
  // options have been set.
  o.nSize = vSize;
  o.nFitImage = FitImageCode(vFitImage);
  o.nCompress = CompressCode(vCompress);
  o.nZoom = vZoom;
  o.nWidth = vWidth;
  o.nHeight = vHeight;
  o.nHorPos = vHorPos;
  o.nVerPos = vVerPos;
}

// Each merged path went through a buffer of this many bytes.
constexpr size_t kMergePathBuffer = 512;

}  // namespace

// The two setters guard differently on purpose: the first is one of the members that re-create a
// missing wrapper, the second does nothing without one.
void DwApi::SetXdwCreateOption(const std::string& vFitImage, const std::string& vCompress,
                               int vZoom, int vWidth, int vHeight, int vHorPos, int vVerPos) {
  if (!EnsureWrapper()) return;
  // The last two fields stay as they were; with size 32 they are not read.
  FillCreationOption(w_->creationOptions, 32, vFitImage, vCompress, vZoom, vWidth, vHeight,
                     vHorPos, vVerPos);
  // No API function runs here, so success is recorded by hand; otherwise the code of an earlier
  // call would still stand in lastError.
  w_->lastError = 0;
}

void DwApi::SetXdwCreateOptionEx2(const std::string& vFitImage, const std::string& vCompress,
                                  int vZoom, int vWidth, int vHeight, int vHorPos, int vVerPos,
                                  int vZoomDetail, const std::string& vMaxPaperSize) {
  if (!w_) return;
  XDW_CREATE_OPTION& o = w_->creationOptions;
  // Both setters write the same record, and the later call wins. Calling SetXdwCreateOption after
  // this one puts the size back to 32, which takes the two fields below out of use.
  FillCreationOption(o, 40, vFitImage, vCompress, vZoom, vWidth, vHeight, vHorPos, vVerPos);
  o.nZoomDetail = vZoomDetail;
  o.nMaxPaperSize = MaxPaperSizeCode(vMaxPaperSize);
  w_->lastError = 0;
}

// Uses the options held in the wrapper, so a setter's choices apply to later image conversions
// too, until a setter runs again.
void DwApi::CreateXdwFromImageFile(const std::string& vInputPath, const std::string& vOutputPath) {
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  auto* create = XDW_FUNCTION(w, XDW_CreateXdwFromImageFile);
  if (!create) return;
  std::string input = Ansi(vInputPath);
  std::string output = Ansi(vOutputPath);
  // Until a setter has run, the document API's own defaults apply.
  XDW_CREATE_OPTION* options = w.creationOptions.nSize == 0 ? nullptr : &w.creationOptions;
  w.lastError = create(input.c_str(), output.c_str(), options, nullptr);
}

void DwApi::CreateXdwFromImagePdfFile(const std::string& vInputPath,
                                      const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* create = XDW_FUNCTION(w, XDW_CreateXdwFromImagePdfFile);
  if (!create) return;
  std::string input = Ansi(vInputPath);
  std::string output = Ansi(vOutputPath);
  // The stored creation options are not passed here, so the two setters have no effect on PDF
  // output.
  w.lastError = create(input.c_str(), output.c_str(), nullptr);
}

// Starts a conversion that later calls follow up: the API writes creationHandle, and the status,
// end and cancel methods below pass that handle back. The wrapper has one such field, so it tracks
// one conversion at a time.
void DwApi::BeginCreationFromAppFile(const std::string& vInputPath, const std::string& vOutputPath,
                                     std::int32_t vWithOrg) {
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  auto* begin = XDW_FUNCTION(w, XDW_BeginCreationFromAppFile);
  if (!begin) return;
  std::string input = Ansi(vInputPath);
  std::string output = Ansi(vOutputPath);
  w.lastError = begin(input.c_str(), output.c_str(), vWithOrg, &w.creationHandle, nullptr);
}

// Returns the phase from the status record, for a caller that polls after
// BeginCreationFromAppFile. The result of the call itself is in lastError. Zero is also returned
// when there is no wrapper or the function is missing, so check lastError before trusting a 0.
int DwApi::GetStatusCreationFromAppFile() {
  if (!w_) return 0;
  CDocuWorks& w = *w_;
  auto* status = XDW_FUNCTION(w, XDW_GetStatusCreationFromAppFile);
  if (!status) return 0;
  w.creationStatus.nSize = sizeof(XDW_CREATE_STATUS);
  w.lastError = status(w.creationHandle, &w.creationStatus, nullptr);
  return w.creationStatus.nPhase;
}

void DwApi::EndCreationFromAppFile() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* end = XDW_FUNCTION(w, XDW_EndCreationFromAppFile);
  if (!end) return;
  w.lastError = end(w.creationHandle, nullptr);
}

void DwApi::CancelCreationFromAppFile() {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* cancel = XDW_FUNCTION(w, XDW_CancelCreationFromAppFile);
  if (!cancel) return;
  w.lastError = cancel(w.creationHandle, nullptr);
}

// Collects a path for MergeXdwFiles. It stays in UTF-8 and is not checked until the merge. Order
// is kept, and a path added twice is merged twice.
void DwApi::AddFile(const std::string& vPath) {
  if (!EnsureWrapper()) return;
  w_->mergeList.push_back(vPath);
}

void DwApi::ClearFileList() {
  if (!w_) return;
  w_->mergeList.clear();
  // clear() alone keeps the vector's capacity; this asks for that memory to be released as well.
  w_->mergeList.shrink_to_fit();
}

// Merges the files gathered by AddFile, in the order they were added. The list is left as it is
// afterwards, whether the merge worked or not, so call ClearFileList before gathering files for
// another output.
void DwApi::MergeXdwFiles(const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* merge = XDW_FUNCTION(w, XDW_MergeXdwFiles);
  if (!merge) return;
  if (w.mergeList.empty()) {
    // The constant exceeds the range of a signed 32-bit integer, so the cast turns it into a
    // negative code.
    w.lastError = static_cast<std::int32_t>(0x80070002u);
    return;
  }
  std::vector<std::string> paths;
  std::vector<const char*> addresses;
  // Needed for correctness, not just speed: addresses holds pointers into these strings. If paths
  // grew by reallocating, short strings stored inside the string objects would move and the
  // earlier pointers would dangle.
  paths.reserve(w.mergeList.size());
  for (const std::string& path : w.mergeList) {
    paths.push_back(Ansi(path));
    // A path that would not fit its buffer is refused rather than cut short.
    if (paths.back().size() >= kMergePathBuffer) {
      // With a limit of 512 bytes, 511 still pass, leaving one for the terminating zero. The
      // length is that of the ANSI text. One path that is too long stops the whole merge before
      // the API is called.
      w.lastError = static_cast<std::int32_t>(0x8007007Bu);
      return;
    }
    addresses.push_back(paths.back().c_str());
  }
  std::string output = Ansi(vOutputPath);
  w.lastError = merge(addresses.data(), static_cast<int>(addresses.size()), output.c_str(), nullptr);
}

void DwApi::CreateBinder(const std::string& vFilePath) {
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  auto* create = XDW_FUNCTION(w, XDW_CreateBinder);
  if (!create) return;
  std::string path = Ansi(vFilePath);
  w.lastError = create(path.c_str(), nullptr, nullptr);
}

// Opens the binder file, inserts the document, saves and closes, all within this call. It needs no
// document opened through OpenXdw.
void DwApi::InsertDocumentToBinder(const std::string& vXdwFilePath,
                                   const std::string& vBinderFilePath, int vPosition) {
  if (!EnsureWrapper()) return;
  CDocuWorks& w = *w_;
  // The four functions are checked before anything is opened. A missing save or close found
  // halfway would leave a binder open with no way to finish.
  if (!w.Has(XdwFunctionId::XDW_OpenDocumentHandle) ||
      !w.Has(XdwFunctionId::XDW_InsertDocumentToBinder) ||
      !w.Has(XdwFunctionId::XDW_SaveDocument) || !w.Has(XdwFunctionId::XDW_CloseDocumentHandle)) {
    w.lastError = kDwApiFunctionMissing;
    return;
  }
  auto* open = XDW_FUNCTION(w, XDW_OpenDocumentHandle);
  auto* insert = XDW_FUNCTION(w, XDW_InsertDocumentToBinder);
  auto* save = XDW_FUNCTION(w, XDW_SaveDocument);
  auto* close = XDW_FUNCTION(w, XDW_CloseDocumentHandle);
  // The binder gets a handle of its own; the current document stays as it is.
  XDW_OPEN_MODE mode{static_cast<int>(sizeof(XDW_OPEN_MODE)), XDW_OPEN_UPDATE};
  XDW_DOCUMENT_HANDLE binder = 0;
  std::string binderPath = Ansi(vBinderFilePath);
  int rc = open(binderPath.c_str(), &binder, &mode);
  if (rc != 0) {
    w.lastError = rc;
    return;
  }
  std::string documentPath = Ansi(vXdwFilePath);
  rc = insert(binder, vPosition, documentPath.c_str(), nullptr);
  // The save depends on a successful insert. On failure of either, the binder is still closed, and
  // the result of that close is dropped so that lastError keeps the first cause.
  if (rc == 0) rc = save(binder, nullptr);
  if (rc != 0) {
    w.lastError = rc;
    close(binder, nullptr);
    return;
  }
  w.lastError = close(binder, nullptr);
}

std::string DwApi::GetDocumentNameInBinder(int vPosition) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  // Cleared before any check, so a failed call does not leave the name from an earlier position
  // behind.
  w.documentNameText.clear();
  auto* getName = XDW_FUNCTION(w, XDW_GetDocumentNameInBinder);
  if (!getName || !w.RequireDocument()) return {};
  // The first call, without a buffer, returns the size in bytes; zero or less means there is
  // nothing to fetch.
  int size = getName(w.documentHandle, vPosition, nullptr, 0, nullptr);
  w.lastError = size;
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  int rc = getName(w.documentHandle, vPosition, buffer.data(), size, nullptr);
  w.lastError = rc;
  if (rc >= 0) {
    // A nonnegative result of the second call counts as success and is reduced to 0, so callers
    // can test lastError against 0. A result of 12, for instance, ends up as 0.
    w.lastError = 0;
    w.documentNameText = TextOfBuffer(buffer.data(), buffer.size());
  }
  return w.documentNameText;
}

void DwApi::GetDocumentFromBinder(int vPosition, const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetDocumentFromBinder);
  if (!get || !w.RequireDocument()) return;
  std::string output = Ansi(vOutputPath);
  w.lastError = get(w.documentHandle, vPosition, output.c_str(), nullptr);
}

void DwApi::GetDocumentInformationInBinder(int vPosition) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetDocumentInformationInBinder);
  if (!get || !w.RequireDocument()) return;
  // This is the same record that GetDocumentInformation fills. The GetDocInfo getters therefore
  // describe the binder's entry after this call, and the open document again after
  // GetDocumentInformation.
  w.documentInformation.nSize = sizeof(XDW_DOCUMENT_INFO);
  w.lastError = get(w.documentHandle, vPosition, &w.documentInformation, nullptr);
}

void DwApi::DeleteDocumentInBinder(int vPosition) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  // Both functions are checked first, so that a deletion is not begun when it could not be saved.
  if (!w.Has(XdwFunctionId::XDW_DeleteDocumentInBinder) || !w.Has(XdwFunctionId::XDW_SaveDocument)) {
    w.lastError = kDwApiFunctionMissing;
    return;
  }
  auto* remove = XDW_FUNCTION(w, XDW_DeleteDocumentInBinder);
  auto* save = XDW_FUNCTION(w, XDW_SaveDocument);
  if (!w.RequireDocument()) return;
  w.lastError = remove(w.documentHandle, vPosition, nullptr);
  // Saves at once, but just after a successful deletion; lastError then holds the result of the
  // save.
  if (w.lastError == 0) w.lastError = save(w.documentHandle, nullptr);
}

}  // namespace veskolm::dwobject
