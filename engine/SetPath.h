// The node keys of settings and steps in ProcPropertySet, DetailSet and AnalyzeData.
#pragma once

#include <string>

namespace veskolm::engine {

// "\" set key "\".
inline std::string SetPathOf(const std::string& vSetKey) {
  std::string path(1, '\\');
  path += vSetKey;
  path += '\\';
  return path;
}

// "\" set key "\" step key "\".
inline std::string StepPathOf(const std::string& vSetKey, const std::string& vStepKey) {
  std::string path = SetPathOf(vSetKey);
  path += vStepKey;
  path += '\\';
  return path;
}

}  // namespace veskolm::engine
