// The gallery's insertion-menu and test-mail views.
#include "EditorGalleryMenus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>
#include <map>
#include <memory>

#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/QtTreeView.h"
#include "tests/common/mail/SmtpTestServer.h"

namespace veskolm::gui::editor::testing {
namespace {

struct MenuView {
  const char* step;  // the first setting's step whose page holds the box; none: the setting page
  int tab;           // the setting page's tab
  const char* box;
  int family;  // the key of the family whose sub-menu is opened
};
const std::map<std::string, MenuView> kMenuViews = {
    {"menu-macro-source", {"ページ番号を付ける", 0, "txtMacroSource", 118}},
    {"menu-step-text", {"書庫へ移動", 0, "txtMoveCondition", 112}},
    {"menu-output-text", {"控えをコピー", 0, "txtCopyFolder", 108}},
    {"menu-setting-text", {nullptr, 2, "txtLogFileName", 119}},
};

void SelectStep(frmArrangeSet& vWindow, const std::string& vStep) {
  auto& tree = static_cast<editorkit::QtTreeView&>(*vWindow.trvSetView());
  QTreeWidgetItem* node = tree.ItemOfKey("\\設定1\\" + vStep + "\\");
  node->treeWidget()->setCurrentItem(node);
  vWindow.trvSetView_NodeClick(node);
}

// A right-click on the box at its middle; once the menu is up, the family's sub-menu opens.
void RightClick(QWidget& vBox, int vFamily) {
  auto* scrolling = qobject_cast<QAbstractScrollArea*>(&vBox);
  QWidget& target = scrolling != nullptr ? *scrolling->viewport() : vBox;
  const QPointF at(target.width() / 2.0, target.height() / 2.0);
  QCursor::setPos(target.mapToGlobal(at.toPoint()));
  QTimer::singleShot(300, [vFamily] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* item : menu->actions()) {
      if (editorkit::GetMenuItemInfo(*item).wID == vFamily) menu->setActiveAction(item);
    }
  });
  QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
}

// The tree's views: its menu over a setting or a step, a label being edited, and the box of a page
// that fails its check when another node is clicked.
const std::map<std::string, const char*> kTreeViews = {
    {"tree-menu-setting", nullptr},
    {"tree-menu-step", "文書に変換"},
    {"label-edit", "控えをコピー"},
    {"check-box", "書庫へ移動"},
};

// The node's menu as a right-click on it opens it: the press selects, the release shows.
void RightClickNode(frmArrangeSet& vWindow, QTreeWidgetItem& vNode) {
  auto* tree = vNode.treeWidget();
  QWidget* viewport = tree->viewport();
  const QPointF at = tree->visualItemRect(&vNode).center();
  QCursor::setPos(viewport->mapToGlobal(at.toPoint()));
  vWindow.CreateTreeMenu(&vNode);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

void StartTreeView(const std::string& vView, const char* vStep, frmArrangeSet& vWindow) {
  static editorkit::QtMenuPopup popup;
  editorkit::ThisGuiThread().popup = &popup;
  auto& tree = static_cast<editorkit::QtTreeView&>(*vWindow.trvSetView());
  const std::string key = vStep != nullptr ? "\\設定1\\" + std::string(vStep) + "\\" : "\\設定1\\";
  if (vStep != nullptr) SelectStep(vWindow, vStep);
  QTimer::singleShot(400, &vWindow, [&vWindow, &tree, key, vView] {
    QTreeWidgetItem* node = tree.ItemOfKey(key);
    if (vView == "label-edit") {
      vWindow.ProcReName();
    } else if (vView == "check-box") {
      vWindow.findChild<QLineEdit*>("txtMoveFolder")->clear();
      QTreeWidgetItem* other = tree.ItemOfKey("\\設定1\\文書に変換\\");
      other->treeWidget()->setCurrentItem(other);
    } else {
      RightClickNode(vWindow, *node);
    }
  });
}

}  // namespace

bool IsMenuOrMailView(const std::string& vView) {
  return kMenuViews.count(vView) != 0 || kTreeViews.count(vView) != 0 || vView == "mail-sent" ||
         vView == "mail-failed";
}

void StartMenuOrMailView(const std::string& vView, frmArrangeSet& vWindow) {
  if (const auto tree = kTreeViews.find(vView); tree != kTreeViews.end()) {
    StartTreeView(vView, tree->second, vWindow);
    return;
  }
  const auto menu = kMenuViews.find(vView);
  if (menu != kMenuViews.end()) {
    // The menus show as the program shows them, for a person to choose from.
    static editorkit::QtMenuPopup popup;
    editorkit::ThisGuiThread().popup = &popup;
    const MenuView view = menu->second;
    if (view.step != nullptr) SelectStep(vWindow, view.step);
    vWindow.findChild<QTabWidget*>("TabBase")->setCurrentIndex(view.tab);
    QTimer::singleShot(400, &vWindow, [&vWindow, view] {
      RightClick(*vWindow.findChild<QWidget*>(view.box), view.family);
    });
    return;
  }
  vWindow.findChild<QTabWidget*>("TabBase")->setCurrentIndex(3);
  vWindow.findChild<QCheckBox*>("chkProcUseBSmtp")->setChecked(true);
  if (vView == "mail-sent") {
    // The server lives as long as the program.
    static std::unique_ptr<veskolm::testing::SmtpTestServer> server;
    std::string whyNot;
    server = veskolm::testing::SmtpTestServer::Start(false, whyNot);
    if (server) {
      vWindow.findChild<QLineEdit*>("txtProcMailSmtpServer")->setText("127.0.0.1");
      vWindow.findChild<QLineEdit*>("txtProcMailSmtpPort")->setText(QString::fromStdString(server->PortText("plain")));
    }
  } else {
    vWindow.findChild<QLineEdit*>("txtProcMailTo")->clear();
  }
  QTimer::singleShot(400, &vWindow, [&vWindow] {
    vWindow.findChild<QPushButton*>("cmdProcMailSendTest")->click();
  });
}

}  // namespace veskolm::gui::editor::testing
