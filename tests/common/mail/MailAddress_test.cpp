// Address forms (wrapped, envelope, header) and header texts (encoded words, dates).
#include "common/mail/MailAddress.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/mail/MailHeaderText.h"

namespace veskolm::common {
namespace {

TEST(MailAddressTest, FormsOfAnAddress) {
  struct Case {
    std::string address, wrapped, envelope, header;
  };
  const Case cases[] = {
      {"a@example.jp", "<a@example.jp>", "a@example.jp", "<a@example.jp>"},
      {"", "<>", "", "<>"},
      {"Taro <t@example.jp>", "Taro <t@example.jp>", "t@example.jp", "Taro <t@example.jp>"},
      {"\"A <b>\" <c@example.jp>", "\"A <b>\" <c@example.jp>", "c@example.jp",
       "\"A <b>\" <c@example.jp>"},
      {"<only@example.jp>", "<only@example.jp>", "only@example.jp", "<only@example.jp>"},
      {"half@example.jp>", "half@example.jp>", "half@example.jp", "half@example.jp>"},
      {" <  spaced@example.jp >", " <  spaced@example.jp >", "spaced@example.jp",
       " <  spaced@example.jp >"},
      {"山田 <y@example.jp>", "山田 <y@example.jp>", "y@example.jp",
       "=?UTF-8?B?5bGx55Sw?= <y@example.jp>"},
      {"\"山田\" <y@example.jp>", "\"山田\" <y@example.jp>", "y@example.jp",
       "=?UTF-8?B?5bGx55Sw?= <y@example.jp>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapMailAddress(c.address), c.wrapped) << c.address;
    EXPECT_EQ(EnvelopeAddress(c.wrapped), c.envelope) << c.address;
    EXPECT_EQ(HeaderAddress(c.address), c.header) << c.address;
  }
  EXPECT_TRUE(HasLineBreak("a\r"));
  EXPECT_TRUE(HasLineBreak("a\nb"));
  EXPECT_FALSE(HasLineBreak("a\tb"));
}

TEST(MailHeaderTextTest, TextsThatNeedEncodingBecomeFoldedEncodedWords) {
  // The lengths cover each padding: one byte ends in "==", two in "=", three in none. The bytes ff
  // fe must be read as unsigned: their bits split into 63, 63 and 56, which are "/", "/" and "4".
  EXPECT_EQ(Base64(""), "");
  EXPECT_EQ(Base64("f"), "Zg==");
  EXPECT_EQ(Base64("fo"), "Zm8=");
  EXPECT_EQ(Base64("foo"), "Zm9v");
  EXPECT_EQ(Base64("\xff\xfe"), "//4=");

  EXPECT_EQ(EncodeHeaderText("Plain subject [1]"), "Plain subject [1]");
  const std::string texts[] = {"件名",      "quote \" inside", "=?UTF-8?B?x?=",
                               "tab\there", "bad\r\nline",     std::string(1000, 'x')};
  for (const auto& text : texts) {
    const std::string encoded = EncodeHeaderText(text);
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(encoded.rfind("=?UTF-8?B?", 0), 0u) << text;
    // Only folding line breaks, each followed by a blank, and words of at most 75 characters.
    const std::regex word(R"(=\?UTF-8\?B\?[A-Za-z0-9+/=]+\?=)");
    std::size_t start = 0;
    for (;;) {
      const auto fold = encoded.find("\r\n ", start);
      const std::string piece =
          encoded.substr(start, fold == std::string::npos ? std::string::npos : fold - start);
      EXPECT_TRUE(std::regex_match(piece, word)) << piece;
      EXPECT_LE(piece.size(), 75u);
      if (fold == std::string::npos) break;
      // Skips the three fold characters, so the next piece starts at its own "=?". The last piece
      // has no fold and ends the loop after its checks.
      start = fold + 3;
    }
  }
  // Never a character split between two words: 15 three-byte characters fill one word.
  const std::string kana = "あいうえおかきくけこさしすせそた";
  // 45 bytes become 60 Base64 characters, and with 12 for the frame the word has 72. A sixteenth
  // character would make it 76, over the limit of 75, so it opens the next word.
  const std::string encoded = EncodeHeaderText(kana);
  EXPECT_EQ(encoded.substr(0, encoded.find("\r\n ")),
            "=?UTF-8?B?" + Base64(kana.substr(0, 45)) + "?=");
}

TEST(MailHeaderTextTest, DatesInTheMailForm) {
  // The epoch falls on 31 December or 1 January depending on the local time zone, so the pattern
  // takes both days and any offset.
  const std::string date = HeaderDateText(std::chrono::system_clock::from_time_t(0));
  EXPECT_TRUE(std::regex_match(
      date, std::regex(R"((Wed|Thu), (31 Dec 1969|01 Jan 1970) \d\d:\d\d:\d\d [+-]\d{4})")))
      << date;
}

}  // namespace
}  // namespace veskolm::common
