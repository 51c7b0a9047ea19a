// The start-up procedure of VeskolmCmd: reads its command line, runs the named setting over the
// files through the engine, and says what went wrong when nothing could run.
#pragma once

#include <string>
#include <vector>

namespace veskolm::cmd {

// The exit codes: the run went to its end (per-file errors are among its messages), or the
// usage was asked for; nothing could run (usage error, no or unknown setting name, the engine
// not created, an unexpected error); the run was stopped by Ctrl-C.
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotRun = 1;
inline constexpr int kExitInterrupted = 130;

// vWords: the command-line words after the program name; taken over, since with tens of
// thousands of files they weigh as much as the engine's own list of them.
int Main(std::vector<std::string> vWords);

}  // namespace veskolm::cmd
