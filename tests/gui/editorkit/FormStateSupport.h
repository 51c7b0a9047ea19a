// Fixtures of the form-state tests: the test form of CtrlTestForm.ui, a tree written as one
// line per top-level entry, and the state of every input control of a form as text, so that two
// forms can be compared whole.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <string>

#include "common/base/ReplaceAll.h"
#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/FormControls.h"
#include "gui/editorkit/ListViewColumns.h"
#include "ui_CtrlTestForm.h"

namespace veskolm::gui::editorkit::testing {

class TestForm : public QWidget {
 public:
  TestForm() { ui.setupUi(this); }
  Ui::CtrlTestForm ui;
};

// DATA entries as key=value (CR and LF written as \r and \n), threads as key{...}, entries
// joined by ","; the top level one entry a line.
inline std::string Dump(const common::StructuredDataPtr& node, const char* separator = "\n") {
  std::string text;
  for (std::int16_t i = 1; i <= node->Count(); ++i) {
    if (i > 1) text += separator;
    text += node->DataKeyOfNumber(i);
    if (const auto child = node->ThreadOfNumber(i)) {
      text += "{" + Dump(child, ",") + "}";
    } else {
      std::string value = common::ReplaceAll(node->DataValueOfNumber(i), "\r", "\\r");
      text += "=" + common::ReplaceAll(value, "\n", "\\n");
    }
  }
  return text;
}

inline std::string ListViewState(const QTreeWidget& view) {
  std::string text = "columns";
  for (int c = 0; c < view.columnCount(); ++c) {
    const auto column = ColumnHeaderOf(view, c);
    text += " [" + column.key + "|" + column.text + "|" + std::to_string(view.columnWidth(c)) +
            "|" + std::to_string(column.alignment) + "|" + std::to_string(column.icon) + "]";
  }
  text += " items";
  for (int i = 0; i < view.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = view.topLevelItem(i);
    text += " [" + std::to_string(item->checkState(0));
    for (int c = 0; c < view.columnCount(); ++c) text += "|" + item->text(c).toStdString();
    text += "]";
  }
  return text;
}

// One line per input control of the form: its name and its state.
inline std::string Snapshot(const QWidget& form) {
  std::string text;
  for (QWidget* widget : FormControls(form)) {
    std::string state;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
      state = line->text().toStdString();
    } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
      state = box->toPlainText().toStdString();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) state += combo->itemText(i).toStdString() + ";";
      state += " at " + std::to_string(combo->currentIndex());
    } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i) {
        state += list->item(i)->text().toStdString() + "/" +
                 std::to_string(list->item(i)->data(Qt::CheckStateRole).toInt()) + ";";
      }
      state += " at " + std::to_string(list->currentRow());
    } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
      state = std::to_string(check->checkState());
    } else if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
      state = option->isChecked() ? "on" : "off";
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
      state = std::to_string(tabs->currentIndex());
    } else if (KindOf(*widget) == ControlKind::kFrame) {
      state = widget->isHidden() ? "hidden" : "shown";
    } else if (KindOf(*widget) == ControlKind::kListView) {
      state = ListViewState(static_cast<const QTreeWidget&>(*widget));
    } else {
      continue;
    }
    text += widget->objectName().toStdString() + ": " + state + "\n";
  }
  return text;
}

}  // namespace veskolm::gui::editorkit::testing
