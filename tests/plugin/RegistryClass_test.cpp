// RegistryClass on hive files of the registry stand-in: value lists with their type and data
// texts, single values, the selected root, writes and deletes.
#include "plugin/RegistryClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "support/TempDir.h"

namespace veskolm::plugin {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
namespace reg = platform::registry;

// Names the one section in kValuesHive, so the two must change together: with a different path the
// EnumValue and GetValue tests would find no key at all.
const char* const kKey = "Software\\Test";

// One key holding a value of every kind the lists tell apart.
const char* const kValuesHive =
    "[Software\\Test]\n"
    "\"Text\"=\"abc\"\n"
    "\"Number\"=dword:0000012c\n"
    "\"Bytes\"=hex:01,02,ff\n"
    "\"Strings\"=hex(7):61,00,62,00,00\n"
    "@=\"default\"\n"
    "\"Path\"=hex(2):25,54,45,4d,50,25,5c,61,00\n"
    "\"Nothing\"=hex(0):00,ff\n"
    "\"Resources\"=hex(8):0a\n"
    "\"Quad\"=hex(b):2c,01,00,00,00,00,00,00\n"
    "\"Japanese\"=\"日本語\"\n"
    "\"Negative\"=dword:ffffffff\n"
    "\"Empty\"=hex:\n";

// Gives each test its own hive files in a temporary folder. A test writes hive text first, then
// works through a RegistryClass, and may compare the raw file text before and after to prove that
// a refused write left no trace.
class RegistryClassTest : public ::testing::Test {
 protected:
  // Takes just the file name from HiveFile and writes it below dir_, so the text lands in the
  // temporary folder; ReadHive instead follows the full path HiveFile gives.
  void WriteHive(reg::Hive hive, const std::string& text) const {
    dir_.Write(reg::HiveFile(hive).filename().string(), text);
  }
  std::string ReadHive(reg::Hive hive) const { return TempDir::Read(reg::HiveFile(hive)); }

  // Must stay declared above redirect_, whose initializer calls dir_.Str(). Members are destroyed
  // in reverse, so the redirection ends before the folder object goes.
  TempDir dir_;
  ScopedEnv redirect_{"VESKOLM_REGISTRY_DIR", dir_.Str()};
};

// The entries of a list as "key=value" (DATA) or "key{...}" (THREAD) texts, in order.
std::string Listing(const common::StructuredDataPtr& list) {
  std::string text;
  // Positions in these lists run from 1 to Count(), not from 0; an empty list skips the loop and
  // yields an empty text.
  for (std::int16_t i = 1; i <= list->Count(); ++i) {
    if (!text.empty()) text += ";";
    text += list->DataKeyOfNumber(i);
    // A nested list is rendered by recursion inside braces, so one flat text can check a whole
    // tree: the Number value becomes Number{Name=Number;Type=REG_DWORD;Data=0000012C}.
    if (list->DataTypeOfNumber(i) == common::StructuredDataClass::kTypeThread) {
      text += "{" + Listing(list->ThreadOfNumber(i)) + "}";
    } else {
      text += "=" + list->DataValueOfNumber(i);
    }
  }
  return text;
}

TEST_F(RegistryClassTest, EnumValueListsEveryValueWithItsTypeAndDataTexts) {
  WriteHive(reg::Hive::CurrentUser, kValuesHive);
  struct Case {
    const char* name;
    const char* type;
    const char* data;
  };
  // The cases follow the order of the lines in kValuesHive, which is why the unnamed value stands
  // fifth. Binary data is two upper-case hex digits and a space per byte, trailing space included;
  // the multi-string bytes 61 00 62 00 00 become "a b "; %TEMP% stays unexpanded. The type texts
  // are compared exactly, so REZ_SZ is what the list has to give for strings.
  const std::vector<Case> cases = {
      {"Text", "REZ_SZ", "abc"},
      {"Number", "REG_DWORD", "0000012C"},
      {"Bytes", "REG_BINARY", "01 02 FF "},
      {"Strings", "REG_MULTI_SZ", "a b "},
      {"(標準)", "REZ_SZ", "default"},
      {"Path", "REG_EXPAND_SZ", "%TEMP%\\a"},
      {"Nothing", "REG_NONE", "00 FF "},
      {"Resources", "REG_RESOURCE_LIST", "0A "},
      {"Quad", "Other Type", "2C 01 00 00 00 00 00 00 "},
      {"Japanese", "REZ_SZ", "日本語"},
      {"Negative", "REG_DWORD", "FFFFFFFF"},
      {"Empty", "REG_BINARY", ""},
  };
  RegistryClass registry;
  auto list = registry.EnumValue(kKey);
  // Stops the test on a wrong count, because the loop below reads by position up to the number of
  // cases; the listing in the message shows which entry is extra or absent.
  ASSERT_EQ(list->Count(), static_cast<std::int16_t>(cases.size())) << Listing(list);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    auto position = static_cast<std::int16_t>(i + 1);
    EXPECT_EQ(list->DataKeyOfNumber(position), c.name);
    // Comparing the whole rendered entry also pins the order Name, Type, Data and would reveal an
    // additional field.
    EXPECT_EQ(Listing(list->ThreadOfNumber(position)),
              std::string("Name=") + c.name + ";Type=" + c.type + ";Data=" + c.data);
  }
}

TEST_F(RegistryClassTest, GetValueReadsTheTypeAskedForElseGivesTheDefault) {
  // The two long strings can simply be appended because kValuesHive ends inside its single
  // section. They sit on either side of the limit: 255 characters and the NUL make 256 bytes, 256
  // characters make 257.
  WriteHive(reg::Hive::CurrentUser, std::string(kValuesHive) + "\"Long255\"=\"" +
                                        std::string(255, 'x') + "\"\n\"Long256\"=\"" +
                                        std::string(256, 'x') + "\"\n");
  struct Case {
    const char* name;
    const char* type;
    // The default may be of another kind than the type asked for: Number read as REG_DWORD with a
    // text default still gives the number 300.
    RegistryData defaultValue;
    RegistryData expected;
  };
  const std::string kDefault = "既定";
  // Worked readings of raw bytes: "abc" with its NUL is 61 62 63 00, little-endian 0x00636261; the
  // three bytes 01 02 FF get a zero top byte, 0x00FF0201; the eight bytes of Quad do not fit a
  // DWORD, so the default comes back. The other way, 300 is stored as 2C 01 00 00 and reads as a
  // comma and \x01, ending at the first NUL. The lower-case "number" shows that value names ignore
  // case.
  const std::vector<Case> cases = {
      {"Text", "REG_SZ", kDefault, std::string("abc")},
      {"Japanese", "REG_SZ", kDefault, std::string("日本語")},
      {"", "REG_SZ", kDefault, std::string("default")},
      {"Number", "REG_DWORD", kDefault, 300},
      {"number", "REG_DWORD_LITTLE_ENDIAN", 0, 300},
      {"Negative", "REG_DWORD", 0, -1},
      // Strings fit 256 bytes with their NUL.
      {"Long255", "REG_SZ", kDefault, std::string(255, 'x')},
      {"Long256", "REG_SZ", kDefault, kDefault},
      // Only these type texts, exactly so, are read.
      {"Bytes", "REG_BINARY", kDefault, kDefault},
      {"Text", "reg_sz", kDefault, kDefault},
      {"Missing", "REG_SZ", kDefault, kDefault},
      {"Missing", "REG_DWORD", 7, 7},
      // The stored type is not compared: the bytes are read as the type asked for.
      {"Path", "REG_SZ", kDefault, std::string("%TEMP%\\a")},
      {"Strings", "REG_SZ", kDefault, std::string("a")},
      {"Text", "REG_DWORD", 0, 0x00636261},
      {"Bytes", "REG_DWORD", 0, 0x00FF0201},
      {"Quad", "REG_DWORD", kDefault, kDefault},
      {"Number", "REG_SZ", kDefault, std::string(",\x01")},
  };
  RegistryClass registry;
  for (const Case& c : cases) {
    EXPECT_EQ(registry.GetValue(kKey, c.name, c.type, c.defaultValue), c.expected)
        << c.name << " as " << c.type;
  }
  // A missing key falls back to the default just as a missing value does, without an error.
  EXPECT_EQ(registry.GetValue("Software\\Missing", "Text", "REG_SZ", kDefault),
            RegistryData(kDefault));
}

TEST_F(RegistryClassTest, EnumKeysListsTheDirectSubkeysInOrder) {
  // The alpha key has no section of its own and exists only as the parent of Deeper, yet it must
  // be listed. The expected order is that of the file, not alphabetical.
  WriteHive(reg::Hive::CurrentUser,
            "[Software\\Desk\\Zeta]\n[Software\\Desk\\alpha\\Deeper]\n[Software\\Desk\\Mid]\n");
  RegistryClass registry;
  EXPECT_EQ(Listing(registry.EnumKeys("Software\\Desk")), "Zeta=Zeta;alpha=alpha;Mid=Mid");
  EXPECT_EQ(Listing(registry.EnumKeys("software\\desk\\ALPHA")), "Deeper=Deeper");
  // A key without subkeys and a key that does not exist both give an empty list, so a caller
  // cannot tell them apart by the count.
  EXPECT_EQ(registry.EnumKeys("Software\\Desk\\Mid")->Count(), 0);
  EXPECT_EQ(registry.EnumKeys("Software\\Missing")->Count(), 0);
  EXPECT_EQ(registry.EnumValue("Software\\Missing")->Count(), 0);
}

TEST_F(RegistryClassTest, OnlyTheTwoHivesOpen) {
  // Both hives hold the same key and value name with different data, so the text read tells which
  // hive answered.
  WriteHive(reg::Hive::LocalMachine, "[Software\\Core]\n\"VERSION\"=\"machine\"\n");
  WriteHive(reg::Hive::CurrentUser, "[Software\\Core]\n\"VERSION\"=\"user\"\n");
  RegistryClass registry;
  // A new object starts at the user's hive.
  EXPECT_EQ(registry.GetValue("Software\\Core", "VERSION", "REG_SZ", ""), RegistryData("user"));
  registry.Select_LOCAL_MACHINE();
  EXPECT_EQ(registry.GetValue("Software\\Core", "VERSION", "REG_SZ", ""), RegistryData("machine"));
  registry.Select_CURRENT_USER();
  EXPECT_EQ(registry.GetValue("Software\\Core", "VERSION", "REG_SZ", ""), RegistryData("user"));

  const std::vector<void (RegistryClass::*)()> otherRoots = {
      &RegistryClass::Select_CLASSES_ROOT, &RegistryClass::Select_USERS,
      &RegistryClass::Select_PERFORMANCE_DATA, &RegistryClass::Select_CURRENT_CONFIG,
      &RegistryClass::Select_DYN_DATA};
  // Taken before the refused writes and deletes, to show at the end that neither hive file
  // changed.
  const std::string machine = ReadHive(reg::Hive::LocalMachine);
  const std::string user = ReadHive(reg::Hive::CurrentUser);
  for (std::size_t i = 0; i < otherRoots.size(); ++i) {
    SCOPED_TRACE(i);
    // A fresh object per root starts at the user's hive, so a Select method that did nothing would
    // read "user" here and fail.
    RegistryClass other;
    (other.*otherRoots[i])();
    EXPECT_EQ(other.GetValue("Software\\Core", "VERSION", "REG_SZ", "none"), RegistryData("none"));
    EXPECT_EQ(other.EnumKeys("")->Count(), 0);
    EXPECT_EQ(other.EnumKeys("Software")->Count(), 0);
    EXPECT_EQ(other.EnumValue("Software\\Core")->Count(), 0);
    EXPECT_FALSE(other.SetValue("Software\\Core", "VERSION", "REG_SZ", "changed"));
    EXPECT_FALSE(other.DeleteValue("Software\\Core", "VERSION"));
    EXPECT_FALSE(other.DeleteKey("Software\\Core"));
  }
  EXPECT_EQ(ReadHive(reg::Hive::LocalMachine), machine);
  EXPECT_EQ(ReadHive(reg::Hive::CurrentUser), user);
}

TEST_F(RegistryClassTest, SetValueWritesNumbersAndTextsAndMakesTheKey) {
  RegistryClass registry;
  registry.Select_LOCAL_MACHINE();
  const char* key = "Software\\New\\Deeper";
  EXPECT_TRUE(registry.SetValue(key, "Number", "REG_DWORD", 300));
  // Number and text convert into each other according to the type text: "301" is stored as
  // 0000012D, and 42 under REG_SZ below becomes the text "42".
  EXPECT_TRUE(registry.SetValue(key, "FromText", "REG_DWORD", std::string("301")));
  EXPECT_TRUE(registry.SetValue(key, "Negative", "REG_DWORD_LITTLE_ENDIAN", -1));
  EXPECT_TRUE(registry.SetValue(key, "Text", "REG_SZ", std::string("日本語")));
  EXPECT_TRUE(registry.SetValue(key, "FromNumber", "REG_SZ", 42));
  // An empty value name addresses the key's default value, which the listing shows as (標準).
  EXPECT_TRUE(registry.SetValue(key, "", "REG_SZ", std::string("default")));

  EXPECT_EQ(Listing(registry.EnumValue(key)),
            "Number{Name=Number;Type=REG_DWORD;Data=0000012C};"
            "FromText{Name=FromText;Type=REG_DWORD;Data=0000012D};"
            "Negative{Name=Negative;Type=REG_DWORD;Data=FFFFFFFF};"
            "Text{Name=Text;Type=REZ_SZ;Data=日本語};"
            "FromNumber{Name=FromNumber;Type=REZ_SZ;Data=42};"
            "(標準){Name=(標準);Type=REZ_SZ;Data=default}");
  // The bits FFFFFFFF come back as signed -1.
  EXPECT_EQ(registry.GetValue(key, "Negative", "REG_DWORD", 0), RegistryData(-1));
  // The machine hive only.
  EXPECT_FALSE(std::filesystem::exists(reg::HiveFile(reg::Hive::CurrentUser)));

  // Other type texts write nothing, though the key is made.
  EXPECT_FALSE(registry.SetValue("Software\\Other", "Bytes", "REG_BINARY", std::string("x")));
  EXPECT_TRUE(reg::KeyExists(reg::Hive::LocalMachine, "Software\\Other"));
  EXPECT_TRUE(reg::ValueNames(reg::Hive::LocalMachine, "Software\\Other").empty());

  // A text that is no number is the run-time's type mismatch, and nothing is written.
  try {
    // This failure is raised as an error, unlike the unsupported type text above, which just
    // returns false.
    registry.SetValue(key, "Bad", "REG_DWORD", std::string("abc"));
    ADD_FAILURE() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrTypeMismatch);
  }
  EXPECT_FALSE(reg::QueryValue(reg::Hive::LocalMachine, key, "Bad"));
}

TEST_F(RegistryClassTest, DeleteKeyRefusesAKeyWithSubkeys) {
  // A has two subkeys, and A\B is there only through A\B\C. Deletion therefore has to go from the
  // bottom up: C first, then B, which must outlive its last subkey until it is deleted itself.
  WriteHive(reg::Hive::CurrentUser,
            "[A\\B\\C]\n\"V\"=\"1\"\n[A\\D]\n\"V\"=\"2\"\n\"W\"=dword:00000003\n");
  RegistryClass registry;
  EXPECT_FALSE(registry.DeleteKey("A"));
  EXPECT_FALSE(registry.DeleteKey("A\\B"));
  EXPECT_TRUE(reg::KeyExists(reg::Hive::CurrentUser, "A\\B\\C"));
  EXPECT_TRUE(registry.DeleteKey("a\\b\\c"));
  EXPECT_TRUE(registry.DeleteKey("A\\B"));
  // Deleting a key that is already gone reports false.
  EXPECT_FALSE(registry.DeleteKey("A\\B"));
  EXPECT_EQ(Listing(registry.EnumKeys("A")), "D=D");

  // The value stored as "V" is found as "v"; the second attempt returns false because nothing is
  // left to delete.
  EXPECT_TRUE(registry.DeleteValue("A\\D", "v"));
  EXPECT_FALSE(registry.DeleteValue("A\\D", "V"));
  EXPECT_FALSE(registry.DeleteValue("A\\Missing", "W"));
  EXPECT_EQ(Listing(registry.EnumValue("A\\D")), "W{Name=W;Type=REG_DWORD;Data=00000003}");
  // A key goes with its values.
  EXPECT_TRUE(registry.DeleteKey("A\\D"));
  EXPECT_FALSE(reg::KeyExists(reg::Hive::CurrentUser, "A\\D"));
}

TEST_F(RegistryClassTest, ReadsNeedOnlyAReadableHive) {
  WriteHive(reg::Hive::LocalMachine, "[Software\\FUJIFILM\\MPM3\\Core]\n\"VERSION\"=\"9.1.0\"\n");
  // Nobody, not even the super-user, can change a hive whose lock cannot be taken.
  std::filesystem::create_directory(reg::HiveFile(reg::Hive::LocalMachine).string() + ".lock");
  const std::string before = ReadHive(reg::Hive::LocalMachine);
  RegistryClass registry;
  registry.Select_LOCAL_MACHINE();
  // Reads must succeed while the lock is blocked, whereas SetValue, DeleteValue and DeleteKey
  // below must return false instead of raising an error.
  EXPECT_EQ(registry.GetValue("Software\\FUJIFILM\\MPM3\\Core", "VERSION", "REG_SZ", ""),
            RegistryData("9.1.0"));
  EXPECT_EQ(Listing(registry.EnumKeys("Software\\FUJIFILM\\MPM3")), "Core=Core");
  EXPECT_EQ(registry.EnumValue("Software\\FUJIFILM\\MPM3\\Core")->Count(), 1);
  EXPECT_FALSE(registry.SetValue("Software\\FUJIFILM\\MPM3\\Core", "VERSION", "REG_SZ", "x"));
  EXPECT_FALSE(registry.DeleteValue("Software\\FUJIFILM\\MPM3\\Core", "VERSION"));
  EXPECT_FALSE(registry.DeleteKey("Software\\FUJIFILM\\MPM3\\Core"));
  // The return values alone would not reveal a partial write, so the file text is compared as
  // well.
  EXPECT_EQ(ReadHive(reg::Hive::LocalMachine), before);
}

}  // namespace
}  // namespace veskolm::plugin
