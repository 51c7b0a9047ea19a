// Installation facts of the stand-in.
#include "platform/xdw/Installation.h"

#include "platform/imaging/Ocr.h"

#include <dlfcn.h>

#include <filesystem>

namespace veskolm::platform::xdw {

std::string VersionText() {
  return std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion) + "." +
         std::to_string(kPatchVersion);
}

std::string InstallFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&InstallFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  auto file = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string() : file.parent_path().string();
}

// OCR runs when the engine's Japanese and English data are installed.
bool OcrAvailable() { return imaging::OcrDataInstalled(); }

}  // namespace veskolm::platform::xdw
