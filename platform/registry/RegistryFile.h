// One hive of the registry stand-in held in memory: keys (paths with "\") holding named values,
// read from and written to a text file in the layout of exported .reg files.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/RegistryValue.h"

namespace veskolm::platform::registry {

class RegistryFile {
 public:
  // Reads the file; a missing file is an empty hive. Lines that cannot be read are skipped.
  static RegistryFile Load(const std::filesystem::path& file);
  // Parses the text of a hive file.
  static RegistryFile Parse(const std::string& text);
  // The file's text.
  std::string Serialize() const;

  bool KeyExists(const std::string& keyPath) const;
  std::optional<RegistryValue> Value(const std::string& keyPath, const std::string& name) const;
  // Creates the key and the keys above it when missing.
  void CreateKey(const std::string& keyPath);
  void SetValue(const std::string& keyPath, const std::string& name, const RegistryValue& value);
  // Each returns whether something was removed. DeleteKey removes the subkeys too;
  // DeleteLeafKey removes only a key without subkeys, as the platform's own key deletion does.
  bool DeleteValue(const std::string& keyPath, const std::string& name);
  bool DeleteKey(const std::string& keyPath);
  bool DeleteLeafKey(const std::string& keyPath);
  // Names of the direct subkeys and of the values of a key, in file order of first appearance.
  std::vector<std::string> SubKeys(const std::string& keyPath) const;
  std::vector<std::string> ValueNames(const std::string& keyPath) const;
  // The values of a key with their names, in file order.
  std::vector<std::pair<std::string, RegistryValue>> Values(const std::string& keyPath) const;

  // A key path without leading, trailing or doubled "\".
  static std::string NormalizePath(const std::string& keyPath);
  // A text in the file's quoted form, with \\, \" and line-break escapes.
  static std::string Quote(const std::string& text);

 private:
  struct Key {
    std::string path;  // as first written
    std::vector<std::pair<std::string, RegistryValue>> values;
  };
  Key* Find(const std::string& keyPath);
  const Key* Find(const std::string& keyPath) const;

  // Keys by their folded path; `order_` keeps the file order.
  std::map<std::string, Key> keys_;
  std::vector<std::string> order_;
};

}  // namespace veskolm::platform::registry
