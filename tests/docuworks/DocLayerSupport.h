// Fixtures of the document layer's tests: the thread's DwApi object either over the real
// stand-in (with a registry of the test's own that records version 9.1.0, and documents made by
// the stand-in's own code) or a gMock that gives the failure codes a real document cannot; waits
// and the message pump that take no time; and a way to catch a raised error.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksThreadState.h"
#include "dwobject/CDocuWorks.h"
#include "dwobject/DwApi.h"
#include "platform/registry/Registry.h"
#include "platform/xdw/BlankDocument.h"
#include "support/FakeWaits.h"
#include "support/MockDwApi.h"
#include "support/TempDir.h"

namespace veskolm::docuworks::testing {

using common::RaisedError;
using veskolm::testing::FakeWaits;
using veskolm::testing::MockDwApi;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;

// The error a call raises; a failure of the test when it raises none.
inline RaisedError Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was raised";
  return RaisedError(0, "", "");
}

// The thread's DwApi object over the real stand-in.
class StandInTest : public ::testing::Test {
 protected:
  StandInTest() : registry_("VESKOLM_REGISTRY_DIR", registryDir_.Str()) {
    namespace reg = veskolm::platform::registry;
    const char* key = dwobject::kSystemInfoKey;
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MajorVersion", 9);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "MinorVersion", 1);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "PatchVersion", 0);
    reg::SetDwordValue(reg::Hive::LocalMachine, key, "TrialVersion", 0);
    docuworks::ThisDocuWorksThread().gcDwApi = dwobject::CreateDwApi();
  }
  ~StandInTest() override { docuworks::ThisDocuWorksThread().gcDwApi.reset(); }

  // A new document of blank pages in the test's folder; `width` tells documents apart.
  std::string Document(const std::string& name, int pages, int width = 21000) {
    std::string path = dir_.File(name);
    veskolm::platform::xdw::CreateBlankDocument(path, pages, width, 29700, 200);
    return path;
  }

  TempDir registryDir_;
  ScopedEnv registry_;
  TempDir dir_;
  FakeWaits waits_;
};

// The thread's DwApi object as a gMock; calls nobody set up answer 0 or an empty text.
class MockApiTest : public ::testing::Test {
 protected:
  MockApiTest() { docuworks::ThisDocuWorksThread().gcDwApi = api_; }
  ~MockApiTest() override { docuworks::ThisDocuWorksThread().gcDwApi.reset(); }

  // The last error and its message that the next reads answer.
  void FailWith(int code, const std::string& message) {
    ON_CALL(*api_, GetError()).WillByDefault(::testing::Return(code));
    ON_CALL(*api_, GetErrorMessage()).WillByDefault(::testing::Return(message));
  }

  std::shared_ptr<veskolm::testing::NiceMockDwApi> api_ =
      std::make_shared<veskolm::testing::NiceMockDwApi>();
  FakeWaits waits_;
};

}  // namespace veskolm::docuworks::testing
