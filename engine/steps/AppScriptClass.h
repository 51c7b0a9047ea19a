// AppScriptClass: the script step. Its script is a macro text, expanded for the file (so the
// file's path or recognised data are written into it), saved as the work file
// TempArrangemetScript.<extension> in the process's script work folder and run by the
// configured command line with the work file's quoted path added. Starting, waiting and
// cancelling are the command step's.
#pragma once

#include <string>

#include "common/CommonLibClass.h"
#include "engine/steps/ProgramStepClass.h"

namespace veskolm::engine {

class AppScriptClass : public ProgramStepClass {
 public:
  AppScriptClass();
  ~AppScriptClass() override;

  // The action: writes the expanded script and runs it. A missing program is status 5 (the work
  // file is written by then), a failed start status 9. An old work file that cannot be deleted
  // raises 6800, a work file that cannot be written the run-time's file error; missing settings
  // raise 6000.
  void ScriptExec(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { ScriptExec(vPathFileName); }

 protected:
  ConditionControls Condition() const override;

 private:
  // Writes the script as the work file of the extension; answers its path.
  std::string WriteWorkFile(const std::string& vScript, const std::string& vExtention);

  common::CommonLibClass commonLib_;
};

}  // namespace veskolm::engine
