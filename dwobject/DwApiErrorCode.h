// Last-error codes of IDwApi that the wrapper produces itself (beside the document API's own
// results), and the Japanese messages of all codes.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::dwobject {

enum DwApiErrorCode : int {
  kDwApiSuccess = 0,
  kDwApiNoDocumentHandle = -100,
  kDwApiNoAnnotationHandle = -101,
  kDwApiFileOpenFailed = -102,
  kDwApiNotSupported = -103,
  kDwApiLibraryNotLoaded = -500,
  kDwApiFunctionMissing = -501,
};

// The message of a document API result code; "予期しないエラーが発生しました。" for any code the
// table does not list (positive sizes included).
std::string XdwResultMessage(std::int32_t code);

// The message of a last-error code: the wrapper's own codes, then the document API's.
std::string DwApiErrorMessage(std::int32_t code);

// The message when a DwApi object has no wrapper object.
extern const char* const kNoWrapperMessage;

}  // namespace veskolm::dwobject
