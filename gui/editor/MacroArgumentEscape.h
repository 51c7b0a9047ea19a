// A text written as one argument of a macro call: the writer's escapes of the macro language
// ("\," for a comma, "\\" for a backslash) keep it one argument, whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::gui::editor {

// The text with every comma written "\," and every backslash "\\", except inside the macro calls
// it holds ("{%" up to the "}" that closes it, braces nested): a call stays a call, and its result
// needs no escape, since the macro processor protects the commas and backslashes of a result. A
// call left open runs to the end of the text and is left as written.
std::string EscapeMacroArgument(std::string_view vText);

}  // namespace veskolm::gui::editor
