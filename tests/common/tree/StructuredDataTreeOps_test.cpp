// Operations over whole nodes and subtrees: sorting, copies, paths, the flat thread list,
// clearing, visiting and the diagnostic listing.
#include <gtest/gtest.h>

#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "tests/common/tree/TreeTestHelpers.h"

namespace veskolm::common {
namespace {

using testing::ErrorOf;
using testing::KeysOf;
using testing::NodeOf;

// A node whose keys are k1, k2 ... holding the given values in order.
StructuredDataPtr NodeOfValues(const std::vector<std::string>& values) {
  // Keys are numbered from 1, so the number in a key is the entry's place before sorting. An
  // expected list such as k3,k1,k2 therefore reads as "the third value came first, then the first,
  // then the second".
  auto node = StructuredDataClass::Create();
  for (std::size_t i = 0; i < values.size(); ++i) node->AddData(values[i], testing::Numbered("k", static_cast<long>(i) + 1));
  return node;
}

// The exact order of equal entries is pinned as well as the order of different ones. A change of
// algorithm, or of the rule that picks one, fails here even if the values still come out sorted.
TEST(StructuredDataSortTest, OrdersAndMethodsAsCallersHaveAlwaysSeenThem) {
  struct Case {
    const char* what;
    std::vector<std::string> values;
    // The mode, type and compare texts go to Sort in this order. An empty text takes the default,
    // which the first case shows to be ascending, by value, as text.
    const char* mode;
    const char* type;
    const char* compare;
    const char* keys;
  };
  // The same values can sort both ways: 10, 9, 100 as numbers give 9, 10, 100 (k2,k1,k3), but as
  // text "10" comes before "100" and both before "9" (k1,k3,k2). Text compares by character code,
  // so "B" comes before "a". Mode words are matched exactly: "dec" is not "DEC" and falls back to
  // ascending.
  const std::vector<Case> cases = {
      {"no arguments: ascending text", {"b", "c", "a"}, "", "", "", "k3,k1,k2"},
      {"DEC descends", {"b", "c", "a"}, "DEC", "", "", "k2,k1,k3"},
      {"dec ascends", {"b", "c", "a"}, "dec", "", "", "k3,k1,k2"},
      {"ASC ascends", {"b", "c", "a"}, "ASC", "Value", "String", "k3,k1,k2"},
      {"letter case counts", {"b", "B", "a"}, "", "", "", "k2,k3,k1"},
      {"integers as numbers", {"10", "9", "100"}, "", "", "Integer", "k2,k1,k3"},
      {"integers as text", {"10", "9", "100"}, "", "", "String", "k1,k3,k2"},
      {"numbers with blanks, signs, separators, fractions", {" 3 ", "-1", "1,000", "2.5", "0.4"}, "",
       "", "Integer", "k2,k5,k4,k1,k3"},
      {"equal pair: quick sort exchanges it", {"b", "a", "b"}, "", "", "", "k2,k3,k1"},
      {"three equal come out reversed", {"x", "x", "x"}, "", "", "", "k3,k2,k1"},
      {"six equal", {"x", "x", "x", "x", "x", "x"}, "", "", "", "k4,k5,k6,k1,k2,k3"},
      {"other type: all equal", {"c", "b", "a"}, "", "Other", "", "k3,k2,k1"},
      {"other compare type: all equal", {"c", "b", "a"}, "", "", "Other", "k3,k2,k1"},
      {"by key", {"1", "2", "3"}, "DEC", "Key", "", "k3,k2,k1"},
      // 11 entries with one equal pair count 7 runs, not more than 8.8: quick sort, which
      // exchanges the equal pair.
      {"a b c c d ... j", {"a", "b", "c", "c", "d", "e", "f", "g", "h", "i", "j"}, "", "", "",
       "k1,k2,k4,k3,k5,k6,k7,k8,k9,k10,k11"},
      // 19 ascending and a last entry equal to the first count 17 runs, more than 16: shell sort,
      // which never exchanges equal entries.
      {"largely ordered: shell sort",
       {"b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "b"},
       "", "", "", "k1,k20,k2,k3,k4,k5,k6,k7,k8,k9,k10,k11,k12,k13,k14,k15,k16,k17,k18,k19"},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh node, because Sort reorders the node in place and the result for
    // equal entries depends on the order they start in.
    auto node = NodeOfValues(c.values);
    node->Sort(c.mode, c.type, c.compare);
    EXPECT_EQ(KeysOf(node), c.keys) << c.what;
  }
}

TEST(StructuredDataSortTest, SortByTypeAndSmallNodes) {
  // The entries go in as d, t, r. Sorting on the type text must move the reference r in front of
  // the thread t.
  auto node = NodeOf({{"d", "1"}});
  node->CreateThread("t");
  node->AddReference(StructuredDataClass::Create(), "r");
  node->Sort("", "Type", "Integer");  // types compare as text whatever the compare type says
  EXPECT_EQ(KeysOf(node), "d,r,t");

  // "x" is no number, yet an Integer sort of one entry raises nothing, as there is no second entry
  // to compare it with. With several entries such a text is a type mismatch, as SortFailures
  // shows.
  auto single = NodeOf({{"a", "x"}});
  single->Sort("", "", "Integer");
  EXPECT_EQ(KeysOf(single), "a");
  // Sorting an empty node has to be a quiet no-op. There is no expectation here because an error
  // that escaped would fail the test by itself.
  StructuredDataClass::Create()->Sort();
}

TEST(StructuredDataSortTest, SortFailures) {
  auto text = NodeOfValues({"1", "abc", "2"});
  EXPECT_EQ(ErrorOf([&] { text->Sort("", "", "Integer"); }), kErrTypeMismatch);
  // The default sort compares values as text, and a reference entry has none to offer, so one
  // reference among data entries is enough to make the sort fail.
  auto withRef = NodeOfValues({"b", "a"});
  withRef->AddReference(StructuredDataClass::Create(), "r");
  EXPECT_EQ(ErrorOf([&] { withRef->Sort(); }), kErrTypeMismatch);
  // With a key given, SortEx looks for that key inside each entry's child node. Plain data entries
  // have no child, hence "object not set" and not a type mismatch.
  auto notThreads = NodeOfValues({"b", "a"});
  EXPECT_EQ(ErrorOf([&] { notThreads->SortEx("", "n"); }), kErrObjectNotSet);
}

TEST(StructuredDataSortTest, SortExOrdersChildrenByAValueInside) {
  auto node = StructuredDataClass::Create();
  // An empty value marks the child that gets no "n" entry at all. The loop below skips AddData for
  // it, so c3 tests the missing key and not an empty value.
  const std::vector<std::pair<std::string, std::string>> children = {
      {"c1", "30"}, {"c2", "4"}, {"c3", ""}, {"c4", "100"}};
  for (const auto& [key, value] : children) {
    auto child = node->CreateThread(key);
    if (!value.empty()) child->AddData(value, "n");
  }
  // Creating c3 again does not add a second entry under that key, as the expected key lists show.
  // The child now has data, but still nothing under "n".
  node->CreateThread("c3")->AddData("x", "other");
  // These two calls put the cursor on entry 2, so that the check after the sort can tell a kept
  // number from a reset one.
  node->TopData();
  node->NextData();
  // "N" finds the entries stored as "n", so the inner key is matched without case. As text the
  // values order as "", "100", "30", "4", which gives c3,c4,c1,c2.
  node->SortEx("", "N", "String");
  EXPECT_EQ(KeysOf(node), "c3,c4,c1,c2");  // a child without the key sorts as an empty text
  EXPECT_EQ(node->CurrentNo(), 2);         // the cursor keeps its number
  // The empty text that stands in for c3's missing value cannot be read as a number, so the
  // Integer compare fails until c3 is deleted. After that 100, 30, 4 descend as c4,c1,c2.
  EXPECT_EQ(ErrorOf([&] { node->SortEx("DEC", "n", "Integer"); }), kErrTypeMismatch);
  node->DeleteData("c3");
  node->SortEx("DEC", "n", "Integer");
  EXPECT_EQ(KeysOf(node), "c4,c1,c2");

  // With an empty key SortEx orders the entries by their own values, so data entries are accepted
  // here, unlike in SortFailures.
  auto values = NodeOfValues({"b", "a"});
  values->SortEx("", "");
  EXPECT_EQ(KeysOf(values), "k2,k1");
}

TEST(StructuredDataTreeTest, PathsOfNamesAndOfObjectKeys) {
  auto root = StructuredDataClass::Create();
  root->SetName("root name is never part of a path");
  auto b = root->CreateThread("B");
  auto a = b->CreateThread("A");
  // CreateThread gives a child its entry key as ObjectKey too, which is why B still appears in the
  // key path below. Only a's differs after this call, so the two kinds of path part ways at the
  // last step.
  a->SetObjectKey("key-a");
  EXPECT_EQ(root->GetPath(), "\\");
  // A text passed to GetPath is appended as it is, without a closing backslash, while the path of
  // a node itself ends in one.
  EXPECT_EQ(root->GetPath("x"), "\\x");
  EXPECT_EQ(a->GetPath(), "\\B\\A\\");
  EXPECT_EQ(a->GetPathOfKey(), "\\B\\key-a\\");
  // The path leads back to b because b's ObjectKey still equals the key it is stored under.
  EXPECT_EQ(root->ThreadOfPath(b->GetPathOfKey()), b);
}

TEST(StructuredDataTreeTest, CloneCopiesDeepAndSharesReferences) {
  auto source = NodeOf({{"d", "text"}});
  source->SetName("name");
  source->SetObjectKey("key");
  auto object = std::make_shared<std::string>("shared");
  source->AddReference(object, "r");
  auto child = source->CreateThread("t");
  child->AddData("inner", "i");
  child->CreateThread("g");
  // Moves the source's cursor to 1, so that the copy's cursor number can be seen not to come from
  // the source.
  source->TopData();

  // The node to copy is the argument, not the object the call is made on; without it the call
  // raises, as the last check shows. With no target a new node is returned.
  auto copy = source->Clone(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "name");
  EXPECT_EQ(copy->ObjectKey(), "key");
  EXPECT_EQ(KeysOf(copy), "d,r,t");
  // A reference is copied as a pointer to the same object, whereas a thread child becomes a new
  // node with the copy as its parent.
  EXPECT_EQ(copy->DataReference("r").As<std::string>(), object);
  EXPECT_EQ(copy->Parent(), nullptr);
  // The copy's cursor stands on the last of its three entries, not on the source's 1 and not past
  // the end.
  EXPECT_EQ(copy->CurrentNo(), 3);
  EXPECT_FALSE(copy->EndOfData());
  auto copiedChild = copy->Thread("t");
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(copiedChild->Parent(), copy);
  EXPECT_EQ(copiedChild->DataValue("i"), "inner");
  EXPECT_EQ(copiedChild->Thread("g")->LevelNo(), 3);

  // Writing to the copy at both levels shows that data entries are shared neither in the node
  // itself nor in its children.
  copy->SetDataValue("d", "changed");
  copiedChild->SetDataValue("i", "changed");
  EXPECT_EQ(source->DataValue("d"), "text");
  EXPECT_EQ(child->DataValue("i"), "inner");

  // Given a target, Clone fills it and returns null, so callers must go on using their own
  // pointer. The target's data entry t is replaced by the copied child but keeps its first place,
  // and d and r follow it: t,d,r.
  auto target = NodeOf({{"t", "was data"}});
  EXPECT_EQ(source->Clone(source, target), nullptr);
  EXPECT_EQ(KeysOf(target), "t,d,r");
  EXPECT_EQ(target->Thread("t")->DataValue("i"), "inner");

  EXPECT_EQ(ErrorOf([&] { source->Clone(); }), kErrObjectNotSet);
}

TEST(StructuredDataTreeTest, CloneOfAnEmptyNodeAndClone2Levels) {
  auto empty = StructuredDataClass::Create();
  empty->SetName("n");
  empty->SetObjectKey("o");
  // A level other than 1 shows that Clone takes the level over, while Clone2 below numbers the
  // subtree from the level it is given.
  empty->SetLevelNo(4);
  auto copy = empty->Clone(empty);
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_EQ(copy->Name(), "n");
  EXPECT_EQ(copy->ObjectKey(), "o");
  EXPECT_EQ(copy->LevelNo(), 4);
  EXPECT_EQ(copy->CurrentNo(), 1);

  auto root = StructuredDataClass::Create();
  root->CreateThread("c")->CreateThread("g");
  auto renumbered = root->Clone2(5, root);
  EXPECT_EQ(renumbered->LevelNo(), 5);
  EXPECT_EQ(renumbered->Thread("c")->LevelNo(), 6);
  EXPECT_EQ(renumbered->Thread("c")->Thread("g")->LevelNo(), 7);
  // 32767 is the largest 16-bit level. The root could carry it, but its child would need 32768, so
  // the copy overflows. The empty node has no child to number and passes with the same level.
  EXPECT_EQ(ErrorOf([&] { root->Clone2(32767, root); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([&] { empty->Clone2(32767, empty); }), 0);
}

TEST(StructuredDataTreeTest, GetThreadsListsDescendantsInPreOrder) {
  auto root = StructuredDataClass::Create();
  auto a = root->CreateThread("a");
  auto a1 = a->CreateThread("a1");
  a->AddData("v", "d");
  auto b = root->CreateThread("b");
  auto twin = b->CreateThread("A1");  // shares the ObjectKey of a1, compared without case
  root->AddData("x", "z");

  auto threads = root->GetThreads();
  // The walk meets a, a1, b, A1, and the list is keyed by ObjectKey without case. The later twin
  // takes over a1's entry: it stays in second place but now shows the key A1 and refers to twin.
  // The data entries d and z are not listed.
  EXPECT_EQ(KeysOf(threads), "a,A1,b");
  EXPECT_EQ(threads->DataReference("a").As<StructuredDataClass>(), a);
  EXPECT_EQ(threads->DataReference("a1").As<StructuredDataClass>(), twin);
  EXPECT_EQ(threads->DataReference("b").As<StructuredDataClass>(), b);
  // The walk uses the nodes' own cursors and leaves each of them past the end. A caller in the
  // middle of its own loop over such a node loses its place.
  for (const auto& node : {root, a, a1, b, twin}) EXPECT_TRUE(node->EndOfData());

  // Each call builds a new list, so a repeated call still counts 3 and does not add to the earlier
  // result.
  auto again = root->GetThreads();
  EXPECT_NE(again, threads);
  EXPECT_EQ(again->Count(), 3);
  EXPECT_EQ(StructuredDataClass::Create()->GetThreads()->Count(), 0);

  auto fresh = StructuredDataClass::Create();
  fresh->CreateThread("c");
  fresh->TopData();
  // Visit called directly, with no GetThreads before it on this node, raises an error, so
  // GetThreads is the way to start a walk.
  EXPECT_EQ(ErrorOf([&] { fresh->Visit(fresh); }), kErrObjectNotSet);
}

TEST(StructuredDataTreeTest, GetNumberOfKeyComparesExactly) {
  auto node = NodeOf({{"x", "1"}, {"ABC", "2"}});
  EXPECT_EQ(node->GetNumberOfKey("ABC"), 2);
  EXPECT_EQ(node->GetNumberOfKey("abc"), -1);
  EXPECT_EQ(node->GetNumberOfKey("zz"), -1);
  // Exists ignores case where GetNumberOfKey does not. A key that Exists accepts can therefore
  // still give -1 as its number.
  EXPECT_TRUE(node->Exists("abc"));
}

TEST(StructuredDataTreeTest, ClearEmptiesTheSubtreeAndCutsParentLinks) {
  auto root = NodeOf({{"d", "1"}});
  root->SetName("kept");
  // The test holds its own pointers to both descendants, which keeps them alive after Clear so
  // that their state can be looked at.
  auto child = root->CreateThread("c");
  auto grandchild = child->CreateThread("g");
  grandchild->AddData("v");
  root->AddReference(child, "alias");
  auto threads = root->GetThreads();
  root->Clear();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(root->Name(), "kept");
  EXPECT_EQ(root->CurrentNo(), 1);
  EXPECT_EQ(child->Count(), 0);
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(grandchild->Count(), 0);
  EXPECT_EQ(grandchild->Parent(), nullptr);
  // Clear cuts the parent link but does not renumber: the detached child keeps level 2.
  EXPECT_EQ(child->LevelNo(), 2);
  EXPECT_EQ(threads->Count(), 2);  // the last GetThreads list is not touched
}

// Gathers node names in the order visited. Accept only hands over the one node, so the descent
// into children is done here, by calling Accept on each of them with this same visitor.
class CountingVisitor : public StructuredDataVisitor {
 public:
  void Visit(const StructuredDataPtr& vObj) override {
    visited += vObj->Name() + ";";
    for (const std::string& key : vObj->RefDataKey()) {
      if (vObj->DataType(key) == StructuredDataClass::kTypeThread) vObj->Thread(key)->Accept(this);
      // The check comes after the descent, so a failing key that names a child would stop the walk
      // only once that child's subtree has been visited.
      if (key == failOn) Raise(kErrValidation, "test", "stop");
    }
  }
  std::string visited;
  std::string failOn;
};

TEST(StructuredDataTreeTest, AcceptHandsTheNodeToTheVisitor) {
  auto root = StructuredDataClass::Create();
  root->SetName("root");
  // One call creates both levels, a and b inside it. The root's entries are then a, the data entry
  // and c, so the failing key lies between the two children.
  root->CreateThreadOfPath("\\a\\b\\");
  root->AddData("v", "stop here");
  root->CreateThread("c");
  CountingVisitor visitor;
  root->Accept(visitor);
  EXPECT_EQ(visitor.visited, "root;a;b;c;");

  CountingVisitor failing;
  failing.failOn = "stop here";
  // The error raised inside the visitor passes out through Accept unchanged. Names gathered before
  // it remain, and c, which follows the failing key, is never reached.
  auto caught = testing::Caught([&] { root->Accept(&failing); });
  EXPECT_EQ(caught.number, kErrValidation);
  EXPECT_EQ(failing.visited, "root;a;b;");
  EXPECT_EQ(ErrorOf([&] { root->Accept(nullptr); }), kErrObjectNotSet);
}

TEST(StructuredDataTreeTest, DebugListWritesOneLinePerEntry) {
  auto root = StructuredDataClass::Create();
  root->SetName("R");
  root->AddData("v1", "a");
  auto child = root->CreateThread("t");
  root->AddReference(std::make_shared<int>(1), "r");
  // Nine entries plus the one below make ten, so the numbers in the listing reach two digits and
  // its padding, ( 1) against (10), can be checked.
  for (int i = 0; i < 9; ++i) child->AddData(testing::Numbered("x", i));
  child->AddData("ten", "10");

  auto listing = root->DebugList();
  std::vector<std::string> lines;
  // The listing is itself a node with one entry per line, its cursor on the first.
  // CurrentDataValue also runs once past the last entry, before EndOfData ends the loop, so it
  // must not raise there.
  for (std::string line = listing->CurrentDataValue(); !listing->EndOfData(); line = listing->CurrentDataValue()) {
    lines.push_back(line);
    listing->NextData();
  }
  const std::string bar(80, '-');
  const std::string small(14, '-');
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], bar);
  EXPECT_EQ(lines[1], "Name          = [R]");
  EXPECT_EQ(lines[2], "ObjectKey     = []");
  EXPECT_EQ(lines[3], "CurrentNo     = [3]");
  EXPECT_EQ(lines[4], "EndOfData     = [False]");
  EXPECT_EQ(lines[5], "StartOfData   = [False]");
  EXPECT_EQ(lines[6], "Count         = [3]");
  // DataCount takes in only the DATA entry, while Count also includes the thread and the
  // reference.
  EXPECT_EQ(lines[7], "DataCount     = [1]");
  EXPECT_EQ(lines[8], "LevelNo       = [1]");
  EXPECT_EQ(lines[9], small);
  EXPECT_EQ(lines[10], "DataValue( 1) = [v1]");
  EXPECT_EQ(lines[11], "DataType ( 1) = [DATA]");
  EXPECT_EQ(lines[12], "DataKey  ( 1) = [a]");
  EXPECT_EQ(lines[13], bar);  // the child's listing stands in place of its entry
  EXPECT_EQ(lines[14], "Name          = [t]");
  EXPECT_EQ(lines[21], "LevelNo       = [2]");
  // The child's block starts at index 13 with a bar and eight header lines, so its entries begin
  // at 22. Each of the ten takes four lines, a short bar, value, type and key, and the block ends
  // before index 62.
  const std::size_t afterChild = 22 + 10 * 4;
  ASSERT_EQ(lines.size(), afterChild + 3);
  EXPECT_EQ(lines[afterChild - 3], "DataValue(10) = [ten]");
  EXPECT_EQ(lines[afterChild - 1], "DataKey  (10) = [10]");
  EXPECT_EQ(lines[afterChild], small);
  // A reference has no value line, so its entry takes three lines, not four, and the listing ends
  // at 65 lines.
  EXPECT_EQ(lines[afterChild + 1], "DataType ( 3) = [REF]");
  EXPECT_EQ(lines[afterChild + 2], "DataKey  ( 3) = [r]");
  EXPECT_EQ(listing->CurrentNo(), static_cast<std::int16_t>(lines.size() + 1));

  auto into = NodeOf({{"pre", "existing line"}});
  // The first argument is the node to list and the second receives the lines, added after what it
  // already holds. Entry 2 is therefore the bar and entry 3 the name, and the cursor ends on 1.
  EXPECT_EQ(root->DebugList(child, into), into);
  EXPECT_EQ(into->DataValueOfNumber(1), "existing line");
  EXPECT_EQ(into->DataValueOfNumber(3), "Name          = [t]");
  EXPECT_EQ(into->CurrentNo(), 1);
}

}  // namespace
}  // namespace veskolm::common
