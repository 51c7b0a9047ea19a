// The attribute sets of one annotation kind that the annotation import has already written into
// the macro text of the document it reads: each set is written once, as SET_USER_DATA lines, and
// later annotations with the same values only name it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veskolm::gui::editor {

// One attribute of a set: its entry name, the value that defines the set (a decimal text), the
// value its SET_USER_DATA line writes, whether two annotations must agree on it to share a set,
// and whether the set gets a line for it at all.
struct SetAttribute {
  std::string name;
  std::string value;
  std::string written;
  bool compared = true;
  bool hasLine = true;
};

// The set an annotation uses: its key, and its SET_USER_DATA lines when it was made for this
// annotation (empty when an earlier annotation made it).
struct ChosenSet {
  std::string key;
  std::string newLines;
};

class AnnoImportSets {
 public:
  // vPrefix names the kind's sets in the macro text: "FontSet", "RectSet" ...
  explicit AnnoImportSets(std::string vPrefix) : prefix_(std::move(vPrefix)) {}

  // The first set whose compared values equal those given; else a new set keyed by the count of
  // sets plus one ("1", "2" ...), whose lines follow the order of the attributes, each
  // "{%SET_USER_DATA(" prefix key "," name "," written ")}" and CR LF.
  ChosenSet Choose(const std::vector<SetAttribute>& vAttributes);

  // Forgets every set, so numbering starts at "1" again.
  void Clear() { sets_.clear(); }

 private:
  struct Set {
    std::string key;
    std::vector<std::pair<std::string, std::string>> values;
    std::string macro;
  };
  static bool Matches(const Set& vSet, const std::vector<SetAttribute>& vAttributes);

  std::string prefix_;
  std::vector<Set> sets_;
};

}  // namespace veskolm::gui::editor
