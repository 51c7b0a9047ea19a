// RegistryClass: the plug-in's small registry wrapper over the registry stand-in. It reads and
// writes single values, and lists a key's subkeys and values as StructuredDataClass trees.
//
// Only the two hives of the stand-in exist (HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER): under
// any other selected root no key opens, so reads give their default or an empty tree and writes
// give false. Key paths are relative to the selected root, "\" between levels; texts are UTF-8.
// No key stays open between calls: each call reads the hive afresh. No operation shows a
// message; errors of the tree class and of the conversions of SetValue propagate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "common/tree/StructuredDataClass.h"
#include "platform/registry/Registry.h"

namespace veskolm::plugin {

// A value as the class reads and writes it: a 32-bit number or a text.
using RegistryData = std::variant<std::int32_t, std::string>;

class RegistryClass {
 public:
  // The root for the following calls; a new object starts at HKEY_CURRENT_USER.
  void Select_CLASSES_ROOT() { root_ = Root::ClassesRoot; }
  void Select_CURRENT_USER() { root_ = Root::CurrentUser; }
  void Select_LOCAL_MACHINE() { root_ = Root::LocalMachine; }
  void Select_USERS() { root_ = Root::Users; }
  void Select_PERFORMANCE_DATA() { root_ = Root::PerformanceData; }
  void Select_CURRENT_CONFIG() { root_ = Root::CurrentConfig; }
  void Select_DYN_DATA() { root_ = Root::DynData; }

  // Creates the key when missing, then writes the value: with the type text "REG_DWORD" or
  // "REG_DWORD_LITTLE_ENDIAN" the data as a 32-bit number (a text is converted, error 13 when
  // it is no number, 6 beyond the range), with "REG_SZ" the data as text. Any other type text
  // writes nothing and gives false. True when the value was written.
  bool SetValue(const std::string& keyPath, const std::string& valueName,
                const std::string& typeText, const RegistryData& data);
  // With the type text "REG_DWORD" or "REG_DWORD_LITTLE_ENDIAN" the value's data as a signed
  // 32-bit number, with "REG_SZ" its text up to the first NUL; the default when the key or
  // value is missing, when the data does not fit (4 bytes, 256 bytes with a string's NUL) or
  // for any other type text. The stored type is not compared with the one asked for: the data's
  // bytes are read as that type.
  RegistryData GetValue(const std::string& keyPath, const std::string& valueName,
                        const std::string& typeText, const RegistryData& defaultValue) const;
  // One DATA entry per direct subkey, in the hive's order, key and value the subkey's name;
  // empty when the key does not open.
  common::StructuredDataPtr EnumKeys(const std::string& keyPath) const;
  // One THREAD per value, in the hive's order, keyed by the value's name ("(標準)" for the
  // default value), holding the DATA entries Name, Type and Data (RegistryValueText.h); empty
  // when the key does not open.
  common::StructuredDataPtr EnumValue(const std::string& keyPath) const;
  // Deletes the key with its values; a key that still has subkeys is not deleted.
  bool DeleteKey(const std::string& keyPath);
  bool DeleteValue(const std::string& keyPath, const std::string& valueName);

 private:
  enum class Root {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
  };

  // The hive behind the selected root; none for the roots the stand-in does not have.
  std::optional<platform::registry::Hive> SelectedHive() const;

  Root root_ = Root::CurrentUser;
};

}  // namespace veskolm::plugin
