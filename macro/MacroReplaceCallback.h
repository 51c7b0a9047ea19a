// The host's side of the macro processor: a white-listed keyword that the processor does not
// know itself is handed to the host object that started the evaluation, which answers with the
// text that replaces the call.
#pragma once

#include <string>

namespace veskolm::macro {

class MacroReplaceCallback {
 public:
  virtual ~MacroReplaceCallback() = default;

  // vKeyword is the keyword name exactly as written (letter case included), vString the call
  // text ("%NAME(arguments)", without the range strings). The answer replaces the call; an empty
  // answer removes it. Errors raised here end the evaluation pass.
  virtual std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                      const std::string& vString) = 0;
};

}  // namespace veskolm::macro
