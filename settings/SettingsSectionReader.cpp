// The section reader.
#include "settings/SettingsSectionReader.h"

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "settings/SettingsTextEscape.h"

namespace veskolm::settings {
namespace {

using common::StructuredDataPtr;

constexpr char kSource[] = "DataSaveLoadClass";
constexpr std::string_view kThreadMarker = "[!Thread]";
constexpr std::string_view kCommentMarker = "[!#]";

void SplitAtTabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
}

[[noreturn]] void RaiseMalformedLine() {
  common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
}

}  // namespace

bool IsLabelLine(std::string_view line) {
  return line.starts_with(kLabelPrefix) &&
         line.find(']', kLabelPrefix.size()) != std::string_view::npos;
}

bool IsLabelLineInCodePage(std::string_view bytes, std::string& utf8) {
  // The prefix is ASCII at the start of the line, so the bytes tell; a "]" must be looked for in
  // the converted text, as the byte 0x5D also trails double-byte characters.
  if (!bytes.starts_with(kLabelPrefix)) return false;
  utf8 = common::FromAnsi(bytes);
  return IsLabelLine(utf8);
}

void RaiseNotInCodePage(const std::string& fileName) {
  const std::string& codePage = common::AnsiCodePageName();
  common::Raise(common::kErrTreeKey, kSource,
                "設定ファイルの文字コードが " + codePage + " ではありません。" + codePage +
                    " で保存してください。(" + fileName + ")");
}

std::string LabelLineStart(const std::string& label) {
  return std::string(kLabelPrefix) + label + "]";
}

SettingsSectionReader::SettingsSectionReader(const std::string& label, StructuredDataPtr data,
                                             StructuredDataPtr selection, std::string fileName)
    : start_(LabelLineStart(label)),
      fileName_(std::move(fileName)),
      data_(std::move(data)),
      selection_(std::move(selection)) {
  selecting_ = selection_ && selection_->RefDataKey().Count() > 0;
}

bool SettingsSectionReader::Feed(std::string_view line, bool inCodePage) {
  std::string converted;
  bool label = inCodePage ? IsLabelLineInCodePage(line, converted) : IsLabelLine(line);
  if (label) {
    std::string_view text = inCodePage ? std::string_view(converted) : line;
    if (text.starts_with(start_)) {
      // The section's own label opens it; a repeat of it within the section is passed over.
      open_ = true;
      return true;
    }
    return !open_;
  }
  if (!open_) return true;
  if (inCodePage) {
    // A file saved in another encoding (UTF-8 above all) would otherwise read as names that
    // match nothing; say what is wrong instead.
    if (!common::FromAnsiChecked(line, converted)) RaiseNotInCodePage(fileName_);
    ParseItemLine(converted);
  } else {
    ParseItemLine(line);
  }
  return true;
}

void SettingsSectionReader::ParseItemLine(std::string_view line) {
  if (line.empty()) return;
  SplitAtTabs(line, fields_);
  std::size_t depth = 0;
  while (depth < fields_.size() && fields_[depth].empty()) ++depth;
  if (depth == fields_.size()) return;
  const std::string_view first = fields_[depth];
  if (first.starts_with(kCommentMarker)) return;

  if (selecting_) {
    if (fields_[0] == kThreadMarker && fields_.size() > 1) {
      selected_ = selection_->Exists(UnescapeText(fields_[1]));
      if (!selected_) return;
    } else if (fields_[0] != kThreadMarker && !selected_) {
      return;
    }
  }

  // A line closes the threads opened at its own depth and deeper; one indented deeper than the
  // deepest open thread belongs to that thread.
  while (openThreads_.size() > depth) openThreads_.pop_back();
  StructuredDataPtr parent;
  if (depth == 0) {
    parent = data_;
  } else {
    if (openThreads_.empty()) RaiseMalformedLine();
    parent = openThreads_.back();
  }

  if (first == kThreadMarker) {
    if (fields_.size() < depth + 3) RaiseMalformedLine();
    StructuredDataPtr child = parent->CreateThread(UnescapeText(fields_[depth + 1]));
    child->SetName(UnescapeText(fields_[depth + 2]));
    openThreads_.push_back(std::move(child));
    return;
  }
  if (fields_.size() < depth + 2) RaiseMalformedLine();
  parent->AddData(UnescapeText(fields_[depth + 1]), UnescapeText(first));
}

}  // namespace veskolm::settings
