// The tree-view control over a QTreeWidget: its index of positions and keys follows every change
// of the widget's items, also those made by the widget's own calls behind its back, and the
// image list gives the nodes their pictures.
#include "gui/editorkit/QtTreeView.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"

namespace veskolm::gui::editorkit {
namespace {

using Texts = std::vector<std::string>;

Texts Order(const QtTreeView& view) {
  Texts keys;
  for (long i = 1; i <= view.NodeCount(); ++i) keys.push_back(view.Node(i)->Key());
  return keys;
}

long RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const common::RaisedError& error) {
    return error.Number();
  }
  return 0;
}

TEST(QtTreeViewTest, PositionsAndKeysFollowEveryChangeOfTheItems) {
  QTreeWidget widget;
  QtTreeView view(&widget);
  view.AddNode(std::nullopt, "\\A\\", "A");
  view.AddNode(std::nullopt, "\\B\\", "B");
  view.AddNode(std::string("\\A\\"), "\\A\\1\\", "1");  // shown before B
  view.AddNode(std::string("\\B\\"), "\\B\\1\\", "1");
  EXPECT_EQ(Order(view), Texts({"\\A\\", "\\A\\1\\", "\\B\\", "\\B\\1\\"}));
  EXPECT_EQ(view.NodeOfKey("\\A\\1\\")->Parent()->Key(), "\\A\\");
  EXPECT_EQ(view.Node(5), nullptr);
  EXPECT_EQ(RaisedNumber([&] { view.AddNode(std::nullopt, "\\B\\", "B"); }),
            kErrTreeViewKeyNotUnique);
  EXPECT_EQ(RaisedNumber([&] { view.AddNode(std::string("\\X\\"), "\\X\\1\\", "1"); }),
            kErrTreeViewElementNotFound);

  // The widget's own calls: an item taken out, one put in, a key changed, an item deleted.
  QTreeWidgetItem* b = widget.takeTopLevelItem(1);
  EXPECT_EQ(Order(view), Texts({"\\A\\", "\\A\\1\\"}));
  EXPECT_EQ(view.NodeOfKey("\\B\\1\\"), nullptr);
  widget.insertTopLevelItem(0, b);
  EXPECT_EQ(Order(view), Texts({"\\B\\", "\\B\\1\\", "\\A\\", "\\A\\1\\"}));
  b->setData(0, Qt::UserRole, QStringLiteral("\\C\\"));
  EXPECT_EQ(view.NodeOfKey("\\B\\"), nullptr);
  EXPECT_EQ(view.NodeOfKey("\\C\\")->Text(), "B");
  delete view.ItemOfKey("\\A\\1\\");
  EXPECT_EQ(Order(view), Texts({"\\C\\", "\\B\\1\\", "\\A\\"}));
  view.AddNode(std::string("\\C\\"), "\\C\\2\\", "2");
  EXPECT_EQ(Order(view), Texts({"\\C\\", "\\B\\1\\", "\\C\\2\\", "\\A\\"}));
  widget.clear();
  EXPECT_EQ(view.NodeCount(), 0);
  view.AddNode(std::nullopt, "\\A\\", "A");
  EXPECT_EQ(Order(view), Texts({"\\A\\"}));
  view.ClearNodes();
  EXPECT_EQ(view.NodeOfKey("\\A\\"), nullptr);
}

TEST(QtTreeViewTest, TheImageListGivesEachNodeThePictureOfItsImage) {
  QTreeWidget widget;
  QtTreeView view(&widget);
  view.AddNode(std::nullopt, "\\A\\", "A")->SetImage(2);
  QPixmap red(16, 16);
  red.fill(Qt::red);
  QPixmap blue(16, 16);
  blue.fill(Qt::blue);
  view.SetImageList({QIcon(red), QIcon(blue)});
  const auto color = [&](const std::string& key) {
    return view.ItemOfKey(key)->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8);
  };
  EXPECT_EQ(color("\\A\\"), QColor(Qt::blue));
  auto node = view.AddNode(std::nullopt, "\\B\\", "B");
  node->SetImage(1);
  EXPECT_EQ(color("\\B\\"), QColor(Qt::red));
  EXPECT_EQ(node->Image(), 1);
  node->SetImage(3);
  EXPECT_TRUE(view.ItemOfKey("\\B\\")->icon(0).isNull());
  EXPECT_EQ(node->Image(), 3);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
