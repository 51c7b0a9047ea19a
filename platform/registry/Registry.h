// The registry stand-in: two hives, each a small text file. HKEY_LOCAL_MACHINE lies in the
// program folder (written by the build and by installers), HKEY_CURRENT_USER in the per-user
// product folder; VESKOLM_REGISTRY_DIR puts both into one folder of its choice (tests). Every
// call reads the file afresh, so writers in other processes are seen at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/RegistryFile.h"

namespace veskolm::platform::registry {

enum class Hive { LocalMachine, CurrentUser };

// The file that holds a hive.
std::filesystem::path HiveFile(Hive hive);

bool KeyExists(Hive hive, const std::string& keyPath);
std::optional<RegistryValue> QueryValue(Hive hive, const std::string& keyPath,
                                        const std::string& name);
std::vector<std::string> SubKeys(Hive hive, const std::string& keyPath);
std::vector<std::string> ValueNames(Hive hive, const std::string& keyPath);
// The values of a key with their names, in file order; none when the key is missing.
std::vector<std::pair<std::string, RegistryValue>> Values(Hive hive, const std::string& keyPath);

// Writers: each changes the hive file under a lock and replaces it through a temporary file.
// They return false when the file cannot be written (or, for the deletes, nothing was there).
// DeleteKey removes the subkeys too; DeleteLeafKey refuses a key that has subkeys, as the
// platform's own key deletion does.
bool CreateKey(Hive hive, const std::string& keyPath);
bool SetStringValue(Hive hive, const std::string& keyPath, const std::string& name,
                    const std::string& value);
bool SetDwordValue(Hive hive, const std::string& keyPath, const std::string& name,
                   std::uint32_t value);
bool DeleteValue(Hive hive, const std::string& keyPath, const std::string& name);
bool DeleteKey(Hive hive, const std::string& keyPath);
bool DeleteLeafKey(Hive hive, const std::string& keyPath);

}  // namespace veskolm::platform::registry
