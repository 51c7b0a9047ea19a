// A report-style QTreeWidget as the list-view control whose columns ListViewSaveLoadClass
// (settings/ListViewSaveLoadClass.h) lays out and stores: columns counted from 1 there, from 0
// here; widths in twips there, pixels of the list's screen here (ListViewColumns.h). The adapter
// holds the list weakly: once the list is gone, every call is error 91.
#pragma once

#include <QPointer>
#include <QTreeWidget>

#include "settings/ListViewControl.h"

namespace veskolm::gui::editorkit {

class QtListViewControl : public settings::ListViewControl {
 public:
  explicit QtListViewControl(QTreeWidget* vList);

  // Takes every column away.
  void ClearColumnHeaders() override;
  void AddColumnHeader(const settings::ListViewColumnHeader& vHeader) override;
  long ColumnHeaderCount() const override;
  // Error 9 outside 1 to the number of columns.
  settings::ListViewColumnHeader ColumnHeader(long vIndex) const override;

  std::int16_t SortKey() const override;
  void SetSortKey(std::int16_t vSortKey) override;
  std::int16_t SortOrder() const override;
  void SetSortOrder(std::int16_t vSortOrder) override;
  void SetSorted(bool vSorted) override;

 private:
  QTreeWidget& List() const;

  QPointer<QTreeWidget> list_;
  // Kept apart from the header's indicator, which Qt shows only while the list is sorted.
  std::int16_t sortKey_ = 0;
  std::int16_t sortOrder_ = 0;
};

}  // namespace veskolm::gui::editorkit
