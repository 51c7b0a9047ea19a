// Code-page conversion of the stand-in on glibc iconv. The stand-in replaces an outside
// library and carries its own conversion, reading the same VESKOLM_CODEPAGE setting as the
// program, so that the two always agree on the code page.
#include "platform/xdw/AnsiText.h"

#include <iconv.h>
#include <limits.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

const char* CodePage() {
  static const std::string name = [] {
    const char* set = std::getenv("VESKOLM_CODEPAGE");
    return std::string(set && *set ? set : "CP932");
  }();
  return name.c_str();
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// One sequence of the input that cannot be converted: how many bytes to skip.
size_t SkipLength(bool fromUtf8, const unsigned char* p, size_t left) {
  if (!fromUtf8) return (p[0] >= 0x81 && left > 1) ? 2 : 1;
  size_t n = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC0 ? 2 : 1;
  if (n > left) n = left;
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return i;
  }
  return n;
}

std::string Convert(std::string_view input, const char* to, const char* from, bool fromUtf8) {
  if (IsAscii(input)) return std::string(input);
  // iconv descriptors are not shared between threads.
  thread_local struct Pair {
    iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8 = reinterpret_cast<iconv_t>(-1);
    ~Pair() {
      if (toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf8);
      if (fromUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(fromUtf8);
    }
  } pair;
  iconv_t& cd = fromUtf8 ? pair.fromUtf8 : pair.toUtf8;
  if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) Fail(XDW_E_UNEXPECTED);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  std::array<char, 1024> buffer;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    size_t n = SkipLength(fromUtf8, reinterpret_cast<const unsigned char*>(in), inLeft);
    in += n;
    inLeft -= n;
    out.push_back('?');
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) { return Convert(ansi, "UTF-8", CodePage(), false); }

std::string Utf8ToAnsi(std::string_view utf8) { return Convert(utf8, CodePage(), "UTF-8", true); }

std::string TextArgument(const char* ansi, size_t maxBytes, bool allowEmpty) {
  if (!ansi) Fail(XDW_E_INVALIDARG);
  // Never read past the limit looking for the end of an unterminated text.
  size_t length = strnlen(ansi, maxBytes + 1);
  if (length > maxBytes || (length == 0 && !allowEmpty)) Fail(XDW_E_INVALIDARG);
  return AnsiToUtf8(std::string_view(ansi, length));
}

std::string PathArgument(const char* ansi) {
  if (!ansi) Fail(XDW_E_INVALIDARG);
  size_t length = strnlen(ansi, PATH_MAX);
  if (length == 0 || length == PATH_MAX) Fail(XDW_E_INVALID_NAME);
  return AnsiToUtf8(std::string_view(ansi, length));
}

std::string FieldArgument(const char* field, size_t fieldSize) {
  size_t length = strnlen(field, fieldSize);
  if (length == fieldSize) Fail(XDW_E_INVALIDARG);
  return AnsiToUtf8(std::string_view(field, length));
}

bool CopyToField(const std::string& ansi, char* field, size_t fieldSize) {
  if (ansi.size() + 1 > fieldSize) return false;
  std::memcpy(field, ansi.data(), ansi.size());
  field[ansi.size()] = '\0';
  return true;
}

}  // namespace veskolm::platform::xdw
