// Cuts one text into a 1-based list of items, kept until the next split: at a delimiter, as
// quoted comma-separated fields, at runs of white space, at byte positions of the system's code
// page, or at a delimiter outside quotation marks. Nearly every part of the system reads its
// paths, lists, lines and fields through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/tree/StructuredDataVisitor.h"

namespace veskolm::common {

class SplitClass : public StructuredDataVisitor {
 public:
  // The item at `vIndex` (from 1); empty outside 1 to ItemCount.
  std::string Item(long vIndex) const;

  // Raises 6 when the list holds more than 32767 items.
  std::int16_t ItemCount() const;

  // The items from `vFirst` to `vLast` joined with the delimiter, which goes before an item only
  // when the text gathered so far is not empty, and in front of the whole when `vLeading`. Any
  // delimiter other than "Nothing" becomes the remembered one; with "Nothing" the remembered one
  // is used ("," when none). An index outside the list, or `vLast` < `vFirst`, gives "".
  std::string ItemsString(long vFirst, long vLast, const std::string& vDelimiter = "Nothing",
                          bool vLeading = false);

  // Splits at runs of TAB, space and, unless `vTabAndSpaceOnly`, the ideographic space; runs at
  // either end make no item, an empty text makes one empty item. Raises 6 for a text of more
  // than 32767 characters.
  void SplitWS(const std::string& vText, bool vTabAndSpaceOnly = false);

  // Splits a line of fields that are each quoted and joined by a comma with no blank around it.
  // A line without the outer quotation marks gives no item; an empty text keeps the old items.
  void SplitCSV(const std::string& vText);

  // Splits at every occurrence of the delimiter (an empty one: the remembered delimiter, ","
  // at first): n occurrences give n + 1 items, empty ones kept. An empty text keeps the old
  // items. Raises 6 when an occurrence stands at character 32767 or beyond.
  void SplitD(const std::string& vText, const std::string& vDelimiter = "");

  // Splits the text's bytes in the system's code page at the 1-based byte positions where the
  // fields begin; bytes before the first position are dropped. Raises 5 for a position below
  // the one before it or a last position more than one byte past the end, 6 beyond 32767.
  void SplitF(const std::string& vText, const std::vector<long>& vPositions);

  // Splits at the delimiter (chosen as for SplitD) where it stands outside quotation strings.
  // The quotation strings disappear and quoted text joins the unquoted text touching it into one
  // item; an empty field at the very start makes no item. Unbalanced quotation gives no item.
  void SplitDQ(const std::string& vText, const std::string& vQuotation,
               const std::string& vDelimiter = "");

  // The walk of SplitDQ over the nesting tree: turns the node's entries from its cursor to its
  // end into items, descending into its threads.
  void Visit(const std::shared_ptr<StructuredDataClass>& vObj) override;

 private:
  void ChooseDelimiter(const std::string& vDelimiter);

  std::vector<std::string> items_;
  std::string delimiter_;
  std::int16_t lastLevel_ = 0;  // level of the last tree entry Visit turned into items
};

}  // namespace veskolm::common
