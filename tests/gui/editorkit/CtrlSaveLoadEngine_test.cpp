// From the form to the engine: a setting's log page saved by the form-state store and written
// into a settings file is what the engine's own reader of the log options finds.
#include <gtest/gtest.h>

#include "FormStateSupport.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"

namespace veskolm::gui::editorkit {
namespace {

using common::StructuredDataClass;

// A form's log controls are saved into the group of setting S1, four trees are written into one
// settings file, and an engine loads that file and sets up its log from it. This ties the names
// and values the store writes to those the engine reads. At the end the changed page is saved
// straight into the engine's own tree, without another file.
TEST(CtrlSaveLoadEngineTest, TheEngineReadsTheLogOptionsOfASavedPage) {
  veskolm::testing::TempDir dir;
  // Both configuration paths point into the temporary directory, so settings of the user or the
  // machine cannot influence the result.
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));
  testing::TestForm form;
  auto& ui = form.ui;
  ui.chkProcLogSw->setChecked(true);
  ui.optLogMode_1->setChecked(true);          // DATE
  ui.optLogAppendMode_2->setChecked(true);    // YEAR
  ui.txtLogMaxLine->setText("300");
  ui.txtLogFileName->setText(QString::fromStdString(dir.File("ログ.txt")));
  ui.txtErrorLogFileName->setText(QString::fromStdString(dir.File("エラー.txt")));

  const auto basic = StructuredDataClass::Create();
  const auto proc = StructuredDataClass::Create();
  const auto property = StructuredDataClass::Create();
  const auto detail = StructuredDataClass::Create();
  // The step tree uses the bare key S1, while the property and detail trees use the same key
  // between backslashes.
  proc->CreateThread("S1");
  property->CreateThread("\\S1\\")->AddData("書類の整理", "Text");
  property->Thread("\\S1\\")->AddData("1", "Image");
  {
    // The tree was handed to the store, so it keeps its content when the store goes out of scope
    // and can be written afterwards.
    CtrlSaveLoadClass store;
    store.SetForm(&form);
    store.SetData(detail);
    store.SaveValue("\\S1\\");
  }
  const std::string file = dir.File("Veskolm.ini");
  settings::DataSaveLoadClass writer;
  for (const auto& [label, tree] : {std::pair{"BasicSet", basic}, std::pair{"ProcSet", proc},
                                    std::pair{"ProcPropertySet", property},
                                    std::pair{"DetailSet", detail}}) {
    writer.SetData(tree);
    writer.Save(file, label);
  }

  engine::VeskoltClass engine;
  engine.LoadSetting(file, "S1");
  ASSERT_TRUE(engine.SetLogSet("S1"));
  const auto& log = engine.Msg()->RefLogOutClass();
  EXPECT_EQ(log->Mode(), "DATE");
  EXPECT_EQ(log->Cycle(), "YEAR");
  EXPECT_EQ(log->MaxLine(), 300);
  EXPECT_EQ(engine.Msg()->LogFileName(), dir.File("ログ.txt"));
  EXPECT_EQ(engine.Msg()->ErrLogFileName(), dir.File("エラー.txt"));

  // Switched off on the page, the setting's own logging is off.
  ui.chkProcLogSw->setChecked(false);
  CtrlSaveLoadClass store;
  store.SetForm(&form);
  // The group already exists in this tree, so the save refreshes its entries, and the engine sees
  // the cleared check box without loading again.
  store.SetData(engine.DetailSet());
  store.SaveValue("\\S1\\");
  EXPECT_FALSE(engine.SetLogSet("S1"));
}

}  // namespace
}  // namespace veskolm::gui::editorkit
