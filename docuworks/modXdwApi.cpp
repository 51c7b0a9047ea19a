// The document layer's own binding of XDW_RotatePageAuto. The message table is the wrapper's:
// the layer shows the same texts for the same codes.
#include "docuworks/modXdwApi.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

#include "common/base/ProgramFolder.h"
#include "common/base/RaisedError.h"
#include "dwobject/CDocuWorks.h"
#include "dwobject/DwApiErrorCode.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "modXdwApi";
constexpr long kErrDllEntryNotFound = 453;

std::atomic<XdwRotatePageAutoFunction> gRotatePageAuto{nullptr};
std::atomic<XdwRotatePageAutoFunction> gRotatePageAutoOverride{nullptr};

std::string ThisLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ThisLibraryFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  std::filesystem::path file = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string() : file.parent_path().string();
}

void* OpenLibrary(const std::string& name) {
  if (void* loaded = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) return loaded;
  if (name.find('/') == std::string::npos) {
    for (const std::string& folder : {common::ProgramFolder(), ThisLibraryFolder()}) {
      if (folder.empty()) continue;
      if (void* handle = dlopen((folder + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
  }
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::string GetXdwErrorMessage(std::int32_t vCode) { return dwobject::XdwResultMessage(vCode); }

void* BindXdwApiFunction(const std::string& libraryName, const std::string& functionName) {
  // The library stays loaded for the process, as the wrapper keeps its own.
  void* library = OpenLibrary(libraryName);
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
