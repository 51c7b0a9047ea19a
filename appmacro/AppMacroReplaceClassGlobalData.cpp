// The keywords that bring texts from outside the step into a macro text: GET_GLOBAL_DATA (GET_G)
// evaluates a named global text of the basic settings with this context, GET_PLUGIN_DATA reads a
// text the plug-in keeps for the button that started the run, REGEX_MATCH stores every match of
// an expression as a user-data table. Argument n of a call is element n + 2 of the match.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/UserDataThread.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kGetGlobalDataPattern = R"(/\%(?:GET_GLOBAL_DATA|GET_G)\((.+?)\)$/k)";
constexpr std::string_view kGetPluginDataPattern = R"(/\%GET_PLUGIN_DATA\((.+?)\)$/k)";
// The only keyword pattern without the flag letter.
constexpr std::string_view kRegExMatchPattern =
    R"(/\%REGEX_MATCH\((.+?),((?:.|\n)*?),(.+?)(?:,(.+?))?\)$/)";

const char kGlobalDataThread[] = "グローバルデータ";

}  // namespace

common::StructuredDataPtr AppMacroReplaceClass::GlobalDataThread() const {
  const common::StructuredDataPtr& basic = context_.BasicSet;
  if (!basic ||
      basic->DataType(kGlobalDataThread) != common::StructuredDataClass::kTypeThread) {
    return nullptr;
  }
  return basic->Thread(kGlobalDataThread);
}

std::string AppMacroReplaceClass::ExecGetGlobalData(const std::string& vString) {
  return RunKeyword(vString, kGetGlobalDataPattern, 1, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr globals = GlobalDataThread();
                      if (!globals || !globals->Exists(a[3])) return std::string();
                      // The global text sees the caller's file, settings, user data and document.
                      return RunNestedMacro(globals->DataValue(a[3]));
                    });
}

std::string AppMacroReplaceClass::ExecGetPluginData(const std::string& vString) {
  const run::RunThreadState& state = run::ThisRunThread();
  if (state.gPluginId.empty()) {
    // Outside a run of a plug-in button there is nothing to read: the call stays as written.
    BeginKeyword(vString);
    return {};
  }
  return RunKeyword(vString, kGetPluginDataPattern, 1, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const std::string path =
                          "\\PluginSetting\\" + state.gPluginId + "\\プラグインデータ\\";
                      const common::StructuredDataPtr& plugin = state.gcPluginSet;
                      if (!plugin || !plugin->ExistsOfPath(path)) return std::string();
                      return plugin->ThreadOfPath(path)->DataValue(a[3]);
                    });
}

std::string AppMacroReplaceClass::ReplaceRegExMatch(const std::string& vString) {
  // Not part of the handler frame: the call text itself (without braces) answers a call that
  // does not fit. Its status is set to 0 on every path: left as it was, a status that the
  // keyword starting a nested run set on entry would be taken for this keyword's failure.
  run::ThisRunThread().gErrorCode = run::kStatusSuccess;
  const common::QxRegexpResult match = MatchMacroArguments(kRegExMatchPattern, vString);
  if (!macro::HasGroups(match, 4)) return vString;
  const std::vector<std::string>& a = *match;
  const common::QxRegexpResult matches =
      common::QxRegexpMatchEx("/" + a[3] + "/" + a[6], a[4], common::kQxRegexpListMode);
  if (!matches) return {};
  // The table keeps its entries; the matches replace those of their numbers.
  common::StructuredDataPtr table =
      PrepareUserDataThread(RequireTree(context_.UserData), a[5], ThreadPreparation::kKeep);
  for (std::size_t i = 0; i < matches->size(); ++i) {
    table->AddData((*matches)[i], std::to_string(i + 1));
  }
  return {};
}

}  // namespace veskolm::appmacro
