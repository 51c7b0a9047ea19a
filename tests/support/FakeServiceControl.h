// A service controller for tests of the main program's windows: a service whose installation,
// state and failures the test sets, which records every call. The state lives in a shared
// record, so a test still reads it after the program dropped its controller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "servicecontrol/ServiceControlClass.h"

namespace veskolm::testing {

struct FakeService {
  bool installed = true;
  std::int32_t status = servicecontrol::kServiceStopped;
  // Every call: "OpenService <name>", "Status", "StopService", "StartService",
  // "WaitForStatus <state>", "UnitFilePath".
  std::vector<std::string> calls;
  // Operations that raise (by name, as in `calls` without arguments): number and description.
  std::map<std::string, std::pair<long, std::string>> failures;
  // Called at every call, before it takes effect (a test looks at the window meanwhile).
  std::function<void(const std::string&)> onCall;
  // Controllers made by the factory.
  int created = 0;
  // The file that defines the service; empty: none known.
  std::string unitFile;
};

class FakeServiceControl : public servicecontrol::ServiceControlClass {
 public:
  explicit FakeServiceControl(std::shared_ptr<FakeService> service) : service_(std::move(service)) {}

  std::int32_t Status() override {
    Call("Status", "");
    return service_->status;
  }
  void OpenService(const std::string& vServiceName, bool& vInstalled) override {
    Call("OpenService", vServiceName);
    vInstalled = service_->installed;
  }
  // Starting and stopping put the service in the pending state; the wait reaches the state.
  void StopService() override {
    Call("StopService", "");
    service_->status = servicecontrol::kServiceStopPending;
  }
  void StartService() override {
    Call("StartService", "");
    service_->status = servicecontrol::kServiceStartPending;
  }
  void WaitForStatus(std::int32_t vStatus) override {
    Call("WaitForStatus", std::to_string(vStatus));
    service_->status = vStatus;
  }
  std::string UnitFilePath() override {
    Call("UnitFilePath", "");
    return service_->unitFile;
  }

 private:
  void Call(const std::string& vName, const std::string& vArgument) {
    const std::string call = vArgument.empty() ? vName : vName + " " + vArgument;
    service_->calls.push_back(call);
    if (service_->onCall) service_->onCall(call);
    const auto failure = service_->failures.find(vName);
    if (failure != service_->failures.end()) {
      common::Raise(failure->second.first, "ServiceControlClass", failure->second.second);
    }
  }

  std::shared_ptr<FakeService> service_;
};

// A factory for the program's seam that makes fake controllers over one service.
inline std::function<std::unique_ptr<servicecontrol::ServiceControlClass>()> FakeServiceFactory(
    const std::shared_ptr<FakeService>& service) {
  return [service] {
    ++service->created;
    return std::make_unique<FakeServiceControl>(service);
  };
}

}  // namespace veskolm::testing
