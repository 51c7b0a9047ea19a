// The right-click insertion menu of a window's text boxes.
#include "gui/editor/InsertionMenuBoxes.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <algorithm>
#include <exception>

namespace veskolm::gui::editor {

InsertionMenuBoxes::InsertionMenuBoxes(QWidget& vWindow,
                                       std::unique_ptr<editorkit::AppMenuClass>& vAppMenu,
                                       std::function<InsertionMenuTrees()> vTrees,
                                       bool vKeepBasicSet)
    : window_(vWindow), mAppMenu(vAppMenu), trees_(std::move(vTrees)), keepBasicSet_(vKeepBasicSet) {}

InsertionMenuBoxes::~InsertionMenuBoxes() = default;

void InsertionMenuBoxes::Add(QWidget& vBox, std::span<const char* const> vFamilies) {
  // A multi-line box receives its presses on its viewport.
  auto* scrolling = qobject_cast<QAbstractScrollArea*>(&vBox);
  QWidget* pressTarget = scrolling != nullptr ? scrolling->viewport() : &vBox;
  // The menu takes the place of the box's own, which would otherwise follow the press.
  vBox.setContextMenuPolicy(Qt::NoContextMenu);
  pressTarget->installEventFilter(this);
  boxes_.push_back({&vBox, pressTarget, std::vector<std::string>(vFamilies.begin(), vFamilies.end())});
}

const InsertionMenuBoxes::Box* InsertionMenuBoxes::BoxOf(const QObject* vWidget) const {
  const auto found = std::ranges::find_if(boxes_, [vWidget](const Box& vBox) {
    return vBox.box == vWidget || vBox.pressTarget == vWidget;
  });
  return found != boxes_.end() ? &*found : nullptr;
}

bool InsertionMenuBoxes::eventFilter(QObject* vWatched, QEvent* vEvent) {
  const QEvent::Type type = vEvent->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
  const Box* box = BoxOf(vWatched);
  if (box == nullptr || !box->box) return false;
  return MouseDown(*box->box, static_cast<QMouseEvent*>(vEvent)->buttons());
}

bool InsertionMenuBoxes::MouseDown(QWidget& vBox, Qt::MouseButtons vButtons) {
  if (vButtons != Qt::RightButton) return false;
  const Box* box = BoxOf(&vBox);
  if (box == nullptr) return false;
  try {
    // The menu's edit commands act on the box with the focus.
    vBox.setFocus(Qt::MouseFocusReason);
    CreateInsertMenu();
    for (const std::string& family : box->families) mAppMenu->sdcMenu()->AddData("", family);
    ShowInsertMenu(vBox);
  } catch (...) {
    // A menu that cannot be built or shown is no more than a click that did nothing.
  }
  return true;
}

void InsertionMenuBoxes::CreateInsertMenu() {
  mAppMenu.reset();
  mAppMenu = std::make_unique<editorkit::AppMenuClass>();
  const InsertionMenuTrees trees = trees_ ? trees_() : InsertionMenuTrees{};
  mAppMenu->SetWindowHandle(&window_);
  mAppMenu->SetBasicSet(trees.BasicSet);
  mAppMenu->SetProcSet(trees.ProcSet);
  mAppMenu->SetDetailSet(trees.DetailSet);
  mAppMenu->SetProcPropertySet(trees.ProcPropertySet);
}

void InsertionMenuBoxes::ShowInsertMenu(QWidget& vBox) {
  // The object lives on until the next right-click; the trees only while the menu is up.
  struct DropTrees {
    editorkit::AppMenuClass& menu;
    bool keepBasicSet;
    ~DropTrees() {
      menu.SetProcSet(nullptr);
      menu.SetDetailSet(nullptr);
      menu.SetProcPropertySet(nullptr);
      if (!keepBasicSet) menu.SetBasicSet(nullptr);
    }
  } drop{*mAppMenu, keepBasicSet_};
  mAppMenu->CreateMenu();
  mAppMenu->ShowPopUpMenu(&vBox);
}

}  // namespace veskolm::gui::editor
