// The encryption of a protected copy that has an open password. The container's bytes are
// encrypted with AES-256-GCM under a random document key; the document key is stored wrapped
// (AES-256-GCM again) under a key derived with PBKDF2-SHA256 from each password that may open
// the file: the open password and, when there is one, the full-access password. No password is
// stored, and the document key exists only in memory while the document is open.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace veskolm::platform::xdw {

inline constexpr int kPbkdf2Iterations = 200000;

// The document key with the header that carries its wrapped copies; both are kept while the
// document is open so that saving encrypts again without asking for a password.
class SealKey {
 public:
  SealKey() = default;
  ~SealKey();
  SealKey(const SealKey& other) = default;
  SealKey& operator=(const SealKey& other) = default;

  // A new document key, wrapped for the open password and, when not empty, the full-access
  // password.
  static SealKey Create(const std::string& openPassword, const std::string& fullAccessPassword);

  const std::string& Header() const { return header_; }
  const std::array<unsigned char, 32>& Key() const { return key_; }

 private:
  friend struct SealAccess;
  std::string header_;
  std::array<unsigned char, 32> key_{};
};

// Whether bytes are an encrypted container.
bool IsSealed(const std::string& bytes);

struct Unsealed {
  std::string database;
  SealKey key;
  bool fullAccess = false;  // opened with the full-access password
};

// Decrypts with a password; nullopt when the password opens none of the wrapped keys.
// XDW_E_BAD_FORMAT when the bytes are damaged.
std::optional<Unsealed> Unseal(const std::string& bytes, const std::string& password);

// Encrypts database bytes under the key.
std::string Seal(const std::string& database, const SealKey& key);

// A PBKDF2 verifier of a password, for protection without encryption.
struct PasswordVerifier {
  std::string salt;
  int iterations = 0;
  std::string hash;
};
PasswordVerifier MakeVerifier(const std::string& password);
bool CheckVerifier(const std::string& password, const std::string& salt, int iterations,
                   const std::string& hash);

}  // namespace veskolm::platform::xdw
