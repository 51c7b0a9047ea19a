// The built-in keywords of the processor: each upper-case name with its handler. LOOP, the 44th,
// takes its loop variable as well and is dispatched on its own.
#include "macro/MacroReplaceClass.h"

#include <span>
#include <string_view>

#include "common/base/CaseFold.h"
#include "macro/KeywordNames.h"

namespace veskolm::macro {

std::span<const MacroReplaceClass::Builtin> MacroReplaceClass::Builtins() {
  static constexpr Builtin kHandlers[] = {
      {"DATE", &MacroReplaceClass::ExecDate},
      {"DATE_ADD", &MacroReplaceClass::ExecDateAdd},
      {"IS_DATE", &MacroReplaceClass::ExecIsDate},
      {"TRIM", &MacroReplaceClass::ExecTrim},
      {"LEFT", &MacroReplaceClass::ExecLeft},
      {"RIGHT", &MacroReplaceClass::ExecRight},
      {"MID", &MacroReplaceClass::ExecMid},
      {"LEN", &MacroReplaceClass::ExecLen},
      {"LEFT_B", &MacroReplaceClass::ExecLeftB},
      {"RIGHT_B", &MacroReplaceClass::ExecRightB},
      {"MID_B", &MacroReplaceClass::ExecMidB},
      {"LEN_B", &MacroReplaceClass::ExecLenB},
      {"REPLACE", &MacroReplaceClass::ExecReplace},
      {"FORMAT", &MacroReplaceClass::ExecFormat},
      {"REGEX_CAPTURE", &MacroReplaceClass::ExecRegexCapture},
      {"REGEX_REPLACE", &MacroReplaceClass::ExecRegexReplace},
      {"MSGBOX", &MacroReplaceClass::ExecMsgBox},
      {"INPUTBOX", &MacroReplaceClass::ExecInputBox},
      {"SET_CLIPBOARD_TEXT", &MacroReplaceClass::ExecSetClipboardText},
      {"GET_CLIPBOARD_TEXT", &MacroReplaceClass::ExecGetClipboardText},
      {"CREATE_FOLDER", &MacroReplaceClass::ExecCreateFolder},
      {"DELETE_FILE", &MacroReplaceClass::ExecDeleteFile},
      {"DELETE_FOLDER", &MacroReplaceClass::ExecDeleteFolder},
      {"EXISTS_FILE", &MacroReplaceClass::ExecExistsFile},
      {"EXISTS_FOLDER", &MacroReplaceClass::ExecExistsFolder},
      {"COPY_FILE", &MacroReplaceClass::ExecCopyFile},
      {"MULTI_COPY_FILE", &MacroReplaceClass::ExecMultiCopyFile},
      {"MOVE_FILE", &MacroReplaceClass::ExecMoveFile},
      {"IS_FOLDER_EMPTY", &MacroReplaceClass::ExecIsFolderEmpty},
      {"GET_SEQUENCE_FILENAME", &MacroReplaceClass::ExecGetSequenceFileName},
      {"CALC", &MacroReplaceClass::ExecCalc},
      {"ROUND", &MacroReplaceClass::ExecRound},
      {"ROUND_DOWN", &MacroReplaceClass::ExecRoundDown},
      {"ROUND_UP", &MacroReplaceClass::ExecRoundUp},
      {"MOD", &MacroReplaceClass::ExecMod},
      {"SLEEP", &MacroReplaceClass::ExecSleep},
      {"COMMAND", &MacroReplaceClass::ExecCommand},
      {"CHANGE_FOLDER", &MacroReplaceClass::ExecChangeFolder},
      {"STR_CONV", &MacroReplaceClass::ExecStrConv},
      {"GET_CREATION_TIME", &MacroReplaceClass::ExecGetCreationTime},
      {"GET_LAST_WRITE_TIME", &MacroReplaceClass::ExecGetLastWriteTime},
      {"GET_LAST_ACCESS_TIME", &MacroReplaceClass::ExecGetLastAccessTime},
      {"IF", &MacroReplaceClass::ExecIf},
  };
  return kHandlers;
}

std::size_t MacroReplaceClass::BuiltinKeyword(std::string_view vName,
                                              const KeywordNames::Key& vKey) {
  static const KeywordNames kNames = [] {
    KeywordNames names;
    for (const Builtin& builtin : Builtins()) names.Add(builtin.name);
    return names;
  }();
  // An ASCII name in capitals is a keyword exactly when it equals one without regard to letter
  // case. Beyond ASCII, capitals and folded case part ways ("ſ" is "S" in capitals, the Kelvin
  // sign stays itself but folds to "k"): the name in capitals must be the keyword itself.
  if (vKey.Ascii()) {
    const std::size_t found = kNames.Find(vKey);
    return found == KeywordNames::kNone ? kNoBuiltin : found;
  }
  const std::string upper = common::ToUpper(vName);
  const std::size_t found = kNames.Find(upper);
  if (found == KeywordNames::kNone || Builtins()[found].name != upper) return kNoBuiltin;
  return found;
}

MacroReplaceClass::KeywordHandler MacroReplaceClass::BuiltinHandler(std::size_t vBuiltin) {
  return Builtins()[vBuiltin].handler;
}

}  // namespace veskolm::macro
