// The reversible scrambler of the stored mail password: a text becomes digits written with the
// ten characters of a substitution table, and back. It hides the password from a casual look
// at the settings file; it is no encryption.
#pragma once

#include <string>

namespace veskolm::common {

class StringCryptionClass {
 public:
  StringCryptionClass();

  // The ten-character table: position 1 stands for the digit 0, position 10 for 9. A value of
  // another length or with two characters equal without regard to letter case is refused with
  // a message box and the old table stays; the setter never raises.
  const std::string& ReplaceTalbe() const { return replaceTalbe_; }
  void SetReplaceTalbe(const std::string& value);

  // The scrambled text; every character carries a random digit, so two calls on one text can
  // differ. Raises 5 with "暗号化に失敗しました。" for a character the code page cannot hold
  // or cannot take as one 16-bit code, so that neither a failure nor a password whose
  // characters became "?" is ever stored as if it were the password.
  std::string EnCryption(const std::string& text) const;

  // The plain text of a scrambled text under the same table. Raises 5 with
  // "暗号化文字列の置換に失敗しました。" for a character outside the table and with
  // "復号化に失敗しました。" for digits that do not form characters: a failed unscramble must
  // never reach a caller as if it were the password.
  std::string DeCryption(const std::string& scrambled) const;

 private:
  // The table character of each digit, and the digit of each table character.
  std::string DigitToTable(const std::string& digits) const;
  std::string TableToDigit(const std::string& scrambled) const;

  std::string replaceTalbe_;
};

}  // namespace veskolm::common
