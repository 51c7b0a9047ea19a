// The keyed list: order, matching without regard to case, its error numbers, and positions that
// stay right through insertions and removals in the middle.
#include "common/tree/KeyedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace veskolm::common {
namespace {

long ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return error.Number();
  }
  return 0;
}

std::string Keys(const KeyedList<int>& list) {
  std::string keys;
  for (const auto& element : list) keys += element.Key() + ";";
  return keys;
}

TEST(KeyedListTest, InsertsInOrderAndMatchesKeysWithoutRegardToCase) {
  KeyedList<int> list;
  list.Add("b", 2);
  list.AddBefore("B", "a", 1);
  list.AddAfter("b", "d", 4);
  list.AddAfter("A", "c", 3);
  list.AddBefore("D", "Ä", 5);
  EXPECT_EQ(Keys(list), "a;c;b;Ä;d;");
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Item("C"), 3);
  EXPECT_EQ(list.Item("ä"), 5);
  EXPECT_EQ(list.Key("ä"), "Ä");
  EXPECT_EQ(list.Item(3L), 2);
  EXPECT_EQ(list.IndexOf("D"), 5);
  EXPECT_EQ(list.IndexOf("x"), 0);
  EXPECT_FALSE(list.Exists("AÄ"));
}

TEST(KeyedListTest, FailuresCarryTheCollectionNumbers) {
  KeyedList<int> list;
  list.Add("Key", 1);
  list.Add("other", 2);
  struct Case {
    const char* what;
    std::function<void()> action;
    long number;
  };
  const std::vector<Case> cases = {
      {"duplicate in other case", [&] { list.Add("KEY", 3); }, kErrKeyAlreadyPresent},
      {"duplicate before anchor", [&] { list.AddBefore("other", "key", 3); }, kErrKeyAlreadyPresent},
      {"missing before anchor", [&] { list.AddBefore("x", "new", 3); }, kErrInvalidArgument},
      {"missing after anchor", [&] { list.AddAfter("x", "new", 3); }, kErrInvalidArgument},
      {"item of missing key", [&] { list.Item("x"); }, kErrInvalidArgument},
      {"remove missing key", [&] { list.Remove("x"); }, kErrInvalidArgument},
      {"replace missing key", [&] { list.Replace("x", 1); }, kErrInvalidArgument},
      {"item at 0", [&] { list.Item(0L); }, kErrSubscriptOutOfRange},
      {"item past the end", [&] { list.Item(3L); }, kErrSubscriptOutOfRange},
      {"key at -1", [&] { list.Key(-1L); }, kErrSubscriptOutOfRange},
      {"remove past the end", [&] { list.Remove(3L); }, kErrSubscriptOutOfRange},
      {"exchange past the end", [&] { list.Exchange(1, 3); }, kErrSubscriptOutOfRange},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(c.action), c.number) << c.what;
  }
  EXPECT_EQ(Keys(list), "Key;other;");  // nothing changed by the failures
}

TEST(KeyedListTest, ReplaceKeepsThePositionAndTakesTheNewKeyText) {
  KeyedList<int> list;
  list.Add("a", 1);
  list.Add("Key", 2);
  list.Add("c", 3);
  list.Replace("KEY", 20);
  EXPECT_EQ(Keys(list), "a;KEY;c;");
  EXPECT_EQ(list.Item(2L), 20);
  list.Exchange(1, 3);
  EXPECT_EQ(Keys(list), "c;KEY;a;");
  EXPECT_EQ(list.IndexOf("a"), 3);
  list.Remove("key");
  EXPECT_EQ(Keys(list), "c;a;");
  EXPECT_FALSE(list.Exists("Key"));
  list.Add("key", 5);  // the removed key is free again
  EXPECT_EQ(list.IndexOf("KEY"), 3);
}

// Positions are kept lazily (ends shift a base, the middle marks the rest stale); a random mix
// of operations, many of them at the ends, checked against a plain vector catches a stale one.
TEST(KeyedListTest, PositionsStayRightThroughMixedInsertionsAndRemovals) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    KeyedList<int> list;
    std::vector<std::string> expected;
    std::mt19937 random(seed);
    int next = 0;
    for (int step = 0; step < 400; ++step) {
      std::string key = "K";
      key.append(std::to_string(next++));
      int action = static_cast<int>(random() % 6);
      std::size_t size = expected.size();
      std::size_t at = 0;
      switch (random() % 3) {
        case 0: at = 0; break;
        case 1: at = size == 0 ? 0 : size - 1; break;
        default: at = size == 0 ? 0 : random() % size; break;
      }
      if (size == 0 || action == 0) {
        list.Add(key, step);
        expected.push_back(key);
      } else if (action == 1) {
        list.AddBefore(expected[at], key, step);
        expected.insert(expected.begin() + static_cast<long>(at), key);
      } else if (action == 2) {
        list.AddAfter(expected[at], key, step);
        expected.insert(expected.begin() + static_cast<long>(at) + 1, key);
      } else if (action == 3 || (action == 5 && size > 20)) {
        list.Remove(expected[at]);
        expected.erase(expected.begin() + static_cast<long>(at));
      } else if (action == 4) {
        list.Remove(static_cast<long>(at) + 1);
        expected.erase(expected.begin() + static_cast<long>(at));
      } else {
        std::size_t other = random() % size;
        list.Exchange(static_cast<long>(at) + 1, static_cast<long>(other) + 1);
        std::swap(expected[at], expected[other]);
      }
      // Probing renumbers, so probe only now and then and let stale positions pile up between.
      if (!expected.empty() && random() % 5 == 0) {
        std::size_t probe = random() % expected.size();
        ASSERT_EQ(list.IndexOf(expected[probe]), static_cast<long>(probe) + 1)
            << "seed " << seed << " step " << step;
      }
    }
    ASSERT_EQ(list.Count(), static_cast<long>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(list.Key(static_cast<long>(i) + 1), expected[i]);
      ASSERT_EQ(list.IndexOf(expected[i]), static_cast<long>(i) + 1) << "seed " << seed;
    }
  }
}

// Long runs at one end: a list filled from the front, and a list used as a queue (taken from
// the front, refilled at the back) far longer than it is, as a walk that consumes a list does.
TEST(KeyedListTest, LongRunsAtTheEndsKeepOrderAndPositions) {
  KeyedList<int> list;
  list.Add("k0", 0);
  for (int i = 1; i < 300; ++i) {
    list.AddBefore("k" + std::to_string(i - 1), "k" + std::to_string(i), i);
  }
  for (int i = 0; i < 300; ++i) ASSERT_EQ(list.IndexOf("k" + std::to_string(i)), 300 - i);
  for (int i = 300; i < 5300; ++i) {
    list.Add("k" + std::to_string(i), i);
    list.Remove(1L);
  }
  ASSERT_EQ(list.Count(), 300);
  for (int i = 5000; i < 5300; ++i) {
    ASSERT_EQ(list.IndexOf("k" + std::to_string(i)), i - 4999);
    ASSERT_EQ(list.Item(static_cast<long>(i - 4999)), i);
  }
  while (list.Count() > 0) list.Remove(1L);
  list.Add("again", 1);
  list.AddBefore("again", "first", 0);
  EXPECT_EQ(list.IndexOf("again"), 2);
}

// A short list compares keys that differ from their folded form only in ASCII letters letter by
// letter, without keeping the folded form, and folds an empty list's first key only when a
// search needs it; it must find them as a list with an index does, also once it has grown long
// enough for one and after a key was given a new spelling.
TEST(KeyedListTest, KeysFoundByEverySpellingInShortAndIndexedLists) {
  const std::pair<const char*, const char*> cases[] = {
      {"To", "tO"},
      {"FullPathFileName", "FULLPATHFILENAME"},
      {"\\S\\P\\移動", "\\s\\p\\移動"},
      {"ÄÖ", "äö"},
      {"Ａb", "ａB"},
      {"plain", "PLAIN"},
  };
  KeyedList<int> list;
  int value = 0;
  // The first item goes in unfolded, and is folded when a search first needs it.
  for (const auto& [stored, other] : cases) list.AddFirst(stored, ++value);
  auto expectFound = [&list, &cases](const std::string& when) {
    int expected = 0;
    for (const auto& [stored, other] : cases) {
      SCOPED_TRACE(when + " " + stored);
      ++expected;
      EXPECT_EQ(list.Item(stored), expected);
      EXPECT_EQ(list.Item(other), expected);
      EXPECT_EQ(ErrorOf([&list, other = other] { list.Add(other, 0); }), 457);
    }
    EXPECT_FALSE(list.Exists("T"));
    EXPECT_FALSE(list.Exists("Tox"));
  };
  expectFound("short");
  list.Replace("TO", 1);
  EXPECT_EQ(list.Key(1L), "TO");
  expectFound("respelled");
  for (int i = 0; i < 10; ++i) list.Add("extra" + std::to_string(i), 100 + i);
  expectFound("indexed");
  list.Replace("fullpathfilename", 2);
  EXPECT_EQ(list.Key(2L), "fullpathfilename");
  expectFound("respelled in the index");
  list.Remove("FULLPATHFILENAME");
  EXPECT_FALSE(list.Exists("FullPathFileName"));
}

TEST(KeyedListTest, MovedListKeepsItsItems) {
  KeyedList<int> list;
  list.Add("a", 1);
  list.Add("b", 2);
  KeyedList<int> moved = std::move(list);
  EXPECT_EQ(moved.Item("B"), 2);
  moved.Remove("a");
  EXPECT_EQ(moved.IndexOf("b"), 1);
}

}  // namespace
}  // namespace veskolm::common
