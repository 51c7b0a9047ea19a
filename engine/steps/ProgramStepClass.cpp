// Starting and waiting for the program of a command or script step.
#include "engine/steps/ProgramStepClass.h"

#include "common/files/ProgramFile.h"
#include "engine/EngineMessages.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {
namespace {

// Process is there only while RunProgram runs, also when it leaves by an error.
class ProcessScope {
 public:
  explicit ProcessScope(std::unique_ptr<common::ProcessClass>& process) : process_(process) {
    process_ = std::make_unique<common::ProcessClass>();
  }
  ~ProcessScope() { process_.reset(); }
  ProcessScope(const ProcessScope&) = delete;
  ProcessScope& operator=(const ProcessScope&) = delete;

 private:
  std::unique_ptr<common::ProcessClass>& process_;
};

void ReportStatus(std::int16_t code, const std::string& detail) {
  auto& state = run::ThisRunThread();
  state.gErrorCode = code;
  state.gErrorDetail = detail;
  run::ReportError();
}

}  // namespace

ProgramStepClass::ProgramStepClass() = default;

ProgramStepClass::~ProgramStepClass() = default;

ProgramStepClass::ProgramEnd ProgramStepClass::RunProgram(
    const std::vector<std::string>& vArguments, const std::string& vCommandLine,
    std::string_view vActionWord, const std::function<bool()>& vHide, std::int32_t& vExitCode) {
  vExitCode = 0;
  ProcessScope scope(process_);
  const std::string program = vArguments.empty() ? std::string() : vArguments.front();
  if (!common::ProgramFileExists(program)) {
    ReportStatus(run::kStatusProgramNotFound, program);
    return ProgramEnd::kNotStarted;
  }
  if (vHide) process_->SetHide(vHide());
  // Cancelling while the step's texts were evaluated found no program to stop; starting one now
  // would make the cancelled run wait for it after all. Said as the cancel during the wait is,
  // so that the user knows the program never ran.
  if (run::ThisRunThread().gCancelFlag) {
    SendMessage(std::string(vActionWord) + "を開始せずに中止しました。プログラムは実行していません。 (" +
                    SetPath() + " ) コマンド = " + vCommandLine,
                "Msg1", "WAR");
    return ProgramEnd::kNotStarted;
  }

  vExitCode = process_->ExecWait(program, vArguments);
  if (process_->ErrorFlag()) {
    ReportStatus(run::kStatusOutsideModule, process_->message());
    return ProgramEnd::kStartFailed;
  }
  // Mended: a wait that cancelling ended used to count as an end with exit code 0; the program
  // still runs, so nothing may say it finished or what it returned.
  if (process_->LeftRunning()) {
    SendMessage(std::string(vActionWord) +
                    "の終了を待たずに中止しました。プログラムは実行中のままです。 (" + SetPath() +
                    " ) コマンド = " + vCommandLine,
                "Msg1", "WAR");
    return ProgramEnd::kLeftRunning;
  }
  return ProgramEnd::kEnded;
}

}  // namespace veskolm::engine
