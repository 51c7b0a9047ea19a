// Exported functions: the creation of a document from an application file. A creation lives
// under its handle from the begin to the end call; ending a creation that is still under way
// cancels it.
#include <memory>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/AppFileCreation.h"
#include "platform/xdw/HandleTable.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

HandleTable<AppFileCreation>& Creations() {
  static HandleTable<AppFileCreation> creations;
  return creations;
}

std::shared_ptr<AppFileCreation> CreationOf(XDW_CREATE_HANDLE handle) {
  auto creation = Creations().Find(handle);
  if (!creation) Fail(XDW_E_INVALID_HANDLE);
  return creation;
}

}  // namespace

extern "C" {

int XDW_BeginCreationFromAppFile(const char* inputPath, const char* outputPath, int withOriginal,
                                 XDW_CREATE_HANDLE* handle, void*) {
  return Guard([&] {
    if (!handle) Fail(XDW_E_INVALIDARG);
    const std::string input = PathArgument(inputPath);
    const std::string output = PathArgument(outputPath);
    auto creation = std::make_shared<AppFileCreation>(input, output, withOriginal != 0);
    const XDW_CREATE_HANDLE id = Creations().Add(std::move(creation));
    if (id == 0) Fail(XDW_E_OUTOFMEMORY);
    *handle = id;
    return 0;
  });
}

int XDW_GetStatusCreationFromAppFile(XDW_CREATE_HANDLE handle, XDW_CREATE_STATUS* status, void*) {
  return Guard([&] {
    if (!status || status->nSize != static_cast<int>(sizeof(XDW_CREATE_STATUS))) Fail(XDW_E_INVALIDARG);
    return CreationOf(handle)->Status(*status);
  });
}

int XDW_CancelCreationFromAppFile(XDW_CREATE_HANDLE handle, void*) {
  return Guard([&] {
    CreationOf(handle)->Cancel();
    return 0;
  });
}

int XDW_EndCreationFromAppFile(XDW_CREATE_HANDLE handle, void*) {
  return Guard([&] {
    const auto creation = Creations().Remove(handle);
    if (!creation) Fail(XDW_E_INVALID_HANDLE);
    return creation->End();
  });
}

}  // extern "C"
