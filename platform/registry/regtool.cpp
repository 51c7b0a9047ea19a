// regtool: reads and writes the registry stand-in from the command line, as installers and
// people who look inside need it.
//   regtool set HKLM|HKCU <key> <name> dword|sz <value>
//   regtool get HKLM|HKCU <key> <name>
//   regtool list HKLM|HKCU [<key>]
//   regtool delete HKLM|HKCU <key> [<name>]
// The name "@" stands for a key's default value. Values show as dword:<number>, sz:<text>,
// expand_sz:<text>, multi_sz:"<text>" "<text>"..., binary:<bytes>, none:<bytes>, or
// hex(<type>):<bytes> for other types, bytes as two hex digits each, separated by blanks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace reg = veskolm::platform::registry;

namespace {

int Usage() {
  std::fputs(
      "usage: regtool set HKLM|HKCU <key> <name> dword|sz <value>\n"
      "       regtool get HKLM|HKCU <key> <name>\n"
      "       regtool list HKLM|HKCU [<key>]\n"
      "       regtool delete HKLM|HKCU <key> [<name>]\n",
      stderr);
  return 2;
}

bool ParseHive(const std::string& text, reg::Hive& hive) {
  if (text == "HKLM" || text == "HKEY_LOCAL_MACHINE") hive = reg::Hive::LocalMachine;
  else if (text == "HKCU" || text == "HKEY_CURRENT_USER") hive = reg::Hive::CurrentUser;
  else return false;
  return true;
}

std::string ValueName(const std::string& text) { return text == "@" ? std::string() : text; }

std::string HexBytes(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, out.empty() ? "%02X" : " %02X", byte);
    out += digits;
  }
  return out;
}

// The strings of a multi-string value: each up to its NUL, the empty one that ends the list
// left out.
std::string MultiStrings(const std::string& bytes) {
  std::string out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    if (end == start && end + 1 >= bytes.size()) break;
    if (!out.empty()) out += ' ';
    out += reg::RegistryFile::Quote(bytes.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void PrintValue(const reg::RegistryValue& value) {
  switch (value.type) {
    case reg::ValueType::Dword:
      std::printf("dword:%u\n", value.dword);
      return;
    case reg::ValueType::String:
      std::printf("sz:%s\n", value.text.c_str());
      return;
    case reg::ValueType::ExpandString:
      std::printf("expand_sz:%s\n", value.text.substr(0, value.text.find('\0')).c_str());
      return;
    case reg::ValueType::MultiString:
      std::printf("multi_sz:%s\n", MultiStrings(value.text).c_str());
      return;
    case reg::ValueType::Binary:
      std::printf("binary:%s\n", HexBytes(value.text).c_str());
      return;
    case reg::ValueType::None:
      std::printf("none:%s\n", HexBytes(value.text).c_str());
      return;
  }
  std::printf("hex(%x):%s\n", static_cast<unsigned>(value.type), HexBytes(value.text).c_str());
}

void List(reg::Hive hive, const std::string& key) {
  if (!key.empty()) {
    std::printf("[%s]\n", key.c_str());
    for (const auto& [name, value] : reg::Values(hive, key)) {
      std::printf("  %s = ", name.empty() ? "@" : name.c_str());
      PrintValue(value);
    }
  }
  for (const auto& sub : reg::SubKeys(hive, key)) List(hive, key.empty() ? sub : key + "\\" + sub);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  reg::Hive hive;
  if (args.size() < 2 || !ParseHive(args[1], hive)) return Usage();
  const std::string& command = args[0];
  if (command == "set" && args.size() == 6) {
    bool ok;
    if (args[4] == "dword") {
      char* end = nullptr;
      unsigned long value = std::strtoul(args[5].c_str(), &end, 0);
      if (args[5].empty() || *end != '\0' || value > 0xFFFFFFFFul) return Usage();
      ok = reg::SetDwordValue(hive, args[2], ValueName(args[3]), static_cast<std::uint32_t>(value));
    } else if (args[4] == "sz") {
      ok = reg::SetStringValue(hive, args[2], ValueName(args[3]), args[5]);
    } else {
      return Usage();
    }
    if (!ok) std::fprintf(stderr, "regtool: cannot write %s\n", reg::HiveFile(hive).c_str());
    return ok ? 0 : 1;
  }
  if (command == "get" && args.size() == 4) {
    auto value = reg::QueryValue(hive, args[2], ValueName(args[3]));
    if (!value) return 1;
    PrintValue(*value);
    return 0;
  }
  if (command == "list" && args.size() <= 3) {
    List(hive, args.size() == 3 ? reg::RegistryFile::NormalizePath(args[2]) : std::string());
    return 0;
  }
  if (command == "delete" && (args.size() == 3 || args.size() == 4)) {
    bool ok = args.size() == 3 ? reg::DeleteKey(hive, args[2])
                               : reg::DeleteValue(hive, args[2], ValueName(args[3]));
    return ok ? 0 : 1;
  }
  return Usage();
}
