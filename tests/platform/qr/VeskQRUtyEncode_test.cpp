// Writing QR-code bitmap files: what a decoder reads back from them, their size and resolution,
// and the result codes of what cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/imaging/Dib.h"
#include "platform/imaging/ImageFile.h"
#include "platform/qr/VeskQRUty.h"
#include "support/TempDir.h"

namespace veskolm::platform::qr {
namespace {

using testing::TempDir;

// The reader lives only for this call and hands back the first page, so each check sees what is on
// disk, not anything kept by the encoder.
imaging::Image ReadImage(const std::string& path) {
  imaging::ImageFileReader reader(path);
  return reader.ReadNextPage();
}

TEST(QrEncode, WritesABitmapThatDecodesBackToTheBytes) {
  TempDir dir;
  const std::string path = dir.File("code.bmp");
  // These are 16 bytes: six for the three CP932 characters and ten of ASCII. Version 1 at level Q
  // holds 11 bytes in byte mode, so the encoder has to go beyond the version it is given.
  const std::string data = "\x93\xfa\x96\x7b\x8c\xea A[1] B[2]";  // CP932 日本語 and items
  ASSERT_EQ(EncodeBitmap(path, data, 0, 3, kLevelQ, 1, true, 4, 300), kEncodeSuccess);
  const imaging::Image image = ReadImage(path);
  const int version = CheckEncodeVersion(data, kLevelQ);
  ASSERT_GT(version, 1);  // extended beyond the version asked for
  // A symbol has 17 + 4 * version modules a side, plus a margin of 4 modules on both sides, at 3
  // pixels each. Version 2, for example, gives (17 + 8 + 8) * 3 = 99 pixels.
  EXPECT_EQ(image.Width(), (17 + 4 * version + 2 * 4) * 3);
  EXPECT_EQ(image.Height(), image.Width());
  EXPECT_EQ(image.XRes(), 300);
  EXPECT_EQ(image.Depth(), 1);

  const std::string dib = imaging::EncodeDib(image);
  // The decoder takes a DIB in memory, and its result is the number of symbols found. The getters
  // below ask for symbol 0, so the test must stop here unless there is one.
  ASSERT_EQ(DecodeBitmap(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), 0, 0, 100, 100), 1);
  EXPECT_EQ(GetDecodeDataString(0), data);
  EXPECT_EQ(GetDecodeLevel(0), kLevelQ);
  EXPECT_EQ(GetDecodeVersion(0), version);
  std::array<std::int32_t, 8> corners{};
  GetSymbolePosition(0, corners);
  EXPECT_EQ(corners[0], 4 * 3);  // the quiet zone is the margin
}

TEST(QrEncode, ResultCodes) {
  TempDir dir;
  const std::string path = dir.File("code.bmp");
  const std::string longText(200, 'x');
  struct Case {
    const char* what;
    std::string path;
    std::string data;
    std::int32_t size, level, version;
    bool autoExtent;
    std::int32_t margin, dpi;
    std::int32_t result;
  };
  // The rejected rows mostly spoil one argument, so the result points at it. Data counts up to its
  // first NUL, which makes "\0abc" empty. A one-byte text fits version 1, so module size 2000 asks
  // for (21 + 8) * 2000 = 58000 pixels, beyond 32767.
  const Case cases[] = {
      {"fits the version", path, "short", 4, kLevelM, 1, false, 4, 96, kEncodeSuccess},
      {"too long for the version", path, longText, 4, kLevelM, 1, false, 4, 96, kEncodeTooLong},
      {"too long for any version", path, std::string(3000, 'x'), 1, kLevelL, 1, true, 0, 96, kEncodeTooLong},
      {"empty data", path, "", 4, kLevelM, 1, true, 4, 96, kEncodeBadParameter},
      {"data empty before its NUL", path, std::string("\0abc", 4), 4, kLevelM, 1, true, 4, 96, kEncodeBadParameter},
      {"module size 0", path, "x", 0, kLevelM, 1, true, 4, 96, kEncodeBadParameter},
      {"level 4", path, "x", 4, 4, 1, true, 4, 96, kEncodeBadParameter},
      {"version 41", path, "x", 4, kLevelM, 41, true, 4, 96, kEncodeBadParameter},
      {"negative margin", path, "x", 4, kLevelM, 1, true, -1, 96, kEncodeBadParameter},
      {"resolution 0", path, "x", 4, kLevelM, 1, true, 4, 0, kEncodeBadParameter},
      {"bitmap beyond 32767 pixels", path, "x", 2000, kLevelM, 1, true, 4, 96, kEncodeBadParameter},
      {"no path", "", "x", 4, kLevelM, 1, true, 4, 96, kEncodeBadParameter},
      {"folder missing", dir.File("none/code.bmp"), "x", 4, kLevelM, 1, true, 4, 96, kEncodeFileError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file left by the case before would make the existence check below meaningless, because a
    // refused call must leave no bitmap behind.
    std::filesystem::remove(path);
    EXPECT_EQ(EncodeBitmap(c.path, c.data, 0, c.size, c.level, c.version, c.autoExtent, c.margin, c.dpi), c.result);
    EXPECT_EQ(std::filesystem::exists(path), c.result == kEncodeSuccess && c.path == path);
  }
}

TEST(QrEncode, CheckEncodeVersion) {
  EXPECT_EQ(CheckEncodeVersion("A", kLevelL), 1);
  // At level L version 4 holds 78 bytes and version 5 holds 106, so 100 bytes need 5. Level H
  // spends more on error correction: version 9 stops at 98 bytes, so the same text needs 10. The
  // answer 0 means that no version fits, or that the level or data is invalid.
  EXPECT_EQ(CheckEncodeVersion(std::string(100, 'x'), kLevelL), 5);
  EXPECT_EQ(CheckEncodeVersion(std::string(100, 'x'), kLevelH), 10);
  EXPECT_EQ(CheckEncodeVersion(std::string(3000, 'x'), kLevelL), 0);
  EXPECT_EQ(CheckEncodeVersion("A", 7), 0);
  EXPECT_EQ(CheckEncodeVersion("", kLevelL), 0);
}

}  // namespace
}  // namespace veskolm::platform::qr
