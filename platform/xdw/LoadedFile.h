// A stand-in file read into memory: its container, the permissions that the reader has on it,
// and, for an encrypted file, the key that saving needs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/xdw/Container.h"
#include "platform/xdw/Seal.h"

namespace veskolm::platform::xdw {

struct LoadedFile {
  std::unique_ptr<Container> container;
  int permission = XDW_PERM_ALL;
  std::optional<SealKey> seal;

  // Throws XDW_E_ACCESSDENIED_PROTECTED unless the reader has the permission bit.
  void Require(int bit) const;
};

// Reads a container from file bytes. `password` (may be null) opens an encrypted file or grants
// full access to a protected one; without it an encrypted file is refused and a protected one
// opens with its stored permissions. A wrong password: XDW_E_ACCESSDENIED_PROTECTED.
LoadedFile LoadBytes(const std::string& bytes, const std::string* password);

// The same for a file by path.
LoadedFile LoadFile(const std::string& path, const std::string* password = nullptr);

// The file bytes of a container: encrypted again when the file was.
std::string StoreBytes(const Container& container, const std::optional<SealKey>& seal);

}  // namespace veskolm::platform::xdw
