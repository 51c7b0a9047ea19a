// The keywords that steer the run from a settings text: switch the file later keywords work on
// and switch it back, load and evaluate a macro file, raise an error of the text's own, write a
// message, and stop the loop over the input files after the current file.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/files/DirClass.h"
#include "common/files/FileReadClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kChangeFilePattern = R"(/\%CHANGE_FILE\((.+?)\)$/k)";
constexpr std::string_view kLoadMacroPattern = R"(/\%LOAD_MACRO\((.+?)\)$/k)";
constexpr std::string_view kErrorRaisePattern = R"(/\%ERROR_RAISE\(((?:.|\n)+?)\)$/k)";
constexpr std::string_view kLogOutPattern = R"(/\%LOG_OUT\(((?:.|\n)*?)\)$/k)";

}  // namespace

std::string AppMacroReplaceClass::ChangeFile(const std::string& vString) {
  return RunKeyword(vString, kChangeFilePattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& arguments) {
                      // The path is taken as written: the file need not exist (yet).
                      context_.PathFileName = arguments[3];
                      WriteMessage("一時的に処理中ファイルを変更します。ファイル名 = " +
                                   context_.PathFileName);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::PutBackFile(const std::string&) {
  context_.PathFileName = context_.SavePathFileName;
  WriteMessage("処理中ファイルを元に戻しました。ファイル名 = " + context_.SavePathFileName);
  return Succeed({});
}

std::string AppMacroReplaceClass::LoadMacro(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  return Trapped(run::kStatusMacroError, vString, result, [&] {
    const common::QxRegexpResult arguments = MatchMacroArguments(kLoadMacroPattern, vString);
    if (!macro::HasGroups(arguments, 1)) return;
    const std::string& path = (*arguments)[3];
    run::RunThreadState& state = run::ThisRunThread();
    if (!common::DirClass::ExistsFile(path)) {
      state.gErrorCode = run::kStatusFileNotFound;
      state.gErrorDetail = path + " マクロ = {" + vString + "}";
      result.clear();
      return;
    }
    common::FileReadClass reader;
    const std::string error = reader.FileReadToString(path);
    if (!error.empty()) common::Raise(common::kErrValidation, "AppMacroReplaceClass", error);
    WriteMessage("マクロを読み込みました。ファイル名 = " + path);
    // The macro file's own keywords report their failures as they occur; the call itself
    // succeeds whatever happened inside.
    result = RunNestedMacro(reader.Line(1));
    state.gErrorCode = run::kStatusSuccess;
  });
}

std::string AppMacroReplaceClass::ExecErrorRaise(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult arguments = MatchMacroArguments(kErrorRaisePattern, vString);
  if (!macro::HasGroups(arguments, 1)) return result;
  run::RunThreadState& state = run::ThisRunThread();
  state.gErrorCode = run::kStatusErrorKeyword;
  state.gErrorDetail = (*arguments)[3];
  return {};
}

std::string AppMacroReplaceClass::ExecLogOut(const std::string& vString) {
  return RunKeyword(vString, kLogOutPattern, 1, kNoTrap,
                    [&](const std::vector<std::string>& arguments) {
                      WriteMessage(arguments[3], "Msg1");
                      WriteMessage(arguments[3], "Msg2");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecStopFileLoop(const std::string&) {
  run::ThisRunThread().gCancelFileFlag = true;
  WriteMessage("STOP_FILE_LOOPマクロによりファイルループを中断しました。");
  return Succeed({});
}

}  // namespace veskolm::appmacro
