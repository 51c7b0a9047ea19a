// ProgramStepClass: what the command step and the script step share. Both start an outside
// program for the file being processed and wait for its end while the front end's events run;
// the engine reaches the program through Process, so that cancelling the run stops the wait.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/process/ProcessClass.h"
#include "engine/StepClass.h"

namespace veskolm::engine {

class ProgramStepClass : public StepClass {
 public:
  ProgramStepClass();
  ~ProgramStepClass() override;

  // The program the step is waiting for; none outside RunProgram.
  common::ProcessClass* Process() override { return process_.get(); }

 protected:
  // How RunProgram ended.
  enum class ProgramEnd {
    kNotStarted,   // not found (status 5 reported), or the run was cancelled before the start
    kStartFailed,  // could not be started or watched (status 9 reported); the exit code is 0
    kLeftRunning,  // the run was cancelled during the wait ("WAR" reported); no exit code
    kEnded,        // the program ended with vExitCode
  };

  // Starts the program that the first argument names (looked up as written: a relative name
  // counts from the current folder, and PATH is never searched) with vArguments as its argument
  // list, and waits for its end, handling the front end's events every 100 ms. vCommandLine is
  // the line the messages show. vHide is asked only once the program is found (the command step
  // reads its switch then; it may raise). vActionWord ("コマンド実行" ...) names the step in the
  // message of a wait that cancelling ended: the program is then left running and reaped
  // whenever it ends.
  ProgramEnd RunProgram(const std::vector<std::string>& vArguments,
                        const std::string& vCommandLine, std::string_view vActionWord,
                        const std::function<bool()>& vHide, std::int32_t& vExitCode);

 private:
  std::unique_ptr<common::ProcessClass> process_;
};

}  // namespace veskolm::engine
