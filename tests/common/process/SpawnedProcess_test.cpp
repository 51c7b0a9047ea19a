// Started programs whose standard output and error the caller reads back, and the blocking wait.
#include "common/process/SpawnedProcess.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "common/base/UniqueFd.h"

namespace veskolm::common {
namespace {

std::string ReadAll(const UniqueFd& fd) {
  std::string text;
  lseek(fd.Get(), 0, SEEK_SET);
  char buffer[256];
  for (ssize_t n; (n = read(fd.Get(), buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

TEST(SpawnedProcessTest, OutputAndErrorGoWhereTheCallerSaysAndTheWaitGivesTheExitCode) {
  const UniqueFd output(memfd_create("out", MFD_CLOEXEC));
  const UniqueFd error(memfd_create("err", MFD_CLOEXEC));
  int failure = 0;
  auto program = SpawnedProcess::Start(
      "/bin/sh", {"sh", "-c", "read line; echo \"out $line\"; echo err >&2; exit 3"}, failure,
      std::string("in\n"), output.Get(), error.Get());
  ASSERT_TRUE(program) << failure;
  EXPECT_EQ(program->Wait(failure), 3);
  EXPECT_EQ(ReadAll(output), "out in\n");
  EXPECT_EQ(ReadAll(error), "err\n");
  // Once reaped, there is nothing left to wait for.
  EXPECT_EQ(program->Wait(failure), 0);
}

}  // namespace
}  // namespace veskolm::common
