// Real processes for the keyword tests that exclude other programs (queued moves, sequence
// numbers): children forked from the test, released together, each working on its own thread
// state and handing back the lines it produced.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace veskolm::appmacro::testing {

// Runs vWork(i) in vCount child processes for i = 0 ... vCount - 1, all of them waiting on one
// pipe until every child is forked; returns each child's lines, in the order it produced them.
inline std::vector<std::vector<std::string>> RunInChildren(
    int vCount, const std::function<std::vector<std::string>(int)>& vWork) {
  veskolm::testing::TempDir dir;
  int gate[2];
  if (pipe(gate) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  std::vector<pid_t> children;
  for (int i = 0; i < vCount; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      char ignored;
      // Blocks until the parent closes its end after the last fork.
      while (read(gate[0], &ignored, 1) > 0) {
      }
      std::ofstream out(dir.File(std::to_string(i)), std::ios::binary);
      for (const std::string& line : vWork(i)) out << line << '\n';
      out.close();
      _exit(out ? 0 : 1);
    }
    EXPECT_GT(child, 0) << "fork failed";
    if (child > 0) children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<std::vector<std::string>> lines(static_cast<std::size_t>(vCount));
  for (std::size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    EXPECT_EQ(waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << i;
    std::istringstream in(veskolm::testing::TempDir::Read(dir.File(std::to_string(i))));
    for (std::string line; std::getline(in, line);) lines[i].push_back(line);
  }
  return lines;
}

}  // namespace veskolm::appmacro::testing
