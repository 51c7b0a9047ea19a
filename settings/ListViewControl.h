// The column side of a report-style list view, as ListViewSaveLoadClass reaches it; a front end
// implements it over its own list widget. Columns are counted from 1. Widths are in twips
// (1/1440 inch), the unit the stored layouts have always used (the message list's 900, 1100,
// 800, 6000); alignment codes are 0 left, 1 right, 2 centre; sort order codes 0 ascending,
// 1 descending; the sort key counts columns from 0.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::settings {

struct ListViewColumnHeader {
  std::string key;
  std::string text;
  float width = 0;
  std::int16_t alignment = 0;
  // The header's image number; 0 means none.
  std::int16_t icon = 0;
};

class ListViewControl {
 public:
  virtual ~ListViewControl() = default;

  virtual void ClearColumnHeaders() = 0;
  // Adds a column after the last one.
  virtual void AddColumnHeader(const ListViewColumnHeader& vHeader) = 0;
  virtual long ColumnHeaderCount() const = 0;
  virtual ListViewColumnHeader ColumnHeader(long vIndex) const = 0;

  virtual std::int16_t SortKey() const = 0;
  virtual void SetSortKey(std::int16_t vSortKey) = 0;
  virtual std::int16_t SortOrder() const = 0;
  virtual void SetSortOrder(std::int16_t vSortOrder) = 0;
  virtual void SetSorted(bool vSorted) = 0;
};

}  // namespace veskolm::settings
