// VeskolmCmd's lookup of a setting by its display name, over one settings file as a user might
// write it: settings with and without the editor's node-type code, two of one name, a node that
// is no setting, a step's name.
#include "cmd/FindSetKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::cmd {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;

// moreProcSet and moreProperties: lines added at the end of the two sections.
std::string SettingsText(const std::string& moreProcSet = "",
                         const std::string& moreProperties = "") {
  return "[!LABEL_ProcSet]\r\n"
         "[!Thread]\tHand\tHand\r\n"
         "\t[!Thread]\tMove\tMove\r\n"
         "[!Thread]\tEditor\tEditor\r\n"
         "[!Thread]\tFirst\tFirst\r\n"
         "[!Thread]\tSecond\tSecond\r\n"
         "[!Thread]\tCase\tCase\r\n" +
         moreProcSet +
         "[!LABEL_ProcPropertySet]\r\n"
         // Written by hand: the name and nothing else.
         "[!Thread]\t\\Hand\\\t\\Hand\\\r\n"
         "\tText\t手書き\r\n"
         "[!Thread]\t\\Hand\\Move\\\t\\Hand\\Move\\\r\n"
         "\tImage\t5\r\n"
         "\tText\t移動\r\n"
         // As the editor writes it.
         "[!Thread]\t\\Editor\\\t\\Editor\\\r\n"
         "\tImage\t1\r\n"
         "\tText\tエディタ\r\n"
         // Two settings of one name, their nodes in the other order than the settings.
         "[!Thread]\t\\Second\\\t\\Second\\\r\n"
         "\tImage\t1\r\n"
         "\tText\t同名\r\n"
         "[!Thread]\t\\First\\\t\\First\\\r\n"
         "\tImage\t1\r\n"
         "\tText\t同名\r\n"
         // A node left over from a setting that is gone.
         "[!Thread]\t\\Orphan\\\t\\Orphan\\\r\n"
         "\tImage\t1\r\n"
         "\tText\t孤児\r\n"
         "[!Thread]\t\\Case\\\t\\Case\\\r\n"
         "\tText\tInvoices\r\n" +
         moreProperties;
}

struct Trees {
  StructuredDataPtr procSet = StructuredDataClass::Create();
  StructuredDataPtr procPropertySet = StructuredDataClass::Create();
};

Trees Load(const std::string& text) {
  Trees trees;
  settings::DataSaveLoadClass loader;
  loader.SetData(trees.procSet);
  loader.LoadString(text, "ProcSet");
  loader.SetData(trees.procPropertySet);
  loader.LoadString(text, "ProcPropertySet");
  return trees;
}

TEST(FindSetKey, FindsTheFirstSettingOfTheNameInProcSetOrder) {
  const Trees trees = Load(SettingsText());
  struct Case {
    std::string name;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"手書き", "Hand"},      // no "Image" entry
      {"エディタ", "Editor"},  // "Image" "1"
      {"同名", "First"},       // the first of the settings, not of their nodes
      {"孤児", ""},            // a node without its setting
      {"移動", ""},            // a step's name
      {"Invoices", "Case"},
      {"invoices", ""},        // letter case counts
      {"Hand", ""},            // the key is no display name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindSetKey(trees.procSet, trees.procPropertySet, c.name), c.key);
  }
}

// A setting without its node is a broken settings file, not a name that no setting has; the
// settings before it are still found.
TEST(FindSetKey, ASettingWithoutItsNodeIsAnError) {
  struct Case {
    std::string moreProcSet;
    std::string moreProperties;
    long error;
  };
  const std::vector<Case> cases = {
      {"[!Thread]\tBroken\tBroken\r\n", "", common::kErrTreeKey},
      {"[!Thread]\tFlat\tFlat\r\n", "\\Flat\\\tno node\r\n", common::kErrObjectNotSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moreProcSet);
    const Trees trees = Load(SettingsText(c.moreProcSet, c.moreProperties));
    EXPECT_EQ(FindSetKey(trees.procSet, trees.procPropertySet, "手書き"), "Hand");
    try {
      FindSetKey(trees.procSet, trees.procPropertySet, "孤児");
      ADD_FAILURE() << "no error";
    } catch (const common::RaisedError& error) {
      EXPECT_EQ(error.Number(), c.error);
    }
  }
}

}  // namespace
}  // namespace veskolm::cmd
