// The built-in keywords of the processor: each upper-case name with its handler. LOOP, the 44th,
// takes its loop variable as well and is dispatched on its own.
#include "macro/MacroReplaceClass.h"

#include <string_view>
#include <unordered_map>

namespace veskolm::macro {

MacroReplaceClass::KeywordHandler MacroReplaceClass::BuiltinKeyword(const std::string& vUpperName) {
  static const std::unordered_map<std::string_view, KeywordHandler> kHandlers = {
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
  const auto it = kHandlers.find(vUpperName);
  return it == kHandlers.end() ? nullptr : it->second;
}

}  // namespace veskolm::macro
