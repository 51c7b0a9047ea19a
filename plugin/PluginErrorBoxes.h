// The plug-in's two ways of telling an unexpected error: the error box of its methods (the
// error's number, " : " and its description) and the plain box of a window's handler (the
// handler's label directly followed by the description).
#pragma once

#include <exception>
#include <string>

namespace veskolm::common {
class CommonLibClass;
}  // namespace veskolm::common

namespace veskolm::plugin {

// The thread's message boxes (gcCommonLib), or boxes of the library's own where a released
// plug-in object took them.
const common::CommonLibClass& ThreadCommonLib();

// The description of a caught error, as the boxes show it.
std::string ErrorDescription(const std::exception_ptr& vError);

// The error box "<number> : <description>" through the thread's message boxes.
void ReportError(const std::exception_ptr& vError);

// An OK-only box captioned with the library's name: vLabel directly followed by the
// description (vLabel may be empty).
void HandlerErrorBox(const std::string& vLabel, const std::exception_ptr& vError);

}  // namespace veskolm::plugin
