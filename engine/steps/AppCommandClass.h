// AppCommandClass: the command step. Its command line is a macro text, so it can hand the
// file's path, recognised data or user data to an outside program as arguments; the step runs
// the program once for the file, waits for its end and keeps the exit code as user data
// ("CommandExec" / "ReturnCode") for later steps and keywords.
#pragma once

#include <string>

#include "engine/steps/ProgramStepClass.h"

namespace veskolm::engine {

class AppCommandClass : public ProgramStepClass {
 public:
  AppCommandClass();
  ~AppCommandClass() override;

  // The action: joins the lines of the command text, cuts it into arguments, expands each, runs
  // the program and waits. A missing
  // program is status 5, a failed start status 9; missing settings (6000) reach the dispatcher.
  void CommandExec(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { CommandExec(vPathFileName); }

 protected:
  ConditionControls Condition() const override;
};

}  // namespace veskolm::engine
