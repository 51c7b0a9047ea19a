// The tree-view control over a QTreeWidget and its items.
#include "gui/editorkit/QtTreeView.h"

#include <QTreeWidgetItemIterator>

#include "common/base/RaisedError.h"

namespace veskolm::gui::editorkit {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kExpandedImageRole = Qt::UserRole + 3;
constexpr int kTagRole = Qt::UserRole + 4;

class QtTreeViewNode : public TreeViewNode {
 public:
  explicit QtTreeViewNode(QTreeWidgetItem* item) : item_(item) {}

  std::string Key() const override { return item_->data(0, kKeyRole).toString().toStdString(); }
  std::string Text() const override { return item_->text(0).toStdString(); }
  void SetText(const std::string& vText) override { item_->setText(0, QString::fromStdString(vText)); }
  std::optional<std::int16_t> Image() const override { return ImageOf(kImageRole); }
  void SetImage(std::int16_t vImage) override { item_->setData(0, kImageRole, vImage); }
  std::optional<std::int16_t> SelectedImage() const override { return ImageOf(kSelectedImageRole); }
  void SetSelectedImage(std::int16_t vImage) override { item_->setData(0, kSelectedImageRole, vImage); }
  std::optional<std::int16_t> ExpandedImage() const override { return ImageOf(kExpandedImageRole); }
  void SetExpandedImage(std::int16_t vImage) override { item_->setData(0, kExpandedImageRole, vImage); }
  std::string Tag() const override { return item_->data(0, kTagRole).toString().toStdString(); }
  void SetTag(const std::string& vTag) override { item_->setData(0, kTagRole, QString::fromStdString(vTag)); }
  bool Expanded() const override { return item_->isExpanded(); }
  void SetExpanded(bool vExpanded) override { item_->setExpanded(vExpanded); }
  std::unique_ptr<TreeViewNode> Parent() const override {
    if (item_->parent() == nullptr) return nullptr;
    return std::make_unique<QtTreeViewNode>(item_->parent());
  }

 private:
  std::optional<std::int16_t> ImageOf(int role) const {
    const QVariant value = item_->data(0, role);
    if (!value.isValid()) return std::nullopt;
    return static_cast<std::int16_t>(value.toInt());
  }

  QTreeWidgetItem* item_;
};

}  // namespace

long QtTreeView::NodeCount() const {
  if (!tree_) return 0;
  long count = 0;
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) ++count;
  return count;
}

std::unique_ptr<TreeViewNode> QtTreeView::Node(long vIndex) const {
  if (!tree_ || vIndex < 1) return nullptr;
  long position = 0;
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    if (++position == vIndex) return std::make_unique<QtTreeViewNode>(*it);
  }
  return nullptr;
}

QTreeWidgetItem* QtTreeView::ItemOfKey(const std::string& vKey) const {
  if (!tree_) return nullptr;
  const QString key = QString::fromStdString(vKey);
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    if ((*it)->data(0, kKeyRole).toString() == key) return *it;
  }
  return nullptr;
}

std::unique_ptr<TreeViewNode> QtTreeView::NodeOfKey(const std::string& vKey) const {
  QTreeWidgetItem* item = ItemOfKey(vKey);
  if (item == nullptr) return nullptr;
  return std::make_unique<QtTreeViewNode>(item);
}

std::unique_ptr<TreeViewNode> QtTreeView::AddNode(const std::optional<std::string>& vParentKey,
                                                  const std::string& vKey,
                                                  const std::string& vText) {
  if (!tree_) common::RaiseRuntime(common::kErrObjectNotSet, "QtTreeView");
  if (ItemOfKey(vKey) != nullptr) {
    common::Raise(kErrTreeViewKeyNotUnique, "QtTreeView", kTreeViewKeyNotUniqueText);
  }
  QTreeWidgetItem* parent = nullptr;
  if (vParentKey) {
    parent = ItemOfKey(*vParentKey);
    if (parent == nullptr) {
      common::Raise(kErrTreeViewElementNotFound, "QtTreeView", kTreeViewElementNotFoundText);
    }
  }
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_.data());
  item->setData(0, kKeyRole, QString::fromStdString(vKey));
  item->setText(0, QString::fromStdString(vText));
  return std::make_unique<QtTreeViewNode>(item);
}

void QtTreeView::ClearNodes() {
  if (tree_) tree_->clear();
}

std::unique_ptr<TreeViewNode> QtTreeView::SelectedItem() const {
  if (!tree_) return nullptr;
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (selected.isEmpty()) return nullptr;
  return std::make_unique<QtTreeViewNode>(selected.first());
}

}  // namespace veskolm::gui::editorkit
