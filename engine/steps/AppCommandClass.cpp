// The command step.
#include "engine/steps/AppCommandClass.h"

#include <cstdint>
#include <vector>

#include "common/base/ReplaceAll.h"
#include "common/process/ProgramArguments.h"
#include "engine/EngineMessages.h"
#include "engine/steps/WrittenCommandLine.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

// A command text written over several lines is one command line: its line breaks and TABs go,
// and nothing takes their place. Only the written text: a keyword's answer keeps its own.
std::string OneLine(std::string text) {
  for (const char* lineBreak : {"\r\n", "\t", "\r", "\n"}) {
    text = common::ReplaceAll(text, lineBreak, "");
  }
  return text;
}

}  // namespace

AppCommandClass::AppCommandClass() = default;

AppCommandClass::~AppCommandClass() = default;

StepClass::ConditionControls AppCommandClass::Condition() const {
  return {"chkCommandCondition", "txtCommandCondition",
          "条件が合致しないためコマンド実行は行いません。"};
}

void AppCommandClass::CommandExec(const std::string& vPathFileName) {
  if (!BeginAction(vPathFileName)) return;
  const auto options = Options();
  // Mended: the whole line used to be expanded first and cut afterwards, so a file name such as
  // 'q" --evil "x.xdw' became three arguments and a line break in recognised data vanished,
  // joining two names into a third. The written line is cut first; each keyword's answer stays
  // inside its argument, as it is.
  std::vector<std::string> arguments;
  for (const WrittenArgument& piece :
       WrittenArguments(OneLine(Control(options, "txtCommandName")->DataValue("Text")))) {
    std::string argument = StepMacroReplace(piece.text);
    if (run::ThisRunThread().gErrorRaised) return;
    if (!argument.empty() || piece.quoted) arguments.push_back(std::move(argument));
  }
  const std::string commandLine = common::ShownCommandLine(arguments);

  std::int32_t exitCode = 0;
  const ProgramEnd end = RunProgram(arguments, commandLine, "コマンド実行",
                                    [&] { return IsChecked(options, "chkCommandHide"); }, exitCode);
  if (end == ProgramEnd::kNotStarted || end == ProgramEnd::kLeftRunning) return;
  UserData()->CreateThread("CommandExec")->AddData(std::to_string(exitCode), "ReturnCode");
  if (end == ProgramEnd::kEnded) {
    SendMessage("コマンド実行終了 (" + SetPath() + " ) コマンド = " + commandLine, "Msg1", "OK");
  }
}

}  // namespace veskolm::engine
