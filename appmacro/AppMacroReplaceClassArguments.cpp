// The helpers the keyword handlers share: the argument matcher, delimited sections, one-line
// storage of tabs and line breaks, and comparisons by an operator written as text.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/CommonLibClass.h"
#include "common/base/ReplaceAll.h"
#include "common/base/TrimBlanks.h"
#include "macro/CompareOperands.h"

namespace veskolm::appmacro {

// Splits macro text into arguments or around markers, turns tabs and line breaks into markers and
// back, and chooses a text by a comparison. Matching and the ordering of two operands are passed
// on to functions of the macro namespace. The escaping and unescaping methods are a pair and must
// know the same four markers.
common::QxRegexpResult AppMacroReplaceClass::MatchMacroArguments(std::string_view vPattern,
                                                                 const std::string& vString,
                                                                 std::int32_t vMatchMode) {
  return macro::MatchMacroArguments(vPattern, vString, vMatchMode);
}

// Returns three parts that join up to vString again, or an empty vector when a marker is missing
// or empty. With "[" and "]", the text "a[b]c]d" gives "a[", "b", "]c]d", and with "Last" it gives
// "a[", "b]c", "]d". An empty section still gives three parts.
std::vector<std::string> AppMacroReplaceClass::SearchDelimitedSection(const std::string& vString,
                                                                      const std::string& vStart,
                                                                      const std::string& vEnd,
                                                                      const std::string& vOption) {
  if (vStart.empty() || vEnd.empty()) return {};
  const std::size_t start = vString.find(vStart);
  if (start == std::string::npos) return {};
  const std::size_t inner = start + vStart.size();
  std::size_t end;
  if (vOption == "Last") {
    end = vString.rfind(vEnd);
    // The last end marker may lie before or inside the start marker; then no section exists.
    if (end != std::string::npos && end < inner) end = std::string::npos;
  } else {
    // The first end marker after the start marker's first character, as the system searches;
    // one that overlaps a longer start marker is no end.
    end = vString.find(vEnd, start + 1);
    if (end != std::string::npos && end < inner) end = vString.find(vEnd, inner);
  }
  if (end == std::string::npos) return {};
  return {vString.substr(0, inner), vString.substr(inner, end - inner), vString.substr(end)};
}

std::string AppMacroReplaceClass::EscapeTabsAndBreaks(const std::string& vString) {
  std::string text = common::ReplaceAll(vString, "\t", "[!Tab]");
  // The pair goes before its single characters; otherwise "\r\n" would be stored as "[!Cr][!Lf]".
  text = common::ReplaceAll(text, "\r\n", "[!CrLf]");
  text = common::ReplaceAll(text, "\r", "[!Cr]");
  return common::ReplaceAll(text, "\n", "[!Lf]");
}

// The order is free here: the closing bracket keeps "[!Cr]" from matching inside "[!CrLf]".
std::string AppMacroReplaceClass::UnescapeTabsAndBreaks(const std::string& vString) {
  std::string text = common::ReplaceAll(vString, "[!Tab]", "\t");
  text = common::ReplaceAll(text, "[!CrLf]", "\r\n");
  text = common::ReplaceAll(text, "[!Cr]", "\r");
  return common::ReplaceAll(text, "[!Lf]", "\n");
}

std::string AppMacroReplaceClass::CompareByOperator(const std::string& vOperator,
                                                    const std::string& vLeft,
                                                    const std::string& vRight,
                                                    const std::string& vTrue,
                                                    const std::string& vFalse,
                                                    const std::string& vDefault) const {
  const std::string op = common::TrimBlanks(vOperator);
  const bool known = op == ">" || op == "<" || op == ">=" || op == "=>" || op == "<=" ||
                     op == "=<" || op == "=" || op == "!=";
  // An unknown operator returns the default without the operands being compared.
  if (!known) return vDefault;
  const int order = macro::CompareOperands(commonLib_, vLeft, vRight);
  bool holds;
  // Only the sign of order counts. The last branch serves "!=" alone, so an operator added to the
  // list above needs a branch of its own.
  if (op == ">") holds = order > 0;
  else if (op == "<") holds = order < 0;
  else if (op == ">=" || op == "=>") holds = order >= 0;
  else if (op == "<=" || op == "=<") holds = order <= 0;
  else if (op == "=") holds = order == 0;
  else holds = order != 0;
  return holds ? vTrue : vFalse;
}

}  // namespace veskolm::appmacro
