// The commands' error text.
#include "gui/main/CommandErrorText.h"

#include "platform/service/ServiceControlClass.h"

namespace veskolm::gui::main {

std::string CommandErrorText(long vNumber, const std::string& vDescription) {
  std::string text = std::to_string(vNumber) + " : " + vDescription;
  if (vNumber == platform::service::kErrServiceAccessDenied) {
    text += "\r\nVeskolmを終了し、管理者として実行してください。";
  }
  return text;
}

}  // namespace veskolm::gui::main
