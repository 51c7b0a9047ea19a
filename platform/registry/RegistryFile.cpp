// The hive file format: "[key\path]" lines followed by "name"=value lines, where a value is a
// quoted string with \\ and \" escapes (and \n for line breaks), dword:xxxxxxxx in hex, or the
// bytes of any other type as two hex digits each, separated by commas, after hex: (binary) or
// hex(n): (type n in hex: hex(0): none, hex(2): expand string, hex(7): multi-string; texts in
// them are UTF-8 with their NULs); "@" names the default value. Key and value names match
// without regard to ASCII letter case, as on the platform whose registry this stands in for.
#include "platform/registry/RegistryFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace veskolm::platform::registry {
namespace {

// Holds a hive in two structures: keys_ maps each folded path to its key, and order_ lists the
// same folded paths in order of appearance. Parse reads the text line by line and builds the hive
// through CreateKey and SetValue; Serialize walks order_ to write it back. Lookups of a key go
// through Find, which normalizes and folds the path first. Creating and deleting must change both
// structures together, because Serialize and SubKeys use at(), which throws when a listed key is
// missing. Comment lines and unreadable lines are not stored, so a rewritten hive no longer has
// them.
std::string Fold(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) {
    // One byte stays one byte, so a folded path is as long as the written one; SubKeys depends on
    // that.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Reads a quoted string starting at `pos` (on the opening quote); advances `pos` past the
// closing quote. False when the string does not end on the line.
bool Unquote(const std::string& line, size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == '"') return true;
    if (c == '\\' && pos < line.size()) {
      char e = line[pos++];
      out.push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : e);
      continue;
    }
    out.push_back(c);
  }
  return false;
}

// Checking before std::stoul keeps out the signs, blanks and 0x it would accept and the texts it
// would throw on; the digit limit keeps the number in range.
bool IsHexDigits(std::string_view text, size_t maxDigits) {
  return !text.empty() && text.size() <= maxDigits &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Reads "hex:" or "hex(n):" and the byte list after it. Strings and DWORDs have forms of their
// own, so hex(1): and hex(4): are not read.
bool ParseHexValue(std::string_view text, RegistryValue& value) {
  std::string_view bytes;
  if (text.substr(0, 4) == "hex:") {
    value.type = ValueType::Binary;
    bytes = text.substr(4);
  } else if (text.substr(0, 4) == "hex(") {
    size_t close = text.find("):");
    if (close == std::string_view::npos) return false;
    std::string_view number = text.substr(4, close - 4);
    if (!IsHexDigits(number, 8)) return false;
    // A type number without a name in ValueType is kept: hex(b): gives type 11, which HexValue
    // writes as hex(b): again.
    value.type = static_cast<ValueType>(std::stoul(std::string(number), nullptr, 16));
    if (value.type == ValueType::String || value.type == ValueType::Dword) return false;
    bytes = text.substr(close + 2);
  } else {
    return false;
  }
  value.text.clear();
  // Nothing after the colon is a valid value of no bytes. An empty item within a list, as in
  // 01,,02 or after a last comma, makes the whole value unreadable.
  if (TrimBlanks(bytes).empty()) return true;
  while (true) {
    size_t comma = bytes.find(',');
    // For the last item comma is npos, and substr then takes all that is left.
    std::string_view digits = TrimBlanks(bytes.substr(0, comma));
    if (!IsHexDigits(digits, 2)) return false;
    value.text.push_back(static_cast<char>(std::stoul(std::string(digits), nullptr, 16)));
    if (comma == std::string_view::npos) return true;
    bytes.remove_prefix(comma + 1);
  }
}

std::string HexValue(const RegistryValue& value) {
  // The longest prefix, hex(ffffffff):, has 14 characters, so it fits with its NUL.
  char text[16];
  if (value.type == ValueType::Binary) {
    std::snprintf(text, sizeof text, "hex:");
  } else {
    std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(value.type));
  }
  std::string out = text;
  for (size_t i = 0; i < value.text.size(); ++i) {
    // The cast to unsigned char keeps a byte such as 0xFF from being widened to ffffffff. The
    // bytes 01 and AB come out as 01,ab.
    std::snprintf(text, sizeof text, i == 0 ? "%02x" : ",%02x",
                  static_cast<unsigned char>(value.text[i]));
    out += text;
  }
  return out;
}

}  // namespace

// Line breaks must be escaped because Parse takes one line at a time and a raw one would cut the
// string in two.
std::string RegistryFile::Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\r') {
      out += "\\r";
      continue;
    }
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string RegistryFile::NormalizePath(const std::string& keyPath) {
  std::string out;
  for (char c : keyPath) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

RegistryFile RegistryFile::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return RegistryFile();
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

// Repeated entries merge: a key met again keeps its first spelling and place, and a later value of
// the same name replaces the earlier data.
RegistryFile RegistryFile::Parse(const std::string& text) {
  RegistryFile hive;
  std::istringstream in(text);
  std::string line;
  std::string current;
  bool inKey = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // The last bracket ends the path, so a key name may contain one: [a]b] is the key a]b.
      auto close = line.rfind(']');
      // After a header that names no key, inKey stays false, so the values below it are skipped
      // instead of landing in the key before.
      inKey = close != std::string::npos && close > 1;
      if (!inKey) continue;
      current = NormalizePath(line.substr(1, close - 1));
      inKey = !current.empty();
      if (inKey) hive.CreateKey(current);
      continue;
    }
    if (!inKey) continue;
    size_t pos = 0;
    std::string name;
    if (line[0] == '@') {
      // The name stays empty, which is how the default value is held; Serialize writes it as @
      // again.
      pos = 1;
    } else if (!Unquote(line, pos, name)) {
      continue;
    }
    if (pos >= line.size() || line[pos] != '=') continue;
    ++pos;
    RegistryValue value;
    if (line.compare(pos, 6, "dword:") == 0) {
      std::string digits = line.substr(pos + 6);
      // At most eight hex digits fit the 32-bit value, and the check must come before std::stoul,
      // which would throw on a text without digits.
      if (digits.empty() || digits.size() > 8 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        continue;
      }
      value.type = ValueType::Dword;
      value.dword = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    } else if (line.compare(pos, 3, "hex") == 0) {
      // Exported files wrap long byte lists, ending each line but the last with "\".
      std::string bytes = line.substr(pos);
      std::string next;
      while (!bytes.empty() && bytes.back() == '\\' && std::getline(in, next)) {
        bytes.pop_back();
        if (!next.empty() && next.back() == '\r') next.pop_back();
        bytes += next;
      }
      if (!ParseHexValue(bytes, value)) continue;
    } else if (!Unquote(line, pos, value.text)) {
      continue;
    }
    hive.SetValue(current, name, value);
  }
  return hive;
}

std::string RegistryFile::Serialize() const {
  std::string out;
  for (const auto& folded : order_) {
    const Key& key = keys_.at(folded);
    // A key without values still gets its header line, so it survives a write and a reload.
    out += "[" + key.path + "]\n";
    for (const auto& [name, value] : key.values) {
      out += name.empty() ? std::string("@") : Quote(name);
      out += "=";
      if (value.type == ValueType::Dword) {
        char hex[16];
        // Padded to eight digits: 255 is written as dword:000000ff.
        std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
        out += hex;
      } else if (value.type == ValueType::String) {
        out += Quote(value.text);
      } else {
        out += HexValue(value);
      }
      out += "\n";
    }
    out += "\n";
  }
  return out;
}

// The pointer holds until that key is erased, since map entries do not move when others are added.
// An empty path finds nothing, as CreateKey stores no such key.
RegistryFile::Key* RegistryFile::Find(const std::string& keyPath) {
  auto it = keys_.find(Fold(NormalizePath(keyPath)));
  return it == keys_.end() ? nullptr : &it->second;
}

const RegistryFile::Key* RegistryFile::Find(const std::string& keyPath) const {
  auto it = keys_.find(Fold(NormalizePath(keyPath)));
  return it == keys_.end() ? nullptr : &it->second;
}

bool RegistryFile::KeyExists(const std::string& keyPath) const { return Find(keyPath) != nullptr; }

std::optional<RegistryValue> RegistryFile::Value(const std::string& keyPath,
                                                 const std::string& name) const {
  const Key* key = Find(keyPath);
  if (!key) return std::nullopt;
  std::string folded = Fold(name);
  for (const auto& [n, v] : key->values) {
    if (Fold(n) == folded) return v;
  }
  return std::nullopt;
}

void RegistryFile::CreateKey(const std::string& keyPath) {
  std::string path = NormalizePath(keyPath);
  if (path.empty()) return;
  // Every key above exists too, as on the platform.
  for (size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1)) {
    std::string upper = path.substr(0, cut);
    // For a\b\c the loop adds a and then a\b, and the full path follows after it, so a parent is
    // listed before its children. Only a successful insert extends order_, which keeps it free of
    // duplicates.
    if (keys_.emplace(Fold(upper), Key{upper, {}}).second) order_.push_back(Fold(upper));
  }
  if (keys_.emplace(Fold(path), Key{path, {}}).second) order_.push_back(Fold(path));
}

void RegistryFile::SetValue(const std::string& keyPath, const std::string& name,
                            const RegistryValue& value) {
  CreateKey(keyPath);
  Key* key = Find(keyPath);
  // Reached with an empty path, which CreateKey ignores.
  if (!key) return;
  std::string folded = Fold(name);
  for (auto& [n, v] : key->values) {
    if (Fold(n) == folded) {
      // Only the data changes: setting FOO where Foo exists keeps the name Foo and its place in
      // the file.
      v = value;
      return;
    }
  }
  key->values.emplace_back(name, value);
}

bool RegistryFile::DeleteValue(const std::string& keyPath, const std::string& name) {
  Key* key = Find(keyPath);
  if (!key) return false;
  std::string folded = Fold(name);
  auto it = std::find_if(key->values.begin(), key->values.end(),
                         [&](const auto& entry) { return Fold(entry.first) == folded; });
  if (it == key->values.end()) return false;
  key->values.erase(it);
  return true;
}

bool RegistryFile::DeleteKey(const std::string& keyPath) {
  std::string folded = Fold(NormalizePath(keyPath));
  if (folded.empty() || !keys_.count(folded)) return false;
  // The separator at the end limits the match to real subkeys: deleting a\b takes a\b\c with it
  // but leaves a\bc.
  std::string prefix = folded + "\\";
  // The whole map is scanned because a key's subkeys need not follow it directly: a\b!x sorts
  // between a\b and a\b\c.
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first == folded || it->first.compare(0, prefix.size(), prefix) == 0) {
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
  // This tests against keys_, so it must run after the erasing above.
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [&](const std::string& k) { return !keys_.count(k); }),
               order_.end());
  return true;
}

bool RegistryFile::DeleteLeafKey(const std::string& keyPath) {
  // Values do not stop the deletion; only subkeys do.
  if (!KeyExists(keyPath) || !SubKeys(keyPath).empty()) return false;
  return DeleteKey(keyPath);
}

std::vector<std::string> RegistryFile::SubKeys(const std::string& keyPath) const {
  std::vector<std::string> names;
  std::string folded = Fold(NormalizePath(keyPath));
  // An empty path gives an empty prefix, so the top-level keys are listed.
  std::string prefix = folded.empty() ? "" : folded + "\\";
  for (const auto& k : order_) {
    if (k.size() <= prefix.size() || k.compare(0, prefix.size(), prefix) != 0) continue;
    // A further separator marks a deeper key. Skipping it loses nothing, because CreateKey has
    // entered each key in between.
    if (k.find('\\', prefix.size()) != std::string::npos) continue;
    // The name is cut from the written path to keep its letter case: for SOFTWARE the prefix has 9
    // characters, and Software\App gives App.
    names.push_back(keys_.at(k).path.substr(prefix.size()));
  }
  return names;
}

std::vector<std::string> RegistryFile::ValueNames(const std::string& keyPath) const {
  std::vector<std::string> names;
  if (const Key* key = Find(keyPath)) {
    for (const auto& entry : key->values) names.push_back(entry.first);
  }
  return names;
}

std::vector<std::pair<std::string, RegistryValue>> RegistryFile::Values(
    const std::string& keyPath) const {
  const Key* key = Find(keyPath);
  return key ? key->values : std::vector<std::pair<std::string, RegistryValue>>{};
}

}  // namespace veskolm::platform::registry
