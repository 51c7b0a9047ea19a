// The file and folder keywords of the macro processor. Not built yet: until they are,
// each handler leaves its call unevaluated, as a call whose arguments do not match does.
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {

std::string MacroReplaceClass::ExecCreateFolder(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecDeleteFile(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecDeleteFolder(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecExistsFile(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecExistsFolder(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecCopyFile(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecMultiCopyFile(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecMoveFile(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecIsFolderEmpty(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecGetSequenceFileName(const std::string& vString) {
  return vString;
}

std::string MacroReplaceClass::ExecChangeFolder(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecGetCreationTime(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecGetLastWriteTime(const std::string& vString) { return vString; }

std::string MacroReplaceClass::ExecGetLastAccessTime(const std::string& vString) { return vString; }

}  // namespace veskolm::macro
