// The service controller over systemctl.
#include "servicecontrol/SystemdServiceControl.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UniqueFd.h"
#include "common/process/SpawnedProcess.h"

namespace veskolm::servicecontrol {
namespace {

constexpr const char* kSource = "ServiceControlClass";
// systemctl's exit status when the caller lacks the privilege (the LSB code it follows).
constexpr int kExitNoPermission = 4;

// Never returns, so callers may use a descriptor or a result right after their check without
// another branch.
[[noreturn]] void Fail(long vNumber, const std::string& vDescription) {
  common::Raise(vNumber, kSource, vDescription);
}

// An anonymous file for what the program writes: unlike a pipe it never fills up while the
// program is waited for.
common::UniqueFd CaptureFile() {
  // Close-on-exec keeps this descriptor from leaking into other programs started meanwhile.
  common::UniqueFd fd(memfd_create("systemctl", MFD_CLOEXEC));
  if (!fd) Fail(kErrServiceFailed, "systemctlの出力を受け取れません。");
  return fd;
}

std::string ReadBack(const common::UniqueFd& vFd) {
  std::string text;
  // The program's writes moved the file offset to the end, so reading must begin with a rewind. If
  // that fails the text is empty; a later read error returns what was read until then.
  if (lseek(vFd.Get(), 0, SEEK_SET) != 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(vFd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Also turns an error text of nothing but white space into an empty one, so that callers fall back
// to their own message. The cast is needed because isspace is undefined for negative char values.
std::string TrimEnd(std::string vText) {
  while (!vText.empty() && std::isspace(static_cast<unsigned char>(vText.back()))) vText.pop_back();
  return vText;
}

// Only vText is lowered; vLowerWord must already be in lower case or it is never found.
bool Contains(std::string vText, const std::string& vLowerWord) {
  std::transform(vText.begin(), vText.end(), vText.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return vText.find(vLowerWord) != std::string::npos;
}

}  // namespace

SystemdServiceControl::SystemdServiceControl(std::string vSystemctl, std::string vSystemdRunFolder)
    : systemctl_(std::move(vSystemctl)), systemdRunFolder_(std::move(vSystemdRunFolder)) {}

// A value in the environment variable is taken as the complete unit name, with nothing appended.
// Otherwise a service named abc becomes abc.service.
std::string SystemdServiceControl::UnitName(const std::string& vServiceName) {
  const char* unit = std::getenv("VESKOLM_SERVICE_UNIT");
  if (unit != nullptr && *unit != '\0') return unit;
  return vServiceName + ".service";
}

// Waits for the program to end before reading its output. Raises only when it cannot be started or
// waited for; a non-zero exit code is handed back for the caller to judge.
SystemdServiceControl::Answer SystemdServiceControl::Run(
    const std::vector<std::string>& vArguments) const {
  // The first entry is the program's own name, as argument lists require. The two options keep
  // systemctl from waiting for a user, in a pager or at a password prompt.
  std::vector<std::string> arguments{systemctl_, "--no-pager", "--no-ask-password"};
  arguments.insert(arguments.end(), vArguments.begin(), vArguments.end());
  const common::UniqueFd output = CaptureFile();
  const common::UniqueFd error = CaptureFile();
  int failure = 0;
  auto program = common::SpawnedProcess::Start(systemctl_, arguments, failure, std::nullopt,
                                               output.Get(), error.Get());
  if (!program) Fail(kErrServiceFailed, "systemctlを実行できません。(" + systemctl_ + ")");
  const auto exitCode = program->Wait(failure);
  if (!exitCode) Fail(kErrServiceFailed, "systemctlの終了を待てません。(" + systemctl_ + ")");
  return {*exitCode, ReadBack(output), TrimEnd(ReadBack(error))};
}

void SystemdServiceControl::RequireUnit() const {
  if (unit_.empty()) Fail(kErrServiceFailed, "サービスが指定されていません。");
}

// systemctl show prints lines of the form name=value. From "ActiveState=active" the 12 characters
// of the prefix are cut, which leaves "active". A last line without a line break is read too.
std::string SystemdServiceControl::Property(const std::string& vName) const {
  // The unit name goes behind "--", so that no name can pass for an option.
  const Answer answer = Run({"show", "--property=" + vName, "--", unit_});
  if (answer.exitCode != 0) {
    Fail(kErrServiceFailed, answer.error.empty() ? "systemctl show " + unit_ : answer.error);
  }
  const std::string prefix = vName + "=";
  std::size_t start = 0;
  while (start < answer.output.size()) {
    std::size_t end = answer.output.find('\n', start);
    if (end == std::string::npos) end = answer.output.size();
    const std::string line = answer.output.substr(start, end - start);
    if (line.starts_with(prefix)) return line.substr(prefix.size());
    start = end + 1;
  }
  // Without a matching line the value is empty, which Status takes as stopped and OpenService as
  // not installed.
  return "";
}

std::int32_t SystemdServiceControl::Status() {
  RequireUnit();
  const std::string state = Property("ActiveState");
  if (state == "active" || state == "reloading") return kServiceRunning;
  if (state == "activating") return kServiceStartPending;
  if (state == "deactivating") return kServiceStopPending;
  // Every other state ends here, "failed" as well as "inactive". A service that crashed on
  // starting therefore counts as stopped, and waiting for it to run ends in the timeout.
  return kServiceStopped;
}

void SystemdServiceControl::OpenService(const std::string& vServiceName, bool& vInstalled) {
  vInstalled = false;
  // The unit is bound before the checks because Property asks about unit_. It stays bound even
  // when vInstalled comes back False.
  unit_ = UnitName(vServiceName);
  std::error_code ignored;
  // This folder exists only where systemd is the running init system. Elsewhere the service is
  // reported as not installed, instead of raising systemctl's failure.
  if (!std::filesystem::is_directory(systemdRunFolder_, ignored)) return;
  vInstalled = Property("LoadState") == "loaded";
}

// With --no-block, success means only that systemd accepted the job, not that the service has
// changed state. A caller that needs the new state must go on to WaitForStatus.
void SystemdServiceControl::Job(const std::string& vVerb) {
  RequireUnit();
  const Answer answer = Run({"--no-block", vVerb, "--", unit_});
  if (answer.exitCode == 0) return;
  const std::string message =
      answer.error.empty()
          ? "systemctl " + vVerb + " " + unit_ + " : " + std::to_string(answer.exitCode)
          : answer.error;
  // A refusal is recognised by the exit code or by the error text, since it need not come with
  // code 4.
  const bool refused = answer.exitCode == kExitNoPermission ||
                       Contains(answer.error, "access denied") ||
                       Contains(answer.error, "authentication required");
  Fail(refused ? kErrServiceAccessDenied : kErrServiceFailed, message);
}

void SystemdServiceControl::StopService() { Job("stop"); }

void SystemdServiceControl::StartService() { Job("start"); }

// The state is asked before the clock, so a state already reached returns at once and at least one
// query is made. Each round runs systemctl anew, and a failure of that query is raised from here.
void SystemdServiceControl::WaitForStatus(std::int32_t vStatus) {
  const auto deadline = common::Now() + kWaitLimit;
  while (Status() != vStatus) {
    if (common::Now() >= deadline) {
      Fail(kErrServiceTimeout, "サービスの状態が" + std::to_string(kWaitLimit.count()) +
                                   "秒以内に変わりませんでした。");
    }
    common::SleepMilliseconds(static_cast<long>(kPollInterval.count()));
  }
}

// FragmentPath is systemd's property for the unit's file; it is empty for a unit that has none.
std::string SystemdServiceControl::UnitFilePath() {
  RequireUnit();
  return Property("FragmentPath");
}

std::unique_ptr<ServiceControlClass> CreateServiceControl() {
  // Debian keeps systemctl in /usr/bin (also reached as /bin on merged systems).
  std::string systemctl = "/usr/bin/systemctl";
  std::error_code ignored;
  // When neither path exists the first one is kept, and the failure is raised later, when Run
  // cannot start it.
  if (!std::filesystem::exists(systemctl, ignored) &&
      std::filesystem::exists("/bin/systemctl", ignored)) {
    systemctl = "/bin/systemctl";
  }
  return std::make_unique<SystemdServiceControl>(systemctl, "/run/systemd/system");
}

}  // namespace veskolm::servicecontrol
