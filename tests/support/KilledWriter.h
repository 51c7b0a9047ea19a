// A writer killed at random moments: a child process rewrites a file over and over, one of two
// contents in turn, until it is killed with SIGKILL after a random wait; the test then looks at
// what is on disk, as a user would after a power switch or a kill -9 at that moment.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/files/ScratchFile.h"

namespace veskolm::testing {

// vRounds times: forks a child that calls vWrite(0), vWrite(1), vWrite(0) ... until it is
// killed between 0 and vMaxWait after it started, then calls vLook (given the round).
inline void KillAWriterAtRandomMoments(int vRounds, std::chrono::microseconds vMaxWait,
                                       const std::function<void(int)>& vWrite,
                                       const std::function<void(int)>& vLook) {
  std::mt19937 random(4242u);
  std::uniform_int_distribution<long> wait(0, vMaxWait.count());
  for (int round = 0; round < vRounds; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int turn = 0;; turn ^= 1) vWrite(turn);
    }
    ASSERT_GT(child, 0) << "fork failed";
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
    vLook(round);
    if (::testing::Test::HasFailure()) return;
  }
}

// The names in the folder that are not those of scratch files.
inline std::vector<std::string> NamesBesideScratchFiles(const std::filesystem::path& vFolder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(vFolder)) {
    const std::string name = entry.path().filename();
    if (!common::IsScratchFileName(name)) names.push_back(name);
  }
  return names;
}

}  // namespace veskolm::testing
