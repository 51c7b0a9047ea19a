// What the control rules share.
#include "gui/editor/ControlRuleSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPalette>

namespace veskolm::gui::editor::rules {

void Switch(QWidget* vBox, bool vOn) {
  if (vBox == nullptr) return;
  vBox->setEnabled(vOn);
  QPalette palette = vBox->palette();
  // A fresh palette carries the application's colours. The box's own cannot serve as the source:
  // once switched off, its Base already holds the menu colour.
  const QPalette system;
  palette.setColor(QPalette::Base, vOn ? system.color(QPalette::Base) : system.color(QPalette::Window));
  vBox->setPalette(palette);
}

void Switch(const frmArrangeSet& vWindow, const std::string& vBox, bool vOn) { Switch(Find(vWindow, vBox), vOn); }

void Enable(const frmArrangeSet& vWindow, const std::string& vControl, bool vOn) {
  if (QWidget* control = Find(vWindow, vControl)) control->setEnabled(vOn);
}

void Show(const frmArrangeSet& vWindow, const std::string& vControl, bool vShown) {
  if (QWidget* control = Find(vWindow, vControl)) control->setVisible(vShown);
}

bool Ticked(const frmArrangeSet& vWindow, const std::string& vName) {
  const auto* box = Find<QAbstractButton>(vWindow, vName);
  return box != nullptr && box->isChecked();
}

// Members are probed from _0 upward and the first missing name ends the search, so the numbering
// must have no gap: with _0 and _2 alone, member 2 is never seen.
int ChosenMember(const frmArrangeSet& vWindow, const std::string& vArray) {
  for (int i = 0;; ++i) {
    const auto* member = Find<QAbstractButton>(vWindow, vArray + "_" + std::to_string(i));
    if (member == nullptr) return -1;
    if (member->isChecked()) return i;
  }
}

int MemberOrChosen(const frmArrangeSet& vWindow, const std::string& vArray, int vIndex) {
  return vIndex >= 0 ? vIndex : ChosenMember(vWindow, vArray);
}

// A list can keep a current item that is no longer selected, for instance after clearSelection, so
// both are tested.
QListWidgetItem* SelectedEntry(const QListWidget& vList) {
  QListWidgetItem* entry = vList.currentItem();
  return entry != nullptr && entry->isSelected() ? entry : nullptr;
}

void FollowCheck(frmArrangeSet& vWindow, const std::string& vName) {
  if (auto* box = Find<QAbstractButton>(vWindow, vName)) {
    // The window as context object ends the connection with it. The signal comes only when the
    // tick really changes; code that sets the same value again must run the rule itself.
    QObject::connect(box, &QAbstractButton::toggled, &vWindow,
                     [&vWindow, vName](bool) { vWindow.RunClickHandling(vName); });
  }
}

void FollowOption(frmArrangeSet& vWindow, const std::string& vArray) {
  for (int i = 0;; ++i) {
    auto* member = Find<QAbstractButton>(vWindow, vArray + "_" + std::to_string(i));
    if (member == nullptr) return;
    QObject::connect(member, &QAbstractButton::toggled, &vWindow, [&vWindow, vArray, i](bool vOn) {
      // Moving the choice from member 0 to member 1 toggles both; only member 1, now on, runs the
      // rule, with index 1.
      if (vOn) vWindow.RunClickHandling(vArray, i);
    });
  }
}

void FollowCombo(frmArrangeSet& vWindow, const std::string& vName) {
  if (auto* list = Find<QComboBox>(vWindow, vName)) {
    // A combo box left without a selection reports index -1, which is passed on as it is.
    QObject::connect(list, &QComboBox::currentIndexChanged, &vWindow,
                     [&vWindow, vName](int vIndex) { vWindow.RunClickHandling(vName, vIndex); });
  }
}

void FollowList(frmArrangeSet& vWindow, const std::string& vName) {
  if (auto* list = Find<QListWidget>(vWindow, vName)) {
    const auto run = [&vWindow, vName] { vWindow.RunClickHandling(vName); };
    // A click that changes the selection can run the rule twice, through this signal and the next,
    // so the rule must bear repetition.
    QObject::connect(list, &QListWidget::itemSelectionChanged, &vWindow, run);
    // A click on the entry already selected picks it again.
    QObject::connect(list, &QListWidget::itemClicked, &vWindow, run);
  }
}

void CheckRule(frmArrangeSet& vWindow, const std::string& vName, std::function<void(bool)> vRule) {
  const frmArrangeSet* window = &vWindow;
  // The index is ignored: the tick is read when the rule runs, so a run started by code and one
  // started by the signal act alike.
  vWindow.SetClickHandling(vName, [window, vName, rule = std::move(vRule)](int) { rule(Ticked(*window, vName)); });
  FollowCheck(vWindow, vName);
}

void OptionRule(frmArrangeSet& vWindow, const std::string& vArray, std::function<void(int)> vRule) {
  const frmArrangeSet* window = &vWindow;
  vWindow.SetClickHandling(vArray, [window, vArray, rule = std::move(vRule)](int vIndex) {
    // The rule can still receive -1, when it is run without an index and no member is chosen.
    rule(MemberOrChosen(*window, vArray, vIndex));
  });
  FollowOption(vWindow, vArray);
}

}  // namespace veskolm::gui::editor::rules
