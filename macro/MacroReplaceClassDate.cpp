// The date keywords of the macro processor. Not built yet: until they are,
// each handler leaves its call unevaluated, as a call whose arguments do not match does.
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

std::string MacroReplaceClass::ExecDate(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecDateAdd(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecIsDate(const std::string& vString) { return vString; }

}  // namespace veskolm::macro
