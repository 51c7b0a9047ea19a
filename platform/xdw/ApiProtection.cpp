// Exported function: the protected copy of a document. With an open password the copy is
// encrypted and opens only with that password (or the full-access one); the permission bits
// are stored in it and hold for every reader without the full-access password.
#include <openssl/crypto.h>

#include <cstring>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/LoadedFile.h"
#include "platform/xdw/Seal.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

// A password field's text as given (its bytes are the key material); it must hold its NUL.
std::string PasswordField(const char* field, size_t size) {
  size_t length = strnlen(field, size);
  if (length == size) Fail(XDW_E_INVALIDARG);
  return std::string(field, length);
}

// Wipes the passwords when the call ends, however it ends.
struct PasswordCopies {
  std::string open;
  std::string fullAccess;
  ~PasswordCopies() {
    OPENSSL_cleanse(open.data(), open.size());
    OPENSSL_cleanse(fullAccess.data(), fullAccess.size());
  }
};

}  // namespace

extern "C" {

int XDW_ProtectDocument(const char* inputPath, const char* outputPath, int protectType,
                        void* module, void*) {
  return Guard([&] {
    std::string input = PathArgument(inputPath);
    std::string output = PathArgument(outputPath);
    if (protectType != XDW_PROTECT_PSWD || !module) Fail(XDW_E_INVALIDARG);
    const auto* option = static_cast<const XDW_PROTECT_OPTION*>(module);
    if (option->nSize != static_cast<int>(sizeof(XDW_PROTECT_OPTION))) Fail(XDW_E_INVALIDARG);
    PasswordCopies passwords;
    passwords.open = PasswordField(option->szOpenPswd, sizeof option->szOpenPswd);
    passwords.fullAccess = PasswordField(option->szFullAccessPswd, sizeof option->szFullAccessPswd);
    std::string comment =
        option->lpszComment ? TextArgument(option->lpszComment, 255, true) : std::string();

    LoadedFile source = LoadFile(input);
    // A protected document is not protected again.
    if (source.seal || source.container->Protection()) Fail(XDW_E_ACCESSDENIED_PROTECTED);
    if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);

    ProtectionRecord protection;
    protection.permission = option->nPermission & XDW_PERM_ALL;
    protection.comment = comment;
    if (!passwords.fullAccess.empty()) {
      PasswordVerifier verifier = MakeVerifier(passwords.fullAccess);
      protection.fullAccessSalt = verifier.salt;
      protection.fullAccessIterations = verifier.iterations;
      protection.fullAccessVerifier = verifier.hash;
    }
    source.container->SetProtection(protection);
    std::string bytes = source.container->ToBytes();
    if (!passwords.open.empty()) {
      bytes = Seal(bytes, SealKey::Create(passwords.open, passwords.fullAccess));
    }
    WriteNewFile(output, bytes);
    return 0;
  });
}

}  // extern "C"
