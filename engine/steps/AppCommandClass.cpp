// The command step.
#include "engine/steps/AppCommandClass.h"

#include <cstdint>

#include "common/base/ReplaceAll.h"
#include "engine/EngineMessages.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

// A command text written over several lines is one command line: its line breaks and TABs go,
// and nothing takes their place.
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
  std::string commandLine =
      StepMacroReplace(Control(options, "txtCommandName")->DataValue("Text"));
  if (run::ThisRunThread().gErrorRaised) return;
  commandLine = OneLine(commandLine);

  std::int32_t exitCode = 0;
  const ProgramEnd end = RunProgram(commandLine, "コマンド実行",
                                    [&] { return IsChecked(options, "chkCommandHide"); }, exitCode);
  if (end == ProgramEnd::kNotStarted || end == ProgramEnd::kLeftRunning) return;
  UserData()->CreateThread("CommandExec")->AddData(std::to_string(exitCode), "ReturnCode");
  if (end == ProgramEnd::kEnded) {
    SendMessage("コマンド実行終了 (" + SetPath() + " ) コマンド = " + commandLine, "Msg1", "OK");
  }
}

}  // namespace veskolm::engine
