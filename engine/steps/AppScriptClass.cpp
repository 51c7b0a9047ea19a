// The script step.
#include "engine/steps/AppScriptClass.h"

#include <cstdint>
#include <vector>

#include "common/base/ReplaceAll.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/DirClass.h"
#include "common/files/FileError.h"
#include "common/process/ProgramArguments.h"
#include "engine/EngineMessages.h"
#include "engine/steps/ScriptWorkFolder.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

const char kSource[] = "AppScriptClass";
constexpr double kCreateFolderSeconds = 5;
// Only the user who runs the engine may read or change a script that is about to be run.
constexpr mode_t kWorkFileMode = 0600;

// The interpreters here read LF line ends (a CR would end up in their commands); the settings
// texts hold CR LF.
std::string WithLfLineEnds(const std::string& text) {
  return common::ReplaceAll(common::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

}  // namespace

AppScriptClass::AppScriptClass() = default;

AppScriptClass::~AppScriptClass() = default;

StepClass::ConditionControls AppScriptClass::Condition() const {
  return {"chkScriptCondition", "txtScriptCondition",
          "条件が合致しないためスクリプト実行は行いません。"};
}

void AppScriptClass::ScriptExec(const std::string& vPathFileName) {
  if (!BeginAction(vPathFileName)) return;
  const auto options = Options();
  const std::string script =
      StepMacroReplace(Control(options, "txtScriptSource")->DataValue("Text"));
  // The command and the extension are taken as written, never expanded.
  const std::string command = Control(options, "txtScriptCommand")->DataValue("Text");
  const std::string extention = Control(options, "txtScriptExtention")->DataValue("Text");
  if (run::ThisRunThread().gErrorRaised) return;

  const std::string workFile = WriteWorkFile(script, extention);
  // The work file's path is one argument whatever it holds.
  std::vector<std::string> arguments = common::SplitProgramArguments(command);
  arguments.push_back(workFile);
  std::int32_t exitCode = 0;
  if (RunProgram(arguments, command + " \"" + workFile + "\"", "スクリプト実行", {},
                 exitCode) == ProgramEnd::kEnded) {
    SendMessage("スクリプト実行終了 (" + SetPath() + " )", "Msg1", "OK");
  }
}

std::string AppScriptClass::WriteWorkFile(const std::string& vScript,
                                          const std::string& vExtention) {
  const std::string folder = ScriptWorkFolder();
  commonLib_.CreateTempFolder(folder, kCreateFolderSeconds, false);
  const std::string workFile = folder + "/TempArrangemetScript." + vExtention;
  if (common::DirClass::ExistsFile(workFile)) commonLib_.DeleteFile(workFile, 0, false);
  const auto error = common::WriteFileAtomically(workFile, WithLfLineEnds(vScript) + "\n",
                                                 kWorkFileMode,
                                                 common::AtomicFileWrite::ModeRule::kForce);
  if (error) common::RaiseFileError(error, kSource, workFile);
  return workFile;
}

}  // namespace veskolm::engine
