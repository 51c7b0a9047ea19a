// qrtool: prints a QR-code symbol on a sample scan, for people who try the QR and conversion
// steps on images of their own making (the main job makes its scans with it).
//   qrtool page <out> <text> [--pages N] [--size WxH] [--dpi N] [--at X,Y] [--module N]
//       a white sheet (A4 at 200 dpi unless told; size and position in mm) with the symbol of
//       <text> (its bytes as given) at X,Y from the top left corner (by default 10 mm from the
//       top right corner), then N-1 blank pages; an empty text prints no symbol. The file's kind
//       follows its extension: .tif or .tiff (G4, every page), .jpg, .jpeg or .bmp (the first
//       page), .pdf (an image PDF of every page).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Transform.h"
#include "platform/qr/QrSymbolImage.h"
#include "platform/qr/VeskQRUty.h"

namespace imaging = veskolm::platform::imaging;
namespace qr = veskolm::platform::qr;

namespace {

int Usage() {
  std::fputs(
      "usage: qrtool page <out.tif|.jpg|.bmp|.pdf> <text> [--pages N] [--size WxH] [--dpi N]\n"
      "                   [--at X,Y] [--module N]      (size and position in mm)\n",
      stderr);
  return 2;
}

bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 100000) return false;
  value = static_cast<int>(n);
  return true;
}

bool ParsePair(const std::string& text, char separator, int& first, int& second) {
  const auto at = text.find(separator);
  return at != std::string::npos && ParseInt(text.substr(0, at), first) &&
         ParseInt(text.substr(at + 1), second);
}

int Pixels(int millimetres, int dpi) { return static_cast<int>(millimetres * dpi / 25.4 + 0.5); }

std::string Extension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

int Page(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  const std::string& out = args[0];
  const std::string& text = args[1];
  int pages = 1, widthMm = 210, heightMm = 297, dpi = 200, module = 4;
  int xMm = -1, yMm = -1;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[i + 1];
    bool good = false;
    if (args[i] == "--pages") good = ParseInt(value, pages) && pages >= 1;
    else if (args[i] == "--size") good = ParsePair(value, 'x', widthMm, heightMm);
    else if (args[i] == "--dpi") good = ParseInt(value, dpi) && dpi >= 50 && dpi <= 600;
    else if (args[i] == "--at") good = ParsePair(value, ',', xMm, yMm);
    else if (args[i] == "--module") good = ParseInt(value, module) && module >= 1;
    if (!good) return Usage();
  }
  const std::string extension = Extension(out);
  const bool multiPage = extension == "tif" || extension == "tiff" || extension == "pdf";
  if (!multiPage && extension != "jpg" && extension != "jpeg" && extension != "bmp") {
    return Usage();
  }

  const int width = Pixels(widthMm, dpi);
  const int height = Pixels(heightMm, dpi);
  std::vector<imaging::Image> images;
  if (text.empty()) {
    images.push_back(imaging::Image::Blank(width, height, 1, dpi, dpi));
  } else {
    imaging::Image symbol;
    const int result = qr::DrawSymbol(text, module, qr::kLevelM, 1, true, 4, dpi, symbol);
    if (result != qr::kEncodeSuccess) {
      std::fprintf(stderr, "qrtool: the text makes no symbol (%d)\n", result);
      return 1;
    }
    const int x = xMm >= 0 ? Pixels(xMm, dpi) : width - symbol.Width() - Pixels(10, dpi);
    const int y = yMm >= 0 ? Pixels(yMm, dpi) : Pixels(10, dpi);
    images.push_back(imaging::PlaceOnSheet(symbol, width, height, x, y));
  }
  if (multiPage) {
    for (int page = 2; page <= pages; ++page) {
      images.push_back(imaging::Image::Blank(width, height, 1, dpi, dpi));
    }
  }

  if (extension == "tif" || extension == "tiff") {
    imaging::WriteTiffFile(images, out, imaging::TiffCompression::kG4);
  } else if (extension == "pdf") {
    imaging::WritePdfFile(images, out, imaging::kJpegNormalQuality);
  } else if (extension == "bmp") {
    imaging::WriteBmpFile(images[0], out);
  } else {
    imaging::WriteJpegFile(imaging::ToDepth(images[0], 8), out, imaging::kJpegNormalQuality);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "page") return Usage();
  try {
    return Page(std::vector<std::string>(args.begin() + 1, args.end()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qrtool: %s\n", error.what());
    return 1;
  }
}
