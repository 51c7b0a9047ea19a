// DocuWorksFileClass: one opened document or binder (.xdw, .xbd, .xct). It owns the document
// handle, keeps what the last information reads found, the annotation objects made for the
// document and the OCR options. Every call goes to the thread's one DwApi object, so each
// member first tells it which document to work on. Members are declared in the class's
// interface order; they are defined by topic in the DocuWorksFileClass*.cpp files, and members
// that later work adds have their place marked here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::dwobject {
class IDwApi;
}

namespace veskolm::docuworks {

class DocuWorksAnnotationClass;

class DocuWorksFileClass {
 public:
  DocuWorksFileClass();
  // Releases the annotation objects and the text positions, and closes an open document
  // without saving (errors of that close are ignored).
  ~DocuWorksFileClass();
  DocuWorksFileClass(const DocuWorksFileClass&) = delete;
  DocuWorksFileClass& operator=(const DocuWorksFileClass&) = delete;

  // The document handle; the let stores a handle without opening anything.
  std::int32_t DocumentHandle() const { return documentHandle_; }
  void SetDocumentHandle(std::int32_t value) { documentHandle_ = value; }
  // The installed version text, which chooses the form of the page information read.
  const std::string& DocuWorksVersion() const { return docuWorksVersion_; }
  void SetDocuWorksVersion(const std::string& value) { docuWorksVersion_ = value; }
  const std::string& DwPath() const { return dwPath_; }
  void SetDwPath(const std::string& value) { dwPath_ = value; }

  // The annotation list itself (callers share it and may move its cursor), and the annotation
  // object at its cursor (none before the first or after the last entry).
  const common::StructuredDataPtr& RefDwAnnotationData() const { return annotationList_; }
  std::shared_ptr<DocuWorksAnnotationClass> RefDwAnnotation() const;

  // Document information (GetDocumentInformation, GetDocumentInformationInBinder).
  std::int16_t Pages() const { return pages_; }
  std::int16_t Version() const { return version_; }
  std::int16_t OriginalData() const { return originalData_; }
  // "DOCUMENT", "BINDER", or empty for another code.
  std::string DocType() const;
  bool PermissionOfDocumentEdit() const { return (permission_ & 2) != 0; }
  bool PermissionOfAnnotationEdit() const { return (permission_ & 4) != 0; }
  bool PermissionOfPrint() const { return (permission_ & 8) != 0; }
  bool PermissionOfCopy() const { return (permission_ & 16) != 0; }
  std::int16_t ShowAnnotations() const { return showAnnotations_; }
  std::int16_t Documents() const { return documents_; }
  std::int16_t BinderColor() const { return binderColor_; }
  std::int16_t BinderSize() const { return binderSize_; }

  // Page information of the page read last (GetPageInformation*, GetPageColorInformation).
  std::int32_t PageWidth() const { return pageWidth_; }
  std::int32_t PageHeight() const { return pageHeight_; }
  // "FROMIMAGE", "FROMAPPL", "NULL", or empty for another code.
  std::string PagePageType() const;
  std::int16_t PageHorRes() const { return pageHorRes_; }
  std::int16_t PageVerRes() const { return pageVerRes_; }
  // The keyword of the compression code ("NORMAL" ... "MRC"), empty for another code.
  std::string PageCompressType() const;
  std::int16_t PageAnnotations() const { return pageAnnotations_; }
  std::int32_t PageDegree() const { return pageDegree_; }
  std::int32_t PageOrgWidth() const { return pageOrgWidth_; }
  std::int32_t PageOrgHeight() const { return pageOrgHeight_; }
  std::int32_t PageOrgHorRes() const { return pageOrgHorRes_; }
  std::int32_t PageOrgVerRes() const { return pageOrgVerRes_; }
  std::int32_t PageImageWidth() const { return pageImageWidth_; }
  std::int32_t PageImageHeight() const { return pageImageHeight_; }
  std::int32_t PageColor() const { return pageColor_; }
  std::int32_t PageImageDepth() const { return pageImageDepth_; }

  // OCR options, stored unchecked; the flags are 0 for off and 1 for on.
  const std::string& OcrNoiseReduction() const { return ocrNoiseReduction_; }
  void SetOcrNoiseReduction(const std::string& value) { ocrNoiseReduction_ = value; }
  const std::string& OcrLanguage() const { return ocrLanguage_; }
  void SetOcrLanguage(const std::string& value) { ocrLanguage_ = value; }
  std::int16_t OcrInsertSpaceCharacter() const { return ocrInsertSpaceCharacter_; }
  void SetOcrInsertSpaceCharacter(std::int16_t value) { ocrInsertSpaceCharacter_ = value; }
  std::int16_t OcrJapaneseKnowledgeProcessing() const { return ocrJapaneseKnowledgeProcessing_; }
  void SetOcrJapaneseKnowledgeProcessing(std::int16_t value) {
    ocrJapaneseKnowledgeProcessing_ = value;
  }
  const std::string& OcrForm() const { return ocrForm_; }
  void SetOcrForm(const std::string& value) { ocrForm_ = value; }
  const std::string& OcrColumn() const { return ocrColumn_; }
  void SetOcrColumn(const std::string& value) { ocrColumn_ = value; }
  std::int16_t OcrDisplayProcess() const { return ocrDisplayProcess_; }
  void SetOcrDisplayProcess(std::int16_t value) { ocrDisplayProcess_ = value; }
  std::int16_t OcrAutoDeskew() const { return ocrAutoDeskew_; }
  void SetOcrAutoDeskew(std::int16_t value) { ocrAutoDeskew_ = value; }
  std::int16_t OcrPriority() const { return ocrPriority_; }
  void SetOcrPriority(std::int16_t value) { ocrPriority_ = value; }
  const std::string& OcrEngineLevel() const { return ocrEngineLevel_; }
  void SetOcrEngineLevel(const std::string& value) { ocrEngineLevel_ = value; }
  const std::string& OcrLanguageMixedRate() const { return ocrLanguageMixedRate_; }
  void SetOcrLanguageMixedRate(const std::string& value) { ocrLanguageMixedRate_ = value; }
  std::int16_t OcrHalfSizeChar() const { return ocrHalfSizeChar_; }
  void SetOcrHalfSizeChar(std::int16_t value) { ocrHalfSizeChar_ = value; }

  // The size of the last page bitmap made in memory; error 6 above 32767.
  std::int16_t BitmapWidth() const;
  std::int16_t BitmapHeight() const;
  // The hits of the last GetTextPosition; none before the first.
  const common::StructuredDataPtr& TextPosition() const { return textPosition_; }

  // Opens the file (an empty vPath: the stored DwPath) with the document API's open mode vOption
  // (0 read-only, 1 update) and keeps its handle. Refuses a name not ending in XDW, XBD or XCT;
  // retries while another holder has the file open for update (30 attempts). Raises 6300.
  void OpenXdw(const std::string& vPath, std::int32_t vOption);

  // Page image export (DocuWorksFileClassPageImages.cpp). Resolutions are 10 to 600 dpi, or 0
  // for the larger resolution of the page; failures raise 6300 with the member's name.
  // Writes page vPage as an image file of vType ("DIB", "TIFF", "JPEG", "PDF", compared
  // exactly). The first TIFF, JPEG or PDF export of an object that was given no compression
  // sets the format's default (PACKBITS, NORMAL, NORMAL). A colour TIFF under G4 is refused.
  void ConvertPageToImageFile(std::int16_t vPage, const std::string& vOutputPath,
                              std::int16_t vResolution, std::int16_t vColor,
                              const std::string& vType);
  // Writes the area of page vPage between the percentages vXStart..vXEnd of its width and
  // vYStart..vYEnd of its height as a bitmap file; each bound 0 to 100, start below end.
  void ConvertPageToImageFileEx(std::int16_t vPage, const std::string& vOutputPath,
                                std::int16_t vResolution, std::int16_t vColor,
                                std::int16_t vXStart, std::int16_t vXEnd, std::int16_t vYStart,
                                std::int16_t vYEnd);
  // Renders page vPage into a bitmap in memory (vColor 0 or 1) and answers its handle, which the
  // caller owns and frees with DocuWorksClass::GlobalFree (PageBitmapHandle does so for it).
  // BitmapWidth and BitmapHeight then give its size.
  std::int32_t ConvertPageToImageHandle(std::int16_t vPage, std::int16_t vResolution,
                                        std::int16_t vColor);
  // Hand the compression (and for PDF the conversion method) of the next exports to the
  // thread's DwApi object and remember the compression; they report nothing.
  void SetImageTiff(const std::string& vCompress, std::int16_t vEndOfMultiPages);
  void SetImageJpeg(const std::string& vCompress);
  void SetImagePdf(const std::string& vCompress, const std::string& vConvertMethod,
                   std::int16_t vEndOfMultiPages);
  // Writes the thumbnail of page vPage as a bitmap file.
  void ConvertPageToThumbnailImageFile(std::int16_t vPage, const std::string& vOutputPath);

  // Adding annotations (DocuWorksFileClassAnnotations.cpp). Each makes a new annotation object
  // in the annotation list, adds the annotation to the document (as a child of vParentHandle
  // when that is not 0) and returns the object; the object stays in the list when the add
  // raises its error 6300.
  std::shared_ptr<DocuWorksAnnotationClass> AddTextAnnotation(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY,
                                                              std::int32_t vParentHandle);
  std::shared_ptr<DocuWorksAnnotationClass> AddRectAnnotation(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY, std::int32_t vWidth,
                                                              std::int32_t vHeight,
                                                              std::int32_t vParentHandle);
  // Always on the page.
  std::shared_ptr<DocuWorksAnnotationClass> AddLinkAnnotation(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY);
  std::shared_ptr<DocuWorksAnnotationClass> AddBitmapAnnotation(std::int16_t vPage,
                                                                std::int32_t vX, std::int32_t vY,
                                                                const std::string& vBitmapPath,
                                                                std::int32_t vParentHandle);
  std::shared_ptr<DocuWorksAnnotationClass> AddLineAnnotation(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY, std::int32_t vHorVec,
                                                              std::int32_t vVerVec,
                                                              std::int32_t vParentHandle);
  std::shared_ptr<DocuWorksAnnotationClass> AddDateStampAnnotation(std::int16_t vPage,
                                                                   std::int32_t vX, std::int32_t vY,
                                                                   std::int32_t vParentHandle);
  std::shared_ptr<DocuWorksAnnotationClass> AddFusenAnnotation(std::int16_t vPage, std::int32_t vX,
                                                               std::int32_t vY, std::int32_t vWidth,
                                                               std::int32_t vHeight,
                                                               std::int32_t vParentHandle);
  // Pastes annotation vIndex of the annotation tool file vPath.
  std::shared_ptr<DocuWorksAnnotationClass> AddAnnotationFile(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY,
                                                              const std::string& vPath,
                                                              std::int16_t vIndex,
                                                              std::int32_t vParentHandle);

  // Writes the document's changes to its file; 6300 "SaveDocument : ...".
  void SaveDocument();
  // Reads the nine document-information fields; 6300, or 6 for a value beyond 16 bits.
  void GetDocumentInformation();
  // Reads a page's information in the form the installed version allows (extended above
  // major version 4); 13 when DocuWorksVersion holds no major version.
  void GetPageInformation(std::int16_t vPage);
  // The basic form: the seven basic page fields; the extended ones stay as they were.
  void GetPageInformationNormal(std::int16_t vPage);
  // The extended form: the seven basic and the seven extended page fields.
  void GetPageInformationEx(std::int16_t vPage);
  // PageColor and PageImageDepth of a page.
  void GetPageColorInformation(std::int16_t vPage);

  // Reads the annotations of a page into the annotation list, each top-level annotation
  // followed by its descendants (down to three levels) when it is a group and vGroupFlag is
  // set, or a custom annotation and vCustomFlag is set. A child's position is made a page
  // position; the document is not changed.
  void GetAnnotation(std::int16_t vPage, bool vGroupFlag, bool vCustomFlag);
  // Reads the top-level annotations of every page.
  void GetAllAnnotation();

  // OCR and page text (DocuWorksFileClassOcr.cpp). Failures of the document API raise 6300
  // with the name of the single-page member.
  // Recognises page vPage with the first option form; a page not made from an image is left
  // alone.
  void ApplyOcr(std::int16_t vPage);
  // The same with the second option form and the OCR areas of the thread's DwApi object.
  void ApplyOcrV7(std::int16_t vPage);
  // Every page of the document, whatever it was made from; stops at the first failing page.
  void ApplyOcrAll();
  void ApplyOcrAllV7();
  // Removes the OCR areas of the thread's DwApi object; until then they apply to every
  // ApplyOcrV7 of the thread, whatever file object makes it.
  void SetOcrOptionV7ClearRect();
  // Adds an OCR area in the page's units; 6 when right or bottom goes beyond 32 bits.
  void SetOcrOptionV7AddRect(std::int32_t vLeft, std::int32_t vTop, std::int32_t vWidth,
                             std::int32_t vHeight);
  // Removes the recognised text of page vPage when it was made from an image.
  void ClearOcrData(std::int16_t vPage);
  // The text of page vPage; raises only for a negative last error other than 0x80040004.
  std::string GetPageTextToMemory(std::int16_t vPage);

  // Page editing (DocuWorksFileClassPages.cpp). None saves; each raises 6300 with its name.
  // Writes page vPage to a new document at vOutputPath.
  void GetPage(std::int16_t vPage, const std::string& vOutputPath);
  // Inserts the pages of the document at vInputPath at page position vPage.
  void InsertDocument(std::int16_t vPage, const std::string& vInputPath);

  // Original data (DocuWorksFileClassBinders.cpp): inserts the file at vInputPath as entry
  // vOriginalData, deletes entry vOriginalData.
  void InsertOriginalData(std::int16_t vOriginalData, const std::string& vInputPath);
  void DeleteOriginalData(std::int16_t vOriginalData);

  void ReducePageNoise(std::int16_t vPage, std::int16_t vLevel);
  void RotatePage(std::int16_t vPage, std::int16_t vDegree);
  // Calls XDW_RotatePageAuto itself, leaving the DwApi object untouched; a non-zero result
  // raises 6300 "RotatePageAuto : " with the message of the code.
  void RotatePageAuto(std::int32_t vPage);
  void DeletePage(std::int16_t vPage);

  // Attributes (DocuWorksFileClassAttributes.cpp). Names are limited to 255 bytes of the code
  // page. User attribute values are texts as they stand; document attributes are typed
  // (vType "INTEGER", "STRING", "DATE" or "BOOL", any letter case) and read back as texts. An
  // attribute that does not exist reads as an empty text.
  void SetUserAttribute(const std::string& vName, const std::string& vValue);
  void DeleteUserAttribute(const std::string& vName);
  std::string GetUserAttribute(const std::string& vName);
  void SetDocumentAttribute(const std::string& vName, const std::string& vValue,
                            const std::string& vType);
  void DeleteDocumentAttribute(const std::string& vName);
  std::string GetDocumentAttribute(const std::string& vName);
  // 1 shows the annotations, 0 hides them.
  void ShowAndHideAnnotation(std::int32_t vFlag);
  // Takes attributes over from document vDocument of the file at vPath, as vSuccession asks.
  void SucceedAttribute(const std::string& vPath, std::int32_t vDocument,
                        std::int32_t vSuccession);

  // Searches vText on page vPage and keeps the hit rectangles, widened by vMargin on every
  // side, as TextPosition (one child per rectangle). vResultName is not used. The flags are
  // non-zero to ignore letter case, character width, and hiragana against katakana. Raises
  // 6300 "GetTextPosition : ...", leaving TextPosition empty (DocuWorksFileClassTextSearch.cpp).
  void GetTextPosition(std::int16_t vPage, const std::string& vText,
                       const std::string& vResultName, std::int16_t vIgnoreCase,
                       std::int16_t vIgnoreWidth, std::int16_t vIgnoreHirakata,
                       std::int32_t vMargin);

  // Empties the annotation list; the objects live on while callers hold them.
  void ReleaseAllAnnotation();

  // Binders and original data (DocuWorksFileClassBinders.cpp); positions count from 1.
  std::string GetDocumentNameInBinder(std::int32_t vPosition);
  // Writes a member document to a new file; refuses a path above 255 bytes or one that exists.
  void GetDocumentFromBinder(std::int32_t vPosition, const std::string& vOutputPath);
  // Fills the nine document-information fields with those of one member document.
  void GetDocumentInformationInBinder(std::int32_t vPosition);
  void DeleteDocumentInBinder(std::int32_t vPosition);
  std::string GetFileNameOfOriginalData(std::int32_t vPosition);
  // Writes an original-data entry to a new file; refuses as GetDocumentFromBinder does.
  void GetFileFromOriginalData(std::int32_t vPosition, const std::string& vOutputPath);

  // Annotation lookups (DocuWorksFileClassTextSearch.cpp): the handle of top-level annotation
  // vNo (from 1) of page vPage, raising 6300 "アノテーション番号が不正です。
  // GetAnnotationHandleFromNo : ..."; then the position of that annotation, as the thread's
  // DwApi object kept it from its last annotation read.
  std::int32_t GetAnnotationHandleFromNo(std::int16_t vPage, std::int32_t vNo);
  std::int32_t GetAnnoInfoHorPos();
  std::int32_t GetAnnoInfoVerPos();

  // Closes the document without saving and forgets its handle; reports nothing.
  void CloseDocument();

  // The number of bytes of the text in the system's code page.
  std::int32_t CLibLenB(const std::string& vValue) const;

 private:
  // Stores the nine document-information values of the DwApi object's record.
  void ReadDocumentInformation();
  // Stores the page-information values that the plain and the extended page reads share.
  void ReadPageInformationRecord(dwobject::IDwApi& api);
  // A new annotation object of this document, appended to the annotation list.
  std::shared_ptr<DocuWorksAnnotationClass> NewDwAnnotation();
  // Reads the children of vParent (read at depth vDepth) into the list, as GetAnnotation says.
  void ExpandAnnotation(const DocuWorksAnnotationClass& vParent, int vDepth, bool vGroupFlag,
                        bool vCustomFlag);

  std::int32_t documentHandle_ = 0;
  common::StructuredDataPtr annotationList_;
  std::string dwPath_;
  // Set by the page image export members.
  std::string pendingImageCompression_;
  std::string pdfConvertMethod_;
  std::string docuWorksVersion_;

  std::int16_t pages_ = 0;
  std::int16_t version_ = 0;
  std::int16_t originalData_ = 0;
  std::int16_t docType_ = 0;
  std::int16_t permission_ = 0;
  std::int16_t showAnnotations_ = 0;
  std::int16_t documents_ = 0;
  std::int16_t binderColor_ = 0;
  std::int16_t binderSize_ = 0;

  std::int32_t pageWidth_ = 0;
  std::int32_t pageHeight_ = 0;
  std::int16_t pagePageType_ = 0;
  std::int16_t pageHorRes_ = 0;
  std::int16_t pageVerRes_ = 0;
  std::int16_t pageCompressType_ = 0;
  std::int16_t pageAnnotations_ = 0;
  std::int32_t pageDegree_ = 0;
  std::int32_t pageOrgWidth_ = 0;
  std::int32_t pageOrgHeight_ = 0;
  std::int32_t pageOrgHorRes_ = 0;
  std::int32_t pageOrgVerRes_ = 0;
  std::int32_t pageImageWidth_ = 0;
  std::int32_t pageImageHeight_ = 0;
  std::int32_t pageColor_ = 0;
  std::int32_t pageImageDepth_ = 0;

  std::string ocrNoiseReduction_ = "NONE";
  std::string ocrLanguage_ = "JAPANESE";
  std::int16_t ocrInsertSpaceCharacter_ = 0;
  std::int16_t ocrJapaneseKnowledgeProcessing_ = 1;
  std::string ocrForm_ = "AUTO";
  std::string ocrColumn_ = "AUTO";
  std::int16_t ocrDisplayProcess_ = 1;
  std::int16_t ocrAutoDeskew_ = 1;
  std::int16_t ocrPriority_ = 1;
  std::string ocrEngineLevel_ = "STANDARD";
  std::string ocrLanguageMixedRate_ = "BALANCED";
  std::int16_t ocrHalfSizeChar_ = 1;

  std::int32_t bitmapWidth_ = 0;
  std::int32_t bitmapHeight_ = 0;
  common::StructuredDataPtr textPosition_;
};

}  // namespace veskolm::docuworks
