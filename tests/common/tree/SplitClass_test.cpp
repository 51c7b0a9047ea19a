// The splitter: every way of cutting, the remembered delimiter, joining, the 16-bit limits.
#include "common/tree/SplitClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

using Items = std::vector<std::string>;

// Reads the list back through Item, whose positions start at 1. ItemCount raises an overflow above
// 32767 items, so this helper cannot be used on longer lists.
Items ItemsOf(const SplitClass& split) {
  Items items;
  for (int i = 1; i <= split.ItemCount(); ++i) items.push_back(split.Item(i));
  return items;
}

// Turns the outcome of a call into a number that can be compared: 0 when nothing was raised, else
// the number of the RaisedError. Exceptions of other types pass through and fail the test.
long ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return error.Number();
  }
  return 0;
}

// A text with n matches gives n + 1 items, so "," alone gives two empty ones. After a match the
// search goes on behind it: in "aaa" the match "aa" takes characters 1 and 2, which leaves ""
// before it and "a" after it.
TEST(SplitClassTest, SplitDCutsAtEveryOccurrenceAndKeepsEmptyItems) {
  struct Case {
    std::string text;
    std::string delimiter;
    Items items;
  };
  const Case cases[] = {
      {",a,,b,", ",", {"", "a", "", "b", ""}},
      {"abc", ",", {"abc"}},
      {",", ",", {"", ""}},
      {"\\set\\step\\", "\\", {"", "set", "step", ""}},
      {"1.2.3", ".", {"1", "2", "3"}},
      {"line1\r\nline2\r\n", "\r\n", {"line1", "line2", ""}},
      {"a#--b#--c", "#--", {"a", "b", "c"}},
      {"a\tb", "\t", {"a", "b"}},
      {"請求書、見積書、納品書", "、", {"請求書", "見積書", "納品書"}},
      {"aAa", "A", {"a", "a"}},  // exact, letter case counts
      {"aaa", "aa", {"", "a"}},  // overlapping occurrences: the first one wins
  };
  for (const auto& c : cases) {
    SplitClass split;
    split.SplitD(c.text, c.delimiter);
    EXPECT_EQ(ItemsOf(split), c.items) << c.text;
  }
}

// The steps share one splitter and depend on their order, because a call without a delimiter uses
// the one chosen by the call before it.
TEST(SplitClassTest, SplitDRemembersItsDelimiterAndKeepsItemsForAnEmptyText) {
  SplitClass split;
  split.SplitD("a,b;c");  // a fresh object splits at ","
  EXPECT_EQ(ItemsOf(split), (Items{"a", "b;c"}));
  split.SplitD("a,b;c", ";");
  EXPECT_EQ(ItemsOf(split), (Items{"a,b", "c"}));
  split.SplitD("x;y;z");  // the delimiter of the last call
  EXPECT_EQ(ItemsOf(split), (Items{"x", "y", "z"}));
  split.SplitD("", "|");
  EXPECT_EQ(ItemsOf(split), (Items{"x", "y", "z"}));
  split.SplitD("p|q");  // the empty text still chose "|"
  EXPECT_EQ(ItemsOf(split), (Items{"p", "q"}));
}

TEST(SplitClassTest, SplitDCountsPositionsInCharactersUpTo32766) {
  SplitClass split;
  // The comma stands at character 32766, the last position accepted. Only the position of a
  // delimiter is limited, not the length of an item, so the 40000 characters behind it come back
  // whole.
  split.SplitD(std::string(32765, 'x') + "," + std::string(40000, 'y'));  // at 32766
  EXPECT_EQ(split.ItemCount(), 2);
  EXPECT_EQ(split.Item(2).size(), 40000u);

  // Three bytes each but one character: 16383 characters stay far below the limit.
  std::string wide;
  // The text takes 49149 bytes, but its comma is character 16384. A splitter that counted bytes
  // would raise the overflow here.
  for (int i = 0; i < 16383; ++i) wide += "あ";
  split.SplitD(wide + ",z");
  EXPECT_EQ(ItemsOf(split), (Items{wide, "z"}));

  // One more character puts the comma at 32767, which raises. The items of the split before are
  // gone by then, so a caller that catches the error finds an empty list.
  EXPECT_EQ(ErrorNumberOf([&] { split.SplitD(std::string(32766, 'x') + ",b"); }), kErrOverflow);
  EXPECT_EQ(split.ItemCount(), 0);
}

// Blanks around the whole text and the outer quotation marks go away, and the rest is cut at the
// three characters quote, comma, quote. Doubled marks inside a field are not reduced to one. A
// lone pair of marks gives no item at all, while an empty field beside another one is kept.
TEST(SplitClassTest, SplitCsvTakesQuotedFieldsJoinedByBareCommas) {
  struct Case {
    std::string text;
    Items items;
  };
  const Case cases[] = {
      {R"("a","b","c")", {"a", "b", "c"}},
      {R"(  "a","b"  )", {"a", "b"}},
      {R"("a", "b")", {R"(a", "b)"}},  // a blank after the comma joins nothing
      {R"("a""b","c")", {R"(a""b)", "c"}},
      {R"("","x")", {"", "x"}},
      {R"("a",b)", {}},  // no closing quotation mark
      {"a,b", {}},
      {R"("")", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    SplitClass split;
    split.SplitCSV(c.text);
    EXPECT_EQ(ItemsOf(split), c.items) << c.text;
  }
}

TEST(SplitClassTest, SplitCsvLeavesItsSeparatorAsTheRememberedDelimiter) {
  SplitClass split;
  split.SplitCSV(R"("a","b")");
  split.SplitCSV("");  // keeps the items
  EXPECT_EQ(ItemsOf(split), (Items{"a", "b"}));
  // The cut falls at the remembered three-character separator, so the bare comma in "y,z" stays
  // inside its item.
  split.SplitD(R"(x","y,z)");
  EXPECT_EQ(ItemsOf(split), (Items{"x", "y,z"}));
  // Without its blanks this text is a single quotation mark, too short to hold an opening and a
  // closing one. That raises, whereas an unquoted text such as "a,b" just gives no items.
  EXPECT_EQ(ErrorNumberOf([&] { split.SplitCSV(" \" "); }), kErrInvalidArgument);
}

// An empty text gives one empty item, but a text of nothing but white space gives none. The
// full-width space separates unless the flag limits separators to tab and space, and line breaks
// stay part of an item in the case shown.
TEST(SplitClassTest, SplitWsSeparatesAtRunsOfWhiteSpace) {
  struct Case {
    std::string text;
    bool tabAndSpaceOnly;
    Items items;
  };
  const Case cases[] = {
      {"", false, {""}},
      {"   ", false, {}},
      {"a b", false, {"a", "b"}},
      {"  a \t\t b  ", false, {"a", "b"}},
      {"a　b", false, {"a", "b"}},
      {"a　b", true, {"a　b"}},
      {"　", false, {}},
      {"ab\tcd ef", true, {"ab", "cd", "ef"}},
      {"a\r\nb", false, {"a\r\nb"}},
  };
  for (const auto& c : cases) {
    SplitClass split;
    // Puts an item in the list first, so that the cases expecting no items also show that SplitWS
    // dropped the old ones.
    split.SplitD("old");
    split.SplitWS(c.text, c.tabAndSpaceOnly);
    EXPECT_EQ(ItemsOf(split), c.items) << c.text;
  }
}

TEST(SplitClassTest, SplitWsRefusesTextsOfMoreThan32767Characters) {
  SplitClass split;
  split.SplitWS(std::string(32767, 'a'));
  EXPECT_EQ(split.ItemCount(), 1);
  EXPECT_EQ(ErrorNumberOf([&] { split.SplitWS(std::string(32768, 'a')); }), kErrOverflow);
}

// Each position is the byte, counted from 1, at which an item starts; the item ends before the
// next position, the last one at the end of the text. Bytes before the first position are lost:
// {3, 5} drops "ab". With {1, 1, 13} on twelve bytes the first item has no length, the second
// takes all twelve and the third starts just past the end.
TEST(SplitClassTest, SplitFCutsAtBytePositionsOfTheCodePage) {
  struct Case {
    std::string text;
    std::vector<long> positions;
    Items items;
  };
  const Case cases[] = {
      {"abcdefghijkl", {1, 5, 10}, {"abcd", "efghi", "jkl"}},
      {"abcdefghijkl", {3, 5}, {"cd", "efghijkl"}},
      {"abcdefghijkl", {}, {"abcdefghijkl"}},
      {"abcdefghijkl", {1, 1, 13}, {"", "abcdefghijkl", ""}},
      {"abc", {1, 4, 4}, {"abc", "", ""}},  // one byte past the end: empty items
      {"aあb", {1, 2, 4}, {"a", "あ", "b"}},        // あ takes two bytes
      {"日付20240101", {1, 5, 9}, {"日付", "2024", "0101"}},
      {"ソ", {1, 2}, {"?", "\\"}},  // a position inside a character cuts it
  };
  for (const auto& c : cases) {
    SplitClass split;
    split.SplitF(c.text, c.positions);
    EXPECT_EQ(ItemsOf(split), c.items) << c.text;
  }
}

// Positions must start at 1 or higher, must not decrease and may reach one byte past the end,
// which is 4 for "abc". A position too large for 16 bits is reported as an overflow rather than as
// an invalid argument.
TEST(SplitClassTest, SplitFRefusesPositionsThatGoBackOrFarPastTheEnd) {
  struct Case {
    std::vector<long> positions;
    long error;
  };
  const Case cases[] = {
      {{5, 3}, kErrInvalidArgument},
      {{1, 5}, kErrInvalidArgument},  // last one more than one byte past "abc"
      {{0}, kErrInvalidArgument},
      {{0, 2}, kErrInvalidArgument},
      {{1, 40000}, kErrOverflow},
  };
  for (const auto& c : cases) {
    SplitClass split;
    // The message prints the last position of the case, so no list in the table may be empty.
    EXPECT_EQ(ErrorNumberOf([&] { split.SplitF("abc", c.positions); }), c.error)
        << c.positions.back();
  }
}

TEST(SplitClassTest, ItemCountRaisesOverflowAbove32767Items) {
  SplitClass split;
  // All 32768 items start at byte 1, so all but the last are empty and the last holds "a". Item
  // can still reach it, but the count no longer fits the 16-bit result.
  split.SplitF("a", std::vector<long>(32768, 1));
  EXPECT_EQ(split.Item(32768), "a");
  EXPECT_EQ(ErrorNumberOf([&] { split.ItemCount(); }), kErrOverflow);
}

TEST(SplitClassTest, ItemOutsideTheListIsEmpty) {
  SplitClass split;
  EXPECT_EQ(split.ItemCount(), 0);
  EXPECT_EQ(split.Item(1), "");
  split.SplitD("a,b");
  EXPECT_EQ(split.Item(0), "");
  EXPECT_EQ(split.Item(-1), "");
  EXPECT_EQ(split.Item(3), "");
}

// Leading empty items of the range are skipped together with their delimiters, while later ones
// keep theirs: items 1 to 6 give "a,,b,c". The leading flag puts exactly one delimiter in front of
// the result. A range that is reversed or leaves the list gives an empty text.
TEST(SplitClassTest, ItemsStringJoinsARangeWithoutDelimitersBeforeLeadingEmptyItems) {
  SplitClass split;
  split.SplitD(",,a,,b,c");
  struct Case {
    long first;
    long last;
    std::string delimiter;
    bool leading;
    std::string joined;
  };
  const Case cases[] = {
      {1, 6, "Nothing", false, "a,,b,c"},
      {3, 5, "\\", false, "a\\\\b"},
      {1, 6, "Nothing", true, "\\a\\\\b\\c"},  // "\" is remembered now
      {6, 6, "/", true, "/c"},
      {2, 2, "-", false, ""},
      {4, 3, "Nothing", false, ""},
      {0, 2, "Nothing", false, ""},
      {1, 7, "Nothing", false, ""},
      {3, 6, "", false, "abc"},
  };
  // One splitter serves all cases, and each delimiter given is remembered. "Nothing" stands for
  // the remembered one, so the third case depends on the second and the table cannot be reordered.
  for (const auto& c : cases) {
    EXPECT_EQ(split.ItemsString(c.first, c.last, c.delimiter, c.leading), c.joined)
        << c.first << "-" << c.last << " " << c.delimiter;
  }
  // The empty delimiter was remembered; a split with none given falls back to ",".
  split.SplitD("x,y");
  EXPECT_EQ(split.ItemCount(), 2);
}

TEST(SplitClassTest, ItemsStringOutOfRangeKeepsTheRememberedDelimiter) {
  SplitClass split;
  split.SplitD("a;b", ";");
  // Item 3 does not exist, so the call returns before it takes over "|". The next call proves it
  // by still joining with ";".
  EXPECT_EQ(split.ItemsString(1, 3, "|"), "");
  EXPECT_EQ(split.ItemsString(1, 2), "a;b");
  SplitClass fresh;
  fresh.SplitCSV(R"("a","b")");
  EXPECT_EQ(fresh.ItemsString(1, 2), R"(a","b)");
}

// Quotation marks are dropped and the pieces they touch grow together: x"y z"w becomes "xy zw". A
// delimiter at the very start gives no empty item, but a doubled or trailing one does. An odd
// number of marks gives no items.
TEST(SplitClassTest, SplitDqSplitsOutsideQuotationMarksOnly) {
  struct Case {
    std::string text;
    std::string delimiter;
    Items items;
  };
  const Case cases[] = {
      {R"("/opt/My Tools/run.sh" -a b)", " ", {"/opt/My Tools/run.sh", "-a", "b"}},
      {R"(run "a b)", " ", {}},  // odd number of quotation marks
      {R"("abc"def)", " ", {"abcdef"}},
      {R"(x"y z"w v)", " ", {"xy zw", "v"}},
      {R"("ab""cd")", " ", {"abcd"}},
      {R"("a b")", " ", {"a b"}},
      {R"("a" b)", " ", {"a", "b"}},
      {R"(a "" b)", " ", {"a", "", "b"}},  // an empty quoted argument stays
      {" a b", " ", {"a", "b"}},             // no empty first item
      {"a  b", " ", {"a", "", "b"}},
      {"a b ", " ", {"a", "b", ""}},
      {"", " ", {}},
      {R"("a,b",c)", ",", {"a,b", "c"}},
      {R"("請求 書.xdw" 引数)", " ", {"請求 書.xdw", "引数"}},
  };
  for (const auto& c : cases) {
    SplitClass split;
    split.SplitDQ(c.text, "\"", c.delimiter);
    EXPECT_EQ(ItemsOf(split), c.items) << c.text;
  }
}

// Both splitting methods share one remembered delimiter, in either direction: SplitDQ first uses
// the comma of SplitD, and SplitD later uses the blank of SplitDQ.
TEST(SplitClassTest, SplitDqStartsAfreshAndRemembersItsDelimiter) {
  SplitClass split;
  split.SplitD("x,y");
  split.SplitDQ(R"("a" b,c)", "\"");  // the "," that SplitD chose
  EXPECT_EQ(ItemsOf(split), (Items{"a b", "c"}));
  split.SplitDQ(R"("a" b,c)", "\"", " ");
  EXPECT_EQ(ItemsOf(split), (Items{"a", "b,c"}));
  split.SplitD("p q");
  EXPECT_EQ(ItemsOf(split), (Items{"p", "q"}));
  split.SplitDQ("a b", "");  // nothing marks a quotation: nothing is analysed
  EXPECT_EQ(split.ItemCount(), 0);
}

}  // namespace
}  // namespace veskolm::common
