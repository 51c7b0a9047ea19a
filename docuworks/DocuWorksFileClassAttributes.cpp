// DocuWorksFileClass: user and document attributes, the display of annotations and the
// succession of attributes from another document. Document attributes are typed in the
// document; callers pass and receive texts, and the conversions live here.
#include "docuworks/DocuWorksFileClass.h"

#include <cmath>
#include <limits>

#include "common/base/CaseFold.h"
#include "common/base/CodePage.h"
#include "common/base/Utf8.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"
#include "xdwapi.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksFileClass";
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxIntegerCharacters = 9;

// Dates are stored as seconds from this moment of the local clock, without any time zone.
std::int64_t EpochSeconds() { return common::SecondsOfDate(common::DateSerial(1970, 1, 1)); }

void CheckName(const std::string& vMember, const std::string& vName) {
  if (common::AnsiLength(vName) > kMaxNameBytes) {
    RaiseDocuWorksError(kSource, vMember, "属性名は255文字以内で設定してください。");
  }
}

struct TypedValue {
  std::string text;
  int type;
};

TypedValue ToTypedValue(const std::string& vValue, const std::string& vType) {
  const std::string type = common::ToUpper(vType);
  if (type == "INTEGER") {
    // Counted in characters, so a sign or a point takes one of the nine places.
    if (common::Utf8CharacterCount(vValue) > kMaxIntegerCharacters) {
      RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                          "TypeがIntegerの場合Valueは9桁以内で設定してください。");
    }
    if (!common::IsNumeric(vValue)) {
      RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                          "TypeがIntegerの場合Valueは数値で設定してください。");
    }
    // The API reads only leading ASCII digits, so a number the numeric test accepts in another
    // form ("1,000", "１２", "1e3") would be stored as another number. Hand it plain digits,
    // cut towards zero as the API cuts a decimal.
    return {std::to_string(static_cast<long long>(std::trunc(common::CDbl(vValue)))),
            XDW_ATYPE_INT};
  }
  if (type == "STRING") return {vValue, XDW_ATYPE_STRING};
  if (type == "DATE") {
    const auto date = common::ParseDate(vValue);
    if (!date) {
      RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                          "TypeがDateの場合Valueは日付形式で設定してください。");
    }
    const std::int64_t seconds = common::SecondsOfDate(*date) - EpochSeconds();
    // The document keeps 32 bits of seconds; a date outside them would be stored as another.
    if (seconds < std::numeric_limits<std::int32_t>::min() ||
        seconds > std::numeric_limits<std::int32_t>::max()) {
      RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                          "TypeがDateの場合Valueは1901/12/13 20:45:52から2038/01/19 3:14:07までの"
                          "日時で設定してください。");
    }
    return {std::to_string(seconds), XDW_ATYPE_DATE};
  }
  if (type == "BOOL") {
    const std::string value = common::ToUpper(vValue);
    if (value == "TRUE") return {"1", XDW_ATYPE_BOOL};
    if (value == "FALSE") return {"0", XDW_ATYPE_BOOL};
    RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                        "TypeがBoolの場合ValueはTrue又はFalseで設定してください。");
  }
  RaiseDocuWorksError(kSource, "SetDocumentAttribute",
                      "TypeはInteger,String,Date,Boolの何れかを設定してください。");
}

std::string FromTypedValue(const std::string& text, int type) {
  switch (type) {
    case XDW_ATYPE_INT:
    case XDW_ATYPE_STRING:
      return text;
    case XDW_ATYPE_DATE:
      return common::DateToText(common::DateFromSeconds(EpochSeconds() + common::CLng(text)));
    case XDW_ATYPE_BOOL:
      if (text == "1") return "True";
      if (text == "0") return "False";
      return text;
    default:
      return "";
  }
}

}  // namespace

void DocuWorksFileClass::SetUserAttribute(const std::string& vName, const std::string& vValue) {
  CheckName("SetUserAttribute", vName);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetUserAttribute(vName, vValue);
  CheckLastError(api, kSource, "SetUserAttribute");
}

void DocuWorksFileClass::DeleteUserAttribute(const std::string& vName) {
  CheckName("DeleteUserAttribute", vName);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.DeleteUserAttribute(vName);
  CheckLastError(api, kSource, "DeleteUserAttribute");
}

std::string DocuWorksFileClass::GetUserAttribute(const std::string& vName) {
  CheckName("GetUserAttribute", vName);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  std::string value = api.GetUserAttribute(vName);
  // A successful read leaves the value's size as the last error.
  const int error = api.GetError();
  if (error >= 0) return value;
  if (error == XDW_E_INVALIDARG) return "";
  RaiseLastError(api, kSource, "GetUserAttribute");
}

void DocuWorksFileClass::SetDocumentAttribute(const std::string& vName, const std::string& vValue,
                                              const std::string& vType) {
  CheckName("SetDocumentAttribute", vName);
  const TypedValue typed = ToTypedValue(vValue, vType);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetDocumentAttribute(vName, typed.text, typed.type);
  CheckLastError(api, kSource, "SetDocumentAttribute");
}

void DocuWorksFileClass::DeleteDocumentAttribute(const std::string& vName) {
  CheckName("DeleteDocumentAttribute", vName);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  // Whatever type the attribute has, the delete names the text type.
  api.DeleteDocumentAttribute(vName, XDW_ATYPE_STRING);
  CheckLastError(api, kSource, "DeleteDocumentAttribute");
}

std::string DocuWorksFileClass::GetDocumentAttribute(const std::string& vName) {
  CheckName("GetDocumentAttribute", vName);
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  const std::string text = api.GetDocumentAttribute(vName);
  const int error = api.GetError();
  if (error < 0) {
    if (error == XDW_E_INVALIDARG) return "";
    RaiseLastError(api, kSource, "GetDocumentAttribute");
  }
  return FromTypedValue(text, api.GetDocumentAttributeType());
}

void DocuWorksFileClass::ShowAndHideAnnotation(std::int32_t vFlag) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.ShowOrHideAnnotations(vFlag);
  CheckLastError(api, kSource, "ShowAndHideAnnotation");
}

void DocuWorksFileClass::SucceedAttribute(const std::string& vPath, std::int32_t vDocument,
                                          std::int32_t vSuccession) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SucceedAttribute(vPath, vDocument, vSuccession);
  CheckLastError(api, kSource, "SucceedAttribute");
}

}  // namespace veskolm::docuworks
