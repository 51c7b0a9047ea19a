// The tree-view store over a QTreeWidget: both key modes of Save, Load from either form and the
// round trip, captions and images from the property tree, rebuilds that fail with a message,
// full keys, the file sections and the expanded states.
#include "gui/editorkit/TreeViewSaveLoadClass.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>

#include "FormStateSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editorkit/QtTreeView.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::editorkit {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;
using testing::Dump;

// A tree view as the settings editor shows two settings, with the store set up on it and the
// thread's UI services recording the boxes.
class TreeViewStoreTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so view_, tree_ and properties_ can be handed to
  // store_ here. The thread keeps a plain pointer to ui_, and message boxes the store shows are
  // recorded there.
  TreeViewStoreTest() {
    common::ThisThread().ui = &ui_;
    store_.SetTreeView(view_);
    store_.SetTreeData(tree_);
    store_.SetPropertyData(properties_);
  }
  // The thread's pointer is cleared before the members are destroyed, so it does not dangle into
  // the next test.
  ~TreeViewStoreTest() override { common::ThisThread().ui = nullptr; }

  void AddSettings() {
    auto s1 = view_->AddNode(std::nullopt, "\\S1\\", "一番");
    s1->SetImage(1);
    s1->SetTag("tag");
    view_->AddNode(std::string("\\S1\\"), "\\S1\\A1\\", "コピー")->SetImage(4);
    auto b2 = view_->AddNode(std::string("\\S1\\"), "\\S1\\B2\\", "移動");
    b2->SetImage(5);
    b2->SetSelectedImage(6);
    b2->SetExpandedImage(7);
    view_->AddNode(std::nullopt, "\\S2\\", "二番")->SetImage(1);
    s1->SetExpanded(true);
  }

  // Every node as "key caption image parent-key" in collection order.
  std::string Nodes() const {
    std::string text;
    // Collection indexes start at 1, so the last node is at NodeCount() itself.
    for (long i = 1; i <= view_->NodeCount(); ++i) {
      const auto node = view_->Node(i);
      const auto parent = node->Parent();
      const auto image = node->Image();
      text += node->Key() + " " + node->Text() + " " + (image ? std::to_string(*image) : "-") +
              " " + (parent ? parent->Key() : "top") + "\n";
    }
    return text;
  }

  const std::vector<veskolm::testing::HeadlessUiServices::ShownBox>& Boxes() const {
    return ui_.Boxes();
  }

  veskolm::testing::HeadlessUiServices ui_;
  // Must stay above view_, whose initializer takes its address; being declared first, it is also
  // destroyed after view_ and store_.
  QTreeWidget widget_;
  std::shared_ptr<QtTreeView> view_ = std::make_shared<QtTreeView>(&widget_);
  StructuredDataPtr tree_ = StructuredDataClass::Create();
  StructuredDataPtr properties_ = StructuredDataClass::Create();
  TreeViewSaveLoadClass store_;
};

// The property tree is flat: one entry per node under the node's full key, however deep the node
// lies. Unset values are kept as empty text, so A1 with only an image reads
// "Image=4,SelectedImage=,Tag=,...". The text is the same for both key modes of Save.
constexpr char kProperties[] =
    "\\S1\\{Image=1,SelectedImage=,Tag=tag,ExpandedImage=,Expanded=True,Text=一番}\n"
    "\\S1\\A1\\{Image=4,SelectedImage=,Tag=,ExpandedImage=,Expanded=False,Text=コピー}\n"
    "\\S1\\B2\\{Image=5,SelectedImage=6,Tag=,ExpandedImage=7,Expanded=False,Text=移動}\n"
    "\\S2\\{Image=1,SelectedImage=,Tag=,ExpandedImage=,Expanded=False,Text=二番}";

TEST_F(TreeViewStoreTest, SavingKeysTheShapeBySegmentsOrByFullKeys) {
  AddSettings();
  store_.Save(false);
  EXPECT_EQ(Dump(tree_), "S1{A1{},B2{}}\nS2{}");
  EXPECT_EQ(tree_->Thread("S1")->Name(), "S1");
  EXPECT_EQ(tree_->Thread("S1")->Thread("B2")->Name(), "B2");
  EXPECT_EQ(Dump(properties_), kProperties);

  // A second save replaces what the first one left: no "S1" entry remains beside "\S1\". Name()
  // still gives the bare segment, so only the keys differ between the modes.
  store_.Save(true);
  EXPECT_EQ(Dump(tree_), "\\S1\\{\\S1\\A1\\{},\\S1\\B2\\{}}\n\\S2\\{}");
  EXPECT_EQ(tree_->Thread("\\S1\\")->Name(), "S1");
  EXPECT_EQ(tree_->Thread("\\S1\\")->Thread("\\S1\\A1\\")->Name(), "A1");
  EXPECT_EQ(Dump(properties_), kProperties);
}

TEST_F(TreeViewStoreTest, LoadingEitherFormRebuildsTheSameTreeAndSavesBackTheSame) {
  AddSettings();
  const std::string nodes = Nodes();
  // The second pass starts from the nodes that the first pass loaded, so the full-key form is
  // saved from a rebuilt tree and not from the one AddSettings made.
  for (const bool fullKeys : {false, true}) {
    store_.Save(fullKeys);
    const std::string shape = Dump(tree_);
    view_->ClearNodes();
    EXPECT_TRUE(store_.Load());
    EXPECT_EQ(Nodes(), nodes) << fullKeys;
    EXPECT_TRUE(view_->NodeOfKey("\\S1\\")->Expanded());
    EXPECT_EQ(view_->NodeOfKey("\\S1\\B2\\")->ExpandedImage(), 7);
    EXPECT_EQ(view_->NodeOfKey("\\S1\\")->Tag(), "tag");
    store_.Save(fullKeys);
    EXPECT_EQ(Dump(tree_), shape);
    EXPECT_EQ(Dump(properties_), kProperties);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeViewStoreTest, CaptionsAndImagesComeFromThePropertiesWhenThere) {
  AddSettings();
  for (const bool fullKeys : {false, true}) {
    store_.Save(fullKeys);
    // Only two values leave the entry of \S1\; the entry itself stays. That is no error for Load,
    // while a missing entry makes it fail, as the failed-rebuild test shows.
    properties_->Thread("\\S1\\")->DeleteData("Text");
    properties_->Thread("\\S1\\")->DeleteData("Image");
    // An entry that is no thread adds no node; the ones after it still come.
    tree_->AddData("not a node", "note", fullKeys ? "\\S2\\" : "S2");
    // The view still holds its four nodes here. Load replaces them, since adding the same keys
    // beside them would be refused as not unique.
    store_.Load();
    const auto s1 = view_->NodeOfKey("\\S1\\");
    // Without a stored Text the caption falls back to the key in the shape tree, which is "S1" or
    // "\S1\" depending on the save mode.
    EXPECT_EQ(s1->Text(), fullKeys ? "\\S1\\" : "S1");
    EXPECT_FALSE(s1->Image());
    EXPECT_EQ(view_->NodeCount(), 4);
    EXPECT_EQ(view_->NodeOfKey("\\S2\\")->Text(), "二番");
    // Puts the lost caption and image back, so the next pass saves the same settings as the first.
    view_->NodeOfKey("\\S1\\")->SetText("一番");
    view_->NodeOfKey("\\S1\\")->SetImage(1);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeViewStoreTest, AFailedRebuildEndsWithAMessageAndKeepsTheNodesAddedUntilThen) {
  AddSettings();
  store_.Save(false);
  // Removes the whole property entry of A1, so reading it raises the error whose text ends up in
  // the message.
  properties_->DeleteData("\\S1\\A1\\");
  EXPECT_FALSE(store_.Load());
  EXPECT_EQ(Nodes(), "\\S1\\ 一番 1 top\n\\S1\\A1\\ A1 - \\S1\\\n");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].message,
            "ツリービューの表示でエラーが発生しました。 : "
            "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\n"
            "Key = \\S1\\A1\\");
  EXPECT_EQ(Boxes()[0].style, common::msgbox::kOkOnly);

  // A key that two threads give: the control refuses the second node.
  const auto tree = StructuredDataClass::Create();
  // Both keys lead to the node key \S1\: the first is a full key already, the second is a segment
  // that gets its backslashes during the load.
  tree->CreateThread("\\S1\\");
  tree->CreateThread("S1");
  properties_->CreateThread("\\S1\\");
  store_.SetTreeData(tree);
  EXPECT_FALSE(store_.Load());
  // The nodes left by the failed load above are gone, and the first of the two clashing threads
  // was added before the second was refused.
  EXPECT_EQ(view_->NodeCount(), 1);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].message, std::string("ツリービューの表示でエラーが発生しました。 : ") +
                                    kTreeViewKeyNotUniqueText);

  // Without a tree view there is nothing to rebuild.
  TreeViewSaveLoadClass alone;
  EXPECT_FALSE(alone.Load());
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2].message, "ツリービューの表示でエラーが発生しました。 : " +
                                    common::RuntimeErrorText(common::kErrObjectNotSet));
}

TEST_F(TreeViewStoreTest, FullKeysCountOnlyTheLastSegmentOfEachKey) {
  view_->AddNode(std::nullopt, "\\S1\\", "一番");
  view_->AddNode(std::string("\\S1\\"), "\\S1\\A1\\", "a");
  view_->AddNode(std::string("\\S1\\"), "\\X\\B1\\", "b");
  view_->AddNode(std::string("\\X\\B1\\"), "C1", "c");  // no "\": an empty segment
  EXPECT_EQ(store_.GetFullPathKey(*view_->NodeOfKey("\\S1\\")), "\\S1\\");
  EXPECT_EQ(store_.GetFullPathKey(*view_->NodeOfKey("\\S1\\A1\\")), "\\S1\\A1\\");
  // The path is put together from the ancestors, not read from the key: "S1" from the parent and
  // "B1" from the node give \S1\B1\, and the "X" in the node's own key is ignored.
  EXPECT_EQ(store_.GetFullPathKey(*view_->NodeOfKey("\\X\\B1\\")), "\\S1\\B1\\");
  EXPECT_EQ(store_.GetFullPathKey(*view_->NodeOfKey("C1")), "\\S1\\B1\\\\");
}

TEST_F(TreeViewStoreTest, TheTreesGoToTheirOwnSectionsOfASettingsFile) {
  veskolm::testing::TempDir dir;
  AddSettings();
  store_.Save(false);
  store_.FileSave(dir.File("tree.ini"));
  // The reader has no tree view; FileLoad fills the two data trees and needs nothing else.
  TreeViewSaveLoadClass reader;
  const auto tree = StructuredDataClass::Create();
  const auto properties = StructuredDataClass::Create();
  reader.SetTreeData(tree);
  reader.SetPropertyData(properties);
  reader.FileLoad(dir.File("tree.ini"));
  EXPECT_EQ(Dump(tree), Dump(tree_));
  EXPECT_EQ(Dump(properties), kProperties);
  const std::string text = veskolm::testing::TempDir::Read(dir.File("tree.ini"));
  // The closing bracket in the search text matters, because the first label is the beginning of
  // the second.
  EXPECT_NE(text.find("[!LABEL_TreeView]\t"), std::string::npos) << text;
  EXPECT_NE(text.find("[!LABEL_TreeViewProperty]\t"), std::string::npos) << text;

  // Unset trees are neither read nor written.
  TreeViewSaveLoadClass unset;
  unset.FileSave(dir.File("none.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.ini")));
}

TEST_F(TreeViewStoreTest, ExpandedStatesAreRecordedOncePerNodeAndApplied) {
  AddSettings();
  store_.SaveTreeViewExpanded();
  view_->NodeOfKey("\\S1\\")->SetExpanded(false);
  store_.SaveTreeViewExpanded(view_);
  view_->NodeOfKey("\\S1\\")->SetExpanded(true);
  store_.LoadTreeViewExpanded();
  EXPECT_FALSE(view_->NodeOfKey("\\S1\\")->Expanded());
  EXPECT_TRUE(Boxes().empty());

  TreeViewSaveLoadClass alone;
  alone.SaveTreeViewExpanded();
  alone.LoadTreeViewExpanded();
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].message, "ツリービューの参照が指定されていません。");
  // Entries that name no node or hold no Boolean are passed over.
  alone.SaveTreeViewExpanded(view_);
  view_->ClearNodes();
  view_->AddNode(std::nullopt, "\\S2\\", "二番");
  alone.LoadTreeViewExpanded(view_);
  EXPECT_FALSE(view_->NodeOfKey("\\S2\\")->Expanded());
}

TEST_F(TreeViewStoreTest, TreesTheStoreMadeItselfAreEmptiedWithIt) {
  StructuredDataPtr own;
  {
    TreeViewSaveLoadClass store;
    store.SetTreeView(view_);
    AddSettings();
    store.Save(false);
    // This second reference keeps the data alive after the store has ended, so the zero count
    // below comes from the store emptying it and not from its release.
    own = store.TreeData();
    EXPECT_EQ(own->Count(), 2);
  }
  EXPECT_EQ(own->Count(), 0);
  // The ended store shared view_ with store_, which must still be able to save from it.
  store_.Save(false);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
