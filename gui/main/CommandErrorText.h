// The text of the box in which the main program's commands report a failure: the error number
// as a signed decimal, " : " and the description; a refusal of the service controller for lack
// of rights adds the line that tells the user to run the program as an administrator.
#pragma once

#include <string>

namespace veskolm::gui::main {

std::string CommandErrorText(long vNumber, const std::string& vDescription);

}  // namespace veskolm::gui::main
