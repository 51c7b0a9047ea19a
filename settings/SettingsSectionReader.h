// Reading one labelled section of settings text: finding it among the lines and turning its item
// lines into entries of a tree, threads by their indentation, restricted to the selected
// top-level threads when there is a selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::settings {

// The text every label line begins with.
inline constexpr std::string_view kLabelPrefix = "[!LABEL_";

// Whether a line (UTF-8) is a label line: it begins with "[!LABEL_" and has a "]" after that.
bool IsLabelLine(std::string_view line);

// The same for a line of a file in the system's code page, whose text is given back in UTF-8
// when it is a label line (only such lines are converted).
bool IsLabelLineInCodePage(std::string_view bytes, std::string& utf8);

// Error 6000 for a settings file that is not text of the system's code page, naming the file and
// the code page it must be saved in.
[[noreturn]] void RaiseNotInCodePage(const std::string& fileName);

// The label line that opens section `label` begins with this text.
std::string LabelLineStart(const std::string& label);

class SettingsSectionReader {
 public:
  // Entries go into `data`; `selection` (may be empty) names the top-level threads to load;
  // `fileName` names the file read, for the message of a file in the wrong encoding.
  SettingsSectionReader(const std::string& label, common::StructuredDataPtr data,
                        common::StructuredDataPtr selection, std::string fileName = {});

  // Takes the next line of the text, in UTF-8 or, with `inCodePage`, as the file's bytes.
  // Returns false once the section has ended, when no later line matters. Raises 9 for a
  // malformed item line, and 6000 naming the file and the code page for a line of the section
  // that is not text of the code page; what earlier lines added stays.
  bool Feed(std::string_view line, bool inCodePage);

 private:
  void ParseItemLine(std::string_view line);

  std::string start_;
  std::string fileName_;
  common::StructuredDataPtr data_;
  common::StructuredDataPtr selection_;
  bool selecting_ = false;
  bool open_ = false;
  bool selected_ = false;  // the selection mark: the current top-level thread is selected
  std::vector<common::StructuredDataPtr> openThreads_;
  std::vector<std::string_view> fields_;
};

}  // namespace veskolm::settings
