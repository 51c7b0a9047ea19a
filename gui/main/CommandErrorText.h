// The texts in which the main program's commands report a failure. The common form is the error
// number as a signed decimal, " : " and the description; a refusal of the service controller
// for lack of rights adds the line that tells the user to run the program as an administrator.
#pragma once

#include <exception>
#include <string>

namespace veskolm::gui::main {

// A caught error's number and description; errors that are not the system's raised errors
// count as the run-time's errors they correspond to.
struct CaughtError {
  long number = 0;
  std::string description;
};
CaughtError CaughtErrorOf(const std::exception_ptr& vError);

std::string CommandErrorText(long vNumber, const std::string& vDescription);
std::string CommandErrorText(const std::exception_ptr& vError);

}  // namespace veskolm::gui::main
