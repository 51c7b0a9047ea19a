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

QTreeWidget& QtMessageListView::List() const {
  if (list_.isNull()) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *list_;
}

long QtMessageListView::ListItemCount() const { return List().topLevelItemCount(); }

void QtMessageListView::AddListItem(long vIndex, const common::MessageListItem& vItem) {
  QTreeWidget& list = List();
  const long rows = list.topLevelItemCount();
  if (vIndex < 0 || vIndex > rows + 1) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
  }
  auto item = std::make_unique<QTreeWidgetItem>();
  item->setText(0, QString::fromStdString(vItem.text));
  if (vItem.iconNo >= 1 && vItem.iconNo <= images_.size()) {
    item->setIcon(0, images_.at(vItem.iconNo - 1));
  }
  for (std::size_t i = 0; i < vItem.subItems.size(); ++i) {
    item->setText(static_cast<int>(i) + 1, QString::fromStdString(vItem.subItems[i]));
  }
  if (vIndex == 0) {
    list.addTopLevelItem(item.release());
  } else {
    list.insertTopLevelItem(ToInt(vIndex - 1), item.release());
  }
}

void QtMessageListView::RemoveListItem(long vIndex) {
  QTreeWidget& list = List();
  if (vIndex < 1 || vIndex > list.topLevelItemCount()) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
  }
  // The row a list drops is its oldest, which is often the current one: the view would move the
  // current row to its neighbour and lay every row out again to scroll to it, at every message
  // of a full list. The list keeps no current row instead.
  QTreeWidgetItem* item = list.topLevelItem(ToInt(vIndex - 1));
  if (item == list.currentItem()) {
    list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  delete list.takeTopLevelItem(ToInt(vIndex - 1));
}

QtMessageProgressBar::QtMessageProgressBar(QProgressBar* vBar) : bar_(vBar) {}

QProgressBar& QtMessageProgressBar::Bar() const {
  if (bar_.isNull()) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *bar_;
}

long QtMessageProgressBar::Value() const { return Bar().value(); }

void QtMessageProgressBar::SetValue(long vValue) {
  QProgressBar& bar = Bar();
  // A progress bar paints itself at once whenever its picture changes, which a run's steps would
  // pay for on every file; with its updates held it is painted with the rest of the window.
  const bool updates = bar.updatesEnabled();
  bar.setUpdatesEnabled(false);
  bar.setValue(ToInt(vValue));
  bar.setUpdatesEnabled(updates);
}

long QtMessageProgressBar::Max() const { return Bar().maximum(); }

void QtMessageProgressBar::SetMax(long vMax) { Bar().setMaximum(ToInt(vMax)); }

}  // namespace veskolm::gui::editorkit
