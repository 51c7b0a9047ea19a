// TreeViewSaveLoadClass: saving a tree view into the shape and property trees, rebuilding it by
// walking the shape tree, full keys, the file sections and the expanded states.
#include "gui/editorkit/TreeViewSaveLoadClass.h"

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/vb/VbBoolean.h"
#include "common/vb/VbNumber.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::editorkit {
namespace {

// The main program's boxes without a caption of their own show the program's title.
constexpr char kCaption[] = "Veskolm";
// The error's own text is appended to this, so the trailing separator is part of the message.
constexpr char kLoadFailed[] = "ツリービューの表示でエラーが発生しました。 : ";
constexpr char kNoTreeView[] = "ツリービューの参照が指定されていません。";
// FileLoad and FileSave share these two names. A changed name would leave the sections of settings
// files already written unread.
constexpr char kTreeViewSection[] = "TreeView";
constexpr char kPropertySection[] = "TreeViewProperty";
constexpr char kFullPathMode[] = "FullPath";

// The part of a node key between its last "\" and the "\" before that: b for \a\b\ ; empty for
// a key without any "\".
std::string SegmentOf(const std::string& key) {
  const auto last = key.rfind('\\');
  if (last == std::string::npos) return {};
  // With the only "\" at 0, last - 1 would wrap round to the largest index and the search would
  // find that same "\" again. The test avoids this, so a key such as \abc gives an empty segment.
  const auto before = last == 0 ? std::string::npos : key.rfind('\\', last - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  return key.substr(start, last - start);
}

// A key that holds a "\" is a node key itself; any other names a node below the thread's path.
std::string NodeKeyOf(const std::string& key, const common::StructuredDataClass& thread) {
  if (key.find('\\') != std::string::npos) return key;
  return thread.GetPath() + key + "\\";
}

// Empty text stands for "no image" and is skipped when the tree view is rebuilt; image number 0 is
// written as "0" and so stays distinct from none.
std::string ImageText(const std::optional<std::int16_t>& image) {
  return image ? std::to_string(*image) : std::string();
}

// These words are read back with CBool, both in the rebuild and in LoadTreeViewExpanded.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Turns a missing property thread into a raised error, which Load catches and reports. A node
// without its property thread therefore ends the whole rebuild instead of being shown half filled.
common::StructuredDataPtr RequiredProperties(const common::StructuredDataPtr& properties,
                                             const std::string& key) {
  auto thread = properties->Thread(key);
  if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "TreeViewSaveLoadClass");
  return thread;
}

}  // namespace

TreeViewSaveLoadClass::TreeViewSaveLoadClass() : expanded_(common::StructuredDataClass::Create()) {}

TreeViewSaveLoadClass::~TreeViewSaveLoadClass() { expanded_->Clear(); }

bool TreeViewSaveLoadClass::Load() {
  try {
    if (!treeView_) common::RaiseRuntime(common::kErrObjectNotSet, "TreeViewSaveLoadClass");
    treeView_->ClearNodes();
    const auto tree = TreeData();
    tree->AllTopData(tree);
    // Accept calls back into Visit, which hands the thread to AddThreadNodes; that method calls
    // Accept again for each thread below, so the recursion goes as deep as the tree is nested.
    tree->Accept(this);
    return true;
  } catch (const common::RaisedError& e) {
    common::Ui().MessageBox(kLoadFailed + e.Description(), kCaption, common::msgbox::kOkOnly);
    return false;
  }
}

void TreeViewSaveLoadClass::Visit(const common::StructuredDataPtr& vObj) { AddThreadNodes(vObj); }

void TreeViewSaveLoadClass::AddThreadNodes(const common::StructuredDataPtr& vThread) {
  const auto properties = PropertyData();
  // Compared by identity: only the very object held as TreeData counts as the top level, and its
  // threads become nodes without a parent.
  const bool topLevel = vThread == treeData_.Current();
  std::optional<std::string> parentKey;
  if (!topLevel) {
    const auto parent = vThread->Parent();
    if (!parent) common::RaiseRuntime(common::kErrObjectNotSet, "TreeViewSaveLoadClass");
    parentKey = NodeKeyOf(vThread->ObjectKey(), *parent);
  }
  // The loop uses the thread's own cursor and starts wherever that stands, without rewinding it
  // first.
  for (; !vThread->EndOfData(); vThread->NextData()) {
    if (vThread->CurrentDataType() != common::StructuredDataClass::kTypeThread) continue;
    const std::string key = vThread->CurrentDataKey();
    const std::string nodeKey = NodeKeyOf(key, *vThread);
    // The key serves as the caption until a "Text" property replaces it below. The node is added
    // before its properties are looked up, so it stays in the tree view even when that lookup
    // raises.
    const auto node = treeView_->AddNode(parentKey, nodeKey, key);
    const auto props = RequiredProperties(properties, nodeKey);
    if (const auto image = props->DataValue("Image"); !image.empty()) {
      node->SetImage(common::CInt(image));
    }
    if (const auto image = props->DataValue("SelectedImage"); !image.empty()) {
      node->SetSelectedImage(common::CInt(image));
    }
    if (const auto image = props->DataValue("ExpandedImage"); !image.empty()) {
      node->SetExpandedImage(common::CInt(image));
    }
    node->SetTag(props->DataValue("Tag"));
    // Text that CBool rejects raises here and ends the rebuild, unlike in LoadTreeViewExpanded,
    // where it costs one node its state.
    if (const auto expanded = props->DataValue("Expanded"); !expanded.empty()) {
      node->SetExpanded(common::CBool(expanded));
    }
    // Tested by existence, not by emptiness as for the images: an empty caption that was saved is
    // restored as empty.
    if (props->Exists("Text")) node->SetText(props->DataValue("Text"));
    // Goes down only after this node exists, because the nodes below name it as their parent. As
    // AddNode appends, siblings keep the order of the data.
    vThread->CurrentThread()->Accept(this);
  }
}

void TreeViewSaveLoadClass::Save(bool vNamePathMode) {
  // Checked before the trees are cleared, so a call without a tree view leaves their contents
  // alone.
  if (!treeView_) common::RaiseRuntime(common::kErrObjectNotSet, "TreeViewSaveLoadClass");
  const auto tree = TreeData();
  const auto properties = PropertyData();
  tree->Clear();
  properties->Clear();
  const long count = treeView_->NodeCount();
  // The node collection's count is a 16-bit number.
  if (count > 32767) common::RaiseRuntime(common::kErrOverflow, "TreeViewSaveLoadClass");
  for (long i = 1; i <= count; ++i) {
    const auto node = treeView_->Node(i);
    const std::string fullKey = GetFullPathKey(*node);
    const auto thread = tree->CreateThreadOfPath(fullKey, vNamePathMode ? kFullPathMode : "");
    if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "TreeViewSaveLoadClass");
    // The name comes from the node's own key, whichever mode built the path.
    thread->SetName(SegmentOf(node->Key()));
    const auto props = properties->CreateThread(vNamePathMode ? fullKey : node->Key());
    props->AddData(ImageText(node->Image()), "Image");
    props->AddData(ImageText(node->SelectedImage()), "SelectedImage");
    props->AddData(node->Tag(), "Tag");
    props->AddData(ImageText(node->ExpandedImage()), "ExpandedImage");
    props->AddData(TrueFalse(node->Expanded()), "Expanded");
    props->AddData(node->Text(), "Text");
  }
}

std::string TreeViewSaveLoadClass::GetFullPathKey(const TreeViewNode& vNode) const {
  std::string path;
  std::unique_ptr<TreeViewNode> parent = vNode.Parent();
  const TreeViewNode* node = &vNode;
  std::unique_ptr<TreeViewNode> holder;
  while (parent) {
    path = SegmentOf(node->Key()) + "\\" + path;
    // Parent returns an owned object, so holder keeps the current ancestor alive while node points
    // to it. The assignment destroys the previous ancestor, which is why its key is read first.
    holder = std::move(parent);
    node = holder.get();
    parent = node->Parent();
  }
  return "\\" + SegmentOf(node->Key()) + "\\" + path;
}

void TreeViewSaveLoadClass::FileLoad(const std::string& vFileName) {
  settings::DataSaveLoadClass file;
  // One file object serves both trees in turn, so SetData has to come before each Load. An error
  // in the first section leaves the second unread.
  file.SetData(treeData_.Current());
  if (treeData_.Current()) file.Load(vFileName, kTreeViewSection);
  file.SetData(propertyData_.Current());
  if (propertyData_.Current()) file.Load(vFileName, kPropertySection);
}

void TreeViewSaveLoadClass::FileSave(const std::string& vFileName) {
  settings::DataSaveLoadClass file;
  file.SetData(treeData_.Current());
  if (treeData_.Current()) file.Save(vFileName, kTreeViewSection);
  file.SetData(propertyData_.Current());
  if (propertyData_.Current()) file.Save(vFileName, kPropertySection);
}

TreeViewControl* TreeViewSaveLoadClass::ChosenTreeView(
    const std::shared_ptr<TreeViewControl>& vTreeView) const {
  // The argument takes precedence over the tree view set on the object. The result is not owned;
  // the caller's pointer or treeView_ keeps it alive.
  TreeViewControl* view = vTreeView ? vTreeView.get() : treeView_.get();
  if (view == nullptr) common::Ui().MessageBox(kNoTreeView, kCaption, common::msgbox::kOkOnly);
  return view;
}

void TreeViewSaveLoadClass::SaveTreeViewExpanded(const std::shared_ptr<TreeViewControl>& vTreeView) {
  TreeViewControl* view = ChosenTreeView(vTreeView);
  if (view == nullptr) return;
  for (long i = 1; i <= view->NodeCount(); ++i) {
    const auto node = view->Node(i);
    // AddData takes the value first and the key second. Nothing is cleared beforehand, so the
    // states of earlier calls are still held in expanded_.
    expanded_->AddData(TrueFalse(node->Expanded()), node->Key());
  }
}

void TreeViewSaveLoadClass::LoadTreeViewExpanded(const std::shared_ptr<TreeViewControl>& vTreeView) {
  TreeViewControl* view = ChosenTreeView(vTreeView);
  if (view == nullptr) return;
  for (std::int16_t i = 1; i <= expanded_->Count(); ++i) {
    // The try stands inside the loop, so one unusable state does not keep the remaining ones from
    // being applied.
    try {
      const auto node = view->NodeOfKey(expanded_->DataKeyOfNumber(i));
      if (node) node->SetExpanded(common::CBool(expanded_->DataValueOfNumber(i)));
    } catch (const common::RaisedError&) {
      // A state that is no Boolean is passed over like a key that names no node.
    }
  }
}

}  // namespace veskolm::gui::editorkit
