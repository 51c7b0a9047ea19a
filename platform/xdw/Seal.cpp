// Layout of an encrypted container:
//   "VXDWSEAL", format (u32 LE, 1), PBKDF2 iterations (u32 LE), number of key slots (u8),
//   per slot: kind (u8: 1 open password, 2 full-access password), salt (16), nonce (12),
//   wrapped document key (32), tag (16);
//   then the body: nonce (12), ciphertext, tag (16), authenticated together with the header.
#include "platform/xdw/Seal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

// Turns the bytes of a database into one encrypted string and opens it again with a password.
// Create draws a random document key and builds a header that holds this key wrapped once per
// password; Seal puts that header before a body encrypted under the key. Unseal goes the other
// way: it checks the header, derives a key from the password, unwraps the document key and
// decrypts the body. Key and header travel together in a SealKey because the body authenticates
// the exact header bytes, and SealAccess lets Unseal fill both. The verifier functions use the
// same derivation to check a password without encrypting.
struct SealAccess {
  static std::string& Header(SealKey& k) { return k.header_; }
  static std::array<unsigned char, 32>& Key(SealKey& k) { return k.key_; }
};

namespace {

constexpr char kMagic[8] = {'V', 'X', 'D', 'W', 'S', 'E', 'A', 'L'};
// 17 bytes, so the first slot starts at offset 17.
constexpr size_t kFixedHeader = 8 + 4 + 4 + 1;
// 77 bytes per slot, which makes the header 94 bytes long with one slot and 171 with two.
constexpr size_t kSlotSize = 1 + 16 + 12 + 32 + 16;
// Bounds a count that comes from outside, so that a damaged value cannot keep the derivation
// running for a very long time.
constexpr int kMaxIterations = 10000000;
constexpr unsigned char kOpenSlot = 1;
constexpr unsigned char kFullAccessSlot = 2;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string RandomBytes(size_t n) {
  std::string bytes(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1) {
    Fail(XDW_E_UNEXPECTED);
  }
  return bytes;
}

// Lowest byte first: 200000 (0x30D40) is written as 40 0D 03 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller makes sure that four bytes exist at `at`. The cast to unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the higher bits.
std::uint32_t GetU32(const std::string& in, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return v;
}

// Derives a 32-byte key; the caller cleanses it.
std::array<unsigned char, 32> Derive(const std::string& password, const std::string& salt,
                                     int iterations) {
  std::array<unsigned char, 32> key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), 32,
                        key.data()) != 1) {
    Fail(XDW_E_UNEXPECTED);
  }
  return key;
}

// AES-256-GCM; returns ciphertext followed by the 16-byte tag.
std::string Encrypt(const unsigned char* key, const std::string& nonce, const std::string& aad,
                    const unsigned char* data, size_t size) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) Fail(XDW_E_OUTOFMEMORY);
  std::string out(size + 16, '\0');
  int len = 0;
  auto* outp = reinterpret_cast<unsigned char*>(out.data());
  // The nonce length is set before key and nonce are given, since it decides how many bytes are
  // read. An update with a null output feeds `aad` into the tag without encrypting it.
  bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key,
                               reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
            (aad.empty() || EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                                              reinterpret_cast<const unsigned char*>(aad.data()),
                                              static_cast<int>(aad.size())) == 1);
  size_t done = 0;
  while (ok && done < size) {
    // OpenSSL takes lengths as int, so large data goes in steps of at most 1 GiB: 2.5 GiB takes
    // three.
    int chunk = static_cast<int>(std::min<size_t>(size - done, 1 << 30));
    ok = EVP_EncryptUpdate(ctx.get(), outp + done, &len, data + done, chunk) == 1;
    done += static_cast<size_t>(len);
  }
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), outp + done, &len) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, outp + size) == 1;
  if (!ok) Fail(XDW_E_UNEXPECTED);
  return out;
}

// Decrypts ciphertext followed by its tag; false when the key or the data is wrong.
bool Decrypt(const unsigned char* key, const std::string& nonce, const std::string& aad,
             const unsigned char* data, size_t sizeWithTag, unsigned char* out) {
  // Without this check the subtraction below would wrap around to a huge size.
  if (sizeWithTag < 16) return false;
  size_t size = sizeWithTag - 16;
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) Fail(XDW_E_OUTOFMEMORY);
  int len = 0;
  bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key,
                               reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
            (aad.empty() || EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                                              reinterpret_cast<const unsigned char*>(aad.data()),
                                              static_cast<int>(aad.size())) == 1);
  size_t done = 0;
  // Plaintext reaches `out`, which needs room for sizeWithTag - 16 bytes, before the tag is
  // checked. After a false result its contents must not be used.
  while (ok && done < size) {
    int chunk = static_cast<int>(std::min<size_t>(size - done, 1 << 30));
    ok = EVP_DecryptUpdate(ctx.get(), out + done, &len, data + done, chunk) == 1;
    done += static_cast<size_t>(len);
  }
  unsigned char tag[16];
  std::memcpy(tag, data + size, 16);
  // The expected tag must be set before the final call, which compares it and fails on a mismatch.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag) == 1 &&
       EVP_DecryptFinal_ex(ctx.get(), out + done, &len) == 1;
  return ok;
}

}  // namespace

// Copies of a SealKey hold their own key bytes, and each wipes its own. OPENSSL_cleanse is used
// because an ordinary fill just before the memory goes away may be optimised out.
SealKey::~SealKey() { OPENSSL_cleanse(key_.data(), key_.size()); }

SealKey SealKey::Create(const std::string& openPassword, const std::string& fullAccessPassword) {
  SealKey sealKey;
  if (RAND_bytes(sealKey.key_.data(), static_cast<int>(sealKey.key_.size())) != 1) {
    Fail(XDW_E_UNEXPECTED);
  }
  std::string& header = sealKey.header_;
  header.assign(kMagic, sizeof kMagic);
  PutU32(header, 1);
  PutU32(header, kPbkdf2Iterations);
  unsigned char slots = fullAccessPassword.empty() ? 1 : 2;
  header.push_back(static_cast<char>(slots));
  // Copied before any slot is appended, so that both slots authenticate the same 17 bytes; Unseal
  // takes them from the start of the file again.
  std::string fixed = header;
  for (unsigned char slot = 0; slot < slots; ++slot) {
    unsigned char kind = slot == 0 ? kOpenSlot : kFullAccessSlot;
    std::string salt = RandomBytes(16);
    std::string nonce = RandomBytes(12);
    auto wrapKey = Derive(kind == kOpenSlot ? openPassword : fullAccessPassword, salt,
                          kPbkdf2Iterations);
    // The kind is authenticated too, so a slot relabelled from 1 to 2 no longer unwraps. The
    // result is 48 bytes, the wrapped key and its tag.
    std::string wrapped = Encrypt(wrapKey.data(), nonce, fixed + static_cast<char>(kind),
                                  sealKey.key_.data(), sealKey.key_.size());
    OPENSSL_cleanse(wrapKey.data(), wrapKey.size());
    header.push_back(static_cast<char>(kind));
    header += salt + nonce + wrapped;
  }
  return sealKey;
}

bool IsSealed(const std::string& bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::optional<Unsealed> Unseal(const std::string& bytes, const std::string& password) {
  if (!IsSealed(bytes) || bytes.size() < kFixedHeader) Fail(XDW_E_BAD_FORMAT);
  if (GetU32(bytes, 8) != 1) Fail(XDW_E_NEWER_VERSION);
  std::uint32_t iterations = GetU32(bytes, 12);
  size_t slots = static_cast<unsigned char>(bytes[16]);
  // The upper limit also keeps the later conversion of the count to int exact.
  if (iterations == 0 || iterations > kMaxIterations || slots == 0 || slots > 2) {
    Fail(XDW_E_BAD_FORMAT);
  }
  size_t headerSize = kFixedHeader + slots * kSlotSize;
  // A body needs at least its nonce and tag, even for an empty database: 122 bytes in all with one
  // slot. The plaintext size computed below relies on this.
  if (bytes.size() < headerSize + 12 + 16) Fail(XDW_E_BAD_FORMAT);
  std::string fixed = bytes.substr(0, kFixedHeader);
  Unsealed result;
  bool opened = false;
  // The full-access slot first: a password that is both opens with full access.
  for (int pass = 0; pass < 2 && !opened; ++pass) {
    unsigned char wanted = pass == 0 ? kFullAccessSlot : kOpenSlot;
    // Each matching slot costs a whole derivation. With both slots present, the open password
    // first fails on the full-access slot and then succeeds on its own.
    for (size_t s = 0; s < slots && !opened; ++s) {
      size_t at = kFixedHeader + s * kSlotSize;
      unsigned char kind = static_cast<unsigned char>(bytes[at]);
      if (kind != wanted) continue;
      std::string salt = bytes.substr(at + 1, 16);
      std::string nonce = bytes.substr(at + 17, 12);
      auto wrapKey = Derive(password, salt, static_cast<int>(iterations));
      auto& key = SealAccess::Key(result.key);
      // Offset 29 skips kind, salt and nonce (1 + 16 + 12). The key is unwrapped straight into the
      // result; a failed attempt leaves nothing usable there, and the next one overwrites it.
      opened = Decrypt(wrapKey.data(), nonce, fixed + static_cast<char>(kind),
                       reinterpret_cast<const unsigned char*>(bytes.data()) + at + 29, 48,
                       key.data());
      OPENSSL_cleanse(wrapKey.data(), wrapKey.size());
      result.fullAccess = opened && kind == kFullAccessSlot;
    }
  }
  if (!opened) return std::nullopt;
  SealAccess::Header(result.key) = bytes.substr(0, headerSize);
  std::string nonce = bytes.substr(headerSize, 12);
  size_t bodyAt = headerSize + 12;
  result.database.assign(bytes.size() - bodyAt - 16, '\0');
  // The key has already been unwrapped, so a failure here means a damaged header or body, not a
  // wrong password, and is an error instead of nullopt.
  if (!Decrypt(result.key.Key().data(), nonce, result.key.Header(),
               reinterpret_cast<const unsigned char*>(bytes.data()) + bodyAt, bytes.size() - bodyAt,
               reinterpret_cast<unsigned char*>(result.database.data()))) {
    Fail(XDW_E_BAD_FORMAT);
  }
  return result;
}

std::string Seal(const std::string& database, const SealKey& key) {
  // The document key stays the same from save to save, and GCM must not use a nonce twice under
  // one key, so each call draws a new one.
  std::string nonce = RandomBytes(12);
  std::string body = Encrypt(key.Key().data(), nonce, key.Header(),
                             reinterpret_cast<const unsigned char*>(database.data()),
                             database.size());
  return key.Header() + nonce + body;
}

PasswordVerifier MakeVerifier(const std::string& password) {
  PasswordVerifier v;
  v.salt = RandomBytes(16);
  v.iterations = kPbkdf2Iterations;
  auto hash = Derive(password, v.salt, v.iterations);
  v.hash.assign(reinterpret_cast<const char*>(hash.data()), hash.size());
  OPENSSL_cleanse(hash.data(), hash.size());
  return v;
}

bool CheckVerifier(const std::string& password, const std::string& salt, int iterations,
                   const std::string& hash) {
  // The comparison below reads 32 bytes of `hash`, so any other length is refused first.
  if (iterations <= 0 || iterations > kMaxIterations || hash.size() != 32 || salt.empty()) {
    return false;
  }
  auto derived = Derive(password, salt, iterations);
  // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
  // how much of the hash matched.
  bool same = CRYPTO_memcmp(derived.data(), hash.data(), 32) == 0;
  OPENSSL_cleanse(derived.data(), derived.size());
  return same;
}

}  // namespace veskolm::platform::xdw
