// Reading, decrypting and checking stand-in files.
#include "platform/xdw/LoadedFile.h"

#include "platform/xdw/FileAccess.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

void LoadedFile::Require(int bit) const {
  // Comparing with the whole of `bit` makes a mask of several permissions need each of them: with
  // 6 asked and 2 held, the result is 2, not 6, and the call throws.
  if ((permission & bit) != bit) Fail(XDW_E_ACCESSDENIED_PROTECTED);
}

LoadedFile LoadBytes(const std::string& bytes, const std::string* password) {
  LoadedFile file;
  bool fullAccess = false;
  if (IsSealed(bytes)) {
    if (!password) Fail(XDW_E_ACCESSDENIED_PROTECTED);
    std::optional<Unsealed> opened = Unseal(bytes, *password);
    if (!opened) Fail(XDW_E_ACCESSDENIED_PROTECTED);
    file.container = Container::FromBytes(opened->database);
    // Kept for StoreBytes, and read below as the sign that the file was sealed.
    file.seal = std::move(opened->key);
    fullAccess = opened->fullAccess;
  } else {
    file.container = Container::FromBytes(bytes);
  }
  std::optional<ProtectionRecord> protection = file.container->Protection();
  // Without a protection record the default XDW_PERM_ALL stays, and a password given for an
  // unsealed file is ignored, not refused.
  if (!protection) return file;
  // Unseal has already judged a sealed file's password; one that opened it without full access
  // gets the stored permissions.
  if (!fullAccess && password && !file.seal) {
    // A password on a protected file that is not encrypted can only be its full-access one.
    fullAccess = CheckVerifier(*password, protection->fullAccessSalt,
                               protection->fullAccessIterations, protection->fullAccessVerifier);
    if (!fullAccess) Fail(XDW_E_ACCESSDENIED_PROTECTED);
  }
  file.permission = fullAccess ? XDW_PERM_ALL : (protection->permission & XDW_PERM_ALL);
  return file;
}

LoadedFile LoadFile(const std::string& path, const std::string* password) {
  return LoadBytes(ReadWholeFile(path), password);
}

std::string StoreBytes(const Container& container, const std::optional<SealKey>& seal) {
  std::string bytes = container.ToBytes();
  // Without a key the bytes go out unencrypted, so callers must pass on the `seal` they loaded.
  return seal ? Seal(bytes, *seal) : bytes;
}

}  // namespace veskolm::platform::xdw
