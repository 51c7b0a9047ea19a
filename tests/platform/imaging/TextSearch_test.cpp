// Text search over recognised boxes: folding by the flags, rectangles per line, blanks.
#include "platform/imaging/TextSearch.h"

#include <gtest/gtest.h>

namespace veskolm::platform::imaging {
namespace {

std::vector<SearchBox> Boxes() {
  return {
      {"Invoice", {100, 100, 240, 130}, 0},   // 7 letters, 20 wide each
      {"ＮＯ．１２", {260, 100, 360, 130}, 0},  // 5 full-width characters
      {"請求書", {100, 200, 190, 230}, 1},
      {"ｾｲｷｭｳｼｮ", {200, 200, 270, 230}, 1},  // 7 half-width katakana, 10 wide each
      {"ガイド", {100, 300, 160, 330}, 2},
      {"ﾊﾞｲﾄ", {200, 300, 240, 330}, 2},  // ﾊﾞ is one unit of two characters
  };
}

std::vector<std::vector<TextRect>> Find(std::string_view text, SearchFlags flags) {
  std::vector<std::vector<TextRect>> out;
  for (const TextHit& hit : FindTextHits(Boxes(), text, flags)) out.push_back(hit.rects);
  return out;
}

TEST(TextSearch, FlagsDecideWhatMatches) {
  struct Case {
    const char* text;
    SearchFlags flags;
    size_t hits;
  };
  const Case cases[] = {
      {"Invoice", {}, 1},
      {"invoice", {}, 0},
      {"invoice", {true, false, false}, 1},
      {"NO.12", {}, 0},
      {"NO.12", {false, true, false}, 1},
      {"no.12", {true, true, false}, 1},
      {"セイキュウショ", {}, 0},
      {"セイキュウショ", {false, true, false}, 1},
      {"せいきゅうしょ", {false, true, true}, 1},
      {"せいきゅうしょ", {false, false, true}, 0},  // half-width needs the width flag too
      {"がいど", {false, false, true}, 1},
      {"ガイド", {false, false, false}, 1},
      {"バイト", {false, true, false}, 1},
      {"ﾊﾞｲﾄ", {false, false, false}, 1},
      {"ﾊ", {false, false, false}, 0},  // a sound-marked half-width kana is one character
      {"", {}, 0},
      {"  ", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindTextHits(Boxes(), c.text, c.flags).size(), c.hits);
  }
}

TEST(TextSearch, HitsGiveTheRectanglesOfTheirCharactersOnePerLine) {
  // "voice" covers letters 3 to 7 of "Invoice".
  EXPECT_EQ(Find("voice", {}), (std::vector<std::vector<TextRect>>{{{140, 100, 240, 130}}}));
  // Across two boxes of one line, blanks ignored: one rectangle spanning both.
  EXPECT_EQ(Find("ce ＮＯ", {}), (std::vector<std::vector<TextRect>>{{{200, 100, 300, 130}}}));
  // Across lines: one rectangle per line.
  EXPECT_EQ(Find("書ｾｲｷｭｳｼｮガイ", {}),
            (std::vector<std::vector<TextRect>>{{{160, 200, 270, 230}, {100, 300, 140, 330}}}));
  // Half-width kana with its sound mark keeps one share of the box.
  EXPECT_EQ(Find("ﾊﾞ", {}), (std::vector<std::vector<TextRect>>{{{200, 300, 213, 330}}}));
}

TEST(TextSearch, RepeatedTextGivesEveryHitWithoutOverlap) {
  const std::vector<SearchBox> boxes = {{"aaaa", {0, 0, 40, 10}, 0}, {"AA", {0, 20, 20, 30}, 1}};
  const auto hits = FindTextHits(boxes, "aa", {true, false, false});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].rects[0], (TextRect{0, 0, 20, 10}));
  EXPECT_EQ(hits[1].rects[0], (TextRect{20, 0, 40, 10}));
  EXPECT_EQ(hits[2].rects[0], (TextRect{0, 20, 20, 30}));
  // A box taller than wide (a column of vertical text) is shared top to bottom.
  const std::vector<SearchBox> column = {{"縦書き", {0, 0, 10, 90}, 0}};
  EXPECT_EQ(FindTextHits(column, "書", {})[0].rects[0], (TextRect{0, 30, 10, 60}));
}

}  // namespace
}  // namespace veskolm::platform::imaging
