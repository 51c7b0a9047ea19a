// Entries of one tree node: generated keys, replacement in place, anchors, accessors by key and
// by position, their errors, joined texts, the key list and the 16-bit limits.
#include <gtest/gtest.h>

#include "common/tree/StructuredDataClass.h"
#include "tests/common/tree/TreeTestHelpers.h"

namespace veskolm::common {
namespace {

using testing::Caught;
using testing::ErrorOf;
using testing::KeysOf;
using testing::NodeOf;

// On an empty node both end flags are set at once, so a cursor loop in either direction ends
// before its first step.
TEST(StructuredDataEntriesTest, NewNodeIsAnEmptyRoot) {
  auto node = StructuredDataClass::Create();
  EXPECT_EQ(node->LevelNo(), 1);
  EXPECT_EQ(node->Parent(), nullptr);
  EXPECT_EQ(node->Count(), 0);
  EXPECT_EQ(node->Name(), "");
  EXPECT_EQ(node->ObjectKey(), "");
  EXPECT_TRUE(node->StartOfData());
  EXPECT_TRUE(node->EndOfData());
}

TEST(StructuredDataEntriesTest, EmptyKeysAreGeneratedAndWrittenBack) {
  auto node = StructuredDataClass::Create();
  std::string key;
  node->AddData("first", key);
  EXPECT_EQ(key, "1");
  // The key must be emptied before each addition. A key still holding "1" would be taken as given
  // and would replace the first entry instead of adding a second.
  key.clear();
  node->AddData("second", key);
  EXPECT_EQ(key, "2");
  key.clear();
  node->AddData("third", key);
  EXPECT_EQ(KeysOf(node), "1,2,3");

  // After a deletion the generated key is that of an existing entry, which is replaced.
  node->DeleteData("1");
  // The generated key is the number of entries plus one. Two entries are left, with the keys "2"
  // and "3", so the result is "3" and the third entry is overwritten.
  key.clear();
  node->AddData("new", key);
  EXPECT_EQ(key, "3");
  EXPECT_EQ(node->Count(), 2);
  EXPECT_EQ(node->DataValue("3"), "new");

  // Literal and const keys go through the overload that writes nothing back.
  auto other = StructuredDataClass::Create();
  other->AddData("literal");
  const std::string fixed;
  other->AddReference(StructuredDataClass::Create(), fixed);
  EXPECT_EQ(KeysOf(other), "1,2");
  EXPECT_EQ(other->DataType("2"), "REF");
}

// Keys match without regard to letter case, and an addition over a present key changes both its
// value and its stored spelling, but not its position.
TEST(StructuredDataEntriesTest, KeyInOtherLetterCaseReplacesInPlace) {
  auto node = NodeOf({{"a", "1"}, {"Key", "first"}, {"c", "3"}});
  node->AddData("second", "KEY");
  EXPECT_EQ(node->Count(), 3);
  EXPECT_EQ(KeysOf(node), "a,KEY,c");
  EXPECT_EQ(node->DataValue("key"), "second");
  // DataNo is the exception among the lookups here: it compares the exact spelling. The entry is
  // now stored as "KEY", so "Key" finds nothing and gives 0.
  EXPECT_EQ(node->DataNo("Key"), 0);
  EXPECT_EQ(node->DataNo("KEY"), 2);
  EXPECT_TRUE(node->Exists("key"));
  EXPECT_EQ(node->CurrentNo(), 3);  // a plain addition puts the cursor on the last entry

  // The value setters keep the stored key text.
  node->SetDataValue("kEy", "third");
  EXPECT_EQ(KeysOf(node), "a,KEY,c");
  EXPECT_EQ(node->DataValueOfNumber(2), "third");
  EXPECT_EQ(node->DataKey("key"), "KEY");
}

// An addition is not bound to the type already stored under the key. The thread at position 2
// becomes a DATA entry and the text at position 1 a REF entry, each in its old place, unlike the
// value setters, which refuse another type.
TEST(StructuredDataEntriesTest, AdditionOverAnEntryOfAnotherTypeTakesItsPlace) {
  auto node = NodeOf({{"a", "1"}});
  node->CreateThread("t");
  node->AddData("z", "last");
  node->AddData("now data", "T");
  EXPECT_EQ(node->DataTypeOfNumber(2), "DATA");
  EXPECT_EQ(node->DataValue("t"), "now data");
  node->AddReference(StructuredDataClass::Create(), "a");
  EXPECT_EQ(node->DataTypeOfNumber(1), "REF");
  EXPECT_EQ(node->DataValue("a"), "");
}

// A new key goes directly before or after its anchor, and the cursor follows it. An anchor that
// matches nothing adds no entry, raises nothing and leaves the cursor at 0, so callers have to
// check the count or the cursor. For a present key the anchor is not used; only value and spelling
// change.
TEST(StructuredDataEntriesTest, AnchorsInsertOrAddNothing) {
  struct Case {
    const char* what;
    const char* key;
    const char* before;
    const char* after;
    const char* keys;
    int cursor;
  };
  const Case cases[] = {
      {"before", "k2", "k1", "", "k2,k1,k3", 1},
      {"after", "k2", "", "K1", "k1,k2,k3", 2},
      {"before decides over after", "k2", "k3", "k1", "k1,k2,k3", 2},
      {"before that matches nothing", "k2", "zz", "", "k1,k3", 0},
      {"after that matches nothing", "k2", "", "zz", "k1,k3", 0},
      {"present key ignores the anchor", "K3", "k1", "", "k1,K3", 2},
      {"present key with an anchor that matches nothing", "K3", "zz", "", "k1,K3", 2},
  };
  for (const auto& c : cases) {
    auto node = NodeOf({{"k1", "1"}, {"k3", "3"}});
    node->AddData("new", c.key, c.before, c.after);
    EXPECT_EQ(KeysOf(node), c.keys) << c.what;
    EXPECT_EQ(node->CurrentNo(), c.cursor) << c.what;
    // In these cases the start flag is set only where nothing was added, because the cursor then
    // stands at 0, before the first entry.
    EXPECT_EQ(node->StartOfData(), c.cursor == 0) << c.what;
  }
}

TEST(StructuredDataEntriesTest, AnchoredAdditionWithGeneratedKeyWritesItBack) {
  auto node = NodeOf({{"k1", "1"}});
  std::string key;
  node->AddData("x", key, "k1");
  // The key comes from the number of entries, not from the place of insertion: with one entry
  // present it is "2", although the new entry ends up first.
  EXPECT_EQ(key, "2");
  EXPECT_EQ(KeysOf(node), "2,k1");
}

TEST(StructuredDataEntriesTest, GettersNeverFail) {
  auto node = NodeOf({{"d", "text"}});
  node->AddReference(StructuredDataClass::Create(), "r");
  node->CreateThread("t");
  EXPECT_EQ(node->DataValue("r"), "");
  EXPECT_EQ(node->DataValue("missing"), "");
  EXPECT_TRUE(node->DataReference("d").IsNothing());
  EXPECT_FALSE(node->DataReference("R").IsNothing());
  EXPECT_EQ(node->DataType("T"), "THREAD");
  EXPECT_EQ(node->DataType("missing"), "");
  EXPECT_EQ(node->DataKey("missing"), "");
  // The node has three entries, so these positions lie just before, just after and well outside
  // the range.
  for (std::int16_t position : {0, 4, -1}) {
    EXPECT_EQ(node->DataValueOfNumber(position), "") << position;
    EXPECT_EQ(node->DataTypeOfNumber(position), "") << position;
    EXPECT_EQ(node->DataKeyOfNumber(position), "") << position;
    EXPECT_TRUE(node->DataReferenceOfNumber(position).IsNothing()) << position;
    EXPECT_FALSE(node->ExistsOfNo(position)) << position;
  }
  EXPECT_EQ(node->DataValueOfNumber(2), "");
  EXPECT_FALSE(node->Exists(""));
  EXPECT_TRUE(node->ExistsOfNo(3));
}

// A missing key raises the general argument error, while a key of the wrong type raises the tree's
// own error with a text. The setters never add an entry.
TEST(StructuredDataEntriesTest, SettersRefuseMissingKeysAndOtherTypes) {
  auto node = NodeOf({{"a", "1"}, {"b", "2"}});
  node->AddReference(StructuredDataClass::Create(), "r");
  node->CreateThread("t");
  const ObjectReference object = StructuredDataClass::Create();
  struct Case {
    const char* what;
    std::function<void()> action;
    long number;
    const char* description;
  };
  const std::vector<Case> cases = {
      {"DataValue on a thread", [&] { node->SetDataValue("t", "x"); }, kErrTreeKey,
       "データタイプ以外は設定できません。(StructuredDataClass DataValue)"},
      {"DataValue on a missing key", [&] { node->SetDataValue("zz", "x"); }, kErrInvalidArgument, nullptr},
      {"DataReference on data", [&] { node->SetDataReference("a", object); }, kErrTreeKey,
       "参照タイプ以外は設定できません。(StructuredDataClass DataReference)"},
      {"DataReference on a missing key", [&] { node->SetDataReference("zz", object); },
       kErrInvalidArgument, nullptr},
      {"DataValueOfNumber addresses keys, not positions", [&] { node->SetDataValueOfNumber(2, "x"); },
       kErrInvalidArgument, nullptr},
  };
  for (const auto& c : cases) {
    auto caught = Caught(c.action);
    EXPECT_EQ(caught.number, c.number) << c.what;
    if (c.description != nullptr) {
      EXPECT_EQ(caught.description, c.description) << c.what;
    }
  }
  // After all the refused calls the node must be unchanged, both in its texts and in its keys.
  EXPECT_EQ(node->GetAllDataValue(","), "1,2");
  EXPECT_EQ(KeysOf(node), "a,b,r,t");
}

// The generated keys "1", "2" and "3" equal the positions here, so the setters, which look up the
// key, and the getters, which go by position, meet the same entry. Once the two differ, as after a
// deletion or an insertion, they no longer do.
TEST(StructuredDataEntriesTest, SettersByNumberAddressTheKeyThatIsTheNumber) {
  auto node = StructuredDataClass::Create();
  node->AddData("one");
  node->AddData("two");
  node->AddReference(StructuredDataClass::Create());
  node->SetDataValueOfNumber(2, "TWO");
  EXPECT_EQ(node->DataValueOfNumber(2), "TWO");
  auto object = StructuredDataClass::Create();
  node->SetDataReferenceOfNumber(3, object);
  EXPECT_EQ(node->DataReferenceOfNumber(3).As<StructuredDataClass>(), object);
  auto caught = Caught([&] { node->SetDataReferenceOfNumber(1, object); });
  EXPECT_EQ(caught.number, kErrTreeKey);
  EXPECT_EQ(caught.description, "参照タイプ以外は設定できません。(StructuredDataClass DataReferenceOfNumber)");
  caught = Caught([&] { node->SetDataValueOfNumber(3, "x"); });
  // The text setter by number reports the name of the plain DataValue setter, while the reference
  // setter above reports its own name.
  EXPECT_EQ(caught.description, "データタイプ以外は設定できません。(StructuredDataClass DataValue)");
}

TEST(StructuredDataEntriesTest, ReferenceSetToNothingKeepsTheEntry) {
  auto node = StructuredDataClass::Create();
  auto object = std::make_shared<std::string>("held");
  std::weak_ptr<std::string> watch = object;
  node->AddReference(object, "r");
  // From here on the entry is the only owner, so the weak pointer shows exactly when the node lets
  // go of the object.
  object.reset();
  EXPECT_FALSE(watch.expired());
  node->SetDataReference("R", nullptr);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(node->Count(), 1);
  EXPECT_EQ(node->DataType("r"), "REF");
}

TEST(StructuredDataEntriesTest, ReferencesReadBackTypeChecked) {
  auto node = StructuredDataClass::Create();
  node->AddReference(std::make_shared<std::string>("text"), "s");
  EXPECT_EQ(*node->DataReference("s").As<std::string>(), "text");
  EXPECT_TRUE(node->DataReference("s").Is<std::string>());
  // Reading a held object as another type raises. An absent reference gives a null pointer for the
  // requested type instead, so callers must test for null as well.
  EXPECT_EQ(ErrorOf([&] { node->DataReference("s").As<StructuredDataClass>(); }), kErrTypeMismatch);
  EXPECT_EQ(node->DataReference("missing").As<std::string>(), nullptr);
}

// Only DATA entries take part in the joined values. The reference "B" is left out altogether,
// while the empty text of "c" still takes its place between two delimiters, hence "a,,c" and a
// DataCount of 3 among four entries.
TEST(StructuredDataEntriesTest, JoinedTexts) {
  auto node = NodeOf({{"a", "a"}});
  node->AddReference(StructuredDataClass::Create(), "B");
  node->AddData("", "c");
  node->AddData("c", "d");
  EXPECT_EQ(node->GetAllDataValue(","), "a,,c");
  EXPECT_EQ(node->GetAllDataValue(), "ac");
  EXPECT_EQ(node->DataCount(), 3);
  std::string delimiter;
  // An empty delimiter passed as a variable is replaced by the default "," and written back to the
  // caller. The value join above has no such default: without a delimiter it runs the texts
  // together.
  EXPECT_EQ(node->GetAllDataKey(delimiter), "a,B,c,d");
  EXPECT_EQ(delimiter, ",");
  EXPECT_EQ(node->GetAllDataKey(" / "), "a / B / c / d");

  auto noData = StructuredDataClass::Create();
  noData->CreateThread("t");
  EXPECT_EQ(noData->GetAllDataValue(","), "");
  EXPECT_EQ(noData->DataCount(), 0);
}

TEST(StructuredDataEntriesTest, KeyListIsLiveAndReadOnly) {
  auto node = NodeOf({{"a", "1"}, {"B", "2"}});
  // The list is taken before "c" is added and yet shows it, because it reads the node itself. A
  // number is a position counted from 1 and a text is a key in any letter case, and each has its
  // own error when nothing matches.
  auto keys = node->RefDataKey();
  node->AddData("3", "c");
  EXPECT_EQ(keys.Count(), 3);
  EXPECT_EQ(keys.Item(3L), "c");
  EXPECT_EQ(keys.Item("b"), "B");
  std::string walked;
  for (const std::string& key : keys) walked += key;
  EXPECT_EQ(walked, "aBc");
  EXPECT_EQ(ErrorOf([&] { keys.Item(4L); }), kErrSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { keys.Item("zz"); }), kErrInvalidArgument);
}

// A node holds at most 32767 entries: a plain addition beyond stores the entry and raises 6.
TEST(StructuredDataEntriesTest, SixteenBitLimits) {
  auto node = StructuredDataClass::Create();
  for (int i = 0; i < 32767; ++i) node->AddData("v");
  EXPECT_EQ(node->Count(), 32767);
  // CreateThread finds out that the node is full before it enters anything, so "new" must not
  // exist afterwards.
  EXPECT_EQ(ErrorOf([&] { node->CreateThread("new"); }), kErrOverflow);
  EXPECT_FALSE(node->Exists("new"));
  node->BottomData();
  // The cursor stands on entry 32767, and the step would take it to 32768, which no longer fits 16
  // bits.
  EXPECT_EQ(ErrorOf([&] { node->NextData(); }), kErrOverflow);
  std::string key;
  // A plain text addition behaves differently: it writes the key back and stores the entry, and
  // only then raises. The entry can still be read by its key, but from now on every request for a
  // count raises.
  EXPECT_EQ(ErrorOf([&] { node->AddData("over", key); }), kErrOverflow);
  EXPECT_EQ(key, "32768");
  EXPECT_EQ(node->DataValue("32768"), "over");
  EXPECT_EQ(ErrorOf([&] { node->Count(); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([&] { node->DataCount(); }), kErrOverflow);
}

}  // namespace
}  // namespace veskolm::common
