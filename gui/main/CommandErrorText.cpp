// The commands' error texts.
#include "gui/main/CommandErrorText.h"

#include "common/base/RaisedError.h"
#include "engine/EngineMessages.h"
#include "servicecontrol/ServiceControlClass.h"

namespace veskolm::gui::main {

// vError must hold an exception, as rethrowing a null pointer is undefined. Rethrowing is what
// lets the catch clauses tell the types apart.
CaughtError CaughtErrorOf(const std::exception_ptr& vError) {
  try {
    std::rethrow_exception(vError);
  } catch (const common::RaisedError& error) {
    return {error.Number(), error.Description()};
  } catch (...) {
    // The engine's unexpected-error text says which run-time error it counts as:
    // "<number> : <description>".
    const std::string text = engine::ErrorNumberAndText(std::current_exception());
    // Splits at the first separator, so the description may contain another: "5 : a : b" gives 5
    // and "a : b". The 3 is the separator's length.
    const std::size_t separator = text.find(" : ");
    return {std::stol(text.substr(0, separator)), text.substr(separator + 3)};
  }
}

std::string CommandErrorText(long vNumber, const std::string& vDescription) {
  std::string text = std::to_string(vNumber) + " : " + vDescription;
  if (vNumber == servicecontrol::kErrServiceAccessDenied) {
    text += "\r\nVeskolmを終了し、管理者として実行してください。";
  }
  return text;
}

// Goes through the number form, so a caught access refusal gets the administrator line too.
std::string CommandErrorText(const std::exception_ptr& vError) {
  const CaughtError error = CaughtErrorOf(vError);
  return CommandErrorText(error.number, error.description);
}

}  // namespace veskolm::gui::main
