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

#include "common/CommonLibClass.h"
#include "common/StructuredDataClass.h"

namespace veskolm::docuworks {

class DocuWorksFileClass;

class DocuWorksClass {
 public:
  DocuWorksClass();
  // Lets go of every file object it opened (closing those nobody else holds) and of its lists.
  ~DocuWorksClass();
  DocuWorksClass(const DocuWorksClass&) = delete;
  DocuWorksClass& operator=(const DocuWorksClass&) = delete;

  // (Events eProgressStart, eProgressNext: raised by ConvertXdwOfImage,
  // DocuWorksClassCreation.cpp.)

  // The list of opened files itself: one REF entry per OpenXdw, keyed "1", "2", ...
  const common::StructuredDataPtr& RefDwFileData() const { return openFiles_; }
  // The file object at the list's cursor (the one opened last unless a caller moved it); none
  // before the first or after the last entry.
  std::shared_ptr<DocuWorksFileClass> RefDwFile() const;
  // The merge list of MergeXdwDocument, made at its first read: one DATA entry per input path.
  const common::StructuredDataPtr& RefMergeFileList();

  // (Compress, FitImage, Zoom, Width, Height, HorPos, VerPos: creation options,
  // DocuWorksClassCreation.cpp.)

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

  // (CreateXdwFromImageFile, CreateXdwFromImageFileEx2, CreateXdwFromImagePdfFile,
  // BeginCreationFromAppFile, ConvertXdwOfImage: creation and conversion,
  // DocuWorksClassCreation.cpp.)

  // An installation item by keyword ("VERSION", "INSTALLPATH", "BINPATH" ... compared exactly);
  // any other keyword reads the version. 6300 for a negative last error.
  std::string GetInformation(const std::string& vKeyword);
  // The part of a version text before its first "."; the whole text when it has none.
  std::string GetPartOfMajorVersion(const std::string& vVersion) const;

  // Writes a protected copy of vInputPath to vOutputPath with the protection settings.
  void ProtectDocument(const std::string& vInputPath, const std::string& vOutputPath);
  // Merges the files of the merge list, in its order, into the new file vOutputPath.
  void MergeXdwDocument(const std::string& vOutputPath);

  // (ConvertMillimeter: image file information, DocuWorksClassImageInformation.cpp.)

  // Creates an empty binder at a path where nothing exists yet.
  void CreateBinder(const std::string& vPath);
  // Inserts the document into the binder at vPosition (as the document API counts it).
  void InsertDocumentToBinder(const std::string& vXdwPath, const std::string& vBinderPath,
                              std::int32_t vPosition);

  // (GetImageInformation, GetImageWidth, GetImageHeight: image file information,
  // DocuWorksClassImageInformation.cpp.)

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
  void SetPermission(bool& flag, std::int16_t bit, bool value);

  // File deletion with retries for the creation members.
  std::unique_ptr<common::CommonLibClass> utility_;
  common::StructuredDataPtr openFiles_;
  common::StructuredDataPtr mergeFiles_;

  std::int16_t permissionSum_ = 0;
  bool permissionDocEdit_ = false;
  bool permissionAnnoEdit_ = false;
  bool permissionPrint_ = false;
  bool permissionCopy_ = false;
  std::string openPassword_;
  std::string fullAccessPassword_;
  std::string comment_;
};

}  // namespace veskolm::docuworks
