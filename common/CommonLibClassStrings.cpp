// CommonLibClass: byte-wise parts of texts, counted in bytes of the system code page, and text
// replacement.
#include "common/CommonLibClass.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/base/Utf8.h"

namespace veskolm::common {
namespace {

const std::string kSource = "CommonLibClass";

// One character of a text and the bytes it takes in the code page (1-based, inclusive).
struct ByteSpan {
  std::size_t utf8Offset;
  std::size_t utf8Length;
  long firstByte;
  long lastByte;
};

long NonAsciiCodePageBytesAt(const std::string& text, std::size_t offset, std::size_t& length) {
  DecodeUtf8At(text, offset, length);
  return static_cast<long>(ToAnsi(std::string_view(text).substr(offset, length)).size());
}

// The bytes the character at `offset` takes in the code page; `length` becomes its length in
// UTF-8. ASCII, nearly every character of a file name, needs no conversion (and no call).
long CodePageBytesAt(const std::string& text, std::size_t offset, std::size_t& length) {
  if (static_cast<unsigned char>(text[offset]) < 0x80) {
    length = 1;
    return 1;
  }
  return NonAsciiCodePageBytesAt(text, offset, length);
}

// The text's characters with their places in the code page. Character boundaries are found
// by walking the whole text: a trail byte of CP932 may carry a lead-byte value ("亜" is 88 9F),
// so the value of one byte alone cannot tell where a character starts. A character the code
// page cannot hold takes one byte, the "?" it becomes there; results are cut from the original
// text, so such a character survives a cut that keeps it.
class ByteView {
 public:
  explicit ByteView(const std::string& text) : text_(text) {
    long next = 1;
    for (std::size_t offset = 0, length = 0; offset < text.size(); offset += length) {
      const long bytes = CodePageBytesAt(text, offset, length);
      spans_.push_back({offset, length, next, next + bytes - 1});
      next += bytes;
    }
    length_ = next - 1;
  }

  long Length() const { return length_; }

  // The characters that lie wholly within bytes first..last.
  std::string Cut(long first, long last) const {
    std::size_t from = text_.size();
    std::size_t to = text_.size();
    bool found = false;
    for (const ByteSpan& span : spans_) {
      if (span.firstByte < first || span.lastByte > last) continue;
      if (!found) from = span.utf8Offset;
      found = true;
      to = span.utf8Offset + span.utf8Length;
    }
    return found ? text_.substr(from, to - from) : std::string();
  }

  // The first byte of the first character that starts at or after byte `at`.
  long StartAtOrAfter(long at) const {
    for (const ByteSpan& span : spans_) {
      if (span.firstByte >= at) return span.firstByte;
    }
    return length_ + 1;
  }

 private:
  const std::string& text_;
  std::vector<ByteSpan> spans_;
  long length_ = 0;
};

// Counts below 1 are invalid, except that the empty text answers a count of 0.
void CheckCount(const ByteView& view, long count) {
  if (count < 0 || (count == 0 && view.Length() > 0)) RaiseRuntime(kErrInvalidArgument, kSource);
}

// The text as a list of upper-cased code points, with the byte offset of each in the text.
struct UpperCodePoints {
  std::vector<char32_t> upper;
  std::vector<std::size_t> offsets;  // one more than code points: the end of the text last
};

UpperCodePoints UpperCase(const std::string& text) {
  UpperCodePoints result;
  for (std::size_t offset = 0, length = 0; offset < text.size(); offset += length) {
    const char32_t c = DecodeUtf8At(text, offset, length);
    // The simple mapping keeps one character for one, so positions stay comparable.
    result.upper.push_back(static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
    result.offsets.push_back(offset);
  }
  result.offsets.push_back(text.size());
  return result;
}

}  // namespace

std::string CommonLibClass::ReplaceString(const std::string& vText, const std::string& vFind,
                                          const std::string& vReplace, bool vIgnoreCase) const {
  if (vFind.empty()) return vText;
  if (!vIgnoreCase) return ReplaceAll(vText, vFind, vReplace);
  std::string result;
  const UpperCodePoints text = UpperCase(vText);
  const UpperCodePoints find = UpperCase(vFind);
  auto from = text.upper.begin();
  for (;;) {
    const auto at = std::search(from, text.upper.end(), find.upper.begin(), find.upper.end());
    const std::size_t fromOffset = text.offsets[from - text.upper.begin()];
    if (at == text.upper.end()) {
      result.append(vText, fromOffset, std::string::npos);
      return result;
    }
    result.append(vText, fromOffset, text.offsets[at - text.upper.begin()] - fromOffset);
    result += vReplace;
    from = at + static_cast<std::ptrdiff_t>(find.upper.size());
  }
}

std::string CommonLibClass::ClibRightB(const std::string& vText, std::int16_t vLength) const {
  const ByteView view(vText);
  CheckCount(view, vLength);
  if (vLength >= view.Length()) return vText;
  return view.Cut(view.Length() - vLength + 1, view.Length());
}

std::string CommonLibClass::CLibLeftB(const std::string& vText, std::int16_t vLength) const {
  const ByteView view(vText);
  CheckCount(view, vLength);
  if (vLength >= view.Length()) return vText;
  return view.Cut(1, vLength);
}

std::string CommonLibClass::ClibMidB(const std::string& vText, std::int16_t vStart,
                                     std::int16_t vLength) const {
  const ByteView view(vText);
  if (vStart < 1 || vStart > view.Length() || vLength < -1) {
    RaiseRuntime(kErrInvalidArgument, kSource);
  }
  if (vLength == 0) return {};
  const long start = view.StartAtOrAfter(vStart);
  if (vLength == -1) return view.Cut(start, view.Length());
  return view.Cut(start, start + vLength - 1);
}

std::int32_t CommonLibClass::CLibLenB(const std::string& vText) const {
  // Target names are measured for every file filed: no character needs a place here.
  long bytes = 0;
  for (std::size_t offset = 0, length = 0; offset < vText.size(); offset += length) {
    bytes += CodePageBytesAt(vText, offset, length);
  }
  return static_cast<std::int32_t>(bytes);
}

}  // namespace veskolm::common
