// The paper-size file PaperSize.ini: a settings-format file (section "PaperSize") with one thread
// per paper, keyed by the paper's name, holding its width "W" and height "H" in 1/100 mm. It
// is shipped beside the programs and only ever read: by DW_GET_PAPER_SIZE, which names the first
// paper a page fits, and by the conversion step, which looks papers up by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::settings {

inline constexpr const char* kPaperSizeFileName = "PaperSize.ini";
inline constexpr const char* kPaperSizeLabel = "PaperSize";

// "PaperSize.ini" in the program folder, the file shipped with the programs.
std::string ProgramPaperSizeFilePath();

// The papers of the file's section "PaperSize", in file order, in a new tree; none when the file
// does not exist (its readers report that under status codes of their own). Raises what reading
// a settings file raises (9 for a malformed line).
common::StructuredDataPtr LoadPaperSizeFile(const std::string& vPath);

// 6300 with vPath + "が見つかりません。", what a missing paper-size file is reported with.
[[noreturn]] void RaisePaperSizeFileNotFound(const std::string& vPath);

// Width and height of one paper, in 1/100 mm.
struct PaperSize {
  std::int32_t W = 0;
  std::int32_t H = 0;
};

// "W" and "H" of the paper vName as 32-bit whole numbers. Raises 6000 for a name the file does
// not hold, 91 for an entry that is no thread, 13 for a value that is missing or no number, 6
// for one beyond 32 bits.
PaperSize ReadPaperSize(const common::StructuredDataClass& vPaperSizes, const std::string& vName);

// The name of the first paper, in file order, whose W and H both lie within vTolerance of
// vWidth and vHeight (the bounds count as inside); nothing when none does. Papers are read as
// they are tried, so a broken entry raises (as ReadPaperSize) only when no paper before it
// fits; a bound beyond 32 bits raises 6.
std::optional<std::string> FindFittingPaperSize(const common::StructuredDataClass& vPaperSizes,
                                                std::int32_t vWidth, std::int32_t vHeight,
                                                std::int32_t vTolerance);

// Test seam: while it lives, ProgramPaperSizeFilePath answers vPath instead, for the process.
class ScopedPaperSizeFilePath {
 public:
  explicit ScopedPaperSizeFilePath(std::string vPath);
  ~ScopedPaperSizeFilePath();
  ScopedPaperSizeFilePath(const ScopedPaperSizeFilePath&) = delete;
  ScopedPaperSizeFilePath& operator=(const ScopedPaperSizeFilePath&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace veskolm::settings
