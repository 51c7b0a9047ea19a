// FreeType renders each glyph; its coverage becomes black where it passes half grey.
#include "support/TextImage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <leptonica/allheaders.h>

#include <cmath>
#include <stdexcept>

namespace veskolm::testing {
namespace {

// Asks fontconfig for the best match, so a family that is not installed usually yields the file of
// another font rather than the exception.
std::string FontFile(const std::string& family) {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  // The path belongs to the matched pattern, so it is copied into the string before that pattern
  // is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (file.empty()) throw std::runtime_error("no font for " + family);
  return file;
}

// Expects valid UTF-8 with `at` on a lead byte, and moves `at` past the character. For e3 81 bf
// the length is 3: the lead gives 3, the next byte 0xc1 and the last 0x307f.
char32_t NextCodePoint(const std::string& text, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1f) : length == 3 ? (lead & 0x0f) : (lead & 0x07);
  for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
  at += length;
  return c;
}

// Owns the FreeType library and one face opened from it; the face is released first, since it
// belongs to the library.
class Face {
 public:
  Face(const std::string& family, double pointSize, int dpi) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType");
    if (FT_New_Face(library_, FontFile(family).c_str(), 0, &face_) != 0) throw std::runtime_error("font");
    // FreeType takes sizes in 1/64 point, so 12 points become 768; the width of 0 means the same
    // as the height.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pointSize * 64), dpi, dpi);
  }
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face Get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Rounds once from the exact position, so errors do not add up down the page. With 12 points,
// spacing 1.5, 200 dpi and top 100, the advance is 50 and the first ascent 33.3, giving baselines
// 133 and 183.
int Baseline(const TextPageLayout& layout, size_t index) {
  const double lineAdvance = layout.pointSize * layout.lineSpacing * layout.dpi / 72.0;
  const double ascent = layout.pointSize * layout.dpi / 72.0;
  return layout.top + static_cast<int>(std::lround(ascent + lineAdvance * static_cast<double>(index)));
}

// Draws (or only measures, without `pix`) one line; returns its right edge.
int DrawLine(FT_Face face, const std::string& text, int x, int baseline, Pix* pix, int& left, int& top, int& bottom) {
  for (size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int gx = x + glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline, while page rows count downwards.
    const int gy = baseline - glyph->bitmap_top;
    // A space has no rows; it moves the pen but must not stretch the box.
    if (bitmap.rows > 0) {
      left = std::min(left, gx);
      top = std::min(top, gy);
      bottom = std::max(bottom, gy + static_cast<int>(bitmap.rows));
    }
    if (pix) {
      const int depth = pixGetDepth(pix);
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned col = 0; col < bitmap.width; ++col) {
          // Rows lie `pitch` bytes apart, which can be more than the glyph's width.
          const int coverage = bitmap.buffer[row * bitmap.pitch + col];
          const int px = gx + static_cast<int>(col);
          const int py = gy + static_cast<int>(row);
          if (px < 0 || py < 0 || px >= pixGetWidth(pix) || py >= pixGetHeight(pix)) continue;
          if (depth == 1) {
            if (coverage >= 128) pixSetPixel(pix, px, py, 1);
          } else if (coverage > 0) {
            l_uint32 old = 255;
            pixGetPixel(pix, px, py, &old);
            // The darker value wins where glyphs overlap: 55 stays 55 under a coverage of 100,
            // which alone would give 155.
            pixSetPixel(pix, px, py, std::min<l_uint32>(old, 255 - coverage));
          }
        }
      }
    }
    // The advance is in 1/64 pixel, so 640 moves the pen by 10.
    x += static_cast<int>(glyph->advance.x >> 6);
  }
  return x;
}

}  // namespace

platform::imaging::Image RenderTextPage(const std::vector<std::string>& lines, const TextPageLayout& layout) {
  platform::imaging::Image page =
      platform::imaging::Image::Blank(layout.widthPixels, layout.heightPixels, layout.depth, layout.dpi, layout.dpi);
  Face face(layout.font, layout.pointSize, layout.dpi);
  for (size_t i = 0; i < lines.size(); ++i) {
    // DrawLine needs these starting values for its minimum and maximum; the box itself is not used
    // here.
    int left = INT32_MAX, top = INT32_MAX, bottom = 0;
    DrawLine(face.Get(), lines[i], layout.left, Baseline(layout, i), page.Get(), left, top, bottom);
  }
  return page;
}

// Runs the same DrawLine without an image, so the box follows the layout RenderTextPage draws. The
// right edge is the pen position after the last advance, not the last ink. A line without ink
// keeps the starting values, and an index past the end throws.
LineBox TextLineBox(const std::vector<std::string>& lines, size_t index, const TextPageLayout& layout) {
  Face face(layout.font, layout.pointSize, layout.dpi);
  int left = INT32_MAX, top = INT32_MAX, bottom = 0;
  const int right =
      DrawLine(face.Get(), lines.at(index), layout.left, Baseline(layout, index), nullptr, left, top, bottom);
  return {left, top, right, bottom};
}

}  // namespace veskolm::testing
