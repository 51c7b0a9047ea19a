// The list-view control on a QTreeWidget.
#include "gui/editorkit/QtListViewControl.h"

#include <QHeaderView>

#include "common/base/RaisedError.h"
#include "gui/editorkit/ListViewColumns.h"

namespace veskolm::gui::editorkit {

// Presents a QTreeWidget as the settings' list-view control. Sort key and order are kept in
// members, so they can be set while sorting is off; SetSorted applies them when it turns sorting
// on. Widget access goes through List, which raises an error when there is no list.
QtListViewControl::QtListViewControl(QTreeWidget* vList) : list_(vList) {}

QTreeWidget& QtListViewControl::List() const {
  if (list_ == nullptr) common::RaiseRuntime(common::kErrObjectNotSet, "ListView");
  return *list_;
}

void QtListViewControl::ClearColumnHeaders() { List().setColumnCount(0); }

long QtListViewControl::ColumnHeaderCount() const { return List().columnCount(); }

void QtListViewControl::AddColumnHeader(const settings::ListViewColumnHeader& vHeader) {
  QTreeWidget& list = List();
  // The old count is the new column's zero-based index.
  const int column = list.columnCount();
  list.setColumnCount(column + 1);
  SetColumnHeader(list, column, vHeader);
}

settings::ListViewColumnHeader QtListViewControl::ColumnHeader(long vIndex) const {
  // Callers count columns from 1: of three, index 3 reads column 2, while 0 and 4 raise.
  if (vIndex < 1 || vIndex > ColumnHeaderCount()) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, "ListView");
  }
  return ColumnHeaderOf(List(), static_cast<int>(vIndex - 1));
}

std::int16_t QtListViewControl::SortKey() const { return sortKey_; }

void QtListViewControl::SetSortKey(std::int16_t vSortKey) {
  sortKey_ = vSortKey;
  QTreeWidget& list = List();
  // Keeps the direction the header shows now, which a click on it may have changed.
  if (list.isSortingEnabled()) list.sortByColumn(sortKey_, list.header()->sortIndicatorOrder());
}

std::int16_t QtListViewControl::SortOrder() const { return sortOrder_; }

void QtListViewControl::SetSortOrder(std::int16_t vSortOrder) {
  sortOrder_ = vSortOrder;
  QTreeWidget& list = List();
  if (list.isSortingEnabled()) {
    // Order 1 sorts descending, every other value ascending.
    list.sortByColumn(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
}

void QtListViewControl::SetSorted(bool vSorted) {
  QTreeWidget& list = List();
  list.setSortingEnabled(vSorted);
  if (vSorted) {
    list.sortByColumn(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
}

}  // namespace veskolm::gui::editorkit
