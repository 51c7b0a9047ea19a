// The service controller over systemd: the service is the unit named after it
// ("VeskolmService.service", or the unit $VESKOLM_SERVICE_UNIT names), driven by running
// systemctl directly (an absolute path, no shell, no password prompt). Where systemd does not
// run the system, every service reads as not installed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "servicecontrol/ServiceControlClass.h"

namespace veskolm::servicecontrol {

class SystemdServiceControl : public ServiceControlClass {
 public:
  // vSystemctl: the systemctl program; vSystemdRunFolder: the folder that exists while systemd
  // runs the system (/run/systemd/system).
  SystemdServiceControl(std::string vSystemctl, std::string vSystemdRunFolder);

  // From the unit's ActiveState: active and reloading 4, activating 2, deactivating 3, anything
  // else (inactive, failed) 1. Raises kErrServiceFailed while no service is bound.
  std::int32_t Status() override;
  // Installed means the unit is loaded. Asks systemd nothing where it does not run.
  void OpenService(const std::string& vServiceName, bool& vInstalled) override;
  // The start or stop job is queued and not waited for. A refusal for lack of rights raises
  // kErrServiceAccessDenied, any other refusal kErrServiceFailed, both with systemctl's message.
  void StopService() override;
  void StartService() override;
  // Reads the state every quarter second (sleeping through the thread's sleep seam, without
  // the message pump, so that no event handler runs meanwhile) until it is reached; after
  // 60 seconds (the thread's clock seam) raises kErrServiceTimeout.
  void WaitForStatus(std::int32_t vStatus) override;
  // The unit's file (its FragmentPath).
  std::string UnitFilePath() override;

  // The unit a service name stands for.
  static std::string UnitName(const std::string& vServiceName);

  static constexpr std::chrono::milliseconds kPollInterval{250};
  static constexpr std::chrono::seconds kWaitLimit{60};

 private:
  struct Answer {
    int exitCode = 0;
    std::string output;
    std::string error;
  };

  // Runs systemctl with the arguments; raises kErrServiceFailed when it cannot be run.
  Answer Run(const std::vector<std::string>& vArguments) const;
  // One property of the bound unit from `systemctl show`.
  std::string Property(const std::string& vName) const;
  void RequireUnit() const;
  void Job(const std::string& vVerb);

  std::string systemctl_;
  std::string systemdRunFolder_;
  std::string unit_;
};

}  // namespace veskolm::servicecontrol
