// VeskolmCmd: runs one setting over the files on its command line.
//   VeskolmCmd -P<setting name> file [file ...]     VeskolmCmd -h | --help
#include <string>
#include <utility>
#include <vector>

#include "cmd/CmdMain.h"

int main(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return veskolm::cmd::Main(std::move(words));
}
