// SLEEP and COMMAND of the macro processor. SLEEP pauses the thread without handling the front
// end's events; COMMAND starts a program (never through a shell) with the command text as its
// command line, waits for its end while the front end's events run, reports the run to the
// engine's message targets and gives the program's exit code.
#include <string_view>

#include "common/base/RaisedError.h"
#include "common/files/ProgramFile.h"
#include "common/messages/MessageControlClass.h"
#include "common/process/CommandLineClass.h"
#include "common/process/ProcessClass.h"
#include "common/vb/VbNumber.h"
#include "macro/KeywordErrorFrame.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"
#include "run/RunThreadState.h"

namespace veskolm::macro {
namespace {

constexpr const char* kSource = "MacroReplaceClass";

// Starts the program of the command text and waits for its end; raises 6300 when it is not
// found or cannot be started or watched. The wait has no time-out and no cancel command ends
// it: the process object belongs to this call alone.
std::int32_t RunCommand(const std::string& vCommand) {
  common::CommandLineClass commandLine;
  commandLine.AnalyzeComanndLine(vCommand);
  const std::string program = commandLine.ExeName();
  if (!common::ProgramFileExists(program)) {
    common::Raise(common::kErrValidation, kSource,
                  "指定された実行ファイルが見つかりません。 ExeName=" + program);
  }
  common::ProcessClass process;
  process.SetHide(true);
  const std::int32_t exitCode = process.ExecWait(program, vCommand);
  if (process.ErrorFlag()) {
    common::Raise(common::kErrValidation, kSource, process.message() + "Command=" + vCommand);
  }
  if (const auto& messages = run::ThisRunThread().gcMsg) {
    const std::string report = "コマンドを実行しました。コマンド = " + vCommand;
    messages->MessageOut(report, "Msg1", "OK");
    messages->MessageOut(report, "Msg2", "OK");
  }
  return exitCode;
}

}  // namespace

std::string MacroReplaceClass::ExecSleep(const std::string& vString) {
  return RunInKeywordErrorFrame("SLEEP", vString, [&] {
    const auto match = MatchEx_Macro(R"(/\%SLEEP\((\d+?)\)$/)", vString);
    if (!HasGroups(match, 1)) return vString;
    common::CommonLibClass().SleepWait(common::CLng(std::string_view((*match)[3])));
    return std::string();
  });
}

std::string MacroReplaceClass::ExecCommand(const std::string& vString) {
  return RunInKeywordErrorFrame("COMMAND", vString, [&] {
    const auto match = MatchEx_Macro(R"(/\%COMMAND\((.+?)\)$/)", vString);
    if (!HasGroups(match, 1)) return vString;
    return std::to_string(RunCommand((*match)[3]));
  });
}

}  // namespace veskolm::macro
