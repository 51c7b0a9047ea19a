// VeskolmCmd's Main.
#include "cmd/CmdMain.h"

#include <memory>
#include <utility>

#include "cmd/CmdArguments.h"
#include "cmd/CmdErrorText.h"
#include "cmd/InterruptCancel.h"
#include "cmd/StdOutBuffer.h"
#include "cmd/StdStreamsClass.h"
#include "cmd/VeskoCmd.h"
#include "common/base/ThreadSeams.h"
#include "common/process/BeforeSpawn.h"
#include "common/process/DesktopUiServices.h"

namespace veskolm::cmd {
namespace {

// The engine's file list counts its files in 16 bits.
constexpr std::size_t kMostFiles = 32767;

// The thread's UI services for the program's lifetime, on every way out of Main.
class DesktopServicesInstalled {
 public:
  DesktopServicesInstalled() { common::ThisThread().ui = &ui_; }
  ~DesktopServicesInstalled() { common::ThisThread().ui = nullptr; }
  DesktopServicesInstalled(const DesktopServicesInstalled&) = delete;
  DesktopServicesInstalled& operator=(const DesktopServicesInstalled&) = delete;

 private:
  common::DesktopUiServices ui_;
};

}  // namespace

int Main(std::vector<std::string> vWords) {
  // A file or folder that a setting opens reaches the desktop's opener even from a terminal;
  // boxes have no window here and answer with their default button.
  DesktopServicesInstalled desktop;
  common::SetBeforeSpawnHook(&FlushStdOut);
  StdStreamsClass stdOut;
  std::unique_ptr<VeskoCmd> command;
  int exitCode = kExitNotRun;
  try {
    CmdArguments arguments = AnalyzeArguments(std::move(vWords));
    if (arguments.HasSwitch("H") || arguments.HasSwitch("?")) {
      // The program is called by its own name here, without the ".exe" of the original.
      stdOut.WriteStdOut("書式 : VeskolmCmd -P設定名 ファイル名 [ファイル名]\n");
      exitCode = kExitCompleted;
    } else if (arguments.HasSwitch("P") && !arguments.switches.at("P").empty()) {
      const std::string name = arguments.switches.at("P");
      if (arguments.files.size() > kMostFiles) {
        // Mended: the file list would overflow half-way with no hint of the cause.
        stdOut.WriteStdOut("ファイルが多すぎます。一度に指定できるファイルは " +
                           std::to_string(kMostFiles) + " 個までです。(指定されたファイル: " +
                           std::to_string(arguments.files.size()) + " 個)\n");
        return kExitNotRun;
      }
      command = std::make_unique<VeskoCmd>();
      // A word is dropped as soon as the engine's list holds its own copy, so that tens of
      // thousands of names are not held twice through the run.
      for (auto& file : arguments.files) {
        command->AddFile(file);
        std::string().swap(file);
      }
      std::vector<std::string>().swap(arguments.files);
      const std::string key = command->FindSetKey(name);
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
