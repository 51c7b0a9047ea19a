// Binding of the document API library (found by dwobject/XdwApiLibrary) and the installed
// version.
#include "dwobject/CDocuWorks.h"

#include <dlfcn.h>

#include "platform/registry/Registry.h"

namespace veskolm::dwobject {
namespace {

namespace reg = veskolm::platform::registry;

// A value that is missing or not a DWORD reads as the largest number.
std::uint32_t ReadDword(const char* key, const char* name) {
  auto value = reg::QueryValue(reg::Hive::LocalMachine, key, name);
  if (!value || value->type != reg::ValueType::Dword) return 0xFFFFFFFFu;
  return value->dword;
}

}  // namespace

CDocuWorks::CDocuWorks(const std::string& libraryName) {
  lastError = 0;
  Load(libraryName);
  if (lastError != 0) return;
  ocrAreaCellV7 = ocrAreasV7.data();
  ocrAreaCellV9 = ocrAreasV9.data();
  ReadInstalledVersion();
}

// The library stays loaded for the process: other objects may be using it.
CDocuWorks::~CDocuWorks() = default;

void CDocuWorks::Load(const std::string& libraryName) {
  library = OpenXdwApiLibrary(libraryName);
  if (!library) {
    lastError = kDwApiLibraryNotLoaded;
    return;
  }
  for (int i = 0; i < kXdwFunctionCount; ++i) functions[i] = dlsym(library, kXdwFunctionNames[i]);
}

void CDocuWorks::ReadInstalledVersion() {
  const char* key = nullptr;
  if (reg::KeyExists(reg::Hive::LocalMachine, kSystemInfoKey)) key = kSystemInfoKey;
  else if (reg::KeyExists(reg::Hive::LocalMachine, kOldSystemInfoKey)) key = kOldSystemInfoKey;
  if (!key) return;
  installedMajor = ReadDword(key, "MajorVersion");
  installedMinor = ReadDword(key, "MinorVersion");
  installedPatch = ReadDword(key, "PatchVersion");
  installedTrial = ReadDword(key, "TrialVersion");
}

bool CDocuWorks::RequireDocument() {
  if (documentHandle != 0) return true;
  lastError = kDwApiNoDocumentHandle;
  return false;
}

bool CDocuWorks::RequireAnnotation() {
  if (annotationHandle != 0) return true;
  lastError = kDwApiNoAnnotationHandle;
  return false;
}

bool CDocuWorks::IsInstalledAtLeast(std::uint32_t major, std::uint32_t minor,
                                    std::uint32_t patch) const {
  if (installedMajor != major) return installedMajor > major;
  if (installedMinor != minor) return installedMinor > minor;
  return installedPatch >= patch;
}

}  // namespace veskolm::dwobject
