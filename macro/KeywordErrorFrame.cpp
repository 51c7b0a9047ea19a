// The description of a keyword's 6300 error.
#include "macro/KeywordErrorFrame.h"

namespace veskolm::macro {

// Folds the caught error's number and description into the text of a new kErrValidation error, so
// the original number survives only inside the message.
void RaiseKeywordError(const std::string& vKeyword, long vNumber, const std::string& vDescription,
                       const std::string& vString) {
  common::Raise(common::kErrValidation, "MacroReplaceClass",
                vKeyword + "マクロでエラーが発生しました。No = " + std::to_string(vNumber) + ":" +
                    vDescription + " マクロ=" + vString);
}

}  // namespace veskolm::macro
