// The desk stand-in's buttons in the registry stand-in: where they are kept, under which vendor
// word, and what is taken for a button.
#include "platform/desk/DeskButtons.h"

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "support/TempDir.h"

namespace veskolm::platform::desk {
namespace {

using registry::Hive;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Texts = std::vector<std::string>;

class DeskButtonsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Must stay below dir_: members are initialised in the order of declaration, and this one reads
  // the folder's path.
  ScopedEnv registryEnv_{"VESKOLM_REGISTRY_DIR", dir_.Str()};
};

TEST_F(DeskButtonsTest, TheVendorWordFollowsTheInstalledDocumentSystem) {
  const std::string core = "Software\\FUJIFILM\\MPM3\\Core";
  struct Case {
    const char* name;
    const char* value;
    const char* vendor;
  };
  const Case cases[] = {
      {nullptr, nullptr, "FujiXerox"},
      {"VERSION", "", "FujiXerox"},
      {"VERSION", "9.1", "FUJIFILM"},
      {"REALVERSION", "9.1.0", "FUJIFILM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "no key");
    // Clears the value of the previous case, so that each case sees only its own; the first case
    // leaves the key absent.
    registry::DeleteKey(Hive::LocalMachine, core);
    if (c.name) registry::SetStringValue(Hive::LocalMachine, core, c.name, c.value);
    EXPECT_EQ(DeskVendor(), c.vendor);
    EXPECT_EQ(DeskPluginKey(), std::string("Software\\") + c.vendor + "\\MPM3\\MPWS\\DWDESK_PLUGGEDIN");
  }
}

TEST_F(DeskButtonsTest, ButtonsAreRegisteredInOrderAndRemovedAlone) {
  EXPECT_EQ(RegisteredButtons(), Texts{});
  EXPECT_TRUE(RegisterButton("VeskolmPlugin-2"));
  EXPECT_TRUE(RegisterButton("VeskolmPlugin-1"));
  // Registering the same name again succeeds but neither adds an entry nor moves it: the list
  // stays 2, then 1.
  EXPECT_TRUE(RegisterButton("VeskolmPlugin-2"));
  // Another plug-in's registration without the command value, and one whose value is no text.
  const std::string key = DeskPluginKey();
  registry::SetStringValue(Hive::CurrentUser, key + "\\Other", "CAPTION", "他のプラグイン");
  registry::SetDwordValue(Hive::CurrentUser, key + "\\Number", "PLUGGED_IN_COMMAND", 7);
  EXPECT_EQ(RegisteredButtons(), (Texts{"VeskolmPlugin-2", "VeskolmPlugin-1"}));
  const auto value = registry::QueryValue(Hive::CurrentUser, key + "\\VeskolmPlugin-1",
                                          "PLUGGED_IN_COMMAND");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->text, "VeskolmPlugin-1");

  EXPECT_TRUE(UnregisterButton("VeskolmPlugin-2"));
  // The second removal finds nothing and says so by returning false.
  EXPECT_FALSE(UnregisterButton("VeskolmPlugin-2"));
  EXPECT_EQ(RegisteredButtons(), Texts{"VeskolmPlugin-1"});
  EXPECT_TRUE(registry::KeyExists(Hive::CurrentUser, key + "\\Other"));
}

}  // namespace
}  // namespace veskolm::platform::desk
