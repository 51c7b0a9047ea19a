// Cuts a command line into the argument list a started program receives. There is no shell in
// between, so the system's own quoting rules decide where one argument ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veskolm::common {

// Blanks outside double quotation marks separate arguments; the quotation marks disappear and
// quoted text joins the unquoted text that touches it ("a b"c is one argument: a bc). A run of
// blanks separates once, so a macro that expanded to nothing leaves no stray empty argument;
// an empty pair of quotation marks is an empty argument. A quotation mark left open runs to the
// end of the line.
std::vector<std::string> SplitProgramArguments(std::string_view commandLine);

// The arguments as one line for messages: separated by blanks, an argument that holds a blank or
// is empty in quotation marks. (A quotation mark inside an argument is shown as it is, so the
// line does not always cut back into the same list.)
std::string ShownCommandLine(const std::vector<std::string>& arguments);

}  // namespace veskolm::common
