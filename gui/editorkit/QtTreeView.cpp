// The tree-view control over a QTreeWidget and its items, with the index of their order and keys.
#include "gui/editorkit/QtTreeView.h"

#include <QHash>
#include <QPointer>
#include <QTreeWidgetItemIterator>

#include "common/base/RaisedError.h"

namespace veskolm::gui::editorkit {
namespace {

// Roles of the item data in column 0 that hold what a node has beyond Qt's own text and icon. The
// key role is also the one the constructor's dataChanged handler looks for, so a key written under
// another role would leave the key index stale.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kExpandedImageRole = Qt::UserRole + 3;
constexpr int kTagRole = Qt::UserRole + 4;

}  // namespace

// One Index is shared by the view and every node it hands out. A node can therefore outlive the
// view and still find the icons for its image. The cached item pointers are not owned: the widget
// owns the items, and the two flags say whether the pointers may be used.
struct QtTreeView::Index {
  QPointer<QTreeWidget> tree;
  std::vector<QIcon> icons;
  // The items in display order and by key, each valid until the items change behind its back.
  std::vector<QTreeWidgetItem*> order;
  bool orderValid = false;
  QHash<QString, QTreeWidgetItem*> keys;
  bool keysValid = false;
  // While a node is being added, the widget's signals of that change are the index's own.
  bool adding = false;
  std::vector<QMetaObject::Connection> connections;

  // Drops both caches by flag only; the work is left to the next lookup, so a burst of widget
  // changes costs one rebuild.
  void Forget() {
    if (adding) return;
    orderValid = false;
    keysValid = false;
  }

  const std::vector<QTreeWidgetItem*>& Order() {
    if (!orderValid) {
      order.clear();
      if (tree) {
        // The iterator visits a parent before its children, collapsed ones included, which is the
        // numbering Node counts by. Without a widget the order is empty.
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) order.push_back(*it);
      }
      orderValid = true;
    }
    return order;
  }

  QTreeWidgetItem* ItemOfKey(const QString& key) {
    if (!keysValid) {
      keys.clear();
      // Should two items carry the same key, the one later in display order wins, since insert
      // replaces the earlier entry.
      for (QTreeWidgetItem* item : Order()) keys.insert(item->data(0, kKeyRole).toString(), item);
      keysValid = true;
    }
    return keys.value(key, nullptr);
  }

  void ShowImage(QTreeWidgetItem& item, int image) const {
    // Images count from 1: with three icons, 3 shows icons[2], while 0 and 4 clear the icon.
    const bool listed = image >= 1 && static_cast<std::size_t>(image) <= icons.size();
    item.setIcon(0, listed ? icons[static_cast<std::size_t>(image) - 1] : QIcon());
  }
};

namespace {

// A node is a thin handle that reads and writes the item directly. It holds a plain pointer, so it
// must not be used once its item is deleted, for example after ClearNodes.
class QtTreeViewNode : public TreeViewNode {
 public:
  QtTreeViewNode(QTreeWidgetItem* item, std::shared_ptr<QtTreeView::Index> index)
      : item_(item), index_(std::move(index)) {}

  std::string Key() const override { return QtTreeView::KeyOf(*item_); }
  std::string Text() const override { return item_->text(0).toStdString(); }
  void SetText(const std::string& vText) override { item_->setText(0, QString::fromStdString(vText)); }
  std::optional<std::int16_t> Image() const override { return ImageOf(kImageRole); }
  void SetImage(std::int16_t vImage) override {
    // The number is stored even when no icon has it, so that a later SetImageList can still show
    // it.
    item_->setData(0, kImageRole, vImage);
    index_->ShowImage(*item_, vImage);
  }
  std::optional<std::int16_t> SelectedImage() const override { return ImageOf(kSelectedImageRole); }
  // Only recorded: unlike SetImage, this leaves the icon shown as it is.
  void SetSelectedImage(std::int16_t vImage) override { item_->setData(0, kSelectedImageRole, vImage); }
  std::optional<std::int16_t> ExpandedImage() const override { return ImageOf(kExpandedImageRole); }
  void SetExpandedImage(std::int16_t vImage) override { item_->setData(0, kExpandedImageRole, vImage); }
  std::string Tag() const override { return item_->data(0, kTagRole).toString().toStdString(); }
  void SetTag(const std::string& vTag) override { item_->setData(0, kTagRole, QString::fromStdString(vTag)); }
  bool Expanded() const override { return item_->isExpanded(); }
  void SetExpanded(bool vExpanded) override { item_->setExpanded(vExpanded); }
  std::unique_ptr<TreeViewNode> Parent() const override {
    if (item_->parent() == nullptr) return nullptr;
    return std::make_unique<QtTreeViewNode>(item_->parent(), index_);
  }

 private:
  std::optional<std::int16_t> ImageOf(int role) const {
    const QVariant value = item_->data(0, role);
    // A number never set gives no value, which callers can tell from a stored 0.
    if (!value.isValid()) return std::nullopt;
    return static_cast<std::int16_t>(value.toInt());
  }

  QTreeWidgetItem* item_;
  std::shared_ptr<QtTreeView::Index> index_;
};

// The item shown right before a new last child of `parent` (the top level for none) whose
// previous sibling is `previous`: that sibling's last descendant, else the parent itself.
QTreeWidgetItem* DisplayPredecessor(QTreeWidgetItem* parent, QTreeWidgetItem* previous) {
  // Without siblings the new item comes right after its parent; for the first item of an empty
  // tree both are null, and so is the result.
  if (previous == nullptr) return parent;
  while (previous->childCount() > 0) previous = previous->child(previous->childCount() - 1);
  return previous;
}

}  // namespace

QtTreeView::QtTreeView(QTreeWidget* vTree) : index_(std::make_shared<Index>()) {
  index_->tree = vTree;
  if (vTree == nullptr) return;
  QAbstractItemModel* model = vTree->model();
  // The handlers hold the index weakly, so that a connection does not keep it alive by itself.
  const std::weak_ptr<Index> weak = index_;
  const auto forget = [weak] {
    if (const auto index = weak.lock()) index->Forget();
  };
  auto& connections = index_->connections;
  connections.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted, vTree, forget));
  // Removal and reset are caught before they happen, so the cached pointers are already marked
  // stale when the items are deleted.
  connections.push_back(
      QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, vTree, forget));
  connections.push_back(QObject::connect(model, &QAbstractItemModel::rowsMoved, vTree, forget));
  connections.push_back(
      QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, vTree, forget));
  connections.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, vTree, forget));
  // Changed data cannot move an item, so the order stays valid. An empty role list means that
  // anything may have changed and counts as a key change.
  connections.push_back(QObject::connect(
      model, &QAbstractItemModel::dataChanged, vTree,
      [weak](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
        const auto index = weak.lock();
        if (index && !index->adding && (roles.isEmpty() || roles.contains(kKeyRole))) {
          index->keysValid = false;
        }
      }));
}

QtTreeView::~QtTreeView() {
  // Nodes may still hold the index, so its end cannot be relied on to stop the handlers; they are
  // disconnected here.
  for (const auto& connection : index_->connections) QObject::disconnect(connection);
}

void QtTreeView::SetImageList(std::vector<QIcon> vIcons) {
  index_->icons = std::move(vIcons);
  for (QTreeWidgetItem* item : index_->Order()) {
    const QVariant image = item->data(0, kImageRole);
    // Items that never had an image number keep the icon they have.
    if (image.isValid()) index_->ShowImage(*item, image.toInt());
  }
}

std::string QtTreeView::KeyOf(const QTreeWidgetItem& vItem) {
  return vItem.data(0, kKeyRole).toString().toStdString();
}

void QtTreeView::SetKeyOf(QTreeWidgetItem& vItem, const std::string& vKey) {
  // No index is at hand in this static method; the dataChanged signal of the item's widget makes
  // the key index rebuild.
  vItem.setData(0, kKeyRole, QString::fromStdString(vKey));
}

long QtTreeView::NodeCount() const { return static_cast<long>(index_->Order().size()); }

std::unique_ptr<TreeViewNode> QtTreeView::Node(long vIndex) const {
  const auto& order = index_->Order();
  if (vIndex < 1 || static_cast<std::size_t>(vIndex) > order.size()) return nullptr;
  return std::make_unique<QtTreeViewNode>(order[static_cast<std::size_t>(vIndex) - 1], index_);
}

QTreeWidgetItem* QtTreeView::ItemOfKey(const std::string& vKey) const {
  // Once the widget is gone, the cached keys may still point to its deleted items, so this test
  // must come before the lookup.
  if (!index_->tree) return nullptr;
  return index_->ItemOfKey(QString::fromStdString(vKey));
}

std::unique_ptr<TreeViewNode> QtTreeView::NodeOfKey(const std::string& vKey) const {
  QTreeWidgetItem* item = ItemOfKey(vKey);
  if (item == nullptr) return nullptr;
  return std::make_unique<QtTreeViewNode>(item, index_);
}

std::unique_ptr<TreeViewNode> QtTreeView::NodeOfItem(QTreeWidgetItem* vItem) const {
  if (vItem == nullptr) return nullptr;
  return std::make_unique<QtTreeViewNode>(vItem, index_);
}

std::unique_ptr<TreeViewNode> QtTreeView::AddNode(const std::optional<std::string>& vParentKey,
                                                  const std::string& vKey,
                                                  const std::string& vText) {
  Index& index = *index_;
  if (!index.tree) common::RaiseRuntime(common::kErrObjectNotSet, "QtTreeView");
  const QString key = QString::fromStdString(vKey);
  // Both key checks come before the widget is touched, so a raised error leaves the tree as it
  // was.
  if (index.ItemOfKey(key) != nullptr) {
    common::Raise(kErrTreeViewKeyNotUnique, "QtTreeView", kTreeViewKeyNotUniqueText);
  }
  QTreeWidgetItem* parent = nullptr;
  if (vParentKey) {
    parent = index.ItemOfKey(QString::fromStdString(*vParentKey));
    if (parent == nullptr) {
      common::Raise(kErrTreeViewElementNotFound, "QtTreeView", kTreeViewElementNotFoundText);
    }
  }
  const int siblings = parent != nullptr ? parent->childCount() : index.tree->topLevelItemCount();
  QTreeWidgetItem* previous = siblings == 0 ? nullptr
                              : parent != nullptr ? parent->child(siblings - 1)
                                                  : index.tree->topLevelItem(siblings - 1);
  // The index was valid and complete before the add (the key lookups above made it so).
  const bool wasLast = index.orderValid && (index.order.empty()
                                                ? DisplayPredecessor(parent, previous) == nullptr
                                                : index.order.back() ==
                                                      DisplayPredecessor(parent, previous));
  // Creating the item and setting its data emit the signals that Forget listens to. Without this
  // flag every add would discard both caches, and building a large tree would walk all items again
  // for each node.
  index.adding = true;
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(index.tree.data());
  item->setData(0, kKeyRole, key);
  item->setText(0, QString::fromStdString(vText));
  index.adding = false;
  // The keys stay valid through the add, so the new one is entered by hand.
  index.keys.insert(key, item);
  // With A, its child A1 and then B, the order ends in B. A new child of B follows B and is
  // appended; a new child of A follows A1, so the order is dropped. The keys survive that, which
  // is why the order's own flag was tested above: later adds do not append until a lookup has
  // rebuilt it.
  if (wasLast) {
    index.order.push_back(item);
  } else {
    // Placed before nodes that are shown after it: the order is found again when asked.
    index.orderValid = false;
  }
  return std::make_unique<QtTreeViewNode>(item, index_);
}

void QtTreeView::ClearNodes() {
  if (!index_->tree) return;
  index_->tree->clear();
  // The reset signal of clear has just marked both caches stale. They are known to be empty now,
  // so they are set valid after it, which spares the next add a walk.
  index_->order.clear();
  index_->orderValid = true;
  index_->keys.clear();
  index_->keysValid = true;
}

std::unique_ptr<TreeViewNode> QtTreeView::SelectedItem() const {
  if (!index_->tree) return nullptr;
  // This asks for the selection, not the current item, which can exist without being selected. Of
  // several selected items the first in Qt's list is taken.
  const QList<QTreeWidgetItem*> selected = index_->tree->selectedItems();
  if (selected.isEmpty()) return nullptr;
  return std::make_unique<QtTreeViewNode>(selected.first(), index_);
}

}  // namespace veskolm::gui::editorkit
