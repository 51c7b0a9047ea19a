// Test pages with QR-code symbols, drawn at test time from libqrencode's modules, and stand-in
// documents made of such pages by the document API stand-in's own code, so that QR tests need
// no image files in the repository.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/Image.h"

namespace veskolm::testing {

// The modules of one symbol, row by row from its top-left corner; true for dark.
struct QrModules {
  int width = 0;
  int version = 0;
  std::vector<bool> dark;
};

// The symbol of the bytes (byte mode) at level 0 to 3 (L, M, Q, H), in the version or the
// smallest larger one (0: the smallest that holds them).
QrModules EncodeQr(const std::string& bytes, int level = 1, int version = 0);

// A structured-append series of the bytes, each symbol in the version at the level.
std::vector<QrModules> EncodeQrSeries(const std::string& bytes, int version, int level = 0);

// A symbol on a page: its square box of width × moduleSize pixels at (left, top), the symbol
// turned clockwise by rotation (0, 90, 180 or 270) inside it.
struct PlacedQr {
  QrModules modules;
  int left = 0;
  int top = 0;
  int moduleSize = 4;
  int rotation = 0;

  int Side() const { return modules.width * moduleSize; }
  // Where the symbol's own corners lie on the page: left-top, right-top, right-bottom and
  // left-bottom, x then y, in pixels.
  std::vector<int> Corners() const;
};

// A white black-and-white page of the size with the symbols drawn.
platform::imaging::Image QrPage(const std::vector<PlacedQr>& symbols, int width = 1000,
                                int height = 1400, int dpi = 200);

// Writes a new stand-in document of the page images, one page each, at `path`.
void WriteImageDocument(const std::string& path,
                        const std::vector<platform::imaging::Image>& pages);

}  // namespace veskolm::testing
