// RegistryClass over the registry stand-in's hive files.
#include "plugin/RegistryClass.h"

#include "common/vb/VbNumber.h"
#include "plugin/RegistryValueText.h"

namespace veskolm::plugin {

namespace reg = platform::registry;

namespace {

// The read buffer of a string value, its terminating NUL included: a longer string gives the
// default.
constexpr std::size_t kStringBufferBytes = 256;

// The name under which the value lists show a key's unnamed default value.
const char* const kDefaultValueName = "(標準)";

bool IsDwordType(const std::string& typeText) {
  return typeText == "REG_DWORD" || typeText == "REG_DWORD_LITTLE_ENDIAN";
}

}  // namespace

std::optional<reg::Hive> RegistryClass::SelectedHive() const {
  switch (root_) {
    case Root::LocalMachine:
      return reg::Hive::LocalMachine;
    case Root::CurrentUser:
      return reg::Hive::CurrentUser;
    default:
      return std::nullopt;
  }
}

bool RegistryClass::SetValue(const std::string& keyPath, const std::string& valueName,
                             const std::string& typeText, const RegistryData& data) {
  auto hive = SelectedHive();
  if (!hive) return false;
  if (IsDwordType(typeText)) {
    const auto* text = std::get_if<std::string>(&data);
    std::int32_t number = text ? common::CLng(*text) : std::get<std::int32_t>(data);
    return reg::SetDwordValue(*hive, keyPath, valueName, static_cast<std::uint32_t>(number));
  }
  if (typeText == "REG_SZ") {
    const auto* number = std::get_if<std::int32_t>(&data);
    return reg::SetStringValue(*hive, keyPath, valueName,
                               number ? std::to_string(*number) : std::get<std::string>(data));
  }
  // No other type is written, but the key is made all the same.
  reg::CreateKey(*hive, keyPath);
  return false;
}

RegistryData RegistryClass::GetValue(const std::string& keyPath, const std::string& valueName,
                                     const std::string& typeText,
                                     const RegistryData& defaultValue) const {
  auto hive = SelectedHive();
  if (!hive) return defaultValue;
  // Mended: the read asks only for a readable hive. It once opened the key for writing as well,
  // which an ordinary user may not do on the machine hive: the desk program's vendor word then
  // fell back to the old one and none of its plug-in registrations were skipped.
  auto value = reg::QueryValue(*hive, keyPath, valueName);
  if (!value) return defaultValue;
  std::string bytes = reg::ValueBytes(*value);
  if (IsDwordType(typeText)) {
    if (bytes.size() > 4) return defaultValue;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(number);
  }
  if (typeText == "REG_SZ") {
    if (bytes.size() > kStringBufferBytes) return defaultValue;
    return bytes.substr(0, bytes.find('\0'));
  }
  return defaultValue;
}

common::StructuredDataPtr RegistryClass::EnumKeys(const std::string& keyPath) const {
  auto list = common::StructuredDataClass::Create();
  auto hive = SelectedHive();
  if (!hive) return list;
  for (const auto& name : reg::SubKeys(*hive, keyPath)) list->AddData(name, name);
  return list;
}

common::StructuredDataPtr RegistryClass::EnumValue(const std::string& keyPath) const {
  auto list = common::StructuredDataClass::Create();
  auto hive = SelectedHive();
  if (!hive) return list;
  // Names and data are listed whole, however long: nothing the hive holds is cut or dropped.
  for (const auto& [name, value] : reg::Values(*hive, keyPath)) {
    std::string key = name.empty() ? kDefaultValueName : name;
    auto thread = list->CreateThread(key);
    thread->AddData(key, "Name");
    thread->AddData(RegistryTypeText(value.type), "Type");
    thread->AddData(RegistryDataText(value), "Data");
  }
  return list;
}

bool RegistryClass::DeleteKey(const std::string& keyPath) {
  auto hive = SelectedHive();
  return hive && reg::DeleteLeafKey(*hive, keyPath);
}

bool RegistryClass::DeleteValue(const std::string& keyPath, const std::string& valueName) {
  auto hive = SelectedHive();
  return hive && reg::DeleteValue(*hive, keyPath, valueName);
}

}  // namespace veskolm::plugin
