// The dialog and clipboard keywords of the macro processor: MSGBOX, INPUTBOX,
// SET_CLIPBOARD_TEXT and GET_CLIPBOARD_TEXT. They reach the user through the thread's UI
// services, and in service mode, where nobody watches, touch neither a dialog nor the clipboard.
#include <optional>
#include <utility>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/vb/VbNumber.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"
#include "run/RunThreadState.h"

namespace veskolm::macro {
namespace {

constexpr const char* kCaption = "VeskolmMacro";
// The box owned by the document desk window is told apart by its full stop.
constexpr const char* kDeskCaption = "VeskolmMacro.";

}  // namespace

std::string MacroReplaceClass::ExecMsgBox(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%MSGBOX\(((?:.|\n)*)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  if (serviceMode_) return vString;
  const std::int32_t desk = run::ThisRunThread().gDeskHandle;
  common::Ui().MessageBox((*match)[3], desk != 0 ? kDeskCaption : kCaption,
                          common::msgbox::kOkOnly, desk);
  return "";
}

std::string MacroReplaceClass::ExecInputBox(const std::string& vString) {
  const auto match = MatchEx_Macro(
      R"(/\%INPUTBOX\(((?:.|\n)*?),(.*?)(?:,(\d+?))?(?:,(\d+?))?\)$/k)", vString);
  if (!HasGroups(match, 4)) return vString;
  if (serviceMode_) return vString;
  std::optional<std::pair<int, int>> position;
  if (!(*match)[5].empty() && !(*match)[6].empty()) {
    position.emplace(common::CLng(std::string_view((*match)[5])),
                     common::CLng(std::string_view((*match)[6])));
  }
  return common::Ui().InputBox((*match)[3], kCaption, (*match)[4], position).value_or("");
}

std::string MacroReplaceClass::ExecSetClipboardText(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%SET_CLIPBOARD_TEXT\(((?:.|\n)*)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  if (serviceMode_) return vString;
  common::Ui().SetClipboardText((*match)[3]);
  return (*match)[3];
}

// Takes no arguments: whatever the call holds is accepted.
std::string MacroReplaceClass::ExecGetClipboardText(const std::string& /*vString*/) {
  if (serviceMode_) return "";
  return common::Ui().ClipboardText();
}

}  // namespace veskolm::macro
