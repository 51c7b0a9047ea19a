// Threads, paths, the cursor walk, deletion during a walk and exchange of entries.
#include <gtest/gtest.h>

#include <utility>

#include "common/tree/StructuredDataClass.h"
#include "tests/common/tree/TreeTestHelpers.h"

namespace veskolm::common {
namespace {

using testing::Caught;
using testing::ErrorOf;
using testing::KeysOf;
using testing::NodeOf;

// root { a { b { }, d = "data" } }
class PathTest : public ::testing::Test {
 protected:
  // The order of creation matters to the tests by number: "a" is entry 1 of the root, "b" is entry
  // 1 of "a" and the text "d" is entry 2.
  void SetUp() override {
    root = StructuredDataClass::Create();
    a = root->CreateThread("a");
    b = a->CreateThread("b");
    a->AddData("data", "d");
  }
  // Labels other than the three nodes give a null pointer, so "none" in the tables means that no
  // thread is returned.
  StructuredDataPtr Named(const std::string& label) {
    if (label == "root") return root;
    if (label == "a") return a;
    if (label == "b") return b;
    return nullptr;
  }
  StructuredDataPtr root, a, b;
};

// A segment is what stands between two backslashes, so anything before the first or after the last
// one is ignored: "a\b" has no segment and stays at the root. A segment that names nothing ends
// the walk at the thread reached so far, which makes a misspelt path look like a shorter one.
// Meeting an entry that is no thread gives a null pointer.
TEST_F(PathTest, ThreadOfPathWalksAsFarAsTheSegmentsName) {
  struct Case {
    const char* path;
    const char* result;  // root, a, b or none
  };
  const Case cases[] = {
      {"\\a\\", "a"},        {"\\a\\b\\", "b"},       {"\\A\\B\\", "b"},
      {"\\a\\zz\\", "a"},    {"\\x\\", "root"},       {"a\\b", "root"},
      {"\\a", "root"},       {"", "root"},            {"\\", "root"},
      {"x\\a\\b\\y", "b"},   {"\\a\\d\\", "none"},    {"\\a\\d\\b\\", "none"},
      {"\\\\a\\", "root"},   {"\\a\\b\\zz\\q\\", "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root->ThreadOfPath(c.path), Named(c.result)) << c.path;
  }
}

// The strict counterpart of ThreadOfPath: a walk that stops early counts as not found. A path
// without segments, such as an empty text or a single backslash, exists, while two backslashes
// enclose an empty segment that matches nothing.
TEST_F(PathTest, ExistsOfPathNeedsAThreadForEverySegment) {
  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"\\a\\b\\", true}, {"\\A\\", true},        {"", true},          {"\\", true},
      {"\\a\\d\\", false}, {"\\a\\zz\\", false},  {"\\x\\", false},    {"\\\\", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root->ExistsOfPath(c.path), c.exists) << c.path;
  }
}

// A number that is out of range or meets a text entry gives no thread, whereas an unknown name
// still gives the last thread reached. "\1\2\" goes to "a" and then to its text "d", hence none. A
// number too big for a position gives none as well, without raising.
TEST_F(PathTest, NumericSegmentsArePositionsInTheForNumberForms) {
  struct Case {
    const char* path;
    const char* result;
    bool exists;
  };
  const Case cases[] = {
      {"\\1\\1\\", "b", true},    {"\\1\\2\\", "none", false}, {"\\1\\9\\", "none", false},
      {"\\a\\1\\", "b", true},    {"\\0\\", "none", false},    {"\\a\\zz\\", "a", false},
      {"\\99999999999\\", "none", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root->ThreadOfPathForNumber(c.path), Named(c.result)) << c.path;
    EXPECT_EQ(root->ExistsOfPathForNumber(c.path), c.exists) << c.path;
  }
}

TEST_F(PathTest, PathPositionsAreSixteenBit) {
  // The opening backslash is character 1 and the name takes characters 2 to 32766. One more
  // character moves the closing backslash to 32768, which raises.
  std::string longName(32765, 'x');  // the closing backslash at position 32767
  EXPECT_EQ(root->ThreadOfPath("\\" + longName + "\\"), root);
  longName += 'x';
  EXPECT_EQ(ErrorOf([&] { root->ThreadOfPath("\\" + longName + "\\"); }), kErrOverflow);
}

TEST(StructuredDataThreadsTest, CreateThreadOfPathFindsOrCreatesEveryLevel) {
  auto root = StructuredDataClass::Create();
  auto b = root->CreateThreadOfPath("\\a\\b\\");
  auto a = root->Thread("a");
  EXPECT_EQ(a->LevelNo(), 2);
  EXPECT_EQ(b->LevelNo(), 3);
  EXPECT_EQ(a->Name(), "a");
  EXPECT_EQ(b->ObjectKey(), "b");
  EXPECT_EQ(b->Parent(), a);
  // The second call with the same path in another letter case must return the very same node, and
  // the counts below show that no level gained a second entry.
  EXPECT_EQ(root->CreateThreadOfPath("\\A\\b\\"), b);
  EXPECT_EQ(root->Count(), 1);
  EXPECT_EQ(a->Count(), 1);
  EXPECT_EQ(root->CreateThreadOfPath(""), root);
}

// In this mode the key of a level is the path up to and including it, backslashes and all, so "b"
// has to be looked up in "a" as "\a\b\" and not as "b".
TEST(StructuredDataThreadsTest, CreateThreadOfPathFullPathKeysEachLevelByItsPath) {
  auto root = StructuredDataClass::Create();
  auto b = root->CreateThreadOfPath("\\a\\b\\", "FullPath");
  auto a = root->Thread("\\a\\");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "\\a\\");
  EXPECT_EQ(a->ObjectKey(), "\\a\\");
  EXPECT_EQ(a->Thread("\\a\\b\\"), b);
  EXPECT_EQ(b->Name(), "\\a\\b\\");
  // GetPathOfKey puts a backslash before, between and after the keys. As the keys "\a\" and
  // "\a\b\" bring their own, the backslashes double up, and the result cannot be used as a path of
  // plain segments.
  EXPECT_EQ(b->GetPathOfKey(), "\\\\a\\\\\\a\\b\\\\");
  EXPECT_EQ(root->CreateThreadOfPath("\\a\\b\\", "FullPath"), b);
}

TEST(StructuredDataThreadsTest, CreateThreadOfPathThroughAnEntryThatIsNoThread) {
  auto root = StructuredDataClass::Create();
  root->CreateThread("a")->AddData("x", "b");
  EXPECT_EQ(ErrorOf([&] { root->CreateThreadOfPath("\\n\\", ""); }), 0);
  // "b" is a text, so there is no node in which "c" could be created, and the call raises. When
  // the path ends at "b" it returns a null pointer instead, so callers have to expect both. In
  // neither case is the text replaced by a thread, unlike a direct CreateThread with a present
  // key.
  EXPECT_EQ(ErrorOf([&] { root->CreateThreadOfPath("\\a\\b\\c\\"); }), kErrObjectNotSet);
  EXPECT_TRUE(root->Exists("a"));
  EXPECT_EQ(root->Thread("a")->DataType("b"), "DATA");
  EXPECT_EQ(root->CreateThreadOfPath("\\a\\b\\"), nullptr);
}

TEST(StructuredDataThreadsTest, CreateThreadWithAPresentKey) {
  auto root = NodeOf({{"x", "1"}, {"data", "2"}});
  auto child = root->CreateThread("child");
  child->AddData("kept", "k");
  EXPECT_EQ(root->CurrentNo(), 3);

  // The same thread, renamed to the key as given, without a second entry.
  EXPECT_EQ(root->CreateThread("CHILD"), child);
  // The count stays at 3 because the call found the existing thread. Its contents survive too, so
  // CreateThread also serves to find or create a child.
  EXPECT_EQ(root->Count(), 3);
  EXPECT_EQ(child->Name(), "CHILD");
  EXPECT_EQ(child->ObjectKey(), "CHILD");
  EXPECT_EQ(child->DataValue("k"), "kept");

  // Over a DATA entry: a new empty node takes its place; the cursor goes one past the end.
  auto replaced = root->CreateThread("data");
  EXPECT_EQ(root->DataTypeOfNumber(2), "THREAD");
  EXPECT_EQ(root->ThreadOfNumber(2), replaced);
  EXPECT_EQ(replaced->Count(), 0);
  EXPECT_TRUE(root->EndOfData());
  EXPECT_EQ(root->CurrentNo(), 4);
}

// The first entry of an empty node goes in without a search: another spelling of its key must
// still find it, for threads and for texts alike.
TEST(StructuredDataThreadsTest, FirstEntryOfANodeIsFoundByEverySpelling) {
  // The pairs differ only in letter case, for plain, accented and full-width letters and for a key
  // that mixes Japanese with Latin.
  const std::pair<const char*, const char*> cases[] = {
      {"Key", "kEY"}, {"Ärger", "äRGER"}, {"書類A", "書類a"}, {"Ｆｉｌｅ", "ｆｉｌｅ"}, {"plain", "PLAIN"}};
  for (const auto& [stored, other] : cases) {
    SCOPED_TRACE(stored);
    auto root = StructuredDataClass::Create();
    auto child = root->CreateThread(stored);
    EXPECT_EQ(root->CreateThread(other), child);
    EXPECT_EQ(root->Count(), 1);
    // The name follows the spelling of the latest call, not the one under which the thread was
    // first created.
    EXPECT_EQ(child->Name(), other);
    EXPECT_TRUE(root->Exists(stored));

    auto node = StructuredDataClass::Create();
    node->AddData("first", stored);
    node->AddData("second", other);
    EXPECT_EQ(node->Count(), 1);
    EXPECT_EQ(node->DataKey(stored), other);
    EXPECT_EQ(node->DataValue(stored), "second");
    // An unrelated key must still add an entry, which rules out a lookup that takes every key for
    // the first one.
    node->AddData("third", "other key");
    EXPECT_EQ(node->Count(), 2);
  }
}

// A created thread's Name and ObjectKey are its key; each then changes on its own.
TEST(StructuredDataThreadsTest, NameAndObjectKeyStartAlikeAndChangeApart) {
  auto root = StructuredDataClass::Create();
  auto child = root->CreateThread("child");
  child->SetName("renamed");
  EXPECT_EQ(child->ObjectKey(), "child");
  child->SetObjectKey("key");
  EXPECT_EQ(child->Name(), "renamed");
  EXPECT_EQ(child->ObjectKey(), "key");
  auto adopted = root->CreateThread("adopted");
  auto other = root->CreateThread("other");
  // SetThread places a node under an existing key and gives it that key as its name, but leaves
  // its ObjectKey alone. The node now stands in two entries of the root, "adopted" and "other",
  // and the node it displaced keeps its own ObjectKey.
  root->SetThread("ADOPTED", other);
  EXPECT_EQ(other->Name(), "ADOPTED");
  EXPECT_EQ(other->ObjectKey(), "other");
  EXPECT_EQ(adopted->ObjectKey(), "adopted");
  EXPECT_EQ(root->Clone(root)->Thread("other")->ObjectKey(), "other");
}

TEST(StructuredDataThreadsTest, CreateThreadWithAnchors) {
  auto root = NodeOf({{"k1", "1"}});
  std::string key;
  // The generated key counts entries, so it is "2" although the thread goes in before "k1". The
  // cursor moves to the inserted entry, here position 1.
  auto before = root->CreateThread(key, "k1");
  EXPECT_EQ(key, "2");
  EXPECT_EQ(KeysOf(root), "2,k1");
  EXPECT_EQ(root->CurrentNo(), 1);
  EXPECT_EQ(before->LevelNo(), 2);

  // An anchor that matches nothing still returns a new thread. It is linked to its parent but is
  // not among the parent's entries, so the root does not hold it and the caller's pointer is what
  // keeps it alive.
  auto orphan = root->CreateThread("k3", "zz");
  EXPECT_EQ(orphan->Parent(), root);
  EXPECT_EQ(root->Count(), 2);
  EXPECT_EQ(root->CurrentNo(), 0);
  EXPECT_TRUE(root->StartOfData());
}

TEST(StructuredDataThreadsTest, ThreadGetterAndSetters) {
  auto root = NodeOf({{"d", "data"}});
  auto t = root->CreateThread("t");
  // Thread separates two kinds of failure: a missing key raises, with the key in the message,
  // while a key that holds no thread gives a null pointer. Callers that only want to probe can use
  // FindThread or ThreadOfNumber, which answer null for both.
  auto caught = Caught([&] { root->Thread("zz"); });
  EXPECT_EQ(caught.number, kErrTreeKey);
  EXPECT_EQ(caught.description,
            "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\nKey = zz");
  EXPECT_EQ(root->Thread("d"), nullptr);
  // FindThread answers none where Thread raises, and matches keys as Thread does.
  EXPECT_EQ(root->FindThread("zz"), nullptr);
  EXPECT_EQ(root->FindThread("d"), nullptr);
  EXPECT_EQ(root->FindThread("T"), t);
  EXPECT_EQ(root->ThreadOfNumber(0), nullptr);
  EXPECT_EQ(root->ThreadOfNumber(3), nullptr);
  EXPECT_EQ(root->ThreadOfNumber(2), t);

  auto other = StructuredDataClass::Create();
  other->SetObjectKey("keep");
  // Taking a node over sets its parent, its level and its name, the last in the spelling passed
  // here rather than the stored one.
  root->SetThread("T", other);
  EXPECT_EQ(root->Thread("t"), other);
  EXPECT_EQ(other->Parent(), root);
  EXPECT_EQ(other->LevelNo(), 2);
  EXPECT_EQ(other->Name(), "T");
  EXPECT_EQ(other->ObjectKey(), "keep");
  EXPECT_EQ(t->Parent(), root);  // the replaced child keeps its own link

  caught = Caught([&] { root->SetThread("d", other); });
  EXPECT_EQ(caught.number, kErrTreeKey);
  EXPECT_EQ(caught.description, "スレッドタイプ以外は設定できません。(StructuredDataClass Thread)");
  EXPECT_EQ(ErrorOf([&] { root->SetThread("zz", other); }), kErrInvalidArgument);
  // A null thread is refused before the entry changes, so the key still leads to the node set
  // earlier.
  EXPECT_EQ(ErrorOf([&] { root->SetThread("t", nullptr); }), kErrObjectNotSet);
  EXPECT_EQ(root->Thread("t"), other);
}

// The number is turned into a key, as for the other setters by number; generated keys make it
// agree with the position here. Unlike SetThread, this setter leaves the name of the node as it
// was.
TEST(StructuredDataThreadsTest, ThreadOfNumberSetterAddressesTheKeyThatIsTheNumber) {
  auto root = StructuredDataClass::Create();
  root->AddData("x");
  root->CreateThread();
  auto other = StructuredDataClass::Create();
  other->SetName("own");
  root->SetThreadOfNumber(2, other);
  EXPECT_EQ(root->ThreadOfNumber(2), other);
  EXPECT_EQ(other->Name(), "own");
  EXPECT_EQ(other->Parent(), root);
  auto caught = Caught([&] { root->SetThreadOfNumber(1, other); });
  EXPECT_EQ(caught.description, "スレッドタイプ以外は設定できません。(StructuredDataClass ThreadOfNumber)");
  EXPECT_EQ(ErrorOf([&] { root->SetThreadOfNumber(3, other); }), kErrInvalidArgument);
}

// Walks the node by its cursor, deleting the entry of deleteKey when the cursor stands on it.
std::string WalkDeleting(const StructuredDataPtr& node, bool forward, const std::string& deleteKey) {
  std::string seen;
  if (forward) {
    node->TopData();
  } else {
    node->BottomData();
  }
  while (forward ? !node->EndOfData() : !node->StartOfData()) {
    // Keeps a copy of the key, because the entry it belongs to may be deleted before the step.
    std::string key = node->CurrentDataKey();
    seen += key;
    // The deletion comes before the step, so the step has to start from an entry that is already
    // gone. The key "*" deletes each entry the walk meets.
    if (deleteKey == "*" || key == deleteKey) node->DeleteData(key);
    if (forward) {
      node->NextData();
    } else {
      node->PreviousData();
    }
  }
  return seen;
}

// Deleting "b" at position 2 moves "c" down to 2. A plain step forward from 2 would land on "d"
// and miss "c", while lowering the cursor to 1 at the deletion would make a step back miss "a".
// The node has to get both directions right, and the cases with "*" repeat this until it is empty.
TEST(StructuredDataThreadsTest, WalkThatDeletesMeetsEveryOtherEntryOnce) {
  struct Case {
    bool forward;
    const char* deleteKey;
    const char* seen;
    const char* left;
  };
  const Case cases[] = {
      {true, "b", "abcd", "a,c,d"},  {false, "b", "dcba", "a,c,d"}, {true, "*", "abcd", ""},
      {false, "*", "dcba", ""},      {true, "a", "abcd", "b,c,d"},  {false, "d", "dcba", "a,b,c"},
      {true, "d", "abcd", "a,b,c"},  {false, "a", "dcba", "b,c,d"},
  };
  for (const auto& c : cases) {
    auto node = NodeOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    EXPECT_EQ(WalkDeleting(node, c.forward, c.deleteKey), c.seen) << c.forward << c.deleteKey;
    EXPECT_EQ(KeysOf(node), c.left) << c.forward << c.deleteKey;
  }
}

TEST(StructuredDataThreadsTest, DeletionCorrectsTheCursorByTheEntrysRealPosition) {
  auto node = NodeOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  node->TopData();
  node->NextData();
  node->NextData();
  ASSERT_EQ(node->CurrentDataKey(), "c");
  // The key matches in any letter case. "a" lies before the cursor, so "c" moves from position 3
  // to 2 and the cursor has to move with it.
  node->DeleteData("A");
  EXPECT_EQ(node->CurrentDataKey(), "c");
  // An entry behind the cursor goes away without moving it.
  node->DeleteData("d");
  EXPECT_EQ(node->CurrentDataKey(), "c");
  // Deletes "b", the first entry by now, which leaves "c" alone at position 1. The positions 0 and
  // 2 and the unknown key that follow match nothing and raise nothing.
  node->DeleteDataOfNumber(1);
  EXPECT_EQ(node->CurrentDataKey(), "c");
  node->DeleteDataOfNumber(0);
  node->DeleteDataOfNumber(2);
  node->DeleteData("zz");
  EXPECT_EQ(KeysOf(node), "c");
}

TEST(StructuredDataThreadsTest, RemovedThreadKeepsItsContentsAndParentLink) {
  auto root = StructuredDataClass::Create();
  auto child = root->CreateThread("t");
  child->AddData("v", "k");
  root->DeleteData("T");
  EXPECT_EQ(root->Count(), 0);
  // Deletion does not reset the link to the parent, so a parent that is set does not prove that
  // the node is still among its entries.
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(child->DataValue("k"), "v");
}

// Keys have to be spelled exactly here, so "A" exchanges nothing, while the word that selects
// positions may be in any letter case. An argument that matches no entry, or is no number in that
// mode, leaves the order alone without raising. The cursor keeps its position, not its entry.
TEST(StructuredDataThreadsTest, SwapDataByExactKeysOrByNumbers) {
  struct Case {
    const char* key1;
    const char* key2;
    const char* mode;
    const char* keys;
  };
  const Case cases[] = {
      {"a", "c", "", "c,b,a"},         {"A", "c", "", "a,b,c"},        {"1", "3", "number", "c,b,a"},
      {"1", "9", "NUMBER", "a,b,c"},   {"x", "3", "NUMBER", "a,b,c"},  {"a", "zz", "", "a,b,c"},
      {"2", "2", "NUMBER", "a,b,c"},   {"3", "2", "Number", "a,c,b"},
  };
  for (const auto& c : cases) {
    auto node = NodeOf({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    node->TopData();
    node->SwapData(c.key1, c.key2, c.mode);
    EXPECT_EQ(KeysOf(node), c.keys) << c.key1 << c.key2 << c.mode;
    EXPECT_EQ(node->CurrentNo(), 1);
  }
  auto node = NodeOf({{"a", "1"}, {"b", "2"}});
  node->SwapData("a", "b");
  // Whole entries change places, so the values in order read "2,1" while each key still leads to
  // its own value.
  EXPECT_EQ(node->GetAllDataValue(","), "2,1");
  EXPECT_EQ(node->DataValue("a"), "1");
}

TEST(StructuredDataThreadsTest, CursorOnAnEmptyNode) {
  auto node = StructuredDataClass::Create();
  EXPECT_EQ(node->TopData(), "");
  EXPECT_TRUE(node->StartOfData());
  EXPECT_TRUE(node->EndOfData());
  EXPECT_EQ(node->NextData(), "");
  // The position reads 1 although there is no entry, so a position above 0 does not mean that
  // something can be read. The accessors answer with empty values, and the end flag is what a loop
  // has to test.
  EXPECT_EQ(node->CurrentNo(), 1);
  EXPECT_TRUE(node->CurrentDataReference().IsNothing());
  EXPECT_EQ(node->CurrentThread(), nullptr);
  EXPECT_EQ(node->CurrentDataKey(), "");
  EXPECT_EQ(node->BottomData(), "");
  EXPECT_TRUE(node->EndOfData());
}

TEST(StructuredDataThreadsTest, CursorStepsReturnTheDataOfTheEntryTheyLeave) {
  auto node = NodeOf({{"a", "1"}});
  auto object = std::make_shared<int>(5);
  node->AddReference(object, "r");
  auto child = node->CreateThread("t");
  node->AddData("4", "d");

  // TopData returns the text of the entry it arrives at, while a step returns that of the entry it
  // leaves. The same "1" therefore comes back twice, and the second call already puts the cursor
  // on the reference. Entries that hold no text give an empty result.
  EXPECT_EQ(node->TopData(), "1");
  EXPECT_EQ(node->NextData(), "1");
  EXPECT_EQ(node->CurrentDataType(), "REF");
  EXPECT_EQ(node->CurrentDataReference().As<int>(), object);
  EXPECT_EQ(node->NextData(), "");
  EXPECT_EQ(node->CurrentThread(), child);
  EXPECT_EQ(node->NextData(), "");
  EXPECT_EQ(node->NextData(), "4");
  EXPECT_TRUE(node->EndOfData());
  EXPECT_EQ(node->NextData(), "");
  // With four entries the end position is 5, and a further step does not go beyond it.
  EXPECT_EQ(node->CurrentNo(), 5);

  // Setting the position after the end leaves the end flag and the accessors empty.
  node->SetCurrentNo(2);
  EXPECT_EQ(node->CurrentNo(), 2);
  EXPECT_TRUE(node->EndOfData());
  EXPECT_EQ(node->CurrentDataKey(), "");
  node->SetCurrentNo(0);
  // Only positions from 1 to 4 are taken over; 0 and 5 are ignored and the cursor stays at 2.
  node->SetCurrentNo(5);
  EXPECT_EQ(node->CurrentNo(), 2);

  // Moving to the bottom clears the end flag, so reading works again. The step back then returns
  // the "4" it leaves and stands on the thread.
  EXPECT_EQ(node->BottomData(), "4");
  EXPECT_EQ(node->PreviousData(), "4");
  // The cursor's value setter passes over an entry that is no text without a word, whereas
  // SetDataValue raises for the same entry.
  node->SetCurrentDataValue("ignored on a thread");
  EXPECT_EQ(node->CurrentDataType(), "THREAD");
  node->TopData();
  node->SetCurrentDataValue("one");
  EXPECT_EQ(node->DataValue("a"), "one");
  EXPECT_EQ(node->PreviousData(), "one");
  EXPECT_TRUE(node->StartOfData());
  EXPECT_EQ(node->PreviousData(), "");
  // Going back past the first entry stops at 0, and a further step changes nothing.
  EXPECT_EQ(node->CurrentNo(), 0);
}

TEST(StructuredDataThreadsTest, AllTopDataPutsEveryCursorOfTheSubtreeOnTop) {
  auto root = NodeOf({{"x", "1"}});
  auto a = root->CreateThreadOfPath("\\a\\");
  auto b = root->CreateThreadOfPath("\\a\\b\\");
  b->AddData("v");
  // Drives each cursor past its end first, so that the call below has a position and a flag to
  // reset in all three nodes.
  for (const auto& node : {root, a, b}) {
    while (!node->EndOfData()) node->NextData();
  }
  root->AllTopData(root);
  for (const auto& node : {root, a, b}) {
    EXPECT_EQ(node->CurrentNo(), 1);
    EXPECT_FALSE(node->EndOfData());
  }
  // The subtree to reset comes from the argument, not from the object itself, so both a null
  // pointer and a call without an argument raise.
  EXPECT_EQ(ErrorOf([&] { root->AllTopData(nullptr); }), kErrObjectNotSet);
  EXPECT_EQ(ErrorOf([&] { root->AllTopData(); }), kErrObjectNotSet);
}

TEST(StructuredDataThreadsTest, ChildLevelBeyondTheLimitOverflows) {
  auto root = StructuredDataClass::Create();
  root->SetLevelNo(32767);
  // The child would be at level 32768, which does not fit 16 bits. The error comes before the
  // entry is made, so the root stays empty.
  EXPECT_EQ(ErrorOf([&] { root->CreateThread("c"); }), kErrOverflow);
  EXPECT_EQ(root->Count(), 0);
}

}  // namespace
}  // namespace veskolm::common
