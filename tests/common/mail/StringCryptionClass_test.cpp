// The password scrambler: round trips in the code page, the stored form's shape, refused tables
// and the failures that must reach the caller as errors.
#include "common/mail/StringCryptionClass.h"

#include <gtest/gtest.h>

#include <set>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/mail/StoredPasswordTable.h"
#include "support/HeadlessUiServices.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

class StringCryptionClassTest : public ::testing::Test {
 protected:
  void SetUp() override { ThisThread().ui = &ui; }
  void TearDown() override { ThisThread() = ThreadSeams{}; }

  StringCryptionClass WithTable(const std::string& table) {
    StringCryptionClass crypt;
    crypt.SetReplaceTalbe(table);
    return crypt;
  }

  // The error text a call raises; empty when it raises nothing.
  template <class Call>
  static std::string RaisedText(Call call) {
    try {
      call();
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.Number(), kErrInvalidArgument);
      return error.Description();
    }
    return {};
  }

  veskolm::testing::HeadlessUiServices ui;
};

TEST_F(StringCryptionClassTest, UnscramblesWhatItScrambled) {
  auto crypt = WithTable("QHZMWKTRXV");
  const std::string texts[] = {"",
                               "password",
                               "p@ss w0rd!~",
                               "パスワード",
                               "ﾊﾟｽﾜｰﾄﾞ",
                               "混在Mixed①～",
                               std::string("nul\0inside", 10)};
  for (const auto& text : texts) {
    const std::string scrambled = crypt.EnCryption(text);
    for (char c : scrambled) EXPECT_NE(crypt.ReplaceTalbe().find(c), std::string::npos) << text;
    EXPECT_EQ(crypt.DeCryption(scrambled), text);
  }
}

TEST_F(StringCryptionClassTest, EachCharacterTakesItsCodeSignAndRandomDigit) {
  // The digit table makes the stored digits readable: "0123456789" stands for itself.
  auto crypt = WithTable("0123456789");
  const std::string a = crypt.EnCryption("A");  // code 65 plus a digit 0-9: two digits
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0], '2');
  EXPECT_EQ(std::stoi(a.substr(1, 2)) - (a[4] - '0'), 65);
  EXPECT_EQ(a[3], '0');
  const std::string tilde = crypt.EnCryption("~");  // 126 plus 0-3 stays three digits
  EXPECT_TRUE(tilde.size() == 5u || tilde.size() == 6u);
  // "あ" is 0x82A0 in the code page: -32096 as a signed number, so five digits and a minus.
  const std::string hiragana = crypt.EnCryption("あ");
  ASSERT_EQ(hiragana.size(), 8u);
  EXPECT_EQ(hiragana[0], '5');
  EXPECT_EQ(hiragana[6], '1');
  EXPECT_EQ(-std::stoi(hiragana.substr(1, 5)) - (hiragana[7] - '0'), -32096);
  // A hand-made group: "2 65 0 0" is "A", "5 32096 1 0" is "あ".
  EXPECT_EQ(crypt.DeCryption("2650053209610"), "Aあ");
}

TEST_F(StringCryptionClassTest, RandomDigitsVaryTheStoredForm) {
  auto crypt = WithTable("QHZMWKTRXV");
  std::set<std::string> forms;
  for (int i = 0; i < 20; ++i) {
    const std::string scrambled = crypt.EnCryption("secret");
    EXPECT_EQ(crypt.DeCryption(scrambled), "secret");
    forms.insert(scrambled);
  }
  EXPECT_GT(forms.size(), 1u);
}

TEST_F(StringCryptionClassTest, LetterCaseOfTheStoredFormDoesNotCount) {
  auto crypt = WithTable("QHZMWKTRXV");
  const std::string scrambled = crypt.EnCryption("Secret123");
  std::string lower = scrambled;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(crypt.DeCryption(lower), "Secret123");
  // One table character more at the end stands for no character and is ignored.
  EXPECT_EQ(crypt.DeCryption(scrambled + "K"), "Secret123");
}

TEST_F(StringCryptionClassTest, RefusedTablesKeepTheOldOneAndSayWhy) {
  struct Case {
    std::string table;
    std::string message;
  };
  const Case cases[] = {
      {"ABCDEFGHI", "[StringCryptionClass] 置換テーブルは10文字設定してください。"},
      {"ABCDEFGHIJK", "[StringCryptionClass] 置換テーブルは10文字設定してください。"},
      {"ABCDEFGHIa", "[StringCryptionClass] 置換テーブルは重複する文字を含んではいけません。"},
  };
  for (const auto& c : cases) {
    StringCryptionClass crypt;
    crypt.SetReplaceTalbe("QHZMWKTRXV");
    const std::size_t shown = ui.Boxes().size();
    crypt.SetReplaceTalbe(c.table);
    EXPECT_EQ(crypt.ReplaceTalbe(), "QHZMWKTRXV") << c.table;
    ASSERT_EQ(ui.Boxes().size(), shown + 1) << c.table;
    EXPECT_EQ(ui.Boxes().back().message, c.message);
    EXPECT_EQ(ui.Boxes().back().style, msgbox::kOkOnly);
  }
  // Ten characters counted as characters, not bytes.
  StringCryptionClass crypt;
  crypt.SetReplaceTalbe("あいうえおかきくけこ");
  EXPECT_EQ(crypt.ReplaceTalbe(), "あいうえおかきくけこ");
  EXPECT_EQ(crypt.DeCryption(crypt.EnCryption("鍵")), "鍵");
}

TEST_F(StringCryptionClassTest, FailedUnscramblesAreErrorsNeverPasswords) {
  auto crypt = WithTable("QHZMWKTRXV");
  const std::string valid = crypt.EnCryption("pw");
  struct Case {
    std::string scrambled;
    std::string message;
  };
  // A table of digits keeps the cases readable.
  auto digits = WithTable("0123456789");
  const Case readable[] = {
      {"0650", "復号化に失敗しました。"},          // a group of length 0
      {"265", "復号化に失敗しました。"},           // no sign, no random digit
      {"26520", "復号化に失敗しました。"},         // sign digit 2
      {"3130000", "復号化に失敗しました。"},       // 130: a lead byte alone is no character
      {"999999999900", "復号化に失敗しました。"},  // beyond 16 bits
      {"2651", "復号化に失敗しました。"},          // the random digit is missing
  };
  for (const auto& c : readable) {
    EXPECT_EQ(RaisedText([&] { digits.DeCryption(c.scrambled); }), c.message) << c.scrambled;
  }
  EXPECT_EQ(RaisedText([&] { crypt.DeCryption(valid + "!"); }),
            "暗号化文字列の置換に失敗しました。");
  EXPECT_EQ(RaisedText([&] { crypt.DeCryption("暗号化に失敗しました。"); }),
            "暗号化文字列の置換に失敗しました。");
}

// A character the code page cannot hold would come back as "?": the password is refused
// instead of being stored as another one. A true "?" is a character like any other.
TEST_F(StringCryptionClassTest, CharactersTheCodePageCannotHoldAreRefused) {
  auto crypt = WithTable("QHZMWKTRXV");
  for (const char* password : {"pass한", "𠮷", "\xff"}) {
    EXPECT_EQ(RaisedText([&] { crypt.EnCryption(password); }), "暗号化に失敗しました。") << password;
  }
  EXPECT_EQ(crypt.DeCryption(crypt.EnCryption("pa?s")), "pa?s");
}

TEST_F(StringCryptionClassTest, CharactersBeyondSixteenBitsCannotBeStored) {
  testing::ScopedEnv codePage("VESKOLM_CODEPAGE", "UTF-8");
  // Only meaningful where the code page was not read yet; CP932 holds every test text above.
  if (AnsiCodePageName() != "UTF-8") GTEST_SKIP() << "code page already fixed for this process";
  auto crypt = WithTable("QHZMWKTRXV");
  EXPECT_EQ(RaisedText([&] { crypt.EnCryption("あ"); }), "暗号化に失敗しました。");
}

TEST(StoredPasswordTableTest, TheSiteSettingWinsOverTheDefault) {
  {
    testing::ScopedEnv unset("VESKOLM_PASSWORD_TABLE", "");
    const std::string table = StoredPasswordTable();
    StringCryptionClass crypt;
    const std::string own = crypt.ReplaceTalbe();
    crypt.SetReplaceTalbe(table);
    EXPECT_EQ(crypt.ReplaceTalbe(), table);  // a valid table of its own
    EXPECT_NE(table, own);
  }
  testing::ScopedEnv site("VESKOLM_PASSWORD_TABLE", "ABCDEFGHIJ");
  EXPECT_EQ(StoredPasswordTable(), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace veskolm::common
