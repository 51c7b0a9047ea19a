// Fuzz target: the settings text format. Arbitrary bytes are read as a settings file, each of
// the four sections the programs read; a section that loads is saved to a file of its own and
// loaded from there again, and the second load must hold exactly what the first did.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"
#include "fuzz/FuzzFolder.h"
#include "settings/DataSaveLoadClass.h"

namespace {

using veskolm::common::StructuredDataClass;
using veskolm::common::StructuredDataPtr;
using veskolm::settings::DataSaveLoadClass;

// The section of the file as the tree loaded from it; none when the file is refused.
StructuredDataPtr LoadSection(const std::string& path, const char* label) {
  StructuredDataPtr tree = StructuredDataClass::Create();
  DataSaveLoadClass loader;
  loader.SetData(tree);
  try {
    loader.Load(path, label);
  } catch (const veskolm::common::RaisedError&) {
    // A malformed line or text of another code page: the file is refused, which is the
    // reader's answer to hostile bytes.
    return nullptr;
  }
  return tree;
}

// The tree as the format writes it.
std::string SavedText(const StructuredDataPtr& tree, const char* label) {
  DataSaveLoadClass saver;
  saver.SetData(tree);
  return saver.GetSaveString(label);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const veskolm::fuzz::FuzzFolder folder;
  const std::string input = folder.Write("input.ini", data, size);
  for (const char* label : {"BasicSet", "ProcSet", "ProcPropertySet", "DetailSet"}) {
    const StructuredDataPtr first = LoadSection(input, label);
    if (!first) continue;
    const std::string saved = folder.Path("saved.ini");
    std::remove(saved.c_str());
    {
      DataSaveLoadClass saver;
      saver.SetData(first);
      saver.Save(saved, label);
    }
    const StructuredDataPtr second = LoadSection(saved, label);
    if (!second || SavedText(first, label) != SavedText(second, label)) {
      std::fprintf(stderr, "section %s does not load again as it was saved\n", label);
      std::abort();
    }
  }
  return 0;
}
