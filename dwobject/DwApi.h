// DwApi: the document API object of the wrapper library, implementing IDwApi over its CDocuWorks
// wrapper. Creating one never fails: without the library every call that needs it sets -501,
// while members that only record options or read kept values go on working. The members are
// defined by topic in the DwApi*.cpp files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "dwobject/CDocuWorks.h"
#include "dwobject/IDwApi.h"

namespace veskolm::dwobject {

// Makes the wrapper object; null when it cannot be made (the object then has none, and the
// members that re-create it try again).
using WrapperFactory = std::function<std::unique_ptr<CDocuWorks>()>;

// The wrapper of a DwApi, made when a member first looks at it rather than with the object:
// making it loads the document API library and the PDF, OCR and TLS libraries under it (about
// 10 MB resident), which a program that files no document should not pay for at its start.
// A member sees what it would have seen had the wrapper been made with the object.
class LazyWrapper {
 public:
  explicit LazyWrapper(WrapperFactory factory) : factory_(std::move(factory)) {}

  CDocuWorks* get() const {
    if (!made_) Make();
    return w_.get();
  }
  explicit operator bool() const { return get() != nullptr; }
  CDocuWorks* operator->() const { return get(); }
  CDocuWorks& operator*() const { return *get(); }
  // Makes it (again).
  void Make() const;
  // Whether it was made (or tried) already.
  bool Made() const { return made_; }

 private:
  WrapperFactory factory_;
  mutable std::unique_ptr<CDocuWorks> w_;
  mutable bool made_ = false;
};

class DwApi : public IDwApi {
 public:
  using WrapperFactory = dwobject::WrapperFactory;

  DwApi();
  // With another way of making the wrapper (another library, or none at all).
  explicit DwApi(WrapperFactory factory);
  ~DwApi() override;

  void OpenXdw(const std::string& vPath, int vOption) override;
  void AddAnnotation(int nAnnotationType, int nPage, int nHorPos, int nVerPos) override;
  void SetAnnotationAttribute(const std::string& vAttributeName, int vAttributeType,
                                      const std::string& vAttributeValue) override;
  void SaveDocument() override;
  int GetError() override;
  std::string GetErrorMessage() override;
  void SetAnnotationRect(int vWidth, int vHeight) override;
  void SetAnnotationBitmap(const std::string& vPath) override;
  void SetAnnotationPosition(int vHorPos, int vVerPos) override;
  void SetAnnotationSize(int vWidth, int vHeight) override;
  void RemoveAnnotation() override;
  void ShowOrHideAnnotations(int vShowFlag) override;
  std::int32_t AnnotationHandle() override;
  void SetAnnotationHandle(std::int32_t pVal) override;
  void GetDocumentInformation() override;
  int GetDocInfoPages() override;
  int GetDocInfoVersion() override;
  int GetDocInfoOriginalData() override;
  int GetDocInfoDocType() override;
  int GetDocInfoPermission() override;
  int GetDocInfoShowAnnotations() override;
  int GetDocInfoDocuments() override;
  int GetDocInfoBinderColor() override;
  int GetDocInfoBinderSize() override;
  void GetPageInformation(int vPage) override;
  int GetPageInfoWidth() override;
  int GetPageInfoHeight() override;
  int GetPageInfoPageType() override;
  int GetPageInfoHorRes() override;
  int GetPageInfoVerRes() override;
  int GetPageInfoCompressType() override;
  int GetPageInfoAnnotations() override;
  void GetAnnotationInformation(int vPage, std::int32_t vAnnotationHandle, int vIndex) override;
  std::int32_t GetAnnoInfoAnnotationHandle() override;
  int GetAnnoInfoHorPos() override;
  int GetAnnoInfoVerPos() override;
  int GetAnnoInfoWidth() override;
  int GetAnnoInfoHeight() override;
  int GetAnnoInfoAnnotationType() override;
  int GetAnnoInfoChildAnnotations() override;
  std::string GetAnnotationAttribute(const std::string& vAttributeName) override;
  void SetImageTiff(const std::string& vCompress, int vEndOfMultiPages) override;
  void SetImageJpeg(const std::string& vCompress) override;
  void ConvertPageToImageFile(int vPage, const std::string& vOutputPath, int vDpi,
                                      int vColor, const std::string& vType) override;
  void SetXdwCreateOption(const std::string& vFitImage, const std::string& vCompress,
                                  int vZoom, int vWidth, int vHeight, int vHorPos,
                                  int vVerPos) override;
  void CreateXdwFromImageFile(const std::string& vInputPath,
                                      const std::string& vOutputPath) override;
  void BeginCreationFromAppFile(const std::string& vInputPath,
                                        const std::string& vOutputPath, std::int32_t vWithOrg) override;
  void EndCreationFromAppFile() override;
  int GetStatusCreationFromAppFile() override;
  void CancelCreationFromAppFile() override;
  std::string GetInformation(int vIndex) override;
  void ApplyOcr(int vPage) override;
  void SetOcrOption(const std::string& vNoiseReduction, const std::string& vLanguage,
                            int vInsertSpaceCharacter, int vJapaneseKnowledgeProcessing,
                            const std::string& vForm, const std::string& vColumn,
                            int vDisplayProcess, int vAutoDeskew) override;
  std::string GetPageTextToMemory(int vPage) override;
  void ProtectDocument(const std::string& vInputPath, const std::string& vOutputPath,
                               int vProtectType, int vPermission,
                               const std::string& vOpenPassword,
                               const std::string& vFullAccessPassword,
                               const std::string& vComment) override;
  void AddFile(const std::string& vPath) override;
  void ClearFileList() override;
  void MergeXdwFiles(const std::string& vOutputPath) override;
  void GetPage(int vPage, const std::string& vOutputPath) override;
  void InsertDocument(int vPage, const std::string& vInputPath) override;
  void RotatePage(int vPage, int vDegree) override;
  void RotatePageAuto(int vPage) override;
  void Finalize() override;
  void ConvertPageToImageFileEx(int vPage, const std::string& vOutputPath, int vDpi,
                                        int vColor, int XStart, int XEnd, int YStart,
                                        int YEnd) override;
  std::int32_t ConvertPageToImageHandle(int vPage, int vDpi, int vColor) override;
  void GlobalFree(std::int32_t Handle) override;
  int GetBitmapWidth() override;
  int GetBitmapHeight() override;
  void ConvertPageToThumbnailImageFile(int vPage, const std::string& vOutputPath) override;
  void SetUserAttribute(const std::string& vName, const std::string& vValue) override;
  std::string GetUserAttribute(const std::string& vName) override;
  void SetDocumentAttribute(const std::string& vName, const std::string& vValue,
                                    int vType) override;
  void DeleteDocumentAttribute(const std::string& vName, int vType) override;
  void DeleteUserAttribute(const std::string& vName) override;
  std::string GetDocumentAttribute(const std::string& vName) override;
  int GetDocumentAttributeType() override;
  void SetAnnotationLine(int vHorVec, int vVerVec) override;
  void DeletePage(int vPage) override;
  void SetImagePdf(const std::string& vCompress, const std::string& vConvertMethod,
                           int vEndOfMultiPages) override;
  int GetPageInfoDegree() override;
  int GetPageInfoOrgWidth() override;
  int GetPageInfoOrgHeight() override;
  int GetPageInfoOrgHorRes() override;
  int GetPageInfoOrgVerRes() override;
  int GetPageInfoImageWidth() override;
  int GetPageInfoImageHeight() override;
  void GetPageInformationEx(int vPage) override;
  void ApplyOcrV7(int vPage) override;
  void SetOcrOptionV7(const std::string& vNoiseReduction, const std::string& vLanguage,
                              int vInsertSpaceCharacter, const std::string& vForm,
                              const std::string& vColumn, int vDisplayProcess, int vAutoDeskew,
                              int vPriority, const std::string& vEngineLevel,
                              const std::string& vLanguageMixedRate, int vHalfSizeChar) override;
  void SetOcrOptionV7AddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) override;
  void SetOcrOptionV7ClearRect() override;
  void CreateBinder(const std::string& vFilePath) override;
  void InsertDocumentToBinder(const std::string& vXdwFilePath,
                                      const std::string& vBinderFilePath, int vPosition) override;
  void GetPageColorInformation(int vPage) override;
  int GetPageInfoColor() override;
  int GetPageInfoImageDepth() override;
  std::int32_t DocumentHandle() override;
  void SetDocumentHandle(std::int32_t pVal) override;
  void CloseXdw() override;
  void GetImageInformation(const std::string& vPath) override;
  std::int32_t GetImageInfoWidth() override;
  std::int32_t GetImageInfoHeight() override;
  float GetImageInfoHorizontalResolution() override;
  float GetImageInfoVerticalResolution() override;
  void SucceedAttribute(const std::string& vPath, int vDocument, int vSuccession) override;
  void CreateXdwFromImagePdfFile(const std::string& vInputPath,
                                         const std::string& vOutputPath) override;
  void SetXdwCreateOptionEx2(const std::string& vFitImage, const std::string& vCompress,
                                     int vZoom, int vWidth, int vHeight, int vHorPos, int vVerPos,
                                     int vZoomDetail, const std::string& vMaxPaperSize) override;
  std::string GetDocumentNameInBinder(int vPosition) override;
  void GetDocumentFromBinder(int vPosition, const std::string& vOutputPath) override;
  void GetDocumentInformationInBinder(int vPosition) override;
  void DeleteDocumentInBinder(int vPosition) override;
  std::string FindTextEx(int vPage, const std::string& vText, int vIgnoreCase,
                                 int vIgnoreWidth, int vIgnoreHirakata) override;
  void ReducePageNoise(int vPage, int vLevel) override;
  void SetAnnotationFusen(int vWidth, int vHeight) override;
  void AddAnnotationOnParentAnnotation(int nAnnotationType, std::int32_t hParentAnnotation,
                                               int nHorPos, int nVerPos) override;
  void GetOriginalDataInformation(int vOriginalData) override;
  int GetOrgDataInfoDataSize() override;
  std::int32_t GetOrgDataInfoDate() override;
  std::string GetOrgDataInfoName() override;
  void GetOriginalData(int vOriginalData, const std::string& vOutputPath) override;
  void InsertOriginalData(int vOriginalData, const std::string& vInputPath) override;
  void DeleteOriginalData(int vOriginalData) override;
  void SetOcrTextInfo(int width, int height, std::int32_t charset,
                              const std::string& text) override;
  void SetOcrTextInfoAddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) override;
  void SetOcrTextInfoClearRect() override;
  void SetOcrData(int nPage) override;
  void AddAnnotationFromAnnFile(const std::string& vAnnFilePath, int nIndex, int nPage,
                                        std::int32_t hParentAnnotation, int nHorPos,
                                        int nVerPos) override;
  void ApplyOcrV9(int vPage) override;
  void SetOcrOptionV9(const std::string& vNoiseReduction, const std::string& vLanguage,
                              int vInsertSpaceCharacter, const std::string& vForm,
                              const std::string& vColumn, int vDisplayProcess, int vAutoDeskew,
                              int vPriority, const std::string& vEngineLevel,
                              int vHalfSizeChar) override;
  void SetOcrOptionV9AddRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) override;
  void SetOcrOptionV9ClearRect() override;
  std::int32_t CheckVersion(int vMajorVersion, int vMinorVersion, int vPatchVersion) override;
  std::int32_t IsEnabledForOcr() override;
  const unsigned char* GlobalLock(std::int32_t Handle, std::size_t* vSize) override;
  void GlobalUnlock(std::int32_t Handle) override;

 private:
  // Re-creates a missing wrapper; false when there still is none.
  bool EnsureWrapper();
  // The document, page and original-data getters read these through a kept record.
  int PageField(int XDW_PAGE_INFO::*basic, int XDW_PAGE_INFO_EX::*extended) const;
  int ExtendedPageField(int XDW_PAGE_INFO_EX::*extended) const;
  // Writes the area of a rendered bitmap as a bitmap file and frees the bitmap (the bitmap file
  // members of page images).
  void WriteBitmapFile(XDW_HGLOBAL dib, const std::string& vOutputPath, int xStart, int xEnd, int yStart, int yEnd);

  LazyWrapper w_;
  // The use was ended before the library was ever loaded: asking for the last error then must
  // not load it either.
  bool endedUnloaded_ = false;
};

// The factory that stands for creation by class identifier.
std::unique_ptr<IDwApi> CreateDwApi();

}  // namespace veskolm::dwobject
