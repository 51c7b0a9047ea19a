// The regular-expression keywords of the macro processor: REGEX_CAPTURE gives the first group a
// pattern captures, REGEX_REPLACE the text with matches replaced. The writer's pattern,
// replacement and flags go to the library in its notation as they stand.
#include "common/regex/QxRegexp.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

std::string MacroReplaceClass::ExecRegexCapture(const std::string& vString) {
  const auto match =
      MatchEx_Macro(R"(/\%REGEX_CAPTURE\((.+?),((?:.|\n)*?)(?:,(.+?))?\)$/)", vString);
  if (!HasGroups(match, 2)) return vString;
  const std::string options = match->size() > 5 ? (*match)[5] : std::string();
  const auto captured = common::QxRegexpMatchEx("/" + (*match)[3] + "/" + options, (*match)[4],
                                                common::kQxRegexpCaptureMode);
  return HasGroups(captured, 1) ? (*captured)[3] : std::string();
}

std::string MacroReplaceClass::ExecRegexReplace(const std::string& vString) {
  const auto match = MatchEx_Macro(
      R"(/\%REGEX_REPLACE\((.+?),((?:.|\n)*?),((?:.|\n)*?)(?:,(.+?))?\)$/)", vString);
  if (!HasGroups(match, 3)) return vString;
  const std::string options = match->size() > 6 ? (*match)[6] : std::string();
  return common::QxRegexpReplace("s/" + (*match)[3] + "/" + (*match)[4] + "/" + options,
                                 (*match)[5]);
}

}  // namespace veskolm::macro
