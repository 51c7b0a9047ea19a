// The registry stand-in: file format, letter case, hive locations and writers.
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace veskolm::platform::registry {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

const char* kKey = "SOFTWARE\\FUJIFILM\\MPM3\\SystemInfo";

TEST(RegistryFileTest, RoundTripKeepsValuesAndEscapes) {
  RegistryFile hive;
  // The braces give type, text and number in that order; the member that does not belong to the
  // type is left empty or 0.
  hive.SetValue(kKey, "MajorVersion", {ValueType::Dword, "", 9});
  // Backslash, quote and line break would each upset a line-based file if written as they are, so
  // this value comes back whole only when escaping and unescaping agree.
  hive.SetValue(kKey, "Path", {ValueType::String, "C:\\a \"b\"\nline 2 日本語", 0});
  // The empty name is the key's default value and must stay apart from the named ones.
  hive.SetValue(kKey, "", {ValueType::String, "default", 0});
  RegistryFile back = RegistryFile::Parse(hive.Serialize());
  // Comparing the whole text also catches lost keys, extra values and changed order, which the
  // single lookups below would miss.
  EXPECT_EQ(back.Serialize(), hive.Serialize());
  EXPECT_EQ(back.Value(kKey, "MajorVersion")->dword, 9u);
  EXPECT_EQ(back.Value(kKey, "MajorVersion")->type, ValueType::Dword);
  EXPECT_EQ(back.Value(kKey, "Path")->text, "C:\\a \"b\"\nline 2 日本語");
  EXPECT_EQ(back.Value(kKey, "")->text, "default");
  // Keys above a key exist as on the platform.
  EXPECT_TRUE(back.KeyExists("SOFTWARE\\FUJIFILM"));
}

TEST(RegistryFileTest, NamesMatchWithoutLetterCaseAndPathsAreNormalized) {
  RegistryFile hive = RegistryFile::Parse("[Software\\Maker\\App]\n\"Value\"=dword:0000000a\n");
  // A leading, doubled or trailing backslash adds no empty path part, so this spelling reaches
  // Software\Maker\App.
  EXPECT_TRUE(hive.KeyExists("\\SOFTWARE\\maker\\\\APP\\"));
  ASSERT_TRUE(hive.Value("software\\MAKER\\app", "VALUE"));
  EXPECT_EQ(hive.Value("software\\MAKER\\app", "VALUE")->dword, 10u);
  // Setting under another letter case replaces the existing value instead of adding a second. The
  // name keeps its first spelling, "Value", while type and content become the new ones.
  hive.SetValue("SOFTWARE\\MAKER\\APP", "value", {ValueType::String, "text", 0});
  EXPECT_EQ(hive.ValueNames("Software\\Maker\\App"), std::vector<std::string>{"Value"});
  EXPECT_EQ(hive.Value("Software\\Maker\\App", "Value")->type, ValueType::String);
}

TEST(RegistryFileTest, UnreadableLinesAreSkipped) {
  // In order: a value before any key, a key without a name, digits that are not hexadecimal, nine
  // digits where a DWORD has at most eight, text between name and equals sign, a good line ending
  // in CR LF, a line without an equals sign, and a key without its closing bracket. Parsing goes
  // on after each bad line, so "Good" still lands in Key.
  RegistryFile hive = RegistryFile::Parse(
      "\"Orphan\"=dword:1\n[]\n[Key]\n\"Bad\"=dword:xyz\n\"Long\"=dword:123456789\n"
      "\"Open=\"text\n\"Good\"=\"ok\"\r\nno equals\n[Broken\n");
  EXPECT_EQ(hive.ValueNames("Key"), std::vector<std::string>{"Good"});
  EXPECT_EQ(hive.SubKeys(""), std::vector<std::string>{"Key"});
}

TEST(RegistryFileTest, DeleteKeyRemovesSubkeysOnly) {
  RegistryFile hive;
  hive.CreateKey("A\\B\\C");
  // "A\BB" begins with the same letters as "A\B" but is its sibling. Deletion has to compare whole
  // path parts, or this key would vanish too.
  hive.CreateKey("A\\BB");
  // B was not created by itself; creating A\B\C brought it into being.
  EXPECT_EQ(hive.SubKeys("A"), (std::vector<std::string>{"B", "BB"}));
  EXPECT_TRUE(hive.DeleteKey("a\\b"));
  EXPECT_FALSE(hive.KeyExists("A\\B\\C"));
  EXPECT_TRUE(hive.KeyExists("A\\BB"));
  EXPECT_FALSE(hive.DeleteKey("A\\B"));
}

TEST(RegistryFileTest, ValuesOfEveryOtherTypeKeepTheirBytes) {
  struct Case {
    const char* line;
    ValueType type;
    std::string bytes;
  };
  using namespace std::string_literals;
  // The number in parentheses is the type in hexadecimal, so b is 11, and plain hex means binary.
  // The expected bytes use the s suffix because they hold NULs: "%TEMP%\0"s has 7 bytes, where a
  // plain literal would stop at 6.
  const std::vector<Case> cases = {
      {"hex(2):25,54,45,4d,50,25,00", ValueType::ExpandString, "%TEMP%\0"s},
      {"hex(7):e6,97,a5,00,62,00,00", ValueType::MultiString, "日\0b\0\0"s},
      {"hex:00,01,ff", ValueType::Binary, "\0\x01\xff"s},
      {"hex:", ValueType::Binary, ""},
      {"hex(0):7f", ValueType::None, "\x7f"},
      {"hex(b):01,00,00,00,00,00,00,00", static_cast<ValueType>(11), "\x01\0\0\0\0\0\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The blank line after the key belongs to the written form; without it the comparison with
    // Serialize below would fail.
    std::string text = std::string("[Key]\n\"V\"=") + c.line + "\n\n";
    RegistryFile hive = RegistryFile::Parse(text);
    auto value = hive.Value("Key", "V");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(ValueBytes(*value), c.bytes);
    EXPECT_EQ(hive.Serialize(), text);
  }
  // Strings and DWORDs are stored with their NUL and lowest byte first.
  EXPECT_EQ(ValueBytes({ValueType::String, "ab", 0}), "ab\0"s);
  // 0x0102 is stored as 02 01 00 00.
  EXPECT_EQ(ValueBytes({ValueType::Dword, "", 0x0102}), "\x02\x01\0\0"s);
}

TEST(RegistryFileTest, ByteListsMayGoOnInTheNextLine) {
  // A backslash at the end of the line carries the list on, and the spaces around the following
  // bytes are ignored. "After" shows that the continuation takes in one line and no more.
  RegistryFile hive = RegistryFile::Parse(
      "[Key]\r\n\"Long\"=hex:01,02,\\\r\n  03, 04\r\n\"After\"=dword:00000001\r\n");
  EXPECT_EQ(hive.Value("Key", "Long")->text, "\x01\x02\x03\x04");
  EXPECT_EQ(hive.ValueNames("Key"), (std::vector<std::string>{"Long", "After"}));
}

TEST(RegistryFileTest, UnreadableByteListsAreSkipped) {
  // A has an empty item, B a byte of three digits, C a type that is not hexadecimal, D no colon, E
  // a comma at the end, and H a type number of nine digits. F and G are well-formed lists, but
  // types 1 and 4 are strings and DWORDs, which have their own notation, so they are skipped too.
  RegistryFile hive = RegistryFile::Parse(
      "[Key]\n\"A\"=hex:1,,2\n\"B\"=hex:123\n\"C\"=hex(zz):00\n\"D\"=hex(2)00\n"
      "\"E\"=hex:01,\n\"F\"=hex(1):61,00\n\"G\"=hex(4):01,00,00,00\n\"H\"=hex(123456789):00\n"
      "\"Good\"=hex:0a\n");
  EXPECT_EQ(hive.ValueNames("Key"), std::vector<std::string>{"Good"});
}

TEST(RegistryFileTest, DeleteLeafKeyRefusesAKeyWithSubkeys) {
  RegistryFile hive = RegistryFile::Parse("[A\\B]\n\"V\"=\"1\"\n");
  // The order of the calls matters: A is refused while B lies below it and can go once B is gone.
  // A missing key also gives false.
  EXPECT_FALSE(hive.DeleteLeafKey("A"));
  EXPECT_FALSE(hive.DeleteLeafKey("A\\Missing"));
  EXPECT_TRUE(hive.DeleteLeafKey("a\\b"));
  EXPECT_FALSE(hive.KeyExists("A\\B"));
  EXPECT_TRUE(hive.DeleteLeafKey("A"));
  EXPECT_EQ(hive.Serialize(), "");
}

TEST(RegistryTest, HiveFilesFollowTheEnvironment) {
  TempDir dir;
  {
    // With no redirect in force the user hive goes below the configuration folder. The block ends
    // the lifetime of both settings before the redirect is tried.
    ScopedEnv unset("VESKOLM_REGISTRY_DIR", "");
    ScopedEnv config("XDG_CONFIG_HOME", dir.Str());
    EXPECT_EQ(HiveFile(Hive::CurrentUser), dir.Path() / "Dravelin/Veskolm/HKEY_CURRENT_USER.reg");
    // The machine hive lies beside the running program.
    EXPECT_EQ(HiveFile(Hive::LocalMachine).parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
  }
  // The redirect wins for both hives, and the files then lie directly in that folder, without the
  // Dravelin/Veskolm levels.
  ScopedEnv redirect("VESKOLM_REGISTRY_DIR", dir.Str());
  EXPECT_EQ(HiveFile(Hive::LocalMachine), dir.Path() / "HKEY_LOCAL_MACHINE.reg");
  EXPECT_EQ(HiveFile(Hive::CurrentUser), dir.Path() / "HKEY_CURRENT_USER.reg");
}

TEST(RegistryTest, WritersChangeOnlyTheirHiveAndKeepOtherValues) {
  TempDir dir;
  ScopedEnv redirect("VESKOLM_REGISTRY_DIR", dir.Str("sub"));
  // Reading a hive that has nothing in it yet is an ordinary miss, not an error.
  EXPECT_FALSE(KeyExists(Hive::LocalMachine, kKey));
  EXPECT_FALSE(QueryValue(Hive::LocalMachine, kKey, "MajorVersion"));
  ASSERT_TRUE(SetDwordValue(Hive::LocalMachine, kKey, "MajorVersion", 9));
  ASSERT_TRUE(SetStringValue(Hive::LocalMachine, kKey, "Name", "stand-in"));
  ASSERT_TRUE(SetDwordValue(Hive::CurrentUser, "Software\\Other", "X", 1));
  EXPECT_EQ(QueryValue(Hive::LocalMachine, kKey, "majorversion")->dword, 9u);
  EXPECT_EQ(QueryValue(Hive::LocalMachine, kKey, "Name")->text, "stand-in");
  EXPECT_FALSE(KeyExists(Hive::LocalMachine, "Software\\Other"));
  EXPECT_TRUE(DeleteValue(Hive::LocalMachine, kKey, "Name"));
  // The second deletion finds nothing and says so, which lets a caller tell "deleted" from "was
  // not there".
  EXPECT_FALSE(DeleteValue(Hive::LocalMachine, kKey, "Name"));
  EXPECT_EQ(ValueNames(Hive::LocalMachine, kKey), std::vector<std::string>{"MajorVersion"});
  // Software came into being as the parent of Other, so the leaf deletion refuses it, while
  // DeleteKey below takes the whole subtree.
  EXPECT_FALSE(DeleteLeafKey(Hive::CurrentUser, "Software"));
  EXPECT_EQ(Values(Hive::CurrentUser, "Software\\Other").size(), 1u);
  EXPECT_TRUE(DeleteKey(Hive::CurrentUser, "Software"));
  EXPECT_FALSE(KeyExists(Hive::CurrentUser, "Software\\Other"));
  // A lone backslash normalizes to the empty path, and the root of a hive takes no values.
  EXPECT_FALSE(SetDwordValue(Hive::CurrentUser, "\\", "X", 1));
}

}  // namespace
}  // namespace veskolm::platform::registry
