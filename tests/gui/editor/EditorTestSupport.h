// Fixtures of the settings editor's tests: the program's settings built in code and saved as its
// settings file in a temporary folder (the per-user product folder, and an all-users one), the
// program's trees loaded from it as the program's start-up loads them, headless UI services that
// record every box, and the editor window over them.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "engine/EngineTestSupport.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/MovingSettings.h"
#include "gui/main/modMain.h"
#include "settings/DataSaveLoadClass.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::editor::testing {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using engine::testing::SettingsTrees;
using Texts = std::vector<std::string>;

class EditorTest : public ::testing::Test {
 protected:
  EditorTest()
      : user_("XDG_CONFIG_HOME", dir_.File("user")), common_("XDG_CONFIG_DIRS", dir_.File("common")) {
    common::ThisThread().ui = &ui_;
    fs::create_directories(dir_.File("user/Dravelin/Veskolm"));
    auto& program = main::ThisProgram();
    program.gcCommonLib = std::make_unique<common::CommonLibClass>();
    program.gIniFilePathForSave = UserIni();
    program.gIniFilePath = UserIni();
    program.gMyAppDataPath = dir_.File("user/Dravelin/Veskolm");
    program.gcBasicSet = StructuredDataClass::Create();
    program.gcProcSet = StructuredDataClass::Create();
    program.gcProcPropertySet = StructuredDataClass::Create();
    program.gcDetailSet = StructuredDataClass::Create();
  }
  ~EditorTest() override {
    window_.reset();
    main::ThisProgram() = main::MainProgramState();
    common::ThisThread().ui = nullptr;
  }

  std::string UserIni() const { return dir_.File("user/Dravelin/Veskolm/Veskolm.ini"); }
  std::string AllUsersIni() const { return dir_.File("common/Dravelin/Veskolm/Veskolm.ini"); }

  // The trees as the settings file vPath (the per-user one by default), which the program then
  // reads as its start-up does: BasicSet and ProcSet whole, the other two with the settings'
  // own nodes only.
  void WriteSettings(const SettingsTrees& trees, const std::string& path = "") {
    const std::string file = path.empty() ? UserIni() : path;
    main::testing::SaveSettings(trees, file);
    ReadProgramTrees(file);
  }
  void ReadProgramTrees(const std::string& file) {
    main::ThisProgram().gIniFilePath = file;
    main::LoadSettings(file);
  }

  frmArrangeSet& Open() {
    window_ = std::make_unique<frmArrangeSet>();
    return *window_;
  }
  frmArrangeSet& Window() { return *window_; }

  template <class Widget>
  Widget& Control(const char* name) {
    auto* widget = window_->findChild<Widget*>(name);
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }
  QTreeWidget& Tree() { return Control<QTreeWidget>("trvSetView"); }
  QTreeWidgetItem* NodeOf(const std::string& key) {
    return static_cast<editorkit::QtTreeView*>(window_->trvSetView())->ItemOfKey(key);
  }
  // A click on a node, as the tree reports it.
  void Click(const std::string& key) {
    QTreeWidgetItem* node = NodeOf(key);
    ASSERT_NE(node, nullptr) << key;
    Tree().setCurrentItem(node);
    window_->trvSetView_NodeClick(node);
    QApplication::processEvents();
  }

  // A section of a settings file (the per-user one by default).
  StructuredDataPtr Section(const std::string& label, const std::string& path = "") const {
    auto tree = StructuredDataClass::Create();
    settings::DataSaveLoadClass loader;
    loader.SetData(tree);
    loader.Load(path.empty() ? UserIni() : path, label);
    return tree;
  }
  // The texts of the boxes shown so far.
  Texts Boxes() const {
    Texts texts;
    for (const auto& box : ui_.Boxes()) texts.push_back(box.message);
    return texts;
  }
  static unsigned ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  veskolm::testing::TempDir dir_;
  veskolm::testing::ScopedEnv user_;
  veskolm::testing::ScopedEnv common_;
  veskolm::testing::HeadlessUiServices ui_;
  std::unique_ptr<frmArrangeSet> window_;
};

}  // namespace veskolm::gui::editor::testing
