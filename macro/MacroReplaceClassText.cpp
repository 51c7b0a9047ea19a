// The text keywords of the macro processor. Not built yet: until they are,
// each handler leaves its call unevaluated, as a call whose arguments do not match does.
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

std::string MacroReplaceClass::ExecTrim(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecLeft(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecRight(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecMid(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecLen(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecLeftB(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecRightB(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecMidB(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecLenB(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecReplace(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecFormat(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecStrConv(const std::string& vString) { return vString; }

}  // namespace veskolm::macro
