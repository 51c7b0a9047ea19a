// Shared by the tests of the built-in keywords: one main pass with the default list, as the
// hosts run it, and the error such a pass raises.
#pragma once

#include <functional>
#include <string>

#include "common/base/RaisedError.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro::testing {

// One pass over the text with the 42 names of the default list white-listed.
inline std::string Evaluate(const std::string& text, bool serviceMode = false,
                            double retrySeconds = 0) {
  MacroReplaceClass processor;
  processor.SetServiceMode(serviceMode);
  processor.SetDefaultRetrySec(retrySeconds);
  processor.SetMainDefaultKeyword();
  return processor.MacroReplace(text);
}

struct EvaluationError {
  long number = 0;
  std::string description;
};

// The error a pass over the text raises; number 0 when it raises none.
inline EvaluationError ErrorOf(const std::string& text, double retrySeconds = 0) {
  try {
    Evaluate(text, false, retrySeconds);
  } catch (const common::RaisedError& error) {
    return {error.Number(), error.Description()};
  }
  return {};
}

}  // namespace veskolm::macro::testing
