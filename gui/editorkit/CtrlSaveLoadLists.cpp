// CtrlSaveLoadClass: the rules of combo boxes, list boxes and list views. Inside one rule the
// first failure ends it; what was written or set until then stays.
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "common/base/RaisedError.h"
#include "common/vb/VbBoolean.h"
#include "common/vb/VbNumber.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "gui/editorkit/CtrlSaveLoadNodes.h"
#include "gui/editorkit/ListViewColumns.h"

namespace veskolm::gui::editorkit {
namespace {

// The platform's error for a value a control does not take (a list index outside its items).
constexpr long kErrInvalidPropertyValue = 380;

// Ends the running list or list-view rule. The exception passes through that rule to RunStep in
// SaveValue or LoadValue, which swallows it and goes on with the next control.
[[noreturn]] void RaiseInvalidValue() {
  common::Raise(kErrInvalidPropertyValue, "CtrlSaveLoadClass", "プロパティの値が不正です。");
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Where a control's values are read from: the member's index thread when the store has one, else
// the control thread itself (a list member without its own thread reads the control's).
common::StructuredDataPtr LoadedValueThread(const common::StructuredDataPtr& control,
                                            const std::optional<int>& index) {
  // LoadSimpleValue differs here: it leaves a control-array member without its own thread
  // untouched instead of falling back.
  if (index && control->Exists(std::to_string(*index))) {
    return ctrlstore::ThreadOf(control, std::to_string(*index));
  }
  return control;
}

// Item texts in display order; SaveListValue uses each position as the key. The unchecked cast in
// the else branch relies on ForEachControl handing only combo boxes and list boxes to the list
// rules.
std::vector<std::string> ItemsOf(const QWidget& widget) {
  std::vector<std::string> items;
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  } else {
    const auto& list = static_cast<const QListWidget&>(widget);
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
  }
  return items;
}

// Both Qt calls count from 0 and give -1 when nothing is current, so the result can be stored as
// it is.
int ListIndexOf(const QWidget& widget) {
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentIndex();
  return static_cast<const QListWidget&>(widget).currentRow();
}

void ClearItems(QWidget& widget) {
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    combo->clear();
  } else {
    static_cast<QListWidget&>(widget).clear();
  }
}

void AddItem(QWidget& widget, const std::string& text) {
  const QString item = QString::fromStdString(text);
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    combo->addItem(item);
    return;
  }
  auto& list = static_cast<QListWidget&>(widget);
  // Constructing the item with the list as parent appends it and makes the list its owner, so
  // there is no separate add or delete.
  auto* added = new QListWidgetItem(item, &list);
  // In a list box of check boxes every item has one.
  if (ListBoxStyle(list) == 1) added->setCheckState(Qt::Unchecked);
}

// Qt does not report an index outside the items, so the range is tested first and a stale one
// raises. With 3 items, -1 to 2 pass, -1 clearing the selection, and 3 raises.
void SetListIndex(QWidget& widget, std::int16_t index) {
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    if (index < -1 || index >= combo->count()) RaiseInvalidValue();
    combo->setCurrentIndex(index);
    return;
  }
  auto& list = static_cast<QListWidget&>(widget);
  if (index < -1 || index >= list.count()) RaiseInvalidValue();
  list.setCurrentRow(index);
}

}  // namespace

void CtrlSaveLoadClass::SaveListValue(const common::StructuredDataPtr& vGroup,
                                      const Control& vControl) {
  // Has to run before any value is written: it adds "Type" only while the control thread is still
  // empty, and LoadListValue needs that entry to recognise a list box.
  AddControlThread(vGroup, vControl);
  if (!vGroup->Exists(vControl.name)) return;
  const auto values = ctrlstore::SavedValueThread(vGroup, vControl.name, vControl.index);
  const auto items = ItemsOf(*vControl.widget);

  const auto list = values->CreateThread("List");
  // CreateThread hands back an existing thread with its contents. Without the Clear, a list that
  // shrank from 5 items to 3 would keep the old entries "3" and "4".
  list->Clear();
  for (std::size_t i = 0; i < items.size(); ++i) list->AddData(items[i], std::to_string(i));
  values->AddData(std::to_string(ListIndexOf(*vControl.widget)), "ListIndex");
  if (vControl.kind != ControlKind::kListBox) return;

  const auto& box = static_cast<const QListWidget&>(*vControl.widget);
  const int style = ListBoxStyle(box);
  values->AddData(std::to_string(style), "Style");
  if (style != 1) return;
  const auto selected = values->CreateThread("Selected");
  selected->Clear();
  for (int i = 0; i < box.count(); ++i) {
    selected->AddData(TrueFalse(box.item(i)->checkState() == Qt::Checked), std::to_string(i));
  }
}

// Rebuilds the items first, then the current index, then the check marks, since the later two
// refer to rows that must already exist. An index that raises therefore leaves the items in place
// but the check marks unset.
void CtrlSaveLoadClass::LoadListValue(const common::StructuredDataPtr& vGroup,
                                      const Control& vControl) {
  if (!vGroup->Exists(vControl.name)) return;
  const auto control = ctrlstore::ThreadOf(vGroup, vControl.name);
  const auto values = LoadedValueThread(control, vControl.index);
  QWidget& widget = *vControl.widget;

  ClearItems(widget);
  const auto list = ctrlstore::ThreadOf(values, "List");
  // Entries are fetched by number, which starts at 1, while their keys start at "0"; number 1 is
  // the item saved under "0".
  for (std::int16_t i = 1; i <= list->Count(); ++i) AddItem(widget, list->DataValueOfNumber(i));
  SetListIndex(widget, common::CInt(values->DataValue("ListIndex")));

  // "Type" is read from the control thread because it is stored once per control name, while
  // "Style" belongs to the values and may sit in a member's own thread.
  if (control->DataValue("Type") != TypeTextOf(ControlKind::kListBox) ||
      values->DataValue("Style") != "1") {
    return;
  }
  // The stored type may say list box while the form now has a combo box of that name; then only
  // items and index are restored.
  auto* box = qobject_cast<QListWidget*>(&widget);
  if (box == nullptr) return;
  const auto selected = ctrlstore::ThreadOf(values, "Selected");
  for (std::int16_t i = 1; i <= selected->Count(); ++i) {
    // The key, not the number, names the row: entry number 1 has key "0" and sets row 0. Qt gives
    // null for a row outside the list.
    QListWidgetItem* item = box->item(common::CInt(selected->DataKeyOfNumber(i)));
    if (item == nullptr) RaiseInvalidValue();
    item->setCheckState(selected->DataValueOfNumber(i) == "True" ? Qt::Checked : Qt::Unchecked);
  }
}

void CtrlSaveLoadClass::SaveListViewValue(const common::StructuredDataPtr& vGroup,
                                          const Control& vControl) {
  AddControlThread(vGroup, vControl);
  if (!vGroup->Exists(vControl.name)) return;
  const auto values = ctrlstore::SavedValueThread(vGroup, vControl.name, vControl.index);
  const auto& view = static_cast<const QTreeWidget&>(*vControl.widget);
  const int columns = view.columnCount();

  const auto headers = values->CreateThread("ColumnHeader");
  headers->Clear();
  for (int c = 0; c < columns; ++c) {
    const auto column = ColumnHeaderOf(view, c);
    // Thread names start at 1 while Qt's columns start at 0, so column 0 is saved under "1".
    const auto thread = headers->CreateThread(std::to_string(c + 1));
    thread->AddData(column.key, "Key");
    thread->AddData(column.text, "Text");
    thread->AddData(common::SingleToText(column.width), "Width");
    thread->AddData(std::to_string(column.alignment), "Alignment");
    thread->AddData(std::to_string(column.icon), "Icon");
  }

  const auto items = values->CreateThread("ListItem");
  items->Clear();
  for (int i = 0; i < view.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = view.topLevelItem(i);
    const auto thread = items->CreateThread(std::to_string(i + 1));
    thread->AddData(item->text(0).toStdString(), "Text");
    thread->AddData(TrueFalse(item->checkState(0) == Qt::Checked), "Checked");
    for (int s = 1; s < columns; ++s) {
      // Each pass gets the same "SubItem" thread again and adds to it. With three columns it holds
      // "1" and "2", the Qt column numbers, as column 0 is already saved as "Text". With one
      // column the thread is not made at all, which is why the load tests for it.
      thread->CreateThread("SubItem")->AddData(item->text(s).toStdString(), std::to_string(s));
    }
  }
}

void CtrlSaveLoadClass::LoadListViewValue(const common::StructuredDataPtr& vGroup,
                                          const Control& vControl) {
  if (!vGroup->Exists(vControl.name)) return;
  const auto control = ctrlstore::ThreadOf(vGroup, vControl.name);
  const auto values = LoadedValueThread(control, vControl.index);
  auto& view = static_cast<QTreeWidget&>(*vControl.widget);

  // The items first, against the columns the list has before the load.
  view.clear();
  const auto items = ctrlstore::ThreadOf(values, "ListItem");
  for (std::int16_t i = 1; i <= items->Count(); ++i) {
    const auto thread = items->ThreadOfNumber(i);
    if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "CtrlSaveLoadClass");
    // The view owns the item and shows it from here on, so a failure further down leaves the row
    // with whatever was set so far.
    auto* item = new QTreeWidgetItem(&view);
    item->setText(0, QString::fromStdString(thread->DataValue("Text")));
    if (const std::string checked = thread->DataValue("Checked"); !checked.empty()) {
      const bool on = common::CBool(checked);
      // A list without check boxes shows none for an unchecked item.
      if (on || ListViewHasCheckboxes(view)) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    if (!thread->Exists("SubItem")) continue;
    const auto subItems = ctrlstore::ThreadOf(thread, "SubItem");
    for (std::int16_t s = 1; s <= subItems->Count(); ++s) {
      const std::int16_t column = common::CInt(subItems->DataKeyOfNumber(s));
      // Column 0 is the item's own text, so sub-items start at 1. In a view of 3 columns, 1 and 2
      // pass and 3 raises, which ends the rule before the column headers are touched.
      if (column < 1 || column >= view.columnCount()) RaiseInvalidValue();
      item->setText(column, QString::fromStdString(subItems->DataValueOfNumber(s)));
    }
  }

  // Then the columns: all removed, then added one by one, so that a failure leaves the columns
  // added until then. Qt's columns are cut to that number only at the end, which keeps the
  // sub-items just loaded in the columns that come back.
  int added = 0;
  // The destructor does the cut, so it also happens when an exception leaves the loop below. It
  // holds added by reference and so sees the final count: with 3 columns in the view and 2 loaded,
  // the third goes.
  struct CutColumns {
    QTreeWidget& view;
    int& added;
    ~CutColumns() { view.setColumnCount(added); }
  } cut{view, added};
  const auto headers = ctrlstore::ThreadOf(values, "ColumnHeader");
  for (std::int16_t c = 1; c <= headers->Count(); ++c) {
    const auto thread = headers->ThreadOfNumber(c);
    if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "CtrlSaveLoadClass");
    settings::ListViewColumnHeader column;
    column.key = thread->DataValue("Key");
    column.text = thread->DataValue("Text");
    column.width = common::CInt(thread->DataValue("Width"));
    column.alignment = common::CInt(thread->DataValue("Alignment"));
    column.icon = common::CInt(thread->DataValue("Icon"));
    // Grows the view only when the store has more columns than it. With 2 columns present, the
    // third header arrives with added at 2 and raises the count to 3.
    if (added >= view.columnCount()) view.setColumnCount(added + 1);
    SetColumnHeader(view, added, column);
    ++added;
  }
}

}  // namespace veskolm::gui::editorkit
