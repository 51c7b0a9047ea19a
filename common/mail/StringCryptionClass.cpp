// Scrambling and unscrambling through the code page's character codes and the table.
#include "common/mail/StringCryptionClass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/base/Utf8.h"
#include "common/tree/KeyedList.h"
#include "common/vb/VbRandom.h"

namespace veskolm::common {

namespace {

constexpr const char* kSource = "StringCryptionClass";
constexpr const char* kCaption = "Veskolm";
constexpr const char* kEncryptionFailed = "暗号化に失敗しました。";
constexpr const char* kReplaceFailed = "暗号化文字列の置換に失敗しました。";
constexpr const char* kDecryptionFailed = "復号化に失敗しました。";

// The class's own table until a user sets the shared one; nothing is stored under it.
constexpr const char* kOwnDefaultTable = "PNDXKRVHCT";

// The characters of a UTF-8 text, each as its own text.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t offset = 0; offset < text.size();) {
    std::size_t length = 0;
    DecodeUtf8At(text, offset, length);
    characters.push_back(text.substr(offset, length));
    offset += length;
  }
  return characters;
}

// The character's code in the code page as a signed 16-bit number (a double-byte character's
// lead byte times 256 plus its trail byte); nothing for a character of more than two bytes.
// Mended: nothing either for a character the code page cannot hold. The conversion makes it
// "?", which would be stored and later unscrambled as "?": a password that silently differs
// from the one typed, and a login that fails with no clue why.
std::optional<std::int32_t> AnsiCode(const std::string& character) {
  const std::string ansi = ToAnsi(character);
  if (ansi == "?" && character != "?") return std::nullopt;
  if (ansi.size() == 1) return static_cast<unsigned char>(ansi[0]);
  if (ansi.size() != 2) return std::nullopt;
  const auto word = static_cast<std::uint16_t>(static_cast<unsigned char>(ansi[0]) << 8 |
                                               static_cast<unsigned char>(ansi[1]));
  return static_cast<std::int16_t>(word);
}

// The character of a code, or nothing when the code page has no character for it.
std::optional<std::string> CharacterOfCode(std::int32_t code) {
  std::string ansi;
  if (code >= 0 && code <= 0xFF) {
    ansi.push_back(static_cast<char>(code));
  } else {
    const auto word = static_cast<std::uint16_t>(code);
    ansi.push_back(static_cast<char>(word >> 8));
    ansi.push_back(static_cast<char>(word & 0xFF));
  }
  std::string character = FromAnsi(ansi);
  // The conversion puts "?" for bytes it cannot read; only a true "?" comes back as itself.
  if (ToAnsi(character) != ansi) return std::nullopt;
  return character;
}

[[noreturn]] void Fail(const char* text) { Raise(kErrInvalidArgument, kSource, text); }

}  // namespace

StringCryptionClass::StringCryptionClass() : replaceTalbe_(kOwnDefaultTable) {}

void StringCryptionClass::SetReplaceTalbe(const std::string& value) {
  if (Utf8CharacterCount(value) != 10) {
    Ui().MessageBox("[StringCryptionClass] 置換テーブルは10文字設定してください。", kCaption,
                    msgbox::kOkOnly);
    return;
  }
  KeyedList<int> seen;
  for (const auto& character : Characters(value)) {
    if (seen.Exists(character)) {
      Ui().MessageBox("[StringCryptionClass] 置換テーブルは重複する文字を含んではいけません。",
                      kCaption, msgbox::kOkOnly);
      return;
    }
    seen.Add(character, 0);
  }
  replaceTalbe_ = value;
}

std::string StringCryptionClass::EnCryption(const std::string& text) const {
  std::string digits;
  for (const auto& character : Characters(text)) {
    const int random = std::min(9, static_cast<int>(std::floor(Rnd() * 10.0f)));
    const auto code = AnsiCode(character);
    if (!code) Fail(kEncryptionFailed);
    const std::int32_t value = *code + random;
    // The stored form was defined on 16-bit arithmetic, whose absolute value stops at 32767.
    if (value > 32767 || value < -32767) Fail(kEncryptionFailed);
    const std::string magnitude = std::to_string(std::abs(value));
    digits.push_back(static_cast<char>('0' + magnitude.size()));
    digits += magnitude;
    digits.push_back(value < 0 ? '1' : '0');
    digits.push_back(static_cast<char>('0' + random));
  }
  return DigitToTable(digits);
}

std::string StringCryptionClass::DeCryption(const std::string& scrambled) const {
  const std::string digits = TableToDigit(scrambled);
  std::string plain;
  std::size_t position = 0;
  // A group needs more than its length digit; a lone digit left at the end is ignored.
  while (position + 1 < digits.size()) {
    const int length = digits[position] - '0';
    if (length == 0) Fail(kDecryptionFailed);
    const std::string magnitudeText = digits.substr(position + 1, length);
    const std::size_t signAt = position + 1 + magnitudeText.size();
    if (magnitudeText.empty() || signAt + 1 >= digits.size()) Fail(kDecryptionFailed);
    const char sign = digits[signAt];
    if (sign != '0' && sign != '1') Fail(kDecryptionFailed);
    const int random = digits[signAt + 1] - '0';
    const std::int64_t magnitude = std::stoll(magnitudeText);
    const std::int64_t code = (sign == '1' ? -magnitude : magnitude) - random;
    if (code < -32768 || code > 32767) Fail(kDecryptionFailed);
    const auto character = CharacterOfCode(static_cast<std::int32_t>(code));
    if (!character) Fail(kDecryptionFailed);
    plain += *character;
    position += magnitudeText.size() + 3;
  }
  return plain;
}

std::string StringCryptionClass::DigitToTable(const std::string& digits) const {
  const auto table = Characters(replaceTalbe_);
  std::string result;
  for (char digit : digits) result += table[static_cast<std::size_t>(digit - '0')];
  return result;
}

std::string StringCryptionClass::TableToDigit(const std::string& scrambled) const {
  KeyedList<char> digitOf;
  const auto table = Characters(replaceTalbe_);
  for (std::size_t i = 0; i < table.size(); ++i) {
    digitOf.Add(table[i], static_cast<char>('0' + i));
  }
  std::string digits;
  for (const auto& character : Characters(scrambled)) {
    const auto* element = digitOf.Find(character);
    if (element == nullptr) Fail(kReplaceFailed);
    digits.push_back(element->value);
  }
  return digits;
}

}  // namespace veskolm::common
