// DwApi members for user and document attributes, their succession, and original data.
#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"

namespace veskolm::dwobject {
namespace {

// Decides which attribute types travel as one 32-bit integer. Setting, deleting and reading
// document attributes share this test, so a type added here must suit ParseInteger on the way in
// and std::to_string on the way out.
bool IsNumberType(int type) {
  return type == XDW_ATYPE_INT || type == XDW_ATYPE_DATE || type == XDW_ATYPE_BOOL;
}

}  // namespace

void DwApi::SetUserAttribute(const std::string& vName, const std::string& vValue) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetUserAttribute);
  // The order matters: when the function is missing, the document check is skipped, so lastError
  // keeps the code that the lookup left.
  if (!set || !w.RequireDocument()) return;
  std::string name = Ansi(vName);
  // The length passed below counts bytes after this conversion, not those of the UTF-8 input.
  // "abc" gives 3 + 1 = 4. An empty value gives 1, which keeps it distinct from the null and 0
  // that DeleteUserAttribute sends.
  std::string value = Ansi(vValue);
  // The value goes with its terminating zero.
  w.lastError = set(w.documentHandle, name.c_str(), value.c_str(),
                    static_cast<int>(value.size() + 1), nullptr);
}

void DwApi::DeleteUserAttribute(const std::string& vName) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetUserAttribute);
  if (!set || !w.RequireDocument()) return;
  std::string name = Ansi(vName);
  // Deletion goes through the set function: a null value with length 0 takes the place of a text.
  w.lastError = set(w.documentHandle, name.c_str(), nullptr, 0, nullptr);
}

// Asks twice: the first call, without a buffer, yields the byte count, and the second fills a
// buffer of that size. A count of zero or less ends the method with an empty text, and lastError
// keeps that count.
std::string DwApi::GetUserAttribute(const std::string& vName) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetUserAttribute);
  if (!get || !w.RequireDocument()) return {};
  std::string name = Ansi(vName);
  int size = get(w.documentHandle, name.c_str(), nullptr, 0, nullptr);
  w.lastError = size;
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  w.lastError = get(w.documentHandle, name.c_str(), buffer.data(), size, nullptr);
  w.userAttributeText = TextOfBuffer(buffer.data(), buffer.size());
  return w.userAttributeText;
}

void DwApi::SetDocumentAttribute(const std::string& vName, const std::string& vValue, int vType) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetDocumentAttribute);
  if (!set || !w.RequireDocument()) return;
  std::string name = Ansi(vName);
  if (IsNumberType(vType)) {
    // " 42x" is stored as 42, "abc" as 0 and "3000000000" as 2147483647. The API receives the
    // address of this local, which stays alive until the call returns.
    std::int32_t number = ParseInteger(vValue);
    w.lastError = set(w.documentHandle, name.c_str(), vType, &number, nullptr);
  } else if (vType == XDW_ATYPE_STRING) {
    std::string value = Ansi(vValue);
    w.lastError = set(w.documentHandle, name.c_str(), vType, value.c_str(), nullptr);
  } else if (vType == XDW_ATYPE_DELETE) {
    // For this type vValue is ignored and a null goes in its place.
    w.lastError = set(w.documentHandle, name.c_str(), vType, nullptr, nullptr);
  }
}

void DwApi::DeleteDocumentAttribute(const std::string& vName, int vType) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetDocumentAttribute);
  if (!set || !w.RequireDocument()) return;
  // A type outside the five accepted here returns without calling the set function. The accepted
  // ones are passed on unchanged, with a null value.
  if (!IsNumberType(vType) && vType != XDW_ATYPE_STRING && vType != XDW_ATYPE_DELETE) return;
  std::string name = Ansi(vName);
  w.lastError = set(w.documentHandle, name.c_str(), vType, nullptr, nullptr);
}

std::string DwApi::GetDocumentAttribute(const std::string& vName) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetDocumentAttributeByName);
  if (!get || !w.RequireDocument()) return {};
  std::string name = Ansi(vName);
  // Both calls also write documentAttributeType. That stored type, not the caller, decides below
  // whether the bytes are read as a number or as text.
  int size = get(w.documentHandle, name.c_str(), &w.documentAttributeType, nullptr, 0, nullptr);
  w.lastError = size;
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  w.lastError =
      get(w.documentHandle, name.c_str(), &w.documentAttributeType, buffer.data(), size, nullptr);
  if (IsNumberType(w.documentAttributeType)) {
    // Never read beyond what the value filled.
    std::int32_t number = 0;
    // memcpy needs no alignment from the char buffer and copies at most four bytes. A two-byte
    // value would leave the other two bytes of number at zero.
    std::memcpy(&number, buffer.data(), std::min(buffer.size(), sizeof number));
    w.documentAttributeText = std::to_string(number);
  } else if (w.documentAttributeType == XDW_ATYPE_STRING) {
    w.documentAttributeText = TextOfBuffer(buffer.data(), buffer.size());
  }
  return w.documentAttributeText;
}

// Reads what GetDocumentAttribute stored, so that method must run first for the attribute in
// question.
int DwApi::GetDocumentAttributeType() { return w_ ? w_->documentAttributeType : 0; }

void DwApi::SucceedAttribute(const std::string& vPath, int vDocument, int vSuccession) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* succeed = XDW_FUNCTION(w, XDW_SucceedAttribute);
  if (!succeed || !w.RequireDocument()) return;
  std::string path = Ansi(vPath);
  w.lastError = succeed(w.documentHandle, path.c_str(), vDocument, vSuccession, nullptr);
}

void DwApi::GetOriginalDataInformation(int vOriginalData) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetOriginalDataInformation);
  if (!get || !w.RequireDocument()) return;
  // The record states its own size before the call. The getters below read the stored record
  // without calling the API, so they describe the entry that was asked for last.
  w.originalDataInformation.nSize = sizeof(XDW_ORGDATA_INFO);
  w.lastError = get(w.documentHandle, vOriginalData, &w.originalDataInformation, nullptr);
}

int DwApi::GetOrgDataInfoDataSize() { return w_ ? w_->originalDataInformation.nDataSize : 0; }

std::int32_t DwApi::GetOrgDataInfoDate() { return w_ ? w_->originalDataInformation.nDate : 0; }

std::string DwApi::GetOrgDataInfoName() {
  if (!w_) return {};
  // The reference keeps the array type, so sizeof gives the whole field. Plain auto would decay to
  // a pointer, and the name would be cut at the size of a pointer.
  const auto& name = w_->originalDataInformation.szName;
  return TextOfBuffer(name, sizeof name);
}

void DwApi::GetOriginalData(int vOriginalData, const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetOriginalData);
  if (!get || !w.RequireDocument()) return;
  std::string output = Ansi(vOutputPath);
  w.lastError = get(w.documentHandle, vOriginalData, output.c_str(), nullptr);
}

void DwApi::InsertOriginalData(int vOriginalData, const std::string& vInputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* insert = XDW_FUNCTION(w, XDW_InsertOriginalData);
  if (!insert || !w.RequireDocument()) return;
  std::string input = Ansi(vInputPath);
  w.lastError = insert(w.documentHandle, vOriginalData, input.c_str(), nullptr);
}

void DwApi::DeleteOriginalData(int vOriginalData) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* remove = XDW_FUNCTION(w, XDW_DeleteOriginalData);
  if (!remove || !w.RequireDocument()) return;
  w.lastError = remove(w.documentHandle, vOriginalData, nullptr);
}

}  // namespace veskolm::dwobject
