// The QR utility: the checked window, the result tree of a decode, symbol texts in the code
// page or as UTF-8, the settings' ranges, rotations from two corners, and encoding in the code
// page.
#include "common/qr/VeskQRUtyClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "platform/imaging/Dib.h"
#include "platform/imaging/ImageFile.h"
#include "support/QrPages.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

using veskolm::testing::EncodeQr;
using veskolm::testing::EncodeQrSeries;
using veskolm::testing::PlacedQr;
using veskolm::testing::QrPage;
using veskolm::testing::TempDir;

std::string PageDib(const std::vector<PlacedQr>& symbols, int width = 600, int height = 600) {
  return platform::imaging::EncodeDib(QrPage(symbols, width, height));
}

std::int32_t Decode(VeskQRUtyClass& qr, const std::string& dib, bool utf8 = false) {
  // 0 to 100 on both axes is the widest window the checks let through, so the whole page is
  // searched.
  return qr.DecodeBitmap(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), 0, 100,
                         0, 100, utf8);
}

std::vector<std::string> Entries(const StructuredDataPtr& node) {
  std::vector<std::string> entries;
  // Keys are taken in the tree's own order, so comparing these lists checks the order of the
  // entries as well as their values.
  for (const auto& key : node->RefDataKey()) entries.push_back(key + "=" + node->DataValue(key));
  return entries;
}

TEST(VeskQRUtyClass, WindowIsCheckedBeforeTheLibrary) {
  struct Case {
    std::int16_t xStart, xEnd, yStart, yEnd;
    const char* text;
  };
  // The order of the checks shows in the cases with two faults. Both X ends are checked for range,
  // then X start against X end, and only then Y: 50, 40, -5, 100 reports the X order, not the Y
  // start of -5. Equal ends such as 10 and 10 are refused too, as the window would be empty.
  const Case cases[] = {
      {-1, 100, 0, 100, "X開始位置は0～100を指定してください。"},
      {0, 101, 0, 100, "X終了位置は0～100を指定してください。"},
      {10, 10, 0, 100, "X開始位置はX終了位置より小さい値で指定してください。"},
      {50, 40, -5, 100, "X開始位置はX終了位置より小さい値で指定してください。"},
      {0, 100, 101, 100, "Y開始位置は0～100を指定してください。"},
      {0, 100, 0, -1, "Y終了位置は0～100を指定してください。"},
      {0, 100, 50, 50, "Y開始位置はY終了位置より小さい値で指定してください。"},
  };
  // The page holds a readable symbol, so the empty result further down comes from the refused
  // window and not from a blank page.
  const std::string dib = PageDib({{EncodeQr("x"), 50, 50, 4, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VeskQRUtyClass qr;
    try {
      qr.DecodeBitmap(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), c.xStart,
                      c.xEnd, c.yStart, c.yEnd, false);
      ADD_FAILURE() << "no error";
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.Number(), kErrQrDecode);
      EXPECT_EQ(error.Description(), std::string("DecodeBitmap : ") + c.text);
    }
    EXPECT_EQ(qr.ResultData()->Count(), 0);
  }
}

TEST(VeskQRUtyClass, ResultDataOfEverySymbol) {
  // A series of two whose parity byte is A3, beside a symbol in no series.
  std::string series = "first half|second half";
  std::uint8_t parity = 0;
  for (char c : series) parity ^= static_cast<std::uint8_t>(c);
  // The parity of a series is the XOR of all its bytes, so one more byte can set it at will:
  // parity ^ (parity ^ 0xA3) leaves A3, whatever the text before it.
  series += static_cast<char>(parity ^ 0xA3);
  const auto parts = EncodeQrSeries(series, 1, 0);
  // The page below uses exactly these two parts, and the total of "2" expected later depends on
  // it.
  ASSERT_EQ(parts.size(), 2u);
  const PlacedQr single{EncodeQr("single", 3), 50, 350, 5, 90};
  const std::string dib = PageDib({{parts[0], 50, 50, 5, 0}, {parts[1], 350, 50, 5, 0}, single});

  VeskQRUtyClass qr;
  ASSERT_EQ(Decode(qr, dib), 3);
  const StructuredDataPtr result = qr.ResultData();
  ASSERT_EQ(result->Count(), 3);
  int seen = 0;
  for (const char* key : {"0", "1", "2"}) {
    const StructuredDataPtr symbol = result->Thread(key);
    // The order in which symbols are found is not relied on; each is recognised by its text, and
    // only the keys "0" to "2" are fixed.
    const std::string data = symbol->DataValue("Data");
    if (data == "single") {
      const auto c = single.Corners();
      // The corners come from the placement itself, so the page layout can change without touching
      // the expected list. The three concatenation values of 0 mark a symbol outside any series;
      // they cannot be mistaken for a first part, whose position is 1.
      EXPECT_EQ(Entries(symbol),
                (std::vector<std::string>{
                    "Data=single", "Version=1", "Level=3", "PositionLeftTopX=" + std::to_string(c[0]),
                    "PositionLeftTopY=" + std::to_string(c[1]), "PositionRightTopX=" + std::to_string(c[2]),
                    "PositionRightTopY=" + std::to_string(c[3]), "PositionRightBottomX=" + std::to_string(c[4]),
                    "PositionRightBottomY=" + std::to_string(c[5]), "PositionLeftBottomX=" + std::to_string(c[6]),
                    "PositionLeftBottomY=" + std::to_string(c[7]), "ConcatenationSequenceNumber=0",
                    "ConcatenationTotalNumber=0", "ConcatenationCheckDigit=0"}));
    } else {
      // Positions in the series count from 1 here.
      const std::string number = data.starts_with("first") ? "1" : "2";
      EXPECT_EQ(symbol->DataValue("ConcatenationSequenceNumber"), number);
      EXPECT_EQ(symbol->DataValue("ConcatenationTotalNumber"), "2");
      EXPECT_EQ(symbol->DataValue("ConcatenationCheckDigit"), "A3");
    }
    ++seen;
  }
  EXPECT_EQ(seen, 3);
}

TEST(VeskQRUtyClass, ParityBelowSixteenHasOneDigit) {
  std::string series = "one of a series|two of a series";
  std::uint8_t parity = 0;
  for (char c : series) parity ^= static_cast<std::uint8_t>(c);
  series += static_cast<char>(parity ^ 0x0A);
  const auto parts = EncodeQrSeries(series, 1, 0);
  ASSERT_EQ(parts.size(), 3u);
  VeskQRUtyClass qr;
  // One part on the page is enough, since each symbol of a series carries the parity of the whole.
  ASSERT_GE(Decode(qr, PageDib({{parts[0], 50, 50, 5, 0}})), 1);
  // The digits are hexadecimal without a leading zero: 0x0A reads "A", not "0A".
  EXPECT_EQ(qr.ResultData()->Thread("0")->DataValue("ConcatenationCheckDigit"), "A");
}

TEST(VeskQRUtyClass, FailedDecodeKeepsTheResultAndSetsErrorCode) {
  VeskQRUtyClass qr;
  ASSERT_EQ(Decode(qr, PageDib({{EncodeQr("kept"), 50, 50, 4, 0}})), 1);
  EXPECT_EQ(Decode(qr, "not a bitmap"), -2);
  EXPECT_EQ(qr.errorCode(), -2);
  // The text is empty because code -2 has no message, so a caller cannot take an empty message as
  // a sign of success.
  EXPECT_EQ(qr.ErrorMessage(), "");
  EXPECT_EQ(qr.ResultData()->Thread("0")->DataValue("Data"), "kept");
  // A later success neither resets the code nor keeps the old symbols.
  EXPECT_EQ(Decode(qr, PageDib({})), 0);
  // A page without symbols is a success with a count of 0 and empties the tree. The code still
  // holds the -2 of the earlier call, so only the return value tells how the latest decode went.
  EXPECT_EQ(qr.errorCode(), -2);
  EXPECT_EQ(qr.ResultData()->Count(), 0);
}

TEST(VeskQRUtyClass, SymbolTextsInTheCodePageOrAsUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
    std::string text;
  };
  // Even with the switch on, the start of the text decides. C3 A9 would be é in UTF-8 but is read
  // in the code page as two half-width katakana, while E6 97 A5 or F0 at the front leads to UTF-8.
  // Broken bytes are then replaced singly: the cut-off E6 97 gives two U+FFFD. The literals are
  // split before "A" because A is a hex digit and would otherwise join the escape.
  const Case cases[] = {
      {"code page", "\x93\xfa\x96\x7b\x8c\xea", false, "日本語"},
      {"UTF-8 by the test", "\xe6\x97\xa5", true, "日"},
      {"Shift-JIS under UTF-8", "\x82\xa0", true, "あ"},
      {"two-byte UTF-8 first is judged not UTF-8", "\xc3\xa9", true, "ﾃｩ"},
      {"four-byte characters stay", "\xe6\x97\xa5\xf0\x9f\x98\x80", true, "日😀"},
      {"a stray byte becomes U+FFFD", "\xe6\x97\xa5\xff" "A", true, "日\xef\xbf\xbd" "A"},
      {"a cut-off sequence becomes U+FFFD", "\xe6\x97\xa5\xe6\x97", true,
       "日\xef\xbf\xbd\xef\xbf\xbd"},
      {"F0 first counts as UTF-8", "\xf0" "A", true, "\xef\xbf\xbd" "A"},
      {"ASCII alone", "plain", true, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VeskQRUtyClass qr;
    ASSERT_EQ(Decode(qr, PageDib({{EncodeQr(c.bytes), 50, 50, 4, 0}}), c.utf8), 1);
    EXPECT_EQ(qr.ResultData()->Thread("0")->DataValue("Data"), c.text);
  }
  // UTF-8 bytes read without the switch are what the code page makes of them.
  VeskQRUtyClass qr;
  ASSERT_EQ(Decode(qr, PageDib({{EncodeQr("\xe6\x97\xa5"), 50, 50, 4, 0}}), false), 1);
  EXPECT_EQ(qr.ResultData()->Thread("0")->DataValue("Data"), FromAnsi("\xe6\x97\xa5"));
}

TEST(VeskQRUtyClass, SettingsAreKeptInTheirRanges) {
  VeskQRUtyClass qr;
  EXPECT_EQ(qr.BrightnessBorder(), 0);
  EXPECT_EQ(qr.MinimumModuleSize(), 1);
  EXPECT_EQ(qr.FinderPatternLimit(), 0);
  struct Case {
    std::int16_t set, border, module, limit;
  };
  // One value goes through three setters with different ranges: 0 to 255 for the border, 1 to 255
  // for the module size, 1 to 100 for the limit. So 300 is kept as 255, 255 and 100, and 0 as 0, 1
  // and 1.
  for (const Case& c : {Case{-5, 0, 1, 1}, Case{0, 0, 1, 1}, Case{50, 50, 50, 50},
                        Case{300, 255, 255, 100}, Case{500, 255, 255, 100}}) {
    SCOPED_TRACE(c.set);
    qr.SetBrightnessBorder(c.set);
    qr.SetMinimumModuleSize(c.set);
    qr.SetFinderPatternLimit(c.set);
    EXPECT_EQ(qr.BrightnessBorder(), c.border);
    EXPECT_EQ(qr.MinimumModuleSize(), c.module);
    EXPECT_EQ(qr.FinderPatternLimit(), c.limit);
  }
  // The process keeps what was sent; put the library's defaults back.
  qr.SetBrightnessBorder(0);
  qr.SetMinimumModuleSize(1);
  // The limit goes back to 100, not to the 0 a new object reports, because the setter would turn 0
  // into 1.
  qr.SetFinderPatternLimit(100);
}

TEST(VeskQRUtyClass, AutoRotate) {
  VeskQRUtyClass qr;
  struct Case {
    double x2, y2;
    int angle;
  };
  // With the first corner at 100,100 a second one straight below gives 0, to the right 90, above
  // 180 and to the left 270. Near the diagonals the larger difference does not always win: 4,200
  // is 96 left and 100 down and gives 0, but 1,200 is 99 left and 100 down and already gives 270.
  for (const Case& c : {Case{100, 300, 0}, Case{100, -100, 180}, Case{300, 100, 90},
                        Case{-100, 100, 270}, Case{170, 171.5, 0}, Case{171, 170, 90},
                        Case{4, 200, 0}, Case{1, 200, 270}}) {
    SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
    EXPECT_EQ(qr.AutoRotate(100, 100, c.x2, c.y2), c.angle);
  }
  try {
    // Two equal corners have no direction and raise an error. A zero difference on one axis alone
    // is fine, as the first four cases above show.
    qr.AutoRotate(100, 100, 100, 100);
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrDivisionByZero);
  }
}

TEST(VeskQRUtyClass, EncodesInTheCodePage) {
  TempDir dir;
  const std::string path = dir.File("日本語.bmp");
  VeskQRUtyClass qr;
  ASSERT_EQ(qr.EncodeBitmap(path, "請求書 A[1]", 4, 1, 1, true, 4, 96), 0);
  platform::imaging::ImageFileReader reader(path);
  const std::string dib = platform::imaging::EncodeDib(reader.ReadNextPage());
  // Decoding without the UTF-8 switch gives the text back only if the encoder wrote code page
  // bytes, which is what this round trip proves.
  ASSERT_EQ(Decode(qr, dib), 1);
  EXPECT_EQ(qr.ResultData()->Thread("0")->DataValue("Data"), "請求書 A[1]");
  EXPECT_EQ(qr.CheckEncodeVersion("請求書 A[1]", 1), 1);
  // An empty text is reported by the return value, the code 1 for a wrong parameter, and not by a
  // raised error.
  EXPECT_EQ(qr.EncodeBitmap(path, "", 4, 1, 1, true, 4, 96), 1);
}

TEST(VeskQRUtyClass, MessagesOfTheLibraryCodes) {
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(0), "QRコード シンボルが見つかりません。");
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(-1), "メモリが不足しています。");
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(1), "パラメータが誤っています。");
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(2), "作成可能文字数を超えています。");
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(3), "ファイル出力でエラーが発生しました。");
  EXPECT_EQ(VeskQRUtyClass::MessageOfCode(-2), "");
  VeskQRUtyClass qr;
  // A new object stands at code 0, so it already answers "no symbol found" before any decode has
  // run.
  EXPECT_EQ(qr.ErrorMessage(), "QRコード シンボルが見つかりません。");
}

}  // namespace
}  // namespace veskolm::common
