// The settings text format's writer and readers.
#include "settings/DataSaveLoadClass.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/base/CaseFold.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/FileError.h"
#include "common/tree/SplitClass.h"
#include "settings/SettingsFileText.h"
#include "settings/SettingsSectionReader.h"
#include "settings/SettingsTextEscape.h"

namespace veskolm::settings {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;

constexpr char kSource[] = "DataSaveLoadClass";
constexpr std::string_view kLineEnd = "\r\n";
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kNewFileMode = 0666;
// The rewritten file goes to the disk in blocks of about this size.
constexpr std::size_t kWriteBlock = 1 << 20;

// The key a label line is known by when a section is replaced: its text before the first TAB.
std::string_view LabelKey(std::string_view labelLine) {
  return labelLine.substr(0, labelLine.find('\t'));
}

struct SectionPlace {
  std::size_t begin;  // index of the old section's first label line; npos when there is none
  std::size_t end;    // index of the first line after it
};

// Where the old section of `wanted` lies among the file's lines. The first label line whose key
// matches (letter case ignored) opens it; it ends at the first label line of another key, so a
// run of repeated label lines (which readers take as one section) is replaced as a whole, and
// a later separate copy of the label is kept as it stands.
SectionPlace FindSection(const std::vector<std::string_view>& lines, const std::string& wanted) {
  SectionPlace place{std::string_view::npos, lines.size()};
  std::string label;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsLabelLineInCodePage(lines[i], label)) continue;
    bool same = common::EqualsIgnoreCase(std::string(LabelKey(label)), wanted);
    if (place.begin == std::string_view::npos) {
      if (same) place.begin = i;
    } else if (!same) {
      place.end = i;
      break;
    }
  }
  return place;
}

}  // namespace

DataSaveLoadClass::DataSaveLoadClass() : loadOptionOfThreadKey_(StructuredDataClass::Create()) {}

DataSaveLoadClass::~DataSaveLoadClass() { loadOptionOfThreadKey_->Clear(); }

void DataSaveLoadClass::Visit(const StructuredDataPtr& vObj) {
  const std::size_t indent = static_cast<std::size_t>(std::max<int>(vObj->LevelNo() - 1, 0));
  const StructuredDataClass::KeyList keys = vObj->RefDataKey();
  const long count = keys.Count();
  for (long position = 1; position <= count; ++position) {
    const std::string& key = keys.Item(position);
    // Entries are read by position, which spares folding and hashing every key; a node can
    // only hold an entry beyond the 16-bit positions after its add raised the overflow, and
    // such an entry is still written, read by its key.
    const bool numbered = position <= INT16_MAX;
    const auto number = static_cast<std::int16_t>(position);
    const std::string type = numbered ? vObj->DataTypeOfNumber(number) : vObj->DataType(key);
    if (type == StructuredDataClass::kTypeData) {
      generated_.append(indent, '\t');
      AppendEscapedText(generated_, key);
      generated_ += '\t';
      AppendEscapedText(generated_, numbered ? vObj->DataValueOfNumber(number) : vObj->DataValue(key));
      generated_ += kLineEnd;
      ++generatedCount_;
    } else if (type == StructuredDataClass::kTypeThread) {
      StructuredDataPtr child = numbered ? vObj->ThreadOfNumber(number) : vObj->Thread(key);
      if (!child) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
      generated_.append(indent, '\t');
      generated_ += "[!Thread]\t";
      AppendEscapedText(generated_, key);
      generated_ += '\t';
      AppendEscapedText(generated_, child->Name());
      generated_ += kLineEnd;
      ++generatedCount_;
      child->Accept(*this);
    }
  }
}

void DataSaveLoadClass::GenerateItemLines(const StructuredDataPtr& vTree) {
  generated_.clear();
  generatedCount_ = 0;
  vTree->Accept(*this);
}

std::string DataSaveLoadClass::SectionBytes(const StructuredDataPtr& vTree,
                                            const std::string& vLabel) {
  GenerateItemLines(vTree);
  std::string label = LabelLineStart(vLabel) + "\t" + std::to_string(generatedCount_);
  label += kLineEnd;
  return common::ToAnsi(label) + common::ToAnsi(generated_);
}

void DataSaveLoadClass::Save(const std::string& vFileName, const std::string& vLabel) {
  if (!data_) return;
  SaveSections(vFileName, {{vLabel, data_}});
}

void DataSaveLoadClass::SaveSections(const std::string& vFileName,
                                     const std::vector<SettingsSection>& vSections,
                                     const std::string& vBaseFileName) {
  if (!vFileName.empty()) fileName_ = vFileName;
  if (fileName_.empty()) {
    common::RaiseFileError(std::make_error_code(std::errc::no_such_file_or_directory), kSource);
  }

  const SettingsFileText old(fileName_);
  std::optional<SettingsFileText> base;
  if (!old.Exists() && !vBaseFileName.empty() && vBaseFileName != fileName_) {
    base.emplace(vBaseFileName);
  }
  std::vector<std::string_view> lines = base ? base->Lines() : old.Lines();
  // Each new section's lines point into its own text, which must not move while they are used.
  std::deque<std::string> sections;
  for (const SettingsSection& section : vSections) {
    if (!section.data) continue;
    const std::string& bytes = sections.emplace_back(SectionBytes(section.data, section.label));
    std::vector<std::string_view> sectionLines;
    const std::string_view text(bytes);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find(kLineEnd, start);
      sectionLines.push_back(text.substr(start, end - start));
      start = end + kLineEnd.size();
    }
    const SectionPlace place = FindSection(lines, LabelLineStart(section.label));
    if (place.begin == std::string_view::npos) {
      lines.insert(lines.end(), sectionLines.begin(), sectionLines.end());
    } else {
      const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(place.begin);
      const auto end = lines.begin() + static_cast<std::ptrdiff_t>(place.end);
      lines.insert(lines.erase(begin, end), sectionLines.begin(), sectionLines.end());
    }
  }

  // The old file stays whole until the new one is completely on disk.
  common::AtomicFileWrite file;
  std::error_code error =
      ownerOnly_ ? file.Open(fileName_, kOwnerOnlyMode, common::AtomicFileWrite::ModeRule::kForce)
                 : file.Open(fileName_, kNewFileMode);
  std::string block;
  for (std::size_t i = 0; i < lines.size() && !error; ++i) {
    block += lines[i];
    block += kLineEnd;
    if (block.size() >= kWriteBlock || i + 1 == lines.size()) {
      error = file.Write(block);
      block.clear();
    }
  }
  if (!error) error = file.Commit();
  if (error) common::RaiseFileError(error, kSource, fileName_);
}

std::string DataSaveLoadClass::GetSaveString(const std::string& vLabel) {
  if (!data_) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  GenerateItemLines(data_);
  std::string text = LabelLineStart(vLabel);
  text += kLineEnd;
  text += generated_;
  return text;
}

void DataSaveLoadClass::Load(const std::string& vFileName, const std::string& vLabel) {
  if (!data_) return;
  if (!vFileName.empty()) fileName_ = vFileName;
  // No file name names no file, and a file that is not there holds no section.
  if (fileName_.empty()) return;
  Load(SettingsFileText(fileName_), vLabel);
}

void DataSaveLoadClass::Load(const SettingsFileText& vFile, const std::string& vLabel) {
  if (!data_ || !vFile.Exists()) return;
  fileName_ = vFile.FileName();
  // A byte-order mark is what an editor leaves at the start of a file it saved as UTF-8.
  if (!vFile.Lines().empty() && vFile.Lines().front().starts_with("\xEF\xBB\xBF") &&
      common::AnsiCodePageName() != "UTF-8") {
    RaiseNotInCodePage(vFile.FileName());
  }
  SettingsSectionReader reader(vLabel, data_, loadOptionOfThreadKey_, vFile.FileName());
  for (std::string_view line : vFile.Lines()) {
    if (!reader.Feed(line, true)) break;
  }
}

void DataSaveLoadClass::LoadString(const std::string& vData, const std::string& vLabel) {
  if (!data_) return;
  common::SplitClass split;
  split.SplitD(vData, "\r\n");
  SettingsSectionReader reader(vLabel, data_, loadOptionOfThreadKey_);
  const long count = split.ItemCount();
  for (long i = 1; i <= count; ++i) {
    if (!reader.Feed(split.Item(i), false)) break;
  }
}

}  // namespace veskolm::settings
