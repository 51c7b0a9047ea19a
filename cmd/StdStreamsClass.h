// StdStreamsClass: what VeskolmCmd writes to its standard output. Texts inside the program are
// UTF-8; the terminal reads the charset of the user's locale, so each text is converted to it on
// the way out (a character the charset lacks becomes its nearest form or "?"). Line ends are LF.
#pragma once

#include <iconv.h>

#include <string>

namespace veskolm::cmd {

class StdStreamsClass {
 public:
  // Reads the locale's charset (LC_ALL, LC_CTYPE, LANG) without changing the program's locale.
  StdStreamsClass();
  ~StdStreamsClass();
  StdStreamsClass(const StdStreamsClass&) = delete;
  StdStreamsClass& operator=(const StdStreamsClass&) = delete;

  // Writes the text, converted, to standard output (through the process's StdOutBuffer, which
  // the end of this object flushes); CR LF becomes LF; no line break is added. A failing write
  // is ignored.
  void WriteStdOut(const std::string& vText);

  // The text in the output charset, as WriteStdOut writes it.
  std::string Convert(const std::string& vText);

 private:
  // No conversion: the locale is UTF-8, or the plain C locale, whose ASCII cannot show the
  // system's Japanese texts at all (UTF-8 keeps them for a pipe or a file).
  bool passThrough_ = true;
  iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace veskolm::cmd
