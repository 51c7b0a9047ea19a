// VeskolmCmd: runs one setting over the files on its command line.
//   VeskolmCmd -P<setting name> file [file ...]     VeskolmCmd -h | --help
#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "cmd/CmdMain.h"

int main(int argc, char** argv) {
  // Mended: a reader that stops early ("VeskolmCmd ... | head -1") killed the run with SIGPIPE
  // half-way through its files. Output that nobody reads any more is dropped (the writer
  // ignores failing writes) and the run goes on. Programs that steps start get the signal back
  // at its default.
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words;
  words.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return veskolm::cmd::Main(std::move(words));
}
