// How VeskolmCmd names an error it caught: the number, ":" and the description.
#pragma once

#include <exception>
#include <string>

namespace veskolm::cmd {

std::string CmdErrorText(const std::exception_ptr& vError);

}  // namespace veskolm::cmd
