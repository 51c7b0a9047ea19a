// The marker escapes, in one pass each way. Written in the stored order (TAB, CR LF, CR, LF)
// one replacement after another gives the same text: no marker holds a TAB, CR or LF, and no
// two markers can overlap, so a single walk that tries them all at each place is equivalent.
#include "settings/SettingsTextEscape.h"

#include <array>
#include <utility>

namespace veskolm::settings {
namespace {

constexpr std::string_view kTab = "[!Tab]";
constexpr std::string_view kCrLf = "[!CrLf]";
constexpr std::string_view kCr = "[!Cr]";
constexpr std::string_view kLf = "[!Lf]";

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
  for (std::size_t done = 0;;) {
    std::size_t at = text.find_first_of("\t\r\n", done);
    out.append(text.substr(done, at - done));
    if (at == std::string_view::npos) return;
    if (text[at] == '\t') {
      out += kTab;
    } else if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      out += kCrLf;
      ++at;
    } else if (text[at] == '\r') {
      out += kCr;
    } else {
      out += kLf;
    }
    done = at + 1;
  }
}

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedText(out, text);
  return out;
}

std::string UnescapeText(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMarkers{{
      {kTab, "\t"}, {kCrLf, "\r\n"}, {kCr, "\r"}, {kLf, "\n"}}};
  std::size_t at = text.find("[!");
  if (at == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, at));
  out.reserve(text.size());
  while (at < text.size()) {
    bool replaced = false;
    if (text[at] == '[') {
      for (const auto& [marker, character] : kMarkers) {
        if (text.substr(at, marker.size()) == marker) {
          out += character;
          at += marker.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out.push_back(text[at++]);
  }
  return out;
}

}  // namespace veskolm::settings
