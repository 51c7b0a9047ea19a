// The arithmetic keywords of the macro processor. Not built yet: until they are,
// each handler leaves its call unevaluated, as a call whose arguments do not match does.
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

std::string MacroReplaceClass::ExecCalc(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecRound(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecRoundDown(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecRoundUp(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecMod(const std::string& vString) { return vString; }

}  // namespace veskolm::macro
