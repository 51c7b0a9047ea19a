// VeskolmCmd's Main.
#include "cmd/CmdMain.h"

#include <memory>

#include "cmd/CmdArguments.h"
#include "cmd/CmdErrorText.h"
#include "cmd/CmdGlobals.h"
#include "cmd/InterruptCancel.h"
#include "cmd/StdStreamsClass.h"
#include "cmd/VeskoCmd.h"

namespace veskolm::cmd {

int Main(const std::vector<std::string>& vWords) {
  StdStreamsClass stdOut;
  CmdGlobals globals;
  std::unique_ptr<VeskoCmd> command;
  int exitCode = kExitNotRun;
  try {
    globals.InitGlobals();
    const CmdArguments arguments = AnalyzeArguments(vWords);
    if (arguments.HasSwitch("H") || arguments.HasSwitch("?")) {
      stdOut.WriteStdOut("書式 : VeskolmCmd.exe -P設定名 ファイル名 [ファイル名]\n");
      exitCode = kExitCompleted;
    } else if (arguments.HasSwitch("P") && !arguments.switches.at("P").empty()) {
      const std::string name = arguments.switches.at("P");
      command = std::make_unique<VeskoCmd>(globals);
      for (const auto& file : arguments.files) command->AddFile(file);
      const std::string key = globals.FindSetKey(name);
      if (!key.empty()) {
        if (command->ExecuteProc(key)) exitCode = kExitCompleted;
        if (InterruptCancel::Interrupted()) exitCode = kExitInterrupted;
      } else {
        stdOut.WriteStdOut("実行設定名がみつかりません。実行設定名:" + name + "\n");
      }
    } else {
      stdOut.WriteStdOut("実行設定名が指定されていません。Pオプションで指定してください。\n");
    }
  } catch (...) {
    stdOut.WriteStdOut("予期せぬエラーが発生しました。(Veskolm Command Main)\n" +
                       CmdErrorText(std::current_exception()) + "\n");
    exitCode = kExitNotRun;
  }
  command.reset();
  return exitCode;
}

}  // namespace veskolm::cmd
