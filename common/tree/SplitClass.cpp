// The text splitter.
#include "common/tree/SplitClass.h"

#include <limits>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/tree/LevelAnalyzeClass.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {
namespace {

const char kSource[] = "SplitClass";
constexpr long kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr long kInt16Min = std::numeric_limits<std::int16_t>::min();

// Positions and lengths of texts are counted as the system counts characters, in UTF-16 units.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++count;
    if (c >= 0xF0) ++count;  // outside the basic plane: a surrogate pair
  }
  return count;
}

// The length of the white-space character at `at`, or 0.
std::size_t WhiteSpaceAt(const std::string& text, std::size_t at, bool tabAndSpaceOnly) {
  char c = text[at];
  if (c == '\t' || c == ' ') return 1;
  if (!tabAndSpaceOnly && c == '\xE3' && text.compare(at, 3, "\xE3\x80\x80") == 0) return 3;
  return 0;
}

// The bytes from 1-based `start`, at most `length` of them; nothing when `start` is past the end.
std::string_view MidBytes(std::string_view bytes, long start, long length) {
  if (static_cast<std::size_t>(start) > bytes.size()) return {};
  return bytes.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

}  // namespace

std::string SplitClass::Item(long vIndex) const {
  if (vIndex < 1 || static_cast<std::size_t>(vIndex) > items_.size()) return "";
  return items_[static_cast<std::size_t>(vIndex - 1)];
}

std::int16_t SplitClass::ItemCount() const {
  if (items_.size() > static_cast<std::size_t>(kInt16Max)) RaiseRuntime(kErrOverflow, kSource);
  return static_cast<std::int16_t>(items_.size());
}

std::string SplitClass::ItemsString(long vFirst, long vLast, const std::string& vDelimiter,
                                    bool vLeading) {
  const long count = static_cast<long>(items_.size());
  if (vFirst < 1 || vFirst > count || vLast < 1 || vLast > count || vLast < vFirst) return "";
  if (vDelimiter != "Nothing") {
    delimiter_ = vDelimiter;
  } else if (delimiter_.empty()) {
    delimiter_.assign(1, ',');  // (not = ",": a false -Wrestrict of GCC 12)
  }
  std::string joined;
  for (long i = vFirst; i <= vLast; ++i) {
    if (!joined.empty()) joined += delimiter_;
    joined += items_[static_cast<std::size_t>(i - 1)];
  }
  return vLeading ? delimiter_ + joined : joined;
}

void SplitClass::SplitWS(const std::string& vText, bool vTabAndSpaceOnly) {
  items_.clear();
  if (vText.size() > static_cast<std::size_t>(kInt16Max) &&
      CharacterCount(vText) > static_cast<std::size_t>(kInt16Max)) {
    RaiseRuntime(kErrOverflow, kSource);
  }
  std::string current;
  bool previousWhite = false;
  for (std::size_t at = 0; at < vText.size();) {
    if (std::size_t white = WhiteSpaceAt(vText, at, vTabAndSpaceOnly)) {
      if (!previousWhite && !current.empty()) items_.push_back(std::move(current));
      current.clear();
      previousWhite = true;
      at += white;
      continue;
    }
    current.push_back(vText[at]);
    previousWhite = false;
    ++at;
  }
  if (!previousWhite) items_.push_back(std::move(current));
}

void SplitClass::SplitCSV(const std::string& vText) {
  if (vText.empty()) return;
  items_.clear();
  std::size_t first = vText.find_first_not_of(' ');
  if (first == std::string::npos) return;
  std::size_t last = vText.find_last_not_of(' ');
  std::string_view trimmed(vText.data() + first, last - first + 1);
  if (trimmed.front() != '"' || trimmed.back() != '"') return;
  // A lone quotation mark opens and closes at once: the fields between have a negative length.
  if (trimmed.size() == 1) RaiseRuntime(kErrInvalidArgument, kSource);
  SplitD(std::string(trimmed.substr(1, trimmed.size() - 2)), "\",\"");
}

void SplitClass::SplitD(const std::string& vText, const std::string& vDelimiter) {
  ChooseDelimiter(vDelimiter);
  if (vText.empty()) return;
  items_.clear();
  std::vector<std::string> pieces;
  std::size_t start = 0;
  std::size_t lastFound = std::string::npos;
  for (std::size_t at; (at = vText.find(delimiter_, start)) != std::string::npos;) {
    pieces.emplace_back(vText, start, at - start);
    lastFound = at;
    start = at + delimiter_.size();
  }
  pieces.emplace_back(vText, start);
  // Occurrences are found at 16-bit character positions, each search starting one further.
  if (lastFound != std::string::npos && lastFound + 1 >= static_cast<std::size_t>(kInt16Max) &&
      CharacterCount(std::string_view(vText).substr(0, lastFound)) + 1 >=
          static_cast<std::size_t>(kInt16Max)) {
    RaiseRuntime(kErrOverflow, kSource);
  }
  items_ = std::move(pieces);
}

void SplitClass::SplitF(const std::string& vText, const std::vector<long>& vPositions) {
  items_.clear();
  const std::string bytes = ToAnsi(vText);
  long start = 1;
  for (std::size_t i = 0; i < vPositions.size(); ++i) {
    long position = vPositions[i];
    if (position > kInt16Max || position < kInt16Min) RaiseRuntime(kErrOverflow, kSource);
    if (i > 0) {
      if (start < 1 || position < start) RaiseRuntime(kErrInvalidArgument, kSource);
      items_.push_back(FromAnsi(MidBytes(bytes, start, position - start)));
    }
    start = position;
  }
  if (start < 1 || static_cast<std::size_t>(start) > bytes.size() + 1) {
    RaiseRuntime(kErrInvalidArgument, kSource);
  }
  items_.push_back(FromAnsi(std::string_view(bytes).substr(static_cast<std::size_t>(start - 1))));
}

void SplitClass::SplitDQ(const std::string& vText, const std::string& vQuotation,
                         const std::string& vDelimiter) {
  ChooseDelimiter(vDelimiter);
  // Every split starts from an empty list; the walk below would otherwise join a quoted
  // section at the start to an item of the previous split.
  items_.clear();
  LevelAnalyzeClass analyzer;
  analyzer.AnalyzeString(vText, vQuotation, vQuotation);
  const StructuredDataPtr& root = analyzer.StructurdData();
  root->AllTopData(root);
  lastLevel_ = 1;
  root->Accept(*this);
}

void SplitClass::Visit(const std::shared_ptr<StructuredDataClass>& vObj) {
  for (; !vObj->EndOfData(); vObj->NextData()) {
    if (vObj->CurrentDataType() != StructuredDataClass::kTypeData) {
      if (StructuredDataPtr thread = vObj->CurrentThread()) thread->Accept(*this);
      continue;
    }
    const std::string value = vObj->CurrentDataValue();
    if (vObj->LevelNo() >= 2) {
      // Inside quotation marks: the delimiter does not split, the text joins the last item.
      if (items_.empty()) {
        items_.push_back(value);
      } else {
        items_.back() += value;
      }
      lastLevel_ = vObj->LevelNo();
      continue;
    }
    SplitClass pieces;
    pieces.SplitD(value, delimiter_);
    for (std::size_t i = 0; i < pieces.items_.size(); ++i) {
      std::string& piece = pieces.items_[i];
      if (i == 0) {
        if (piece.empty()) continue;
        // Text right after a closing quotation mark belongs to the quoted item.
        if (lastLevel_ >= 2 && !items_.empty()) {
          items_.back() += piece;
          continue;
        }
      }
      items_.push_back(std::move(piece));
    }
    lastLevel_ = 1;
  }
}

void SplitClass::ChooseDelimiter(const std::string& vDelimiter) {
  if (!vDelimiter.empty()) {
    delimiter_ = vDelimiter;
  } else if (delimiter_.empty()) {
    delimiter_.assign(1, ',');
  }
}

}  // namespace veskolm::common
