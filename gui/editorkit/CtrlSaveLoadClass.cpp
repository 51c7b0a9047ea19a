// CtrlSaveLoadClass: the tree, grouping, the walk over the form, and the rules of the simple
// kinds (text box, check box, option button, frame, tab strip).
#include "gui/editorkit/CtrlSaveLoadClass.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>

#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/vb/VbBoolean.h"
#include "common/vb/VbNumber.h"
#include "gui/editorkit/CtrlSaveLoadNodes.h"

namespace veskolm::gui::editorkit {
namespace {

constexpr char kDefaultGroup[] = "DefaultGroup";

std::string GroupNameOf(const std::string& name) { return name.empty() ? kDefaultGroup : name; }

// Runs one step of a save or load. A step that fails is passed over, so that one control's
// broken state costs neither the other controls nor the caller anything.
template <class Step>
void RunStep(Step step) {
  try {
    step();
  } catch (const common::RaisedError&) {
  }
}

std::string TextOf(const QWidget& widget) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return line->text().toStdString();
  // A multi-line box is stored with the system's CR LF line ends.
  const auto* box = static_cast<const QPlainTextEdit*>(&widget);
  return common::ReplaceAll(box->toPlainText().toStdString(), "\n", "\r\n");
}

// The box's own limit on what may be typed, before a longer stored text widened it.
constexpr const char* kTypedLengthLimit = "veskolmTypedLengthLimit";

void SetText(QWidget& widget, const std::string& text) {
  if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    // Mended: Qt cuts a text set by code to the box's length limit, which is meant for typing
    // only; a stored value longer than its box (a hand-edited or older file) was cut when the page
    // showed and saved back cut. The limit widens to the stored text and returns to its own with
    // the next shorter one.
    const QString value = QString::fromStdString(text);
    QVariant own = line->property(kTypedLengthLimit);
    if (!own.isValid()) {
      own = line->maxLength();
      line->setProperty(kTypedLengthLimit, own);
    }
    line->setMaxLength(std::max(own.toInt(), static_cast<int>(value.size())));
    line->setText(value);
    return;
  }
  static_cast<QPlainTextEdit&>(widget).setPlainText(
      QString::fromStdString(common::ReplaceAll(text, "\r\n", "\n")));
}

std::string CheckValueOf(const QCheckBox& box) {
  switch (box.checkState()) {
    case Qt::Checked: return "1";
    case Qt::PartiallyChecked: return "2";
    default: return "0";
  }
}

// Unchecking the chosen button of an exclusive set is refused by Qt; the stored state may ask
// for it, so the exclusion steps aside for the moment.
void SetOptionValue(QRadioButton& button, bool checked) {
  if (checked || !button.isChecked()) {
    button.setChecked(checked);
    return;
  }
  const bool autoExclusive = button.autoExclusive();
  QButtonGroup* group = button.group();
  const bool groupExclusive = group != nullptr && group->exclusive();
  button.setAutoExclusive(false);
  if (groupExclusive) group->setExclusive(false);
  button.setChecked(false);
  if (groupExclusive) group->setExclusive(true);
  button.setAutoExclusive(autoExclusive);
}

const char* ValueKeyOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTextBox: return "Text";
    case ControlKind::kFrame: return "Visible";
    case ControlKind::kTabStrip: return "SelectedItem.Index";
    default: return "Value";
  }
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

template <class SimpleRule, class ListRule, class ListViewRule>
void CtrlSaveLoadClass::ForEachControl(SimpleRule simple, ListRule list,
                                       ListViewRule listView) const {
  for (QWidget* widget : FormControls(*form_)) {
    const Control control{widget, KindOf(*widget), ControlName(*widget), ControlIndex(*widget)};
    switch (control.kind) {
      case ControlKind::kNone:
        break;
      case ControlKind::kComboBox:
      case ControlKind::kListBox:
        list(control);
        break;
      case ControlKind::kListView:
        listView(control);
        break;
      default:
        simple(control);
        break;
    }
  }
}

void CtrlSaveLoadClass::Grouping(const std::string& vGroupName, const std::string& vControlName) {
  const auto data = Data();
  const auto group =
      data->Exists(vGroupName) ? ctrlstore::ThreadOf(data, vGroupName) : data->CreateThread(vGroupName);
  group->CreateThread(vControlName);
}

std::vector<std::string> CtrlSaveLoadClass::GetControlList() const {
  std::vector<std::string> names;
  for (QWidget* widget : FormControls(*form_)) {
    const ControlKind kind = KindOf(*widget);
    if (kind == ControlKind::kNone || kind == ControlKind::kListView) continue;
    std::string name = ControlName(*widget);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

void CtrlSaveLoadClass::AddControlThread(const common::StructuredDataPtr& vGroup,
                                         const Control& vControl) {
  if (!vGroup->Exists(vControl.name)) return;
  const auto control = ctrlstore::ThreadOf(vGroup, vControl.name);
  if (control->Count() == 0) control->AddData(TypeTextOf(vControl.kind), "Type");
  if (vControl.index) control->CreateThread(std::to_string(*vControl.index));
}

void CtrlSaveLoadClass::SaveValue(const std::string& vGroupName) {
  if (!form_) return;
  const std::string groupName = GroupNameOf(vGroupName);
  const auto data = Data();
  if (!data->Exists(groupName)) {
    for (const auto& name : GetControlList()) RunStep([&] { Grouping(groupName, name); });
  }
  common::StructuredDataPtr group;
  RunStep([&] { group = ctrlstore::ThreadOf(data, groupName); });
  if (!group) return;

  ForEachControl(
      [&](const Control& control) {
        RunStep([&] { AddControlThread(group, control); });
        RunStep([&] { SaveSimpleValue(group, control); });
      },
      [&](const Control& control) { RunStep([&] { SaveListValue(group, control); }); },
      [&](const Control& control) { RunStep([&] { SaveListViewValue(group, control); }); });
}

void CtrlSaveLoadClass::SaveSimpleValue(const common::StructuredDataPtr& vGroup,
                                        const Control& vControl) {
  if (!vGroup->Exists(vControl.name)) return;
  std::string value;
  QWidget& widget = *vControl.widget;
  switch (vControl.kind) {
    case ControlKind::kTextBox:
      value = TextOf(widget);
      break;
    case ControlKind::kCheckBox:
      value = CheckValueOf(static_cast<const QCheckBox&>(widget));
      break;
    case ControlKind::kOptionButton:
      value = TrueFalse(static_cast<const QRadioButton&>(widget).isChecked());
      break;
    case ControlKind::kFrame:
      // The widget's own flag: also true on a form that was never shown.
      value = TrueFalse(!widget.isHidden());
      break;
    case ControlKind::kTabStrip: {
      const int current = static_cast<const QTabWidget&>(widget).currentIndex();
      // Without a selected tab there is nothing to write; an earlier value stays.
      if (current < 0) return;
      value = std::to_string(current + 1);
      break;
    }
    default:
      return;
  }
  ctrlstore::SavedValueThread(vGroup, vControl.name, vControl.index)
      ->AddData(value, ValueKeyOf(vControl.kind));
}

void CtrlSaveLoadClass::LoadValue(const std::string& vGroupName) {
  if (!form_) return;
  const std::string groupName = GroupNameOf(vGroupName);
  const auto data = Data();
  if (!data->Exists(groupName)) return;
  common::StructuredDataPtr group;
  RunStep([&] { group = ctrlstore::ThreadOf(data, groupName); });
  if (!group || group->Count() == 0) return;

  ForEachControl(
      [&](const Control& control) { RunStep([&] { LoadSimpleValue(group, control); }); },
      [&](const Control& control) { RunStep([&] { LoadListValue(group, control); }); },
      [&](const Control& control) { RunStep([&] { LoadListViewValue(group, control); }); });
}

void CtrlSaveLoadClass::LoadSimpleValue(const common::StructuredDataPtr& vGroup,
                                        const Control& vControl) {
  if (!vGroup->Exists(vControl.name)) return;
  auto values = ctrlstore::ThreadOf(vGroup, vControl.name);
  if (vControl.index) {
    const std::string member = std::to_string(*vControl.index);
    // A member the store knows nothing of keeps its state.
    if (!values->Exists(member)) return;
    values = ctrlstore::ThreadOf(values, member);
  }
  const std::string value = values->DataValue(ValueKeyOf(vControl.kind));
  QWidget& widget = *vControl.widget;
  switch (vControl.kind) {
    case ControlKind::kTextBox:
      SetText(widget, value);
      break;
    case ControlKind::kCheckBox: {
      const std::int16_t state = common::CInt(value);
      if (state == 0) static_cast<QCheckBox&>(widget).setCheckState(Qt::Unchecked);
      if (state == 1) static_cast<QCheckBox&>(widget).setCheckState(Qt::Checked);
      if (state == 2) static_cast<QCheckBox&>(widget).setCheckState(Qt::PartiallyChecked);
      break;
    }
    case ControlKind::kOptionButton:
      SetOptionValue(static_cast<QRadioButton&>(widget), common::CBool(value));
      break;
    case ControlKind::kFrame:
      widget.setVisible(common::CBool(value));
      break;
    case ControlKind::kTabStrip: {
      auto& tabs = static_cast<QTabWidget&>(widget);
      const std::int16_t selected = common::CInt(value);
      if (selected >= 1 && selected <= tabs.count()) tabs.setCurrentIndex(selected - 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace veskolm::gui::editorkit
