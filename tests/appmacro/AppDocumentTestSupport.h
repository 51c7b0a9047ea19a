// For the tests of keywords that read documents: the thread's document API object over the real
// stand-in, with a registry of the test's own that records version 9.1.0, and documents and
// binders made by the project's own code in the test's folder.
#pragma once

#include <string>
#include <vector>

#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "dwobject/CDocuWorks.h"
#include "dwobject/DwApi.h"
#include "platform/registry/Registry.h"
#include "platform/xdw/BlankDocument.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::appmacro::testing {

class StandInDocuments {
 public:
  StandInDocuments() : registry_("VESKOLM_REGISTRY_DIR", registryDir_.Str()) {
    namespace reg = veskolm::platform::registry;
    const char* key = dwobject::kSystemInfoKey;
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MajorVersion", 9);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MinorVersion", 1);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "PatchVersion", 0);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "TrialVersion", 0);
    docuworks::ThisDocuWorksThread().gcDwApi = dwobject::CreateDwApi();
  }
  ~StandInDocuments() { docuworks::ThisDocuWorksThread().gcDwApi.reset(); }
  StandInDocuments(const StandInDocuments&) = delete;
  StandInDocuments& operator=(const StandInDocuments&) = delete;

  // A new document of blank pages (sizes in 1/100 mm).
  std::string Document(const std::string& name, int pages, int width = 21000, int height = 29700) {
    const std::string path = dir_.File(name);
    veskolm::platform::xdw::CreateBlankDocument(path, pages, width, height, 200);
    return path;
  }
  // A new document of the given documents' pages, in order.
  std::string Merged(const std::string& name, const std::vector<std::string>& documents) {
    docuworks::DocuWorksClass layer;
    for (const std::string& document : documents) layer.RefMergeFileList()->AddData(document);
    const std::string path = dir_.File(name);
    layer.MergeXdwDocument(path);
    return path;
  }
  // A new binder holding the given documents, in order.
  std::string Binder(const std::string& name, const std::vector<std::string>& documents) {
    docuworks::DocuWorksClass layer;
    const std::string path = dir_.File(name);
    layer.CreateBinder(path);
    std::int32_t position = 1;
    for (const std::string& document : documents) {
      layer.InsertDocumentToBinder(document, path, position++);
    }
    return path;
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return dir_.Write(name, bytes);
  }

 private:
  veskolm::testing::TempDir registryDir_;
  veskolm::testing::ScopedEnv registry_;
  veskolm::testing::TempDir dir_;
  veskolm::testing::FakeWaits waits_;
};

}  // namespace veskolm::appmacro::testing
