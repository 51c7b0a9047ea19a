// The byte-wise replacement of every occurrence.
#include "common/base/ReplaceAll.h"

namespace veskolm::common {

// Builds the result in a new string from the pieces between matches, so inserted text is never
// searched: "aaa" with "aa" replaced by "b" gives "ba".
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // An empty text is found at every position without moving `from` forward, so the loop below
  // would never end.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, from)) {
    out.append(text, from, at - from).append(with);
    from = at + what.size();
  }
  out.append(text, from);
  return out;
}

}  // namespace veskolm::common
