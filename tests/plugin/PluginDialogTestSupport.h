// What the tests of the plug-in's dialogs share: their texts as the tests compare them, keys
// pressed where the focus is, and which control has the focus.
#pragma once

#include <QDialog>
#include <QTest>
#include <string>

namespace veskolm::plugin::testing {

inline std::string Text(const QString& text) { return text.toStdString(); }

// A key pressed where the dialog's focus is, or on the dialog when nothing has it.
inline void Press(QDialog& dialog, Qt::Key key) {
  QWidget* focus = dialog.focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &dialog, key);
}

// The name of the control that has the focus in the dialog; Qt's own inner widgets (a tab
// strip's bar) stand for the control that holds them.
inline std::string FocusName(QDialog& dialog) {
  QWidget* focus = dialog.focusWidget();
  if (focus == nullptr) return "(none)";
  if (focus->objectName().startsWith("qt_") && focus->parentWidget() != nullptr) {
    return Text(focus->parentWidget()->objectName());
  }
  return Text(focus->objectName());
}

}  // namespace veskolm::plugin::testing
