// Helpers of the wrapper's tests: a registry of their own with an installed version, and
// DwApi objects bound to the full or the partial stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwobject/DwApi.h"
#include "platform/registry/Registry.h"
#include "platform/xdw/BlankDocument.h"
#include "support/TempDir.h"

namespace veskolm::dwobject::testing {

using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;

inline const char* kPartialLibrary = "libxdwapi_partial.so";

// A test with its own registry (9.1.0 installed unless it says otherwise) and folder.
class WrapperTest : public ::testing::Test {
 protected:
  WrapperTest() : registry_("VESKOLM_REGISTRY_DIR", registryDir_.Str()) { InstallVersion(9, 1, 0); }

  void InstallVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t patch,
                      const char* key = kSystemInfoKey) {
    namespace reg = veskolm::platform::registry;
    reg::DeleteKey(reg::Hive::LocalMachine, "SOFTWARE");
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MajorVersion", major);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MinorVersion", minor);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "PatchVersion", patch);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "TrialVersion", 0);
  }

  static std::unique_ptr<DwApi> WithLibrary(const std::string& library) {
    return std::make_unique<DwApi>([library] { return std::make_unique<CDocuWorks>(library); });
  }

  std::string Document(const std::string& name, int pages, int width = 21000) {
    std::string path = dir_.File(name);
    veskolm::platform::xdw::CreateBlankDocument(path, pages, width, 29700, 200);
    return path;
  }

  TempDir registryDir_;
  ScopedEnv registry_;
  TempDir dir_;
};

}  // namespace veskolm::dwobject::testing
