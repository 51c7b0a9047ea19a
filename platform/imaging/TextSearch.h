// Finding a text among the recognised words of a page: hits with the rectangles they cover, one
// rectangle per text line a hit touches. Letter case, character width and hiragana/katakana are
// told apart or not as the flags ask; blanks are never significant, since recognised text
// carries blanks where the engine guessed them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veskolm::platform::imaging {

// A rectangle in the caller's unit: left and top inside, right and bottom just outside.
struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TextRect&) const = default;
};

// A run of text on a page with the rectangle it covers. Several characters share the rectangle
// evenly along its longer side (a word of horizontal text, a column of vertical text).
struct SearchBox {
  std::string text;  // UTF-8
  TextRect rect;
  int line = 0;  // boxes of one text line share the number
};

struct SearchFlags {
  bool ignoreCase = false;
  bool ignoreWidth = false;  // full-width and half-width forms match
  bool ignoreKana = false;   // hiragana and katakana match
};

struct TextHit {
  std::vector<TextRect> rects;
};

// Every hit of `needle` in the boxes, in page order, hits not overlapping. An empty needle (or
// one of blanks only) finds nothing.
std::vector<TextHit> FindTextHits(const std::vector<SearchBox>& boxes, std::string_view needle,
                                  const SearchFlags& flags);

}  // namespace veskolm::platform::imaging
