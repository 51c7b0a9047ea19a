// DocuWorksClass: the document layer's service object, for what is not bound to one opened
// document. It opens files into DocuWorksFileClass objects and keeps every one it opened until
// it ends; it tests whether a file can be opened for update, reads the installation, ends the
// process's use of the document API, protects, merges and binds documents by path. Every call
// goes to the thread's one DwApi object; the class never sets its document or annotation
// handle. Members are declared in the class's member order and defined by topic in the
// DocuWorksClass*.cpp files; members that later work adds have their place marked here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/tree/StructuredDataClass.h"
#include "docuworks/DocuWorksClassEvents.h"

namespace veskolm::docuworks {

class DocuWorksFileClass;

class DocuWorksClass {
 public:
  DocuWorksClass();
  // Lets go of every file object it opened (closing those nobody else holds) and of its lists.
  ~DocuWorksClass();
  DocuWorksClass(const DocuWorksClass&) = delete;
  DocuWorksClass& operator=(const DocuWorksClass&) = delete;

  // Observers of eProgressStart and eProgressNext (raised by ConvertXdwOfImage), each held
  // weakly: one that has gone is skipped.
  void AddEventSink(const std::shared_ptr<DocuWorksClassEvents>& sink);
  void RemoveEventSink(const std::shared_ptr<DocuWorksClassEvents>& sink);

  // The list of opened files itself: one REF entry per OpenXdw, keyed "1", "2", ...
  const common::StructuredDataPtr& RefDwFileData() const { return openFiles_; }
  // The file object at the list's cursor (the one opened last unless a caller moved it); none
  // before the first or after the last entry.
  std::shared_ptr<DocuWorksFileClass> RefDwFile() const;
  // The merge list of MergeXdwDocument, made at its first read: one DATA entry per input path.
  const common::StructuredDataPtr& RefMergeFileList();

  // Creation options of CreateXdwFromImageFile and CreateXdwFromImageFileEx2
  // (DocuWorksClassCreation.cpp). Compress, FitImage, Zoom, Width and Height are stored as
  // given and passed on unchecked.
  const std::string& Compress() const { return compress_; }
  void SetCompress(const std::string& value) { compress_ = value; }
  const std::string& FitImage() const { return fitImage_; }
  void SetFitImage(const std::string& value) { fitImage_ = value; }
  std::int32_t Zoom() const { return zoom_; }
  void SetZoom(std::int32_t value) { zoom_ = value; }
  std::int32_t Width() const { return width_; }
  void SetWidth(std::int32_t value) { width_ = value; }
  std::int32_t Height() const { return height_; }
  void SetHeight(std::int32_t value) { height_ = value; }
  // Placement keywords ("CENTER", "LEFT", "RIGHT"; "CENTER", "TOP", "BOTTOM"), compared
  // exactly; any other text stores the centre, so it reads back "CENTER".
  std::string HorPos() const;
  void SetHorPos(const std::string& value);
  std::string VerPos() const;
  void SetVerPos(const std::string& value);

  // Protection settings of ProtectDocument (DocuWorksClassProtection.cpp). Each permission
  // flag adds its bit to the permission sum while it is true.
  void SetProtectPermissionDocEdit(bool value);
  void SetProtectPermissionAnnoEdit(bool value);
  void SetProtectPermissionPrint(bool value);
  void SetProtectPermissionCopy(bool value);
  // Passwords and comment of at most 255 bytes of the code page; a longer text raises 6300
  // and keeps the old one. Never shown, logged or sent anywhere but to ProtectDocument.
  void SetProtectOpenPass(const std::string& value);
  void SetProtectFullAccessPass(const std::string& value);
  void SetProtectComment(const std::string& value);

  // The installed version text; 6300 "GetInformation : ..." when it cannot be read.
  std::string DocuWorksVersion();

  // Opens the file (vOption 0 read-only, 1 update) into a new file object, which the open-file
  // list keeps (also when opening fails). Raises 6300 for a missing path and passes on the
  // errors of DocuWorksFileClass::OpenXdw.
  std::shared_ptr<DocuWorksFileClass> OpenXdw(const std::string& vPath, std::int32_t vOption);
  // Whether OpenCheck succeeds within vSecond seconds, tried every 100 ms with the front end's
  // events handled in between; never raises.
  bool RetryOpenCheck(const std::string& vPath, std::int32_t vSecond);
  // Whether the file can be opened for update now (it is closed again at once); never raises.
  bool OpenCheck(const std::string& vPath);

  // New documents at vOutputPath (DocuWorksClassCreation.cpp); each raises 6300.
  // From an image file with the creation options, in one attempt.
  void CreateXdwFromImageFile(const std::string& vImagePath, const std::string& vOutputPath);
  // The same with the extended options, tried again (31 attempts in all) while a file is in use
  // by another program; the error names every option and both paths.
  void CreateXdwFromImageFileEx2(const std::string& vImagePath, const std::string& vOutputPath);
  // From an image PDF file, without the creation options; retried as the Ex2 form.
  void CreateXdwFromImagePdfFile(const std::string& vPdfPath, const std::string& vOutputPath);
  // From an application file through the document API's creation facility, waiting up to 1000
  // polls of about 10 ms for it to finish. A creation that ends cancelled or does not finish in
  // time raises 6300.
  void BeginCreationFromAppFile(const std::string& vAppPath, const std::string& vOutputPath,
                                bool vWithOriginal);
  // Rebuilds the document at vPath from its pages rendered at vResolution dpi and vColor, one
  // lossless image page per page, building in vWorkFolder. The rebuilt document replaces the
  // original in one rename; until then the original is untouched. Raises 6300 for a missing
  // work folder, 6800 when the rebuilt file cannot be put in place, and whatever rendering,
  // creating and inserting raise.
  void ConvertXdwOfImage(const std::string& vPath, const std::string& vWorkFolder,
                         std::int16_t vResolution, std::int16_t vColor);

  // An installation item by keyword ("VERSION", "INSTALLPATH", "BINPATH" ... compared exactly);
  // any other keyword reads the version. 6300 for a negative last error.
  std::string GetInformation(const std::string& vKeyword);
  // The part of a version text before its first "."; the whole text when it has none.
  std::string GetPartOfMajorVersion(const std::string& vVersion) const;

  // Writes a protected copy of vInputPath to vOutputPath with the protection settings.
  void ProtectDocument(const std::string& vInputPath, const std::string& vOutputPath);
  // Merges the files of the merge list, in its order, into the new file vOutputPath.
  void MergeXdwDocument(const std::string& vOutputPath);

  // vFullMillimeter / vFullPixel x vPixel, rounded half to even; 11 for a zero vFullPixel, 6
  // for a result beyond 32 bits (DocuWorksClassImageInformation.cpp).
  std::int32_t ConvertMillimeter(std::int32_t vFullMillimeter, std::int32_t vFullPixel,
                                 std::int32_t vPixel) const;

  // Creates an empty binder at a path where nothing exists yet.
  void CreateBinder(const std::string& vPath);
  // Inserts the document into the binder at vPosition (as the document API counts it).
  void InsertDocumentToBinder(const std::string& vXdwPath, const std::string& vBinderPath,
                              std::int32_t vPosition);

  // Image file information (DocuWorksClassImageInformation.cpp). Reads the pixel size and
  // resolution of an image file into the thread's DwApi object, tried again (31 attempts in
  // all) while the file is in use; 6800 when it cannot be read.
  void GetImageInformation(const std::string& vImagePath);
  // Width and height of the image read last by any object of the thread, in 1/100 mm; 11 for a
  // zero resolution, 6 for a result beyond 32 bits.
  std::int32_t GetImageWidth() const;
  std::int32_t GetImageHeight() const;

  std::int32_t GetProcessId() const;
  // Non-zero when the installed document API can run OCR.
  std::int32_t IsEnabledForOcr();
  // Ends the process's use of the document API; 6300 "Finalize : ..." on failure.
  void Finalize();
  // Frees a page bitmap made in memory by DocuWorksFileClass::ConvertPageToImageHandle.
  void GlobalFree(std::int32_t vHandle);
  // The number of bytes of the text in the system's code page.
  std::int32_t CLibLenB(const std::string& vValue) const;

 private:
  void RaiseProgressStart(const std::string& vName, std::int16_t vPages);
  void RaiseProgressNext(const std::string& vName);
  // Puts the rebuilt document of ConvertXdwOfImage in the original's place in one rename.
  void ReplaceWithRebuilt(const std::string& vRebuiltPath, const std::string& vPath);

  void SetPermission(bool& flag, std::int16_t bit, bool value);

  // File deletion with retries for the creation members.
  std::unique_ptr<common::CommonLibClass> utility_;
  common::StructuredDataPtr openFiles_;
  common::StructuredDataPtr mergeFiles_;

  std::string compress_ = "NORMAL";
  std::string fitImage_ = "FITDEF";
  std::int32_t zoom_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t horPos_ = 0;
  std::int32_t verPos_ = 0;

  std::int16_t permissionSum_ = 0;
  bool permissionDocEdit_ = false;
  bool permissionAnnoEdit_ = false;
  bool permissionPrint_ = false;
  bool permissionCopy_ = false;
  std::string openPassword_;
  std::string fullAccessPassword_;
  std::string comment_;

  std::vector<std::weak_ptr<DocuWorksClassEvents>> eventSinks_;
};

}  // namespace veskolm::docuworks
