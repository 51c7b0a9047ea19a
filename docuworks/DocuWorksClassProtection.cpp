// DocuWorksClass: protected copies, merging and binders, all on files by path. Paths are
// checked before the document API sees them: at most 255 bytes of the code page, inputs must
// exist and outputs must not.
#include "docuworks/DocuWorksClass.h"

#include <sys/stat.h>

#include "common/files/DirClass.h"
#include "docuworks/DocuWorksCall.h"
#include "xdwapi.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksClass";
// Measured with CLibLenB, so in bytes of the code page and not in std::string bytes; a text of
// exactly 255 passes and one of 256 is refused.
constexpr std::int32_t kMaxBytes = 255;

// What a search for normal files sees: a file that is not a folder and not hidden (on this
// platform, a name beginning with ".").
bool ExistsAsNormalFile(const std::string& path) {
  // The name alone decides whether the file counts as hidden, so "/work/.a.xdw" is treated as
  // absent even when it is on disk, and so is a path that ends without a file name.
  const std::string name = common::DirClass::GetFileNameFromFullPath(path);
  if (name.empty() || name[0] == '.') return false;
  struct stat info {};
  // A failed stat, whatever its cause, reads as "does not exist".
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

// Keeps permissionSum_ equal to the sum of the bits whose flags are on. Each bit is added or
// subtracted only when its flag really changes, so repeating a call does no harm: with bits 2 and
// 8, switching both on gives 10, switching 2 on again leaves 10, and switching it off gives 8.
void DocuWorksClass::SetPermission(bool& flag, std::int16_t bit, bool value) {
  if (value && !flag) permissionSum_ = static_cast<std::int16_t>(permissionSum_ + bit);
  if (!value && flag) permissionSum_ = static_cast<std::int16_t>(permissionSum_ - bit);
  // Stored last, because both tests above compare the new value with the old flag.
  flag = value;
}

// Each permission setter must pair its own flag with its own bit; a flag shared by two bits would
// let the sum drift from the flags.
void DocuWorksClass::SetProtectPermissionDocEdit(bool value) {
  SetPermission(permissionDocEdit_, XDW_PERM_DOC_EDIT, value);
}

void DocuWorksClass::SetProtectPermissionAnnoEdit(bool value) {
  SetPermission(permissionAnnoEdit_, XDW_PERM_ANNO_EDIT, value);
}

void DocuWorksClass::SetProtectPermissionPrint(bool value) {
  SetPermission(permissionPrint_, XDW_PERM_PRINT, value);
}

void DocuWorksClass::SetProtectPermissionCopy(bool value) {
  SetPermission(permissionCopy_, XDW_PERM_COPY, value);
}

// A text that is too long raises before the assignment, so the password set earlier stays in
// force. The two setters below work the same way.
void DocuWorksClass::SetProtectOpenPass(const std::string& value) {
  if (CLibLenB(value) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "ProtectOpenPass", "開くパスワードは255バイト以下で設定してください。");
  }
  openPassword_ = value;
}

void DocuWorksClass::SetProtectFullAccessPass(const std::string& value) {
  if (CLibLenB(value) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "ProtectFullAccessPass",
                        "フルアクセスパスワードは255バイト以下で設定してください。");
  }
  fullAccessPassword_ = value;
}

void DocuWorksClass::SetProtectComment(const std::string& value) {
  if (CLibLenB(value) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "ProtectComment", "コメントは255バイト以下で設定してください。");
  }
  comment_ = value;
}

// Permissions, passwords and comment come from the setters and must be set before this call. They
// are not reset afterwards, so a second call on the same object applies them again.
void DocuWorksClass::ProtectDocument(const std::string& vInputPath,
                                     const std::string& vOutputPath) {
  if (CLibLenB(vInputPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "ProtectDocument", "入力ファイル名は255バイト以下で設定してください。");
  }
  if (CLibLenB(vOutputPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "ProtectDocument", "出力ファイル名は255バイト以下で設定してください。");
  }
  if (!ExistsAsNormalFile(vInputPath)) {
    RaiseDocuWorksError(kSource, "ProtectDocument", vInputPath + "が見つかりません。");
  }
  if (ExistsAsNormalFile(vOutputPath)) {
    RaiseDocuWorksError(kSource, "ProtectDocument", vOutputPath + "が既に存在しています。");
  }
  auto& api = ThreadDwApi();
  api.ProtectDocument(vInputPath, vOutputPath, XDW_PROTECT_PSWD, permissionSum_, openPassword_,
                      fullAccessPassword_, comment_);
  // The error belongs to the last call on the thread's shared object, so it is read before
  // anything else uses that object.
  CheckLastError(api, kSource, "ProtectDocument");
}

// Creates the list on first use and returns the member itself, so entries the caller adds are the
// ones MergeXdwDocument reads.
const common::StructuredDataPtr& DocuWorksClass::RefMergeFileList() {
  if (!mergeFiles_) mergeFiles_ = common::StructuredDataClass::Create();
  return mergeFiles_;
}

// The merge list is left filled; a later merge takes the same inputs again unless the caller
// changes the list.
void DocuWorksClass::MergeXdwDocument(const std::string& vOutputPath) {
  if (CLibLenB(vOutputPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "MergeXdwDocument", "出力ファイル名は255バイト以下で設定してください。");
  }
  if (common::DirClass::ExistsFile(vOutputPath)) {
    RaiseDocuWorksError(kSource, "MergeXdwDocument", vOutputPath + "が既に存在しています。");
  }
  // The list is null until RefMergeFileList is first called; a list that was created but left
  // empty is caught further down with the same message.
  if (!mergeFiles_) {
    RaiseDocuWorksError(kSource, "MergeXdwDocument", "入力ファイルが登録されていません。");
  }
  auto& api = ThreadDwApi();
  // The wrapper's list is shared by every object of the thread: start it afresh.
  api.ClearFileList();
  if (mergeFiles_->Count() == 0) {
    RaiseDocuWorksError(kSource, "MergeXdwDocument", "入力ファイルが登録されていません。");
  }
  // Every input is checked before anything is written.
  mergeFiles_->TopData();
  while (!mergeFiles_->EndOfData()) {
    const std::string path = mergeFiles_->CurrentDataValue();
    if (CLibLenB(path) > kMaxBytes) {
      RaiseDocuWorksError(kSource, "MergeXdwDocument", "入力ファイル名は255バイト以下で設定してください。");
    }
    if (!common::DirClass::ExistsFile(path)) {
      RaiseDocuWorksError(kSource, "MergeXdwDocument", path + "が見つかりません。");
    }
    // CurrentDataValue above leaves the cursor in place; NextData moves it on, and must run once
    // per turn for the loop to end. If a later path is refused, those already added stay in the
    // thread's list until the next merge clears it.
    api.AddFile(mergeFiles_->NextData());
  }
  api.MergeXdwFiles(vOutputPath);
  CheckLastError(api, kSource, "MergeXdwDocument");
}

void DocuWorksClass::CreateBinder(const std::string& vPath) {
  if (CLibLenB(vPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "CreateBinder", "ファイル名は255バイト以下で設定してください。");
  }
  if (common::DirClass::ExistsFile(vPath)) {
    RaiseDocuWorksError(kSource, "CreateBinder", vPath + "が既に存在しています。");
  }
  auto& api = ThreadDwApi();
  api.CreateBinder(vPath);
  CheckLastError(api, kSource, "CreateBinder");
}

// Works on the two files by path, and the binder must already exist, for instance from
// CreateBinder. vPosition is passed on unchecked, so a position the document API rejects surfaces
// through CheckLastError.
void DocuWorksClass::InsertDocumentToBinder(const std::string& vXdwPath,
                                            const std::string& vBinderPath,
                                            std::int32_t vPosition) {
  if (CLibLenB(vXdwPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "InsertDocumentToBinder",
                        "XDWファイル名は255バイト以下で設定してください。");
  }
  if (CLibLenB(vBinderPath) > kMaxBytes) {
    RaiseDocuWorksError(kSource, "InsertDocumentToBinder",
                        "バインダファイル名は255バイト以下で設定してください。");
  }
  if (!common::DirClass::ExistsFile(vXdwPath)) {
    RaiseDocuWorksError(kSource, "InsertDocumentToBinder", vXdwPath + "が見つかりません。");
  }
  if (!common::DirClass::ExistsFile(vBinderPath)) {
    RaiseDocuWorksError(kSource, "InsertDocumentToBinder", vBinderPath + "が見つかりません。");
  }
  auto& api = ThreadDwApi();
  api.InsertDocumentToBinder(vXdwPath, vBinderPath, vPosition);
  CheckLastError(api, kSource, "InsertDocumentToBinder");
}

}  // namespace veskolm::docuworks
