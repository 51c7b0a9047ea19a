// Turns a text with opening and closing strings (quotation marks, brackets) into a nesting
// tree: the root (level 1) holds the runs of text and one thread per opened level, in text
// order; the opening and closing strings themselves are not kept. The quote-aware split walks
// this tree.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

class LevelAnalyzeClass {
 public:
  LevelAnalyzeClass();
  ~LevelAnalyzeClass();  // empties the tree
  LevelAnalyzeClass(const LevelAnalyzeClass&) = delete;
  LevelAnalyzeClass& operator=(const LevelAnalyzeClass&) = delete;

  const std::string& TargetString() const { return targetString_; }
  void SetTargetString(const std::string& value) { targetString_ = value; }
  const std::string& StartString() const { return startString_; }
  void SetStartString(const std::string& value) { startString_ = value; }
  const std::string& EndString() const { return endString_; }
  void SetEndString(const std::string& value) { endString_ = value; }

  // The root of the nesting tree.
  const StructuredDataPtr& StructurdData() const { return structurdData_; }

  // Adds the nesting tree of the text to the root (after what an earlier analysis left there).
  // An empty argument keeps its property. Only single characters open and close levels. Text
  // whose opening and closing strings do not balance adds nothing. Never raises: a failure ends
  // the analysis and leaves what was built so far.
  void AnalyzeString(const std::string& vTarget = "", const std::string& vStart = "",
                     const std::string& vEnd = "");

 private:
  std::string targetString_;
  std::string startString_;
  std::string endString_;
  StructuredDataPtr structurdData_;
};

}  // namespace veskolm::common
