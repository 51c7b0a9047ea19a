// White lists lent to a processor for its passes. A processor empties its lists when it ends, so
// lists that outlive it (shared by many processors, built once) are taken back before that, also
// when a pass ends by an error; a fixed list (KeywordNames) must outlive the lending.
#pragma once

#include "common/tree/StructuredDataClass.h"
#include "macro/KeywordNames.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

class LentWhiteLists {
 public:
  explicit LentWhiteLists(MacroReplaceClass& vProcessor) : processor_(vProcessor) {}
  ~LentWhiteLists() {
    processor_.SetExecKeyword(nullptr);
    processor_.SetLoopIfExecKeyword(nullptr);
  }
  LentWhiteLists(const LentWhiteLists&) = delete;
  LentWhiteLists& operator=(const LentWhiteLists&) = delete;

  // The lists of the next pass: the pass's own and the one of its IF and LOOP processors.
  void Use(const common::StructuredDataPtr& vExec, const common::StructuredDataPtr& vLoopIf) {
    processor_.SetExecKeyword(vExec);
    processor_.SetLoopIfExecKeyword(vLoopIf);
  }
  void Use(const KeywordNames& vExec, const common::StructuredDataPtr& vLoopIf) {
    processor_.SetExecKeyword(vExec);
    processor_.SetLoopIfExecKeyword(vLoopIf);
  }

 private:
  MacroReplaceClass& processor_;
};

}  // namespace veskolm::macro
