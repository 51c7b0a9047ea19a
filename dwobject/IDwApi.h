// IDwApi: the interface through which the whole system reaches the document API. Members are
// declared in the order of the interface's slots. No member fails as such: each outcome is read
// afterwards with GetError (a number) and GetErrorMessage (a Japanese text). Texts are UTF-8 and
// are converted to the system's ANSI code page inside the members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veskolm::dwobject {

// Gives callers one abstract surface over a stateful document API wrapper. Calls build on each
// other: setters store options that later conversion, OCR or creation calls use, and information
// calls fetch a record whose single values are then read by getters. A result therefore depends on
// the calls made before it on the same object, and the outcome has to be read before another call
// replaces it. Bitmaps travel as integer handles, which the caller reads through the lock members
// and must release.
class IDwApi {
 public:
  // Virtual, so that an implementation deleted through a pointer to this interface runs its own
  // destructor.
  virtual ~IDwApi() = default;

  virtual void OpenXdw(const std::string& vPath, int vOption) = 0;
  virtual void AddAnnotation(int nAnnotationType, int nPage, int nHorPos, int nVerPos) = 0;
  virtual void SetAnnotationAttribute(const std::string& vAttributeName, int vAttributeType,
                                      const std::string& vAttributeValue) = 0;
  virtual void SaveDocument() = 0;
  // The sign alone does not tell success from failure: the page conversions treat only negative
  // results as errors, while GetImageInformation stores 2 or 3 for an image it cannot decode.
  virtual int GetError() = 0;
  virtual std::string GetErrorMessage() = 0;
  virtual void SetAnnotationRect(int vWidth, int vHeight) = 0;
  virtual void SetAnnotationBitmap(const std::string& vPath) = 0;
  virtual void SetAnnotationPosition(int vHorPos, int vVerPos) = 0;
  virtual void SetAnnotationSize(int vWidth, int vHeight) = 0;
  virtual void RemoveAnnotation() = 0;
  virtual void ShowOrHideAnnotations(int vShowFlag) = 0;
  virtual std::int32_t AnnotationHandle() = 0;
  virtual void SetAnnotationHandle(std::int32_t pVal) = 0;
  virtual void GetDocumentInformation() = 0;
  virtual int GetDocInfoPages() = 0;
  virtual int GetDocInfoVersion() = 0;
  virtual int GetDocInfoOriginalData() = 0;
  virtual int GetDocInfoDocType() = 0;
  virtual int GetDocInfoPermission() = 0;
  virtual int GetDocInfoShowAnnotations() = 0;
  virtual int GetDocInfoDocuments() = 0;
  virtual int GetDocInfoBinderColor() = 0;
  virtual int GetDocInfoBinderSize() = 0;
  virtual void GetPageInformation(int vPage) = 0;
  virtual int GetPageInfoWidth() = 0;
  virtual int GetPageInfoHeight() = 0;
  virtual int GetPageInfoPageType() = 0;
  virtual int GetPageInfoHorRes() = 0;
  virtual int GetPageInfoVerRes() = 0;
  virtual int GetPageInfoCompressType() = 0;
  virtual int GetPageInfoAnnotations() = 0;
  virtual void GetAnnotationInformation(int vPage, std::int32_t vAnnotationHandle, int vIndex) = 0;
  virtual std::int32_t GetAnnoInfoAnnotationHandle() = 0;
  virtual int GetAnnoInfoHorPos() = 0;
  virtual int GetAnnoInfoVerPos() = 0;
  virtual int GetAnnoInfoWidth() = 0;
  virtual int GetAnnoInfoHeight() = 0;
  virtual int GetAnnoInfoAnnotationType() = 0;
  virtual int GetAnnoInfoChildAnnotations() = 0;
  virtual std::string GetAnnotationAttribute(const std::string& vAttributeName) = 0;
  // Compression keywords are "PACKBITS", "JPEG" and "G4"; other text means no compression. The
  // choice waits for ConvertPageToImageFile with type "TIFF".
  virtual void SetImageTiff(const std::string& vCompress, int vEndOfMultiPages) = 0;
  // Takes "HIGHQUALITY" or "HIGHCOMPRESS"; other text means normal compression. Kept apart from
  // the TIFF and PDF options, so setting one does not disturb the others.
  virtual void SetImageJpeg(const std::string& vCompress) = 0;
  // vType is "TIFF", "JPEG" or "PDF", in capitals; any other text writes a DIB and ignores the
  // stored compression options.
  virtual void ConvertPageToImageFile(int vPage, const std::string& vOutputPath, int vDpi,
                                      int vColor, const std::string& vType) = 0;
  virtual void SetXdwCreateOption(const std::string& vFitImage, const std::string& vCompress,
                                  int vZoom, int vWidth, int vHeight, int vHorPos,
                                  int vVerPos) = 0;
  virtual void CreateXdwFromImageFile(const std::string& vInputPath,
                                      const std::string& vOutputPath) = 0;
  virtual void BeginCreationFromAppFile(const std::string& vInputPath,
                                        const std::string& vOutputPath, std::int32_t vWithOrg) = 0;
  virtual void EndCreationFromAppFile() = 0;
  virtual int GetStatusCreationFromAppFile() = 0;
  virtual void CancelCreationFromAppFile() = 0;
  virtual std::string GetInformation(int vIndex) = 0;
  // Uses the options of SetOcrOption only; those of the V7 and V9 setters belong to their own
  // apply members.
  virtual void ApplyOcr(int vPage) = 0;
  // Unknown keywords raise no error but fall back: Japanese for the language, no noise reduction,
  // automatic form and column. A misspelt keyword thus shows only in the OCR result.
  virtual void SetOcrOption(const std::string& vNoiseReduction, const std::string& vLanguage,
                            int vInsertSpaceCharacter, int vJapaneseKnowledgeProcessing,
                            const std::string& vForm, const std::string& vColumn,
                            int vDisplayProcess, int vAutoDeskew) = 0;
  // Empty text can mean a page without text or a failure, which GetError separates by 0 or a
  // negative value. When no document is open, the text of the previous call is returned, so a
  // non-empty result alone does not prove success.
  virtual std::string GetPageTextToMemory(int vPage) = 0;
  virtual void ProtectDocument(const std::string& vInputPath, const std::string& vOutputPath,
                               int vProtectType, int vPermission,
                               const std::string& vOpenPassword,
                               const std::string& vFullAccessPassword,
                               const std::string& vComment) = 0;
  virtual void AddFile(const std::string& vPath) = 0;
  virtual void ClearFileList() = 0;
  virtual void MergeXdwFiles(const std::string& vOutputPath) = 0;
  virtual void GetPage(int vPage, const std::string& vOutputPath) = 0;
  virtual void InsertDocument(int vPage, const std::string& vInputPath) = 0;
  virtual void RotatePage(int vPage, int vDegree) = 0;
  virtual void RotatePageAuto(int vPage) = 0;
  virtual void Finalize() = 0;
  // Renders the page, writes the chosen area as a bitmap file and releases the bitmap itself, so
  // nothing is left for the caller to free.
  virtual void ConvertPageToImageFileEx(int vPage, const std::string& vOutputPath, int vDpi,
                                        int vColor, int XStart, int XEnd, int YStart,
                                        int YEnd) = 0;
  // Returns 0 on failure. Any other value must be passed to GlobalFree once, after the last use of
  // the bitmap; rendering another page does not release it.
  virtual std::int32_t ConvertPageToImageHandle(int vPage, int vDpi, int vColor) = 0;
  // Pointers obtained from GlobalLock for this handle are invalid afterwards. GetError is not
  // changed by this call.
  virtual void GlobalFree(std::int32_t Handle) = 0;
  // Describes the bitmap rendered last by ConvertPageToImageHandle, not a handle of choice. With
  // several bitmaps alive, read both sizes before rendering the next one.
  virtual int GetBitmapWidth() = 0;
  virtual int GetBitmapHeight() = 0;
  // Takes no resolution or colour, unlike the page conversions, and leaves no handle behind.
  virtual void ConvertPageToThumbnailImageFile(int vPage, const std::string& vOutputPath) = 0;
  virtual void SetUserAttribute(const std::string& vName, const std::string& vValue) = 0;
  virtual std::string GetUserAttribute(const std::string& vName) = 0;
  virtual void SetDocumentAttribute(const std::string& vName, const std::string& vValue,
                                    int vType) = 0;
  virtual void DeleteDocumentAttribute(const std::string& vName, int vType) = 0;
  virtual void DeleteUserAttribute(const std::string& vName) = 0;
  virtual std::string GetDocumentAttribute(const std::string& vName) = 0;
  virtual int GetDocumentAttributeType() = 0;
  virtual void SetAnnotationLine(int vHorVec, int vVerVec) = 0;
  virtual void DeletePage(int vPage) = 0;
  // Accepts the JPEG keywords as well as "MRC_NORMAL", "MRC_HIGHQUALITY" and "MRC_HIGHCOMPRESS".
  // The method is 1 for "MRC_OS" and 0 otherwise.
  virtual void SetImagePdf(const std::string& vCompress, const std::string& vConvertMethod,
                           int vEndOfMultiPages) = 0;
  virtual int GetPageInfoDegree() = 0;
  virtual int GetPageInfoOrgWidth() = 0;
  virtual int GetPageInfoOrgHeight() = 0;
  virtual int GetPageInfoOrgHorRes() = 0;
  virtual int GetPageInfoOrgVerRes() = 0;
  virtual int GetPageInfoImageWidth() = 0;
  virtual int GetPageInfoImageHeight() = 0;
  virtual void GetPageInformationEx(int vPage) = 0;
  // Works with the record of SetOcrOptionV7, areas included as they were counted when that setter
  // last ran.
  virtual void ApplyOcrV7(int vPage) = 0;
  // The order is: clear the areas, add the new ones, call this setter, then ApplyOcrV7. An area
  // added after the setter is not counted until it is called again. An unknown language keyword
  // selects automatic detection here.
  virtual void SetOcrOptionV7(const std::string& vNoiseReduction, const std::string& vLanguage,
                              int vInsertSpaceCharacter, const std::string& vForm,
                              const std::string& vColumn, int vDisplayProcess, int vAutoDeskew,
                              int vPriority, const std::string& vEngineLevel,
                              const std::string& vLanguageMixedRate, int vHalfSizeChar) = 0;
  // Takes edges, not a width and height. At most 20 areas are kept, and GetError gives 0 for a
  // dropped one too, so callers have to count for themselves.
  virtual void SetOcrOptionV7AddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) = 0;
  // Call SetOcrOptionV7 again afterwards; until then the stored options still carry the former
  // area count.
  virtual void SetOcrOptionV7ClearRect() = 0;
  virtual void CreateBinder(const std::string& vFilePath) = 0;
  virtual void InsertDocumentToBinder(const std::string& vXdwFilePath,
                                      const std::string& vBinderFilePath, int vPosition) = 0;
  virtual void GetPageColorInformation(int vPage) = 0;
  virtual int GetPageInfoColor() = 0;
  virtual int GetPageInfoImageDepth() = 0;
  virtual std::int32_t DocumentHandle() = 0;
  virtual void SetDocumentHandle(std::int32_t pVal) = 0;
  virtual void CloseXdw() = 0;
  // Works without an open document and without the document API. The four getters below then give
  // the values of this image.
  virtual void GetImageInformation(const std::string& vPath) = 0;
  virtual std::int32_t GetImageInfoWidth() = 0;
  virtual std::int32_t GetImageInfoHeight() = 0;
  // A float, since the resolution of an image file need not be a whole number.
  virtual float GetImageInfoHorizontalResolution() = 0;
  virtual float GetImageInfoVerticalResolution() = 0;
  virtual void SucceedAttribute(const std::string& vPath, int vDocument, int vSuccession) = 0;
  virtual void CreateXdwFromImagePdfFile(const std::string& vInputPath,
                                         const std::string& vOutputPath) = 0;
  virtual void SetXdwCreateOptionEx2(const std::string& vFitImage, const std::string& vCompress,
                                     int vZoom, int vWidth, int vHeight, int vHorPos, int vVerPos,
                                     int vZoomDetail, const std::string& vMaxPaperSize) = 0;
  virtual std::string GetDocumentNameInBinder(int vPosition) = 0;
  virtual void GetDocumentFromBinder(int vPosition, const std::string& vOutputPath) = 0;
  virtual void GetDocumentInformationInBinder(int vPosition) = 0;
  virtual void DeleteDocumentInBinder(int vPosition) = 0;
  // Hits are separated by '/', the rectangles of one hit by '|', and each rectangle is left, top,
  // width, height and status. "10,20,30,8,0|10,30,15,8,0/50,60,30,8,0" is two hits, the first with
  // two rectangles. Empty text means no hit when GetError is 0, otherwise a failure.
  virtual std::string FindTextEx(int vPage, const std::string& vText, int vIgnoreCase,
                                 int vIgnoreWidth, int vIgnoreHirakata) = 0;
  virtual void ReducePageNoise(int vPage, int vLevel) = 0;
  virtual void SetAnnotationFusen(int vWidth, int vHeight) = 0;
  virtual void AddAnnotationOnParentAnnotation(int nAnnotationType, std::int32_t hParentAnnotation,
                                               int nHorPos, int nVerPos) = 0;
  virtual void GetOriginalDataInformation(int vOriginalData) = 0;
  virtual int GetOrgDataInfoDataSize() = 0;
  virtual std::int32_t GetOrgDataInfoDate() = 0;
  virtual std::string GetOrgDataInfoName() = 0;
  virtual void GetOriginalData(int vOriginalData, const std::string& vOutputPath) = 0;
  virtual void InsertOriginalData(int vOriginalData, const std::string& vInputPath) = 0;
  virtual void DeleteOriginalData(int vOriginalData) = 0;
  // Replaces size, character set and text but keeps rectangles already added. For a new page,
  // clear the old rectangles first or they go along with the new text.
  virtual void SetOcrTextInfo(int width, int height, std::int32_t charset,
                              const std::string& text) = 0;
  // Takes effect on the record at once, so no further call of SetOcrTextInfo is needed. The list
  // holds at most 20 rectangles, as the OCR areas do.
  virtual void SetOcrTextInfoAddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) = 0;
  virtual void SetOcrTextInfoClearRect() = 0;
  // Writes the record prepared by SetOcrTextInfo to the page. The record is not emptied, so a
  // second call with another page number writes the same text there.
  virtual void SetOcrData(int nPage) = 0;
  virtual void AddAnnotationFromAnnFile(const std::string& vAnnFilePath, int nIndex, int nPage,
                                        std::int32_t hParentAnnotation, int nHorPos,
                                        int nVerPos) = 0;
  virtual void ApplyOcrV9(int vPage) = 0;
  // vLanguage may name several languages at once, as in "JAPANESE,KOREAN"; text without a known
  // name means Japanese and English. Areas must be added before this call, as in the V7 form.
  virtual void SetOcrOptionV9(const std::string& vNoiseReduction, const std::string& vLanguage,
                              int vInsertSpaceCharacter, const std::string& vForm,
                              const std::string& vColumn, int vDisplayProcess, int vAutoDeskew,
                              int vPriority, const std::string& vEngineLevel,
                              int vHalfSizeChar) = 0;
  // Belongs to a list of its own; areas given to the V7 form have to be added again here.
  virtual void SetOcrOptionV9AddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) = 0;
  // Empties the V9 list only and, like its V7 counterpart, needs the option setter afterwards to
  // reach the stored record.
  virtual void SetOcrOptionV9ClearRect() = 0;
  virtual std::int32_t CheckVersion(int vMajorVersion, int vMinorVersion, int vPatchVersion) = 0;
  virtual std::int32_t IsEnabledForOcr() = 0;

  // Added by the port, after the slots: a bitmap handle of ConvertPageToImageHandle names a
  // block of the document API library, not memory of the process, so its packed bitmap is read
  // through these. GlobalLock gives the bitmap and its size (null, size 0, for a handle that is
  // not, or no longer, a bitmap); it stays readable until GlobalUnlock or GlobalFree.
  virtual const unsigned char* GlobalLock(std::int32_t Handle, std::size_t* vSize) = 0;
  // Ends the reading begun by GlobalLock but does not release the bitmap; GlobalFree is still
  // needed.
  virtual void GlobalUnlock(std::int32_t Handle) = 0;
};

}  // namespace veskolm::dwobject
