// Trees are freed when their last owner drops them, with or without Clear: children hold their
// parent weakly. References inside a tree create no cycle of their own.
#include <gtest/gtest.h>

#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "tests/common/tree/TreeTestHelpers.h"

namespace veskolm::common {
namespace {

struct Watched {
  StructuredDataPtr root;
  std::vector<std::weak_ptr<StructuredDataClass>> nodes;
  bool AllFreed() const {
    for (const auto& node : nodes) {
      if (!node.expired()) return false;
    }
    return true;
  }
};

// root { a { a1 { }, data }, b { } } with every node watched.
Watched SmallTree() {
  Watched tree;
  tree.root = StructuredDataClass::Create();
  auto a = tree.root->CreateThread("a");
  auto a1 = a->CreateThread("a1");
  a->AddData("v", "data");
  auto b = tree.root->CreateThread("b");
  tree.nodes = {tree.root, a, a1, b};
  return tree;
}

TEST(StructuredDataLifetimeTest, DroppingTheRootFreesTheTree) {
  struct Case {
    const char* what;
    void (*prepare)(const StructuredDataPtr& root);
  };
  const Case cases[] = {
      {"without Clear", [](const StructuredDataPtr&) {}},
      {"after Clear", [](const StructuredDataPtr& root) { root->Clear(); }},
      {"holding its GetThreads list", [](const StructuredDataPtr& root) { root->GetThreads(); }},
      {"a child's GetThreads list", [](const StructuredDataPtr& root) { root->Thread("a")->GetThreads(); }},
      {"a reference to a descendant",
       [](const StructuredDataPtr& root) { root->AddReference(root->Thread("a")->Thread("a1"), "r"); }},
      {"a copy made inside it",
       [](const StructuredDataPtr& root) { root->Thread("b")->AddReference(root->Clone(root), "copy"); }},
      {"a thread list kept in a REF entry",
       [](const StructuredDataPtr& root) { root->AddReference(root->GetThreads(), "threads"); }},
  };
  for (const auto& c : cases) {
    Watched tree = SmallTree();
    c.prepare(tree.root);
    tree.root.reset();
    EXPECT_TRUE(tree.AllFreed()) << c.what;
  }
}

TEST(StructuredDataLifetimeTest, ChildHeldElsewhereOutlivesItsParent) {
  Watched tree = SmallTree();
  StructuredDataPtr a = tree.root->Thread("a");
  tree.root.reset();
  EXPECT_TRUE(tree.nodes[0].expired());
  ASSERT_FALSE(tree.nodes[2].expired());
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->DataValue("data"), "v");
  EXPECT_EQ(a->Thread("a1")->Parent(), a);
}

// A reference from inside the tree back to its own root is a cycle the user made; Clear, which
// releases every REF object of the subtree, breaks it.
TEST(StructuredDataLifetimeTest, ClearBreaksAReferenceCycleMadeByTheUser) {
  Watched tree = SmallTree();
  tree.root->Thread("b")->AddReference(tree.root, "back");
  tree.root->Clear();
  tree.root.reset();
  EXPECT_TRUE(tree.AllFreed());
}

TEST(StructuredDataLifetimeTest, ReferencedObjectsLiveWhileAnEntryHoldsThem) {
  auto object = std::make_shared<std::string>("object");
  std::weak_ptr<std::string> watch = object;
  auto root = StructuredDataClass::Create();
  root->AddReference(object, "r");
  auto copy = root->Clone(root);
  object.reset();
  root.reset();
  EXPECT_FALSE(watch.expired());
  copy->Clear();
  EXPECT_TRUE(watch.expired());
}

TEST(StructuredDataLifetimeTest, DeepTreesAreFreedAndClearedWithoutExhaustingTheStack) {
  for (bool clearFirst : {false, true}) {
    auto root = StructuredDataClass::Create();
    StructuredDataPtr node = root;
    for (int level = 2; level <= 32767; ++level) node = node->CreateThread("n");
    EXPECT_EQ(node->LevelNo(), 32767);
    std::weak_ptr<StructuredDataClass> deepest = node;
    node.reset();
    if (clearFirst) root->Clear();
    root.reset();
    EXPECT_TRUE(deepest.expired()) << clearFirst;
  }
}

}  // namespace
}  // namespace veskolm::common
