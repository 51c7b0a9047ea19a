// The step pages as the window first shows them: every page has the room it asks for, no
// caption is narrower than its text, and the keys walk each page from top to bottom and, along a
// row, from left to right.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "StepPageTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

class StepPagesLayout : public StepPageTest {
 protected:
  // A setting with one step of each kind (keys "2" to "10"), the window shown.
  void OpenAllKinds() {
    SettingsTrees trees;
    trees.Set("設定1", "整理");
    for (int image = 2; image <= 10; ++image) {
      const std::string kind = std::to_string(image);
      StoreRequired(trees.Step("設定1", kind, kind), SettingsTrees::StepPath("設定1", kind), kind);
    }
    OpenOn(trees);
    Window().show();
    QApplication::processEvents();
  }
  QGroupBox& ShowKind(int image) {
    Click("\\設定1\\" + std::to_string(image) + "\\");
    QApplication::processEvents();
    return Control<QGroupBox>(("fraSet_" + std::to_string(image - 1)).c_str());
  }
};

// Where a widget stands on the page.
QRect On(const QWidget& page, const QWidget& widget) {
  return QRect(widget.mapTo(&page, QPoint(0, 0)), widget.size());
}

TEST_F(StepPagesLayout, EveryPageHasTheRoomItAsksForAndNoCaptionIsCut) {
  OpenAllKinds();
  for (int image = 2; image <= 10; ++image) {
    QGroupBox& page = ShowKind(image);
    ASSERT_FALSE(page.isHidden()) << image;
    EXPECT_GE(page.width(), page.minimumSizeHint().width()) << image;
    EXPECT_GE(page.height(), page.minimumSizeHint().height()) << image;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(&page)) continue;
      const bool caption = qobject_cast<QLabel*>(widget) != nullptr ||
                           qobject_cast<QAbstractButton*>(widget) != nullptr ||
                           qobject_cast<QGroupBox*>(widget) != nullptr;
      if (!caption) continue;
      EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
          << image << " " << widget->objectName().toStdString();
      // Inside the page.
      EXPECT_TRUE(page.rect().contains(On(page, *widget))) << image << " " << widget->objectName().toStdString();
    }
  }
}

TEST_F(StepPagesLayout, TheKeysWalkEachPageTopToBottomAndLeftToRight) {
  OpenAllKinds();
  for (int image = 2; image <= 10; ++image) {
    QGroupBox& page = ShowKind(image);
    std::vector<QWidget*> chain;
    QWidget* widget = &Window();
    do {
      widget = widget->nextInFocusChain();
      if (page.isAncestorOf(widget) && widget->isVisibleTo(&page) && (widget->focusPolicy() & Qt::TabFocus)) {
        chain.push_back(widget);
      }
    } while (widget != &Window());
    ASSERT_GT(chain.size(), 3u) << image;
    for (std::size_t i = 1; i < chain.size(); ++i) {
      const QRect before = On(page, *chain[i - 1]);
      const QRect after = On(page, *chain[i]);
      const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
      const bool next = sameRow ? after.left() > before.left() : after.center().y() > before.center().y();
      EXPECT_TRUE(next) << image << ": " << chain[i - 1]->objectName().toStdString() << " then "
                        << chain[i]->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
