// The annotation import's attribute sets of one kind.
#include "gui/editor/AnnoImportSets.h"

#include <algorithm>

namespace veskolm::gui::editor {

// Finds or makes the set for an annotation by a linear search in the order the sets were made,
// where the first match wins. A compared attribute that the stored set lacks counts as a
// difference; attributes not compared are skipped.
bool AnnoImportSets::Matches(const Set& vSet, const std::vector<SetAttribute>& vAttributes) {
  return std::all_of(vAttributes.begin(), vAttributes.end(), [&](const SetAttribute& attribute) {
    if (!attribute.compared) return true;
    const auto stored =
        std::find_if(vSet.values.begin(), vSet.values.end(),
                     [&](const auto& value) { return value.first == attribute.name; });
    return stored != vSet.values.end() && stored->second == attribute.value;
  });
}

ChosenSet AnnoImportSets::Choose(const std::vector<SetAttribute>& vAttributes) {
  for (const Set& set : sets_) {
    if (Matches(set, vAttributes)) return {set.key, ""};
  }
  Set made;
  made.key = std::to_string(sets_.size() + 1);
  for (const SetAttribute& attribute : vAttributes) {
    // Stored even without a line, so later comparisons can see it.
    made.values.emplace_back(attribute.name, attribute.value);
    if (!attribute.hasLine) continue;
    // Prefix "FontSet", key "1", name "Size" and written "12" give
    // {%SET_USER_DATA(FontSet1,Size,12)}.
    made.macro += "{%SET_USER_DATA(" + prefix_ + made.key + "," + attribute.name + "," +
                  attribute.written + ")}\r\n";
  }
  sets_.push_back(made);
  return {made.key, made.macro};
}

}  // namespace veskolm::gui::editor
