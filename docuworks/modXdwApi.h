// modXdwApi: the one document API function the document layer calls itself, the automatic page
// rotation, bound by its exported name at its first call, and the message of its result codes.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::docuworks {

// The message of a document API result code; "予期しないエラーが発生しました。" for a code the
// table does not list, positive values included.
std::string GetXdwErrorMessage(std::int32_t vCode);

// XDW_RotatePageAuto of libxdwapi.so on the document handle and page, with its reserved
// pointer null; returns the function's result code (0 on success). Raises 53 when the library
// cannot be loaded and 453 when it lacks the function.
std::int32_t XdwRotatePageAuto(std::int32_t hDocument, std::int32_t nPage);

// The exported function `functionName` of the document API library `libraryName`: the copy
// loaded already (the one the wrapper uses, so that handles agree), else the one beside the
// running program, else beside the library holding this code, else the system's. Raises 53 or
// 453 as XdwRotatePageAuto does.
void* BindXdwApiFunction(const std::string& libraryName, const std::string& functionName);

// Test seam: the function XdwRotatePageAuto calls instead of the bound one; null goes back to
// binding by name.
using XdwRotatePageAutoFunction = int (*)(std::int32_t hDocument, int nPage, void* reserved);
void SetXdwRotatePageAutoFunction(XdwRotatePageAutoFunction function);

}  // namespace veskolm::docuworks
