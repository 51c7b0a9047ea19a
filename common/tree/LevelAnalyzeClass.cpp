// The nesting analyser.
#include "common/tree/LevelAnalyzeClass.h"

#include <cstdint>
#include <limits>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

constexpr std::size_t kInt16Max = std::numeric_limits<std::int16_t>::max();

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Counts occurrences, overlapping ones too; false when one stands at a character position the
// 16-bit positions of the system cannot reach.
bool CountOccurrences(const std::string& text, const std::string& what, long& count) {
  count = 0;
  std::size_t characters = 0;  // in UTF-16 units, as the system counts characters
  std::size_t counted = 0;     // bytes counted into `characters`
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    for (; counted < at; ++counted) {
      unsigned char c = static_cast<unsigned char>(text[counted]);
      if ((c & 0xC0) != 0x80) ++characters;
      if (c >= 0xF0) ++characters;
    }
    if (characters + 1 >= kInt16Max) return false;
    ++count;
    at += Utf8Length(static_cast<unsigned char>(text[at])) - 1;
  }
  return true;
}

}  // namespace

LevelAnalyzeClass::LevelAnalyzeClass() : structurdData_(StructuredDataClass::Create()) {}

LevelAnalyzeClass::~LevelAnalyzeClass() { structurdData_->Clear(); }

void LevelAnalyzeClass::AnalyzeString(const std::string& vTarget, const std::string& vStart,
                                      const std::string& vEnd) {
  if (!vTarget.empty()) targetString_ = vTarget;
  if (targetString_.empty()) return;
  if (!vStart.empty()) startString_ = vStart;
  if (startString_.empty()) return;
  if (!vEnd.empty()) endString_ = vEnd;
  if (endString_.empty()) return;

  const bool sameMarker = startString_ == endString_;
  long starts = 0;
  long ends = 0;
  if (!CountOccurrences(targetString_, startString_, starts)) return;
  if (!CountOccurrences(targetString_, endString_, ends)) return;
  if (sameMarker ? (starts % 2 != 0) : (starts != ends)) return;

  // Without a current node (more closings than openings so far) the analysis ends at the
  // next addition; a failure of the tree ends it too. The tree keeps what was built so far.
  StructuredDataPtr current = structurdData_;
  auto addText = [&current](const std::string& text) {
    if (!current) return false;
    current->AddData(text);
    return true;
  };
  try {
    std::string buffer;
    bool opening = true;
    const std::string& text = targetString_;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = Utf8Length(static_cast<unsigned char>(text[at]));
      const std::string character = text.substr(at, length);
      const bool first = at == 0;
      at += length;
      const bool opens = character == startString_ && (!sameMarker || opening);
      const bool closes = character == endString_ && (!sameMarker || !opening);
      if (!opens && !closes) {
        buffer += character;
        continue;
      }
      if (opens && !sameMarker && first && !addText("")) return;
      if (!buffer.empty() && !addText(buffer)) return;
      buffer.clear();
      if (!current) return;
      current = opens ? current->CreateThread() : current->Parent();
      opening = !opening;
    }
    addText(buffer);
  } catch (const RaisedError&) {
    // a node that is full ends the analysis like a missing one
  }
}

}  // namespace veskolm::common
