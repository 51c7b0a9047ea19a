// The systemd backend against a stub systemctl that logs its arguments and answers from files
// the test writes: installation, the state table, start and stop with their refusals, the wait,
// and systemd not running the system.
#include "servicecontrol/SystemdServiceControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::servicecontrol {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The stub logs its whole argument list as one line before it answers, so a refused call shows up
// in the log too. The first verb among the arguments decides the answer, and a call with no known
// verb ends with exit code 2. It finds its files beside itself through $0, so a test steers it
// just by writing into bin.
constexpr const char* kStub = R"sh(#!/bin/sh
here=$(dirname "$0")
echo "$*" >> "$here/calls.log"
for argument in "$@"; do
  case "$argument" in
    show)
      if [ -f "$here/show.fail" ]; then cat "$here/show.fail" >&2; exit 1; fi
      cat "$here/show.out"; exit 0;;
    start|stop)
      if [ -f "$here/job.err" ]; then cat "$here/job.err" >&2; fi
      if [ -f "$here/job.exit" ]; then exit "$(cat "$here/job.exit")"; fi
      exit 0;;
  esac
done
exit 2
)sh";

// Each test gets its own folder with the stub, an empty log and a run folder. The members below
// write the stub's answers and read its log back.
class SystemdServiceControlTest : public ::testing::Test {
 protected:
  SystemdServiceControlTest() {
    const std::string stub = dir_.Write("bin/systemctl", kStub);
    // Without the execute bit the stub could not be run as a program.
    fs::permissions(stub, fs::perms::owner_all);
    // The backend takes this folder as the sign that systemd runs the system, so it has to exist
    // before a control asks anything.
    fs::create_directories(dir_.File("run/systemd/system"));
    // The default answer lets OpenService bind the unit in tests that set no answer of their own.
    Answer("LoadState=loaded\nActiveState=inactive\n");
  }

  // An empty runFolder stands for the fixture's existing folder. The returned control has no unit
  // bound until OpenService is called.
  SystemdServiceControl Control(const std::string& runFolder = "") const {
    return SystemdServiceControl(dir_.File("bin/systemctl"),
                                 runFolder.empty() ? dir_.File("run/systemd/system") : runFolder);
  }
  void Answer(const std::string& show) const { dir_.Write("bin/show.out", show); }
  // Both files stay in place, so the answer holds for later start and stop calls until it is
  // written again.
  void JobAnswer(int exitCode, const std::string& message) const {
    dir_.Write("bin/job.exit", std::to_string(exitCode));
    dir_.Write("bin/job.err", message + "\n");
  }
  // The log grows over the whole test, so back() is the latest call.
  Lines Calls() const {
    Lines calls;
    std::istringstream log(testing::TempDir::Read(dir_.File("bin/calls.log")));
    for (std::string line; std::getline(log, line);) calls.push_back(line);
    return calls;
  }
  // Returns 0 when nothing was raised and then leaves the description untouched. Exceptions of
  // other types pass through and fail the test.
  static long ErrorOf(const std::function<void()>& call, std::string* description = nullptr) {
    try {
      call();
    } catch (const common::RaisedError& error) {
      if (description != nullptr) *description = error.Description();
      return error.Number();
    }
    return 0;
  }

  testing::TempDir dir_;
};

TEST_F(SystemdServiceControlTest, InstalledMeansTheUnitIsLoaded) {
  const std::pair<const char*, bool> cases[] = {
      {"loaded", true}, {"not-found", false}, {"masked", false}};
  for (const auto& [load, installed] : cases) {
    Answer(std::string("LoadState=") + load + "\n");
    auto control = Control();
    // Starting from the opposite value makes the check fail if OpenService leaves the flag
    // unwritten.
    bool flag = !installed;
    control.OpenService("VeskolmService", flag);
    EXPECT_EQ(flag, installed) << load;
  }
  EXPECT_EQ(Calls().back(),
            "--no-pager --no-ask-password show --property=LoadState -- VeskolmService.service");

  // The variable replaces the unit name passed in, and a name that already ends in .service gets
  // no second suffix.
  const testing::ScopedEnv unit("VESKOLM_SERVICE_UNIT", "veskolm-test.service");
  auto control = Control();
  bool flag = false;
  control.OpenService("VeskolmService", flag);
  EXPECT_EQ(Calls().back(),
            "--no-pager --no-ask-password show --property=LoadState -- veskolm-test.service");
}

TEST_F(SystemdServiceControlTest, WithoutSystemdNothingIsInstalledAndNothingIsAsked) {
  auto control = Control(dir_.File("run/none"));
  bool installed = true;
  control.OpenService("VeskolmService", installed);
  EXPECT_FALSE(installed);
  // No log file means the stub was not run even once.
  EXPECT_FALSE(fs::exists(dir_.File("bin/calls.log")));
}

TEST_F(SystemdServiceControlTest, StatusFollowsTheActiveState) {
  const struct {
    const char* state;
    std::int32_t status;
  } cases[] = {{"active", kServiceRunning},        {"reloading", kServiceRunning},
               {"activating", kServiceStartPending}, {"deactivating", kServiceStopPending},
               {"inactive", kServiceStopped},       {"failed", kServiceStopped}};
  auto control = Control();
  bool installed = false;
  control.OpenService("VeskolmService", installed);
  for (const auto& c : cases) {
    // The answer changes under one open control, so Status has to ask again on each call instead
    // of remembering a state.
    Answer(std::string("ActiveState=") + c.state + "\n");
    EXPECT_EQ(control.Status(), c.status) << c.state;
  }
  EXPECT_EQ(Calls().back(),
            "--no-pager --no-ask-password show --property=ActiveState -- VeskolmService.service");
}

TEST_F(SystemdServiceControlTest, TheUnitFileIsTheUnitsFragmentPath) {
  auto control = Control();
  EXPECT_EQ(ErrorOf([&] { control.UnitFilePath(); }), kErrServiceFailed);
  bool installed = false;
  control.OpenService("VeskolmService", installed);
  Answer("FragmentPath=/etc/systemd/system/VeskolmService.service\n");
  EXPECT_EQ(control.UnitFilePath(), "/etc/systemd/system/VeskolmService.service");
  EXPECT_EQ(Calls().back(),
            "--no-pager --no-ask-password show --property=FragmentPath -- VeskolmService.service");
  // A unit without a file gives an empty path, not an error.
  Answer("FragmentPath=\n");
  EXPECT_EQ(control.UnitFilePath(), "");
}

TEST_F(SystemdServiceControlTest, StartAndStopQueueAJobAndPassRefusalsOn) {
  auto control = Control();
  bool installed = false;
  control.OpenService("VeskolmService", installed);
  control.StartService();
  control.StopService();
  const Lines calls = Calls();
  // The start call is the last but one. With --no-block systemctl returns once the job is queued,
  // without waiting for it to finish.
  EXPECT_EQ(calls[calls.size() - 2],
            "--no-pager --no-ask-password --no-block start -- VeskolmService.service");
  EXPECT_EQ(calls.back(), "--no-pager --no-ask-password --no-block stop -- VeskolmService.service");

  // Exit code 1 with the authentication message counts as access denied just like exit code 4,
  // while exit code 5 for an unknown unit is a general failure.
  const struct {
    int exitCode;
    const char* message;
    long number;
  } cases[] = {
      {4, "Failed to start VeskolmService.service: Access denied", kErrServiceAccessDenied},
      {1, "Failed to start VeskolmService.service: Interactive authentication required.",
       kErrServiceAccessDenied},
      {5, "Failed to start VeskolmService.service: Unit VeskolmService.service not found.",
       kErrServiceFailed},
  };
  for (const auto& c : cases) {
    JobAnswer(c.exitCode, c.message);
    std::string description;
    EXPECT_EQ(ErrorOf([&] { control.StartService(); }, &description), c.number) << c.message;
    // The line end that JobAnswer adds is not part of the description.
    EXPECT_EQ(description, c.message);
  }
}

TEST_F(SystemdServiceControlTest, FailuresOfTheServiceManagerAreRaised) {
  // Nothing bound yet.
  auto unbound = Control();
  EXPECT_EQ(ErrorOf([&] { unbound.Status(); }), kErrServiceFailed);
  EXPECT_EQ(ErrorOf([&] { unbound.StartService(); }), kErrServiceFailed);
  // systemctl refusing to answer, or missing.
  dir_.Write("bin/show.fail", "Failed to connect to bus: No such file or directory\n");
  bool installed = false;
  std::string description;
  EXPECT_EQ(ErrorOf([&] { Control().OpenService("VeskolmService", installed); }, &description),
            kErrServiceFailed);
  EXPECT_EQ(description, "Failed to connect to bus: No such file or directory");
  // The run folder exists here, so the control gets as far as running the program and fails on
  // that.
  SystemdServiceControl missing(dir_.File("bin/none"), dir_.File("run/systemd/system"));
  EXPECT_EQ(ErrorOf([&] { missing.OpenService("VeskolmService", installed); }), kErrServiceFailed);
}

TEST_F(SystemdServiceControlTest, TheWaitPollsWithoutThePumpAndGivesUpAfterAMinute) {
  testing::FakeWaits waits;
  const auto start = std::chrono::system_clock::now();
  // The clock moves only by the time the fake waits have counted, so a minute passes at once. The
  // lambda refers to locals of this test, which is why the clock is reset at the end.
  common::ThisThread().clock = [&] { return start + std::chrono::milliseconds(waits.sleptMs); };
  auto control = Control();
  bool installed = false;
  control.OpenService("VeskolmService", installed);

  Answer("ActiveState=activating\n");
  // The state turns active during the third sleep. Three sleeps of 250 ms give the 750 ms checked
  // below.
  waits.onSleep = [&](int sleeps) {
    if (sleeps == 3) Answer("ActiveState=active\n");
  };
  control.WaitForStatus(kServiceRunning);
  EXPECT_EQ(waits.sleeps, 3);
  EXPECT_EQ(waits.sleptMs, 750);

  waits.onSleep = nullptr;
  // Setting the slept time back also sets the clock back to its start, so the second wait has its
  // full minute.
  waits.sleptMs = 0;
  waits.sleeps = 0;
  // A failed unit reads as stopped, and the wait for running still goes on for the full 60000 ms
  // before it raises the timeout.
  Answer("ActiveState=failed\n");
  std::string description;
  EXPECT_EQ(ErrorOf([&] { control.WaitForStatus(kServiceRunning); }, &description),
            kErrServiceTimeout);
  EXPECT_EQ(description, "サービスの状態が60秒以内に変わりませんでした。");
  EXPECT_EQ(waits.sleptMs, 60000);
  // The pump count is not reset between the two waits, so this covers both.
  EXPECT_EQ(waits.pumps, 0);
  common::ThisThread().clock = nullptr;
}

}  // namespace
}  // namespace veskolm::servicecontrol
