// The document layer's own binding of XDW_RotatePageAuto. The message table is the wrapper's:
// the layer shows the same texts for the same codes.
#include "docuworks/modXdwApi.h"

#include <dlfcn.h>

#include <atomic>

#include "common/base/RaisedError.h"
#include "dwobject/DwApiErrorCode.h"
#include "dwobject/XdwApiLibrary.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "modXdwApi";
constexpr long kErrDllEntryNotFound = 453;

std::atomic<XdwRotatePageAutoFunction> gRotatePageAuto{nullptr};
std::atomic<XdwRotatePageAutoFunction> gRotatePageAutoOverride{nullptr};

}  // namespace

std::string GetXdwErrorMessage(std::int32_t vCode) { return dwobject::XdwResultMessage(vCode); }

void* BindXdwApiFunction(const std::string& libraryName, const std::string& functionName) {
  // The library stays loaded for the process, as the wrapper keeps its own.
  void* library = dwobject::OpenXdwApiLibrary(libraryName);
  if (!library) {
    common::Raise(common::kErrFileNotFound, kSource,
                  common::RuntimeErrorText(common::kErrFileNotFound) + ": " + libraryName);
  }
  void* function = dlsym(library, functionName.c_str());
  if (!function) {
    common::Raise(kErrDllEntryNotFound, kSource,
                  "DLL エントリ ポイント " + functionName + " が " + libraryName +
                      " 内に見つかりません。");
  }
  return function;
}

std::int32_t XdwRotatePageAuto(std::int32_t hDocument, std::int32_t nPage) {
  XdwRotatePageAutoFunction function = gRotatePageAutoOverride.load();
  if (!function) function = gRotatePageAuto.load();
  if (!function) {
    function = reinterpret_cast<XdwRotatePageAutoFunction>(
        BindXdwApiFunction(dwobject::kXdwApiLibraryName, "XDW_RotatePageAuto"));
    gRotatePageAuto.store(function);
  }
  return function(hDocument, nPage, nullptr);
}

void SetXdwRotatePageAutoFunction(XdwRotatePageAutoFunction function) {
  gRotatePageAutoOverride.store(function);
}

}  // namespace veskolm::docuworks
