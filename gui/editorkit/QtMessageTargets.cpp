// Message outputs over Qt widgets.
#include "gui/editorkit/QtMessageTargets.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeWidgetItem>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "common/base/RaisedError.h"

namespace veskolm::gui::editorkit {
namespace {

const char kSource[] = "MessageControlClass";

int ToInt(long value) { return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)); }

// A progress bar paints itself at once whenever its picture changes, which a run's steps would
// pay for on every file; with its updates held it is painted with the rest of the window.
void SetValueUnpainted(QProgressBar& bar, int value) {
  const bool updates = bar.updatesEnabled();
  bar.setUpdatesEnabled(false);
  bar.setValue(value);
  bar.setUpdatesEnabled(updates);
}

}  // namespace

QList<QIcon> MessageStatusIcons() {
  QStyle* style = QApplication::style();
  if (style == nullptr) return {};
  return {style->standardIcon(QStyle::SP_MessageBoxInformation),
          style->standardIcon(QStyle::SP_MessageBoxCritical),
          style->standardIcon(QStyle::SP_MessageBoxWarning)};
}

QtMessageListView::QtMessageListView(QTreeWidget* vList, QList<QIcon> vImages)
    : list_(vList), images_(std::move(vImages)) {}

QtMessageListView::~QtMessageListView() = default;

QTreeWidget& QtMessageListView::List() const {
  if (list_.isNull()) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *list_;
}

long QtMessageListView::RowsLeft(const QTreeWidget& vList) const {
  return std::max(0L, vList.topLevelItemCount() - dropFront_ - dropBack_);
}

long QtMessageListView::ListItemCount() const {
  const QTreeWidget& list = List();
  return static_cast<long>(front_.size()) + RowsLeft(list) + static_cast<long>(back_.size());
}

QTreeWidgetItem* QtMessageListView::NewRow(const common::MessageListItem& vItem) const {
  auto item = std::make_unique<QTreeWidgetItem>();
  item->setText(0, QString::fromStdString(vItem.text));
  if (vItem.iconNo >= 1 && vItem.iconNo <= images_.size()) {
    item->setIcon(0, images_.at(vItem.iconNo - 1));
  }
  for (std::size_t i = 0; i < vItem.subItems.size(); ++i) {
    item->setText(static_cast<int>(i) + 1, QString::fromStdString(vItem.subItems[i]));
  }
  return item.release();
}

void QtMessageListView::Insert(QTreeWidget& vList, long vIndex,
                               const common::MessageListItem& vItem) {
  QTreeWidgetItem* row = NewRow(vItem);
  if (vIndex == 0) {
    vList.addTopLevelItem(row);
  } else {
    vList.insertTopLevelItem(ToInt(vIndex - 1), row);
  }
}

void QtMessageListView::AddListItem(long vIndex, common::MessageListItem vItem) {
  QTreeWidget& list = List();
  const long rows = ListItemCount();
  if (vIndex < 0 || vIndex > rows + 1) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
  }
  if (!RunOutputsHeld() || (vIndex > 1 && vIndex <= rows)) {
    HandOver();
    Insert(list, vIndex, vItem);
    return;
  }
  if (vIndex == 1) {
    front_.push_front(std::move(vItem));
  } else {
    back_.push_back(std::move(vItem));
  }
  KeepForHandOver(held_);
}

void QtMessageListView::Remove(QTreeWidget& vList, long vIndex) {
  // The row a list drops is its oldest, which is often the current one: the view would move the
  // current row to its neighbour and lay every row out again to scroll to it, at every message
  // of a full list. The list keeps no current row instead.
  QTreeWidgetItem* item = vList.topLevelItem(ToInt(vIndex - 1));
  if (item == vList.currentItem()) {
    vList.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  delete vList.takeTopLevelItem(ToInt(vIndex - 1));
}

void QtMessageListView::RemoveListItem(long vIndex) {
  QTreeWidget& list = List();
  const long rows = ListItemCount();
  if (vIndex < 1 || vIndex > rows) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
  }
  if (!RunOutputsHeld() || (vIndex > 1 && vIndex < rows)) {
    HandOver();
    Remove(list, vIndex);
    return;
  }
  if (vIndex == 1) {
    if (!front_.empty()) {
      front_.pop_front();
    } else if (RowsLeft(list) > 0) {
      ++dropFront_;
    } else {
      back_.pop_front();
    }
  } else if (!back_.empty()) {
    back_.pop_back();
  } else if (RowsLeft(list) > 0) {
    ++dropBack_;
  } else {
    front_.pop_back();
  }
  KeepForHandOver(held_);
}

void QtMessageListView::HandOver() noexcept {
  if (dropFront_ == 0 && dropBack_ == 0 && front_.empty() && back_.empty()) return;
  try {
    if (!list_.isNull()) {
      QTreeWidget& list = *list_;
      // Whole runs of rows in one change each: the view lays itself out once for them, not once
      // for every message.
      const long rows = list.topLevelItemCount();
      const long dropFront = std::min(dropFront_, rows);
      const long dropBack = std::min(dropBack_, rows - dropFront);
      const long current = list.currentItem() == nullptr
                               ? -1
                               : list.indexOfTopLevelItem(list.currentItem());
      if (current >= 0 && (current < dropFront || current >= rows - dropBack)) {
        list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
      }
      if (dropBack > 0) list.model()->removeRows(ToInt(rows - dropBack), ToInt(dropBack));
      if (dropFront > 0) list.model()->removeRows(0, ToInt(dropFront));
      QList<QTreeWidgetItem*> added;
      added.reserve(static_cast<qsizetype>(std::max(front_.size(), back_.size())));
      for (const auto& item : front_) added.append(NewRow(item));
      if (!added.isEmpty()) list.insertTopLevelItems(0, added);
      added.clear();
      for (const auto& item : back_) added.append(NewRow(item));
      if (!added.isEmpty()) list.addTopLevelItems(added);
    }
  } catch (...) {
    // Only memory can run out here; the rows told and not shown are dropped with the rest, and
    // the run goes on.
  }
  dropFront_ = 0;
  dropBack_ = 0;
  front_.clear();
  back_.clear();
}

QtMessageProgressBar::QtMessageProgressBar(QProgressBar* vBar) : bar_(vBar) {}

QtMessageProgressBar::~QtMessageProgressBar() = default;

QProgressBar& QtMessageProgressBar::Bar() const {
  if (bar_.isNull()) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *bar_;
}

long QtMessageProgressBar::Value() const {
  const QProgressBar& bar = Bar();
  return heldValue_ ? *heldValue_ : bar.value();
}

void QtMessageProgressBar::SetValue(long vValue) {
  QProgressBar& bar = Bar();
  const int value = ToInt(vValue);
  if (RunOutputsHeld()) {
    // The bar itself takes no value outside its range (unless the range is empty, 0 to 0).
    const bool outside = value < bar.minimum() || value > bar.maximum();
    if (outside && (bar.minimum() != 0 || bar.maximum() != 0)) return;
    heldValue_ = value;
    KeepForHandOver(held_);
    return;
  }
  heldValue_.reset();
  SetValueUnpainted(bar, value);
}

long QtMessageProgressBar::Max() const { return Bar().maximum(); }

void QtMessageProgressBar::SetMax(long vMax) {
  QProgressBar& bar = Bar();
  // The range decides which value stays: the bar must hold the value told before it.
  HandOver();
  bar.setMaximum(ToInt(vMax));
}

void QtMessageProgressBar::HandOver() noexcept {
  if (!heldValue_) return;
  const int value = *heldValue_;
  heldValue_.reset();
  if (!bar_.isNull()) SetValueUnpainted(*bar_, value);
}

}  // namespace veskolm::gui::editorkit
