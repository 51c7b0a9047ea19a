// Readings kept across the files of a run: every change of a node's entries gives it a new stamp
// (a change that kept the old one would leave a reader with a stale setting), and a kept reading
// is read again exactly when its node changed or another node or key is asked for.
#include "common/tree/KeptRead.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/common/tree/TreeTestHelpers.h"

namespace veskolm::common {
namespace {

using testing::NodeOf;

// A node with entries of each type, some keyed by their positions, and its cursor on the first.
StructuredDataPtr Fixture() {
  auto node = NodeOf({{"1", "one"}});
  node->CreateThread("2");
  node->AddReference(StructuredDataClass::Create(), "3");
  node->AddData("1", "a");
  node->AddData("2", "b");
  node->CreateThread("child")->AddData("x", "Value");
  node->AddReference(StructuredDataClass::Create(), "ref");
  node->TopData();
  return node;
}

TEST(TreeStampTest, EveryChangeOfTheEntriesGivesANewStamp) {
  const struct {
    const char* what;
    std::function<void(StructuredDataClass&)> change;
  } cases[] = {
      {"AddData new", [](StructuredDataClass& n) { n.AddData("3", "c"); }},
      {"AddData same key", [](StructuredDataClass& n) { n.AddData("9", "a"); }},
      {"AddData other case", [](StructuredDataClass& n) { n.AddData("9", "A"); }},
      {"AddData before", [](StructuredDataClass& n) { n.AddData("3", "c", "b"); }},
      {"AddData after", [](StructuredDataClass& n) { n.AddData("3", "c", "", "a"); }},
      {"AddData over a thread", [](StructuredDataClass& n) { n.AddData("3", "child"); }},
      {"AddReference", [](StructuredDataClass& n) { n.AddReference(ObjectReference(), "r2"); }},
      {"CreateThread new", [](StructuredDataClass& n) { n.CreateThread("t"); }},
      {"CreateThread other case", [](StructuredDataClass& n) { n.CreateThread("CHILD"); }},
      {"CreateThread over data", [](StructuredDataClass& n) { n.CreateThread("a"); }},
      {"CreateThread before", [](StructuredDataClass& n) { n.CreateThread("t", "a"); }},
      {"CreateThreadOfPath", [](StructuredDataClass& n) { n.CreateThreadOfPath("\\p\\q\\"); }},
      {"SetDataValue", [](StructuredDataClass& n) { n.SetDataValue("a", "9"); }},
      {"SetDataValueOfNumber", [](StructuredDataClass& n) { n.SetDataValueOfNumber(1, "9"); }},
      {"SetDataReference",
       [](StructuredDataClass& n) { n.SetDataReference("ref", ObjectReference()); }},
      {"SetDataReferenceOfNumber",
       [](StructuredDataClass& n) { n.SetDataReferenceOfNumber(3, ObjectReference()); }},
      {"SetThread",
       [](StructuredDataClass& n) { n.SetThread("child", StructuredDataClass::Create()); }},
      {"SetThreadOfNumber",
       [](StructuredDataClass& n) { n.SetThreadOfNumber(2, StructuredDataClass::Create()); }},
      {"SetCurrentDataValue", [](StructuredDataClass& n) { n.SetCurrentDataValue("9"); }},
      {"DeleteData", [](StructuredDataClass& n) { n.DeleteData("b"); }},
      {"DeleteDataOfNumber", [](StructuredDataClass& n) { n.DeleteDataOfNumber(1); }},
      {"SwapData", [](StructuredDataClass& n) { n.SwapData("a", "b"); }},
      {"Clear", [](StructuredDataClass& n) { n.Clear(); }},
      {"Clone into",
       [](StructuredDataClass& n) {
         auto source = NodeOf({{"z", "1"}});
         source->Clone(source, n.shared_from_this());
       }},
  };
  for (const auto& c : cases) {
    auto node = Fixture();
    const auto before = node->Stamp();
    c.change(*node);
    EXPECT_NE(node->Stamp(), before) << c.what;
  }

  // Sorting moves entries (of nodes that only sorting can take).
  auto texts = NodeOf({{"a", "1"}, {"b", "2"}});
  auto before = texts->Stamp();
  texts->Sort("DEC");
  EXPECT_NE(texts->Stamp(), before);
  auto threads = StructuredDataClass::Create();
  threads->CreateThread("x")->AddData("1", "k");
  threads->CreateThread("y")->AddData("2", "k");
  before = threads->Stamp();
  threads->SortEx("DEC", "k");
  EXPECT_NE(threads->Stamp(), before);
  // Clearing a tree changes every node of it.
  auto tree = Fixture();
  const auto child = tree->Thread("child");
  before = child->Stamp();
  tree->Clear();
  EXPECT_NE(child->Stamp(), before);
}

TEST(TreeStampTest, ReadingAndTheCursorKeepTheStamp) {
  auto node = Fixture();
  const auto before = node->Stamp();
  node->DataValue("a");
  node->Thread("child");
  node->FindThread("none");
  node->Exists("b");
  node->GetAllDataValue(",");
  node->NextData();
  node->BottomData();
  node->CreateThread("child");  // the same node under the same key: nothing changes
  node->Clone(node);
  node->GetThreads();
  EXPECT_EQ(node->Stamp(), before);
}

TEST(TreeStampTest, ANewNodeNeverTakesTheStampOfOneBeforeIt) {
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 100; ++i) {
    auto node = StructuredDataClass::Create();  // often at the address the last one freed
    EXPECT_TRUE(seen.insert(node->Stamp()).second);
    node->AddData("x");
    EXPECT_TRUE(seen.insert(node->Stamp()).second);
  }
}

TEST(KeptReadTest, ReadsAgainExactlyWhenTheNodeOrTheKeyChanged) {
  auto node = NodeOf({{"a", "1"}, {"b", "2"}});
  int reads = 0;
  KeptRead<std::string> kept;
  const auto read = [&reads](const StructuredDataPtr& n, const std::string& key) {
    ++reads;
    return n->DataValue(key);
  };
  EXPECT_EQ(kept.Get(node, "a", read), "1");
  EXPECT_EQ(kept.Get(node, "a", read), "1");
  EXPECT_EQ(reads, 1);
  node->AddData("5", "a");
  EXPECT_EQ(kept.Get(node, "a", read), "5");
  EXPECT_EQ(kept.Get(node, "b", read), "2");
  EXPECT_EQ(reads, 3);
  // Another node with the same entries, and one that took the freed node's place.
  auto other = NodeOf({{"a", "5"}, {"b", "2"}});
  EXPECT_EQ(kept.Get(other, "b", read), "2");
  EXPECT_EQ(reads, 4);
  other.reset();
  node.reset();
  auto next = NodeOf({{"b", "7"}});
  EXPECT_EQ(kept.Get(next, "b", read), "7");
  EXPECT_EQ(reads, 5);
}

TEST(KeptReadTest, AFailedReadKeepsNothingAndNoNodeIsReadEveryTime) {
  auto node = NodeOf({{"a", "1"}});
  KeptRead<std::string> kept;
  int reads = 0;
  const auto read = [&reads](const StructuredDataPtr& n, const std::string& key) {
    ++reads;
    if (!n) return std::string("none");
    if (key == "bad") throw std::runtime_error("bad");
    return n->DataValue(key);
  };
  EXPECT_EQ(kept.Get(node, "a", read), "1");
  EXPECT_THROW(kept.Get(node, "bad", read), std::runtime_error);
  EXPECT_EQ(kept.Get(node, "a", read), "1");
  EXPECT_EQ(reads, 2);  // the value kept before the failure still stood
  EXPECT_EQ(kept.Get(nullptr, "a", read), "none");
  EXPECT_EQ(kept.Get(nullptr, "a", read), "none");
  EXPECT_EQ(reads, 4);
}

}  // namespace
}  // namespace veskolm::common
