// Code-page conversion on glibc iconv, with one converter pair per thread (iconv handles are not
// shared between threads) and an ASCII fast path.
#include "common/base/CodePage.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/base/ThreadLocalBlock.h"
#include "common/base/TransparentStringHash.h"
#include "common/base/Utf8.h"

namespace veskolm::common {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("code page not available: ") + from + " -> " + to);
    }
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; a sequence that cannot be converted is skipped (`skip` tells
  // how many input bytes) and "?" written in its place.
  template <typename Skip>
  std::string Convert(std::string_view input, Skip skip, bool* replaced = nullptr) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(input.size() * 2 + 4);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    std::array<char, 4096> buffer;
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      size_t outLeft = buffer.size();
      size_t rc = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), buffer.size() - outLeft);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence at the end): replace one character.
      size_t n = skip(reinterpret_cast<const unsigned char*>(in), inLeft);
      in += n;
      inLeft -= n;
      out.push_back('?');
      if (replaced) *replaced = true;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    iconv(handle_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    return out;
  }

 private:
  iconv_t handle_;
};

size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
  size_t n = 1;
  if (p[0] >= 0xF0) n = 4;
  else if (p[0] >= 0xE0) n = 3;
  else if (p[0] >= 0xC0) n = 2;
  if (n > left) n = left;
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return i;
  }
  return n;
}

Converter& ToAnsiConverter() {
  thread_local Converter converter(AnsiCodePageName().c_str(), "UTF-8");
  return converter;
}

Converter& FromAnsiConverter() {
  thread_local Converter converter("UTF-8", AnsiCodePageName().c_str());
  return converter;
}

std::array<bool, 256> MakeLeadByteTable() {
  std::array<bool, 256> table{};
  const std::string& name = AnsiCodePageName();
  if (name == "CP932" || name == "WINDOWS-31J" || name == "SHIFT_JIS" || name == "SJIS") {
    for (int b = 0x81; b <= 0x9F; ++b) table[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) table[b] = true;
    return table;
  }
  // Any other code set: a byte that iconv reports as the start of an incomplete sequence.
  iconv_t handle = iconv_open("UTF-8", name.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return table;
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char outBuffer[16];
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = outBuffer;
    size_t outLeft = sizeof outBuffer;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) &&
        errno == EINVAL) {
      table[b] = true;
    }
  }
  iconv_close(handle);
  return table;
}

}  // namespace

const std::string& AnsiCodePageName() {
  static const std::string name = [] {
    const char* env = std::getenv("VESKOLM_CODEPAGE");
    std::string value = (env && *env) ? env : "CP932";
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return value;
  }();
  return name;
}

namespace {

// The words of the system's messages come back in every line of a log: the thread keeps what
// its short runs of other characters became. The few words of the latest lines are looked at
// first, by their bytes alone, before the map's hash of the run.
struct KeptRuns {
  static constexpr std::size_t kRecent = 4;
  std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>> converted;
  // Entries of `converted`, newest first; a map's entries stay where they are until erased.
  std::array<const std::pair<const std::string, std::string>*, kRecent> recent{};
};

void AppendNonAsciiToAnsi(std::string_view run, std::string& out) {
  constexpr std::size_t kLongestKept = 64;
  constexpr std::size_t kMostKept = 1024;
  if (run.size() > kLongestKept) {
    out += ToAnsiConverter().Convert(run, Utf8SequenceLength);
    return;
  }
  KeptRuns& kept = ThreadLocalBlock<KeptRuns>();
  for (std::size_t i = 0; i < KeptRuns::kRecent && kept.recent[i]; ++i) {
    const auto* entry = kept.recent[i];
    if (entry->first.size() != run.size() ||
        std::memcmp(entry->first.data(), run.data(), run.size()) != 0) {
      continue;
    }
    out += entry->second;
    // The found word moves to the front.
    for (; i > 0; --i) kept.recent[i] = kept.recent[i - 1];
    kept.recent[0] = entry;
    return;
  }
  auto it = kept.converted.find(run);
  if (it == kept.converted.end()) {
    if (kept.converted.size() >= kMostKept) {
      kept.converted.clear();
      kept.recent.fill(nullptr);
    }
    std::string ansi = ToAnsiConverter().Convert(run, Utf8SequenceLength);
    it = kept.converted.emplace(run, std::move(ansi)).first;
  }
  out += it->second;
  for (std::size_t i = KeptRuns::kRecent - 1; i > 0; --i) kept.recent[i] = kept.recent[i - 1];
  kept.recent[0] = &*it;
}

}  // namespace

// ASCII stands as it is in the code page (as for a text of ASCII alone): a log line of a path and
// a few Japanese words sends only the words through the converter, which costs tens of
// instructions a character.
std::string ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + 8);
  AppendAnsi(utf8, out);
  return out;
}

void AppendAnsi(std::string_view utf8, std::string& out) {
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t end = AsciiRunEnd(utf8, at);
    out.append(utf8.data() + at, end - at);
    at = end;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
    if (end > at) AppendNonAsciiToAnsi(utf8.substr(at, end - at), out);
    at = end;
  }
}

bool ToAnsiChecked(std::string_view utf8, std::string& ansi) {
  if (IsAscii(utf8)) {
    ansi.assign(utf8);
    return true;
  }
  bool replaced = false;
  ansi = ToAnsiConverter().Convert(utf8, Utf8SequenceLength, &replaced);
  return !replaced;
}

namespace {

size_t AnsiSequenceLength(const unsigned char* p, size_t left) {
  return (IsLeadByte(p[0]) && left >= 2) ? 2 : 1;
}

}  // namespace

std::string FromAnsi(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  return FromAnsiConverter().Convert(ansi, AnsiSequenceLength);
}

bool FromAnsiChecked(std::string_view ansi, std::string& utf8) {
  if (IsAscii(ansi)) {
    utf8.assign(ansi);
    return true;
  }
  bool replaced = false;
  utf8 = FromAnsiConverter().Convert(ansi, AnsiSequenceLength, &replaced);
  return !replaced;
}

bool IsLeadByte(unsigned char byte) {
  static const std::array<bool, 256> table = MakeLeadByteTable();
  return table[byte];
}

std::size_t AnsiLength(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  return ToAnsi(utf8).size();
}

}  // namespace veskolm::common
