// Standard output in the locale's charset.
#include "cmd/StdStreamsClass.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>

#include "cmd/StdOutBuffer.h"

namespace veskolm::cmd {
namespace {

// The charset of the environment's locale; empty when the locale is unknown here.
std::string LocaleCharset() {
  locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return {};
  std::string charset = ::nl_langinfo_l(CODESET, locale);
  ::freelocale(locale);
  return charset;
}

std::string WithLfLineEnds(const std::string& text) {
  std::size_t cr = text.find("\r\n");
  if (cr == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; cr != std::string::npos; cr = text.find("\r\n", from)) {
    out.append(text, from, cr - from);
    from = cr + 1;
  }
  out.append(text, from);
  return out;
}

}  // namespace

StdStreamsClass::StdStreamsClass() {
  const std::string charset = LocaleCharset();
  if (charset.empty() || charset == "UTF-8" || charset == "ANSI_X3.4-1968") return;
  converter_ = ::iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
  passThrough_ = converter_ == reinterpret_cast<iconv_t>(-1);
}

StdStreamsClass::~StdStreamsClass() {
  StdOutBuffer::Instance().Flush();
  if (converter_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter_);
}

std::string StdStreamsClass::Convert(const std::string& vText) {
  const std::string text = WithLfLineEnds(vText);
  if (passThrough_) return text;
  std::string out;
  out.resize(text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  std::size_t done = 0;
  ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    char* put = out.data() + done;
    std::size_t outLeft = out.size() - done;
    const std::size_t result = ::iconv(converter_, &in, &inLeft, &put, &outLeft);
    done = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A byte that is no UTF-8 (or a character with no form at all): "?" and on.
    if (out.size() - done < 1) out.resize(out.size() * 2);
    out[done++] = '?';
    ++in;
    --inLeft;
  }
  char* put = out.data() + done;
  std::size_t outLeft = out.size() - done;
  if (outLeft < 16) {
    out.resize(out.size() + 16);
    put = out.data() + done;
    outLeft = out.size() - done;
  }
  ::iconv(converter_, nullptr, nullptr, &put, &outLeft);
  done = out.size() - outLeft;
  out.resize(done);
  return out;
}

void StdStreamsClass::WriteStdOut(const std::string& vText) {
  // A UTF-8 terminal or pipe takes most lines as they are: no copy per progress line.
  if (passThrough_ && vText.find("\r\n") == std::string::npos) {
    StdOutBuffer::Instance().Write(vText);
    return;
  }
  StdOutBuffer::Instance().Write(Convert(vText));
}

}  // namespace veskolm::cmd
