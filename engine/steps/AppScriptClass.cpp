// The script step.
#include "engine/steps/AppScriptClass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include "common/base/ReplaceAll.h"
#include "common/base/UniqueFd.h"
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
  const std::string folder = CreateScriptWorkFolder(kCreateFolderSeconds);
  const std::string workFile = folder + "/TempArrangemetScript." + vExtention;
  if (common::DirClass::ExistsFile(workFile)) commonLib_.DeleteFile(workFile, 0, false);
  // A new file that cannot be a link: what runs is what was written here.
  common::UniqueFd file(::open(workFile.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                               kWorkFileMode));
  if (!file) {
    common::RaiseFileError(std::error_code(errno, std::generic_category()), kSource, workFile);
  }
  ::fchmod(file.Get(), kWorkFileMode);
  const std::string text = WithLfLineEnds(vScript) + "\n";
  std::error_code error;
  for (std::size_t written = 0; written < text.size() && !error;) {
    const ssize_t put = ::write(file.Get(), text.data() + written, text.size() - written);
    if (put > 0) written += static_cast<std::size_t>(put);
    else if (errno != EINTR) error = std::error_code(errno, std::generic_category());
  }
  if (!error && file.Reset() != 0) error = std::error_code(errno, std::generic_category());
  if (error) {
    ::unlink(workFile.c_str());
    common::RaiseFileError(error, kSource, workFile);
  }
  return workFile;
}

}  // namespace veskolm::engine
