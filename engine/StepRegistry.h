// The step kinds the dispatcher knows, by the node-type code of a step (the "Image" entry of
// its ProcPropertySet node): the class that carries it out and what the dispatcher does around
// it. A kind whose class is not built yet has no factory; the dispatcher then reports the step
// as not executable and the run goes on.
//
// Plugging in a step class: its own files in engine/steps/ (a StepClass), and in StepRegistry.cpp
// its include and CreateStep<TheClass> in the factory column of its row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/StepClass.h"

namespace veskolm::engine {

// Which field of the engine keeps the step object while it runs, so that cancelling reaches it.
enum class HeldStep { kNone, kCommand, kScript, kMacro };

using StepFactory = std::unique_ptr<StepClass> (*)();

struct StepKind {
  std::string_view code;        // node-type code
  std::string_view className;   // "AppQrExecClass" ...
  std::string_view stepName;    // what the user calls the step
  bool docuWorksOnly;           // skipped for files that are not documents or binders
  std::string_view endMessage;  // sent to "Msg1" and "Msg2" after the action; empty: none
  std::string_view mode;        // handed to SetMode; empty: none
  HeldStep held;
  bool takesDbList;    // the keyword databases are handed over
  StepFactory create;  // none until the class is built
};

template <class Step>
std::unique_ptr<StepClass> CreateStep() {
  return std::make_unique<Step>();
}

// The kind of a node-type code; none for codes that name no step (also "1", a setting).
const StepKind* FindStepKind(const std::string& vCode);

// A new object of the kind's class: the override a test installed, else the kind's factory;
// none when the class is not built.
std::unique_ptr<StepClass> CreateStepObject(const StepKind& vKind);

// For tests: while the object lives, objects of the code are made by the function instead.
class ScopedStepOverride {
 public:
  ScopedStepOverride(std::string vCode, std::function<std::unique_ptr<StepClass>()> vCreate);
  ~ScopedStepOverride();
  ScopedStepOverride(const ScopedStepOverride&) = delete;
  ScopedStepOverride& operator=(const ScopedStepOverride&) = delete;

 private:
  std::string code_;
  std::function<std::unique_ptr<StepClass>()> previous_;
};

}  // namespace veskolm::engine
