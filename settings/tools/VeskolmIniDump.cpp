// VeskolmIniDump: shows what a settings file holds, for people who want to look inside without
// the editor. Every section (or the ones named) is loaded as the programs load it and printed
// as an indented tree, one entry a line ("key = value", or "key:" for a thread, with its name in
// parentheses when it differs from the key), TABs and line breaks shown as the file's markers.
//   VeskolmIniDump [<settings file> [<label> ...]]
// Without a file it dumps the settings file the programs would read.
#include <cstdio>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/files/FileReadClass.h"
#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"
#include "settings/SettingsSectionReader.h"
#include "settings/SettingsTextEscape.h"

namespace {

using veskolm::common::StructuredDataClass;
using veskolm::common::StructuredDataPtr;
namespace settings = veskolm::settings;

int Usage() {
  std::fputs("usage: VeskolmIniDump [<settings file> [<label> ...]]\n"
             "Prints the sections of the settings file (default: the one the programs read)\n"
             "as indented trees.\n",
             stderr);
  return 2;
}

// The label a label line names: the text between "[!LABEL_" and the "]" that ends the text
// before the line's first TAB, or else its first "]".
std::string LabelOf(const std::string& line) {
  std::string key = line.substr(0, line.find('\t'));
  std::size_t begin = settings::kLabelPrefix.size();
  std::size_t end = key.back() == ']' ? key.size() - 1 : key.find(']', begin);
  return key.substr(begin, end - begin);
}

// The labels of the file in file order, each once.
std::vector<std::string> LabelsOf(const veskolm::common::FileReadClass& file) {
  std::vector<std::string> labels;
  for (long i = 1; i <= file.Count(); ++i) {
    std::string line = file.Line(i);
    if (!settings::IsLabelLine(line)) continue;
    std::string label = LabelOf(line);
    bool known = false;
    for (const std::string& seen : labels) known = known || seen == label;
    if (!known) labels.push_back(label);
  }
  return labels;
}

void PrintTree(const StructuredDataClass& node, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const std::string& key : node.RefDataKey()) {
    if (node.DataType(key) == StructuredDataClass::kTypeThread) {
      StructuredDataPtr child = node.Thread(key);
      std::string name = child->Name() == key ? "" : " (" + settings::EscapeText(child->Name()) + ")";
      std::printf("%s%s:%s\n", indent.c_str(), settings::EscapeText(key).c_str(), name.c_str());
      PrintTree(*child, depth + 1);
    } else {
      std::printf("%s%s = %s\n", indent.c_str(), settings::EscapeText(key).c_str(),
                  settings::EscapeText(node.DataValue(key)).c_str());
    }
  }
}

std::string DefaultSettingsFile() {
  return settings::ProductIniFile().GetIniFilePathForOpen();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) return Usage();
  try {
    const std::string path = args.empty() ? DefaultSettingsFile() : args[0];
    veskolm::common::FileReadClass file;
    if (std::string error = file.FileRead(path); !error.empty()) {
      std::fprintf(stderr, "VeskolmIniDump: %s\n", error.c_str());
      return 1;
    }
    std::vector<std::string> labels(args.size() > 1 ? args.begin() + 1 : args.end(), args.end());
    if (labels.empty()) labels = LabelsOf(file);
    std::printf("# %s\n", path.c_str());
    for (const std::string& label : labels) {
      StructuredDataPtr tree = StructuredDataClass::Create();
      settings::DataSaveLoadClass loader;
      loader.SetData(tree);
      loader.Load(path, label);
      std::printf("[%s]\n", label.c_str());
      PrintTree(*tree, 1);
    }
  } catch (const veskolm::common::RaisedError& error) {
    std::fprintf(stderr, "VeskolmIniDump: error %ld (%s): %s\n", error.Number(),
                 error.Source().c_str(), error.Description().c_str());
    return 1;
  }
  return 0;
}
