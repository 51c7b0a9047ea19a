// Measures the system stores in twips (1/1440 inch) against pixels on the screen, converted
// with the logical resolution (dots per inch) of the screen a widget is on.
#pragma once

#include <cmath>

namespace veskolm::gui::editorkit {

inline constexpr double kTwipsPerInch = 1440.0;

inline double PixelsToTwips(int vPixels, int vDotsPerInch) {
  return vPixels * kTwipsPerInch / vDotsPerInch;
}

// Rounded to the nearest pixel.
inline int TwipsToPixels(double vTwips, int vDotsPerInch) {
  return static_cast<int>(std::lround(vTwips * vDotsPerInch / kTwipsPerInch));
}

}  // namespace veskolm::gui::editorkit
