// Command-line analysis and assembly.
#include "common/process/CommandLineClass.h"

#include "common/base/CaseFold.h"
#include "common/base/TrimBlanks.h"
#include "common/tree/SplitClass.h"

namespace veskolm::common {

namespace {

// Byte length of the UTF-8 character that begins at `at`.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - at);
}

// Where the first item of the line ends, by the splitter's rules: one blank at the very start
// makes no item, and a blank inside quotation marks does not end one.
std::size_t EndOfFirstItem(const std::string& line) {
  std::size_t at = line.starts_with(' ') ? 1 : 0;
  bool quoted = false;
  for (; at < line.size(); ++at) {
    if (line[at] == '"') quoted = !quoted;
    if (line[at] == ' ' && !quoted) break;
  }
  return at;
}

}  // namespace

CommandLineClass::CommandLineClass()
    : files_(StructuredDataClass::Create()),
      switch_(StructuredDataClass::Create()),
      switchArgument_(StructuredDataClass::Create()) {}

CommandLineClass::~CommandLineClass() {
  files_->Clear();
  switch_->Clear();
  switchArgument_->Clear();
}

void CommandLineClass::AnalyzeComanndLine(const std::string& vCommandLine) {
  if (!vCommandLine.empty()) command_ = vCommandLine;
  if (command_.empty()) return;

  SplitClass split;
  split.SplitDQ(command_, "\"", " ");
  const long count = split.ItemCount();
  for (long i = 2; i <= count; ++i) {
    std::string item = split.Item(i);
    if (item.starts_with('-') || item.starts_with('/')) {
      if (item.size() < 2) continue;  // a lone "-" or "/" is no switch and no file
      const std::size_t letterLength = CharacterLength(item, 1);
      const std::string key = ToUpper(item.substr(1, letterLength));
      switch_->AddData(item, key);
      if (item.size() > 1 + letterLength) switchArgument_->AddData(item.substr(1 + letterLength), key);
      continue;
    }
    files_->AddData(item);
  }

  if (count == 0) {
    exeName_.clear();
    argument_ = TrimBlanks(command_);
    return;
  }
  exeName_ = split.Item(1);
  argument_ = TrimBlanks(command_.substr(EndOfFirstItem(command_)));
}

std::string CommandLineClass::CreateCommandLine() {
  command_ = exeName_;
  argument_.clear();
  files_->TopData();
  while (!files_->EndOfData()) {
    std::string file = files_->NextData();
    argument_ += file.find(' ') != std::string::npos ? "\"" + file + "\" " : file + " ";
  }
  switch_->TopData();
  while (!switch_->EndOfData()) argument_ += switch_->NextData() + " ";
  argument_.erase(argument_.find_last_not_of(' ') + 1);
  command_ = exeName_ + " " + argument_;
  return command_;
}

}  // namespace veskolm::common
