// The control kinds of the form-state store and the walk over a form's controls.
#include "gui/editorkit/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace veskolm::gui::editorkit {
namespace {

// Compares the meta-object itself, not the inheritance, because QLabel, QListWidget, QTreeWidget
// and others also derive from QFrame and would pass a qobject_cast. The exact match is also what
// makes the static_cast below valid.
bool IsPlainFrame(const QWidget& control) {
  if (control.metaObject() != &QFrame::staticMetaObject) return false;
  const auto shape = static_cast<const QFrame&>(control).frameShape();
  // A QFrame shaped as a horizontal or vertical line is only a separator, so it gets no kind.
  return shape != QFrame::HLine && shape != QFrame::VLine;
}

}  // namespace

// qobject_cast also accepts subclasses, so a custom line edit still counts as a text box; only the
// plain frame needs the exact class.
ControlKind KindOf(const QWidget& vControl) {
  if (qobject_cast<const QLineEdit*>(&vControl) || qobject_cast<const QPlainTextEdit*>(&vControl)) {
    return ControlKind::kTextBox;
  }
  if (qobject_cast<const QComboBox*>(&vControl)) return ControlKind::kComboBox;
  if (qobject_cast<const QListWidget*>(&vControl)) return ControlKind::kListBox;
  if (qobject_cast<const QCheckBox*>(&vControl)) return ControlKind::kCheckBox;
  if (qobject_cast<const QRadioButton*>(&vControl)) return ControlKind::kOptionButton;
  if (qobject_cast<const QGroupBox*>(&vControl) || IsPlainFrame(vControl)) return ControlKind::kFrame;
  if (qobject_cast<const QTabWidget*>(&vControl)) return ControlKind::kTabStrip;
  // A tree with root decoration fails this test and falls through to kNone.
  if (const auto* tree = qobject_cast<const QTreeWidget*>(&vControl); tree && !tree->rootIsDecorated()) {
    return ControlKind::kListView;
  }
  return ControlKind::kNone;
}

const char* TypeTextOf(ControlKind vKind) {
  switch (vKind) {
    case ControlKind::kTextBox: return "TextBox";
    case ControlKind::kComboBox: return "ComboBox";
    case ControlKind::kListBox: return "ListBox";
    case ControlKind::kCheckBox: return "CheckBox";
    case ControlKind::kOptionButton: return "OptionButton";
    case ControlKind::kFrame: return "Frame";
    case ControlKind::kTabStrip: return "TabStrip";
    case ControlKind::kListView: return "ListView";
    case ControlKind::kNone: break;
  }
  return "";
}

std::vector<QWidget*> FormControls(const QWidget& vForm) {
  std::vector<QWidget*> controls;
  // The search is recursive and leaves out the form itself. Kinds are not checked here, so named
  // labels and tree views are in the result too, and KindOf gives kNone for them.
  for (QWidget* widget : vForm.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    controls.push_back(widget);
  }
  return controls;
}

std::optional<int> ControlIndex(const QWidget& vControl) {
  const QVariant index = vControl.property(kControlIndexProperty);
  bool ok = false;
  const int value = index.toInt(&ok);
  // An unset property is an invalid QVariant and text such as "abc" fails the conversion; both
  // mean no index. Without this test they would read as 0, which is a valid member index.
  if (!index.isValid() || !ok) return std::nullopt;
  return value;
}

std::string ControlName(const QWidget& vControl) {
  std::string name = vControl.objectName().toStdString();
  if (const auto index = ControlIndex(vControl)) {
    const std::string suffix = "_" + std::to_string(*index);
    // With index 3, "txtName_3" becomes "txtName". A name that is nothing but the suffix stays
    // whole, so the result is not emptied.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  }
  return name;
}

int ListBoxStyle(const QListWidget& vList) { return vList.property(kListBoxStyleProperty).toInt(); }

bool ListViewHasCheckboxes(const QTreeWidget& vList) {
  return vList.property(kListViewCheckboxesProperty).toBool();
}

}  // namespace veskolm::gui::editorkit
