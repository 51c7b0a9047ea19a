// A text written as one argument of a macro call: whatever it holds, it stays one argument of
// that call and leaves the text around it as it was.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::gui::editor {

// The text as one argument, calls kept as calls ("{%" up to the "}" that closes it, braces
// nested): their results need no escape, since the macro processor protects the commas and
// backslashes of a result. Everywhere else:
// - a comma is written "\," and a backslash "\\", the writer's escapes of the macro language;
// - a brace, which the macro language cannot escape and whose count decides where every call of
//   the whole text ends, is written as a call that gives it back at run time
//   ("{%STR_CONV(｛,8)}": the full-width brace made narrow), so a lone "{" or "}" (an unclosed
//   call included) neither empties the text nor closes the call early;
// "#--", which splits a macro text into parts before anything else is read, even inside a call,
// gets its "#" from such a call ("{%STR_CONV(＃,8)}") so it no longer cuts the call in two.
std::string EscapeMacroArgument(std::string_view vText);

}  // namespace veskolm::gui::editor
