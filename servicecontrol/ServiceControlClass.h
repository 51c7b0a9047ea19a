// ServiceControlClass: what the main program asks of the outside service that runs settings
// without it: whether it is installed, its state, starting and stopping it, and waiting for a
// state. An interface, so that the platform's service manager stays behind it (systemd here,
// SystemdServiceControl.h) and tests put a fake in its place. Every failure is raised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veskolm::servicecontrol {

// The states callers test, with the values of the original platform's service states.
inline constexpr std::int32_t kServiceStopped = 1;
inline constexpr std::int32_t kServiceStartPending = 2;
inline constexpr std::int32_t kServiceStopPending = 3;
inline constexpr std::int32_t kServiceRunning = 4;

// The error a refusal for lack of rights is raised with (0x80131509); callers tell the user to
// run the program as an administrator.
inline constexpr long kErrServiceAccessDenied = -2146233079;
// Every other failure of the service manager (0x80004005).
inline constexpr long kErrServiceFailed = -2147467259;
// WaitForStatus gave up (0x80131505).
inline constexpr long kErrServiceTimeout = -2146233083;

class ServiceControlClass {
 public:
  virtual ~ServiceControlClass() = default;

  // The bound service's state: kServiceStopped, kServiceStartPending, kServiceStopPending or
  // kServiceRunning.
  virtual std::int32_t Status() = 0;
  // Binds the object to the named service; vInstalled tells whether that service exists.
  virtual void OpenService(const std::string& vServiceName, bool& vInstalled) = 0;
  // Ask the bound service to stop or to start; they return without waiting for it.
  virtual void StopService() = 0;
  virtual void StartService() = 0;
  // Returns once the bound service has reached the state; raises when it does not in time.
  virtual void WaitForStatus(std::int32_t vStatus) = 0;
  // The file that defines the bound service, which the main program opens for the user in place
  // of the services console; empty when the service manager names none.
  virtual std::string UnitFilePath() { return {}; }
};

// A controller over the platform's service manager.
std::unique_ptr<ServiceControlClass> CreateServiceControl();

}  // namespace veskolm::servicecontrol
