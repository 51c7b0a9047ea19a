// Finding the document API library.
#include "dwobject/XdwApiLibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "common/base/ProgramFolder.h"

namespace veskolm::dwobject {
namespace {

// Looks for a shared library in several places in turn and returns the first handle that dlopen
// gives. One of the places comes from asking the loader which file holds the code of
// OpenXdwApiLibrary and resolving links in that path. When this fails the folder is empty text,
// which the search skips.
std::string ThisLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OpenXdwApiLibrary), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  std::filesystem::path file = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string() : file.parent_path().string();
}

}  // namespace

void* OpenXdwApiLibrary(const std::string& vLibraryName) {
  // RTLD_NOLOAD finds a copy already in the process, but a hit still adds a reference, which goes
  // to the caller with the handle.
  if (void* loaded = dlopen(vLibraryName.c_str(), RTLD_NOW | RTLD_NOLOAD)) return loaded;
  if (vLibraryName.find('/') == std::string::npos) {
    for (const std::string& folder : {common::ProgramFolder(), ThisLibraryFolder()}) {
      if (folder.empty()) continue;
      const std::string path = folder + "/" + vLibraryName;
      if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
  }
  return dlopen(vLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool XdwApiLibraryLoaded(const std::string& vLibraryName) {
  void* loaded = dlopen(vLibraryName.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!loaded) return false;
  // The look took a reference of its own.
  dlclose(loaded);
  return true;
}

}  // namespace veskolm::dwobject
