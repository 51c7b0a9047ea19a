// CREATE_QR_BITMAP: the bitmap file it writes reads back as the same text at the level and
// resolution of the call; a file that cannot be written is status 8 with the encoder's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"
#include "common/qr/VeskQRUtyClass.h"
#include "platform/imaging/Dib.h"
#include "platform/imaging/ImageFile.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;

// Proves a written bitmap by decoding it again, so the tests compare text, level and resolution
// instead of pixels.
class QrBitmapKeyword : public AppMacroTest {
 protected:
  // The symbol of a bitmap file: its text and level, and the file's resolution.
  struct Read {
    // The level is the decoder's digit, not the letter used in the call: L is 0, M is 1, Q is 2
    // and H is 3.
    std::string data, level;
    int dpi = 0;
  };
  static Read ReadBack(const std::string& path) {
    platform::imaging::ImageFileReader reader(path);
    const platform::imaging::Image image = reader.ReadNextPage();
    // The decoder works on a bitmap in memory, so the page read from the file is encoded again as
    // a DIB first.
    const std::string dib = platform::imaging::EncodeDib(image);
    common::VeskQRUtyClass qr;
    // Any result but 1 is returned as "(none)", which matches no expected text, so a failed decode
    // shows up as a plain mismatch in the test.
    if (qr.DecodeBitmap(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), 0, 100, 0,
                        100, false) != 1) {
      return {"(none)", "", image.XRes()};
    }
    // Results are keyed by number as text, starting at "0".
    const auto symbol = qr.ResultData()->Thread("0");
    return {symbol->DataValue("Data"), symbol->DataValue("Level"), image.XRes()};
  }
  veskolm::testing::TempDir dir_;
};

TEST_F(QrBitmapKeyword, WritesASymbolThatReadsBackAsTheText) {
  struct Case {
    std::string arguments;  // after the path
    std::string data, level;
    int dpi;
  };
  // The resolution is the optional last argument: left out, the file gets 96; given as 300, it
  // gets 300. A comma inside the text is written with a backslash, which does not become part of
  // the symbol. Brackets and a line break pass through unchanged.
  const Case cases[] = {
      {"請求書 A[1] B[2],4,M,4", "請求書 A[1] B[2]", "1", 96},
      {"two\nlines,3,H,2,300", "two\nlines", "3", 300},
      {"comma\\, kept,2,L,0", "comma, kept", "0", 96},
      {std::string(150, 'x') + ",2,Q,4", std::string(150, 'x'), "2", 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string path = dir_.File("code.bmp");
    // Every case writes to the same path, so the previous file is removed first; otherwise a call
    // that wrote nothing could pass on the old one.
    std::filesystem::remove(path);
    EXPECT_EQ(Evaluate("[{%CREATE_QR_BITMAP(" + path + "," + c.arguments + ")}]"), "[]");
    EXPECT_EQ(messages_.Texts("Msg1"), std::vector<std::string>{});
    const Read read = ReadBack(path);
    EXPECT_EQ(read.data, c.data);
    EXPECT_EQ(read.level, c.level);
    EXPECT_EQ(read.dpi, c.dpi);
  }
}

TEST_F(QrBitmapKeyword, AFileNotWrittenIsStatus8WithTheEncodersReason) {
  // Mended: these answered an empty success with nothing written.
  struct Case {
    std::string call;
    std::string reason;
  };
  // In turn: a folder that does not exist, a module size of 0, a resolution of 0, and 3000
  // characters, which is more than the 2953 bytes the largest QR symbol holds at level L.
  const Case cases[] = {
      {"%CREATE_QR_BITMAP(" + dir_.File("none/code.bmp") + ",text,4,M,4)",
       "ファイル出力でエラーが発生しました。"},
      {"%CREATE_QR_BITMAP(" + dir_.File("code.bmp") + ",text,0,M,4)", "パラメータが誤っています。"},
      {"%CREATE_QR_BITMAP(" + dir_.File("code.bmp") + ",text,4,M,4,0)", "パラメータが誤っています。"},
      {"%CREATE_QR_BITMAP(" + dir_.File("code.bmp") + "," + std::string(3000, 'x') + ",1,L,0)",
       "作成可能文字数を超えています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    messages_.Clear();
    // On failure the call stays in the text, and the reason is found only in the message.
    EXPECT_EQ(Evaluate("{" + c.call + "}"), "{" + c.call + "}");
    const auto texts = messages_.Texts("Msg1");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("マクロでエラー発生が発生しました。 CREATE_QR_BITMAP : " + c.reason));
    EXPECT_TRUE(texts[0].ends_with(" マクロ = {" + c.call + "}"));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("code.bmp")));
  }
}

TEST_F(QrBitmapKeyword, ArgumentsOutsideThePatternOrTheNumbers) {
  // X is none of the four level letters, so the call does not match the keyword's pattern. The
  // message therefore has no encoder reason in it.
  const std::string call = "%CREATE_QR_BITMAP(" + dir_.File("code.bmp") + ",text,4,X,4)";
  EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            std::vector<std::string>{"文書からキーワードを取得できませんでした。マクロ = {" + call + "}"});
  // No trap: a module size beyond 32 bits ends the evaluation.
  try {
    // The number matches the pattern and fails only on conversion, so it is raised as an overflow
    // to the caller instead of being reported as a message.
    Evaluate("{%CREATE_QR_BITMAP(" + dir_.File("code.bmp") + ",text,99999999999,M,4)}");
    ADD_FAILURE() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrOverflow);
  }
}

}  // namespace
}  // namespace veskolm::appmacro
