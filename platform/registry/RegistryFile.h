// One hive of the registry stand-in held in memory: keys (paths with "\") holding named string
// and DWORD values, read from and written to a text file in the layout of exported .reg files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veskolm::platform::registry {

enum class ValueType { String, Dword };

struct RegistryValue {
  ValueType type = ValueType::String;
  std::string text;          // String values (UTF-8)
  std::uint32_t dword = 0;   // Dword values
};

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
  // Each returns whether something was removed. DeleteKey removes the subkeys too.
  bool DeleteValue(const std::string& keyPath, const std::string& name);
  bool DeleteKey(const std::string& keyPath);
  // Names of the direct subkeys and of the values of a key, in file order of first appearance.
  std::vector<std::string> SubKeys(const std::string& keyPath) const;
  std::vector<std::string> ValueNames(const std::string& keyPath) const;

  // A key path without leading, trailing or doubled "\".
  static std::string NormalizePath(const std::string& keyPath);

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
