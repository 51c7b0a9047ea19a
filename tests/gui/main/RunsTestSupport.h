// Fixtures of the runs' and the main window's tests: the program's settings trees built in code
// and saved as its settings file, over application-data folders in a temporary folder, with
// stand-in documents to file; for the runs, a host window of real widgets (message list, file
// list, progress bars, status bar) with a scripted setting-choice dialog and the engine as the
// main window holds it.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MovingSettings.h"
#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/messages/MessageControlClass.h"
#include "engine/EngineTestSupport.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/QtMessageTargets.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "platform/xdw/BlankDocument.h"
#include "run/RunThreadState.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"
#include "support/FakeWaits.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::main::testing {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using engine::testing::MessageRecorder;
using engine::testing::SettingsTrees;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Texts = std::vector<std::string>;

// StatusBar1 with its two panels.
class StatusBarPanels : public common::PanelStatusBar {
 public:
  explicit StatusBarPanels(QWidget* parent) : bar(new QStatusBar(parent)) {
    for (QLabel*& panel : panels) {
      panel = new QLabel(bar);
      bar->addWidget(panel);
    }
  }
  std::int16_t Style() const override { return kStyleNormal; }
  void SetPanelText(std::int16_t panel, const std::string& text) override {
    panels.at(panel - 1)->setText(QString::fromStdString(text));
    history.push_back(text);
  }
  void SetSimpleText(const std::string& text) override { bar->showMessage(text.c_str()); }
  void Refresh() override { bar->repaint(); }

  QStatusBar* bar;
  std::array<QLabel*, 2> panels{};
  // Every text panel 2 showed, in order.
  Texts history;
};

// The main window's part in the runs, on widgets of its own.
class TestHost : public ArrangeRunsHost {
 public:
  TestHost() : statusBar_(&window_) {
    auto* layout = new QVBoxLayout(&window_);
    fileList_->setColumnCount(3);
    messageList_->setColumnCount(4);
    for (QWidget* widget : std::initializer_list<QWidget*>{fileList_, messageList_, progress1_,
                                                           progress2_, statusBar_.bar}) {
      layout->addWidget(widget);
    }
  }

  std::shared_ptr<common::MessageListView> MessageList() override { return messageTarget_; }
  std::shared_ptr<common::MessageProgressBar> ProgressBar1() override { return progressTarget1_; }
  std::shared_ptr<common::MessageProgressBar> ProgressBar2() override { return progressTarget2_; }
  common::PanelStatusBar& StatusBar1() override { return statusBar_; }
  std::vector<FileListRow> FileListRows() const override {
    std::vector<FileListRow> rows;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = fileList_->topLevelItem(i);
      rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                      item->text(2).toStdString()});
    }
    return rows;
  }
  bool ExecFlag() const override { return execFlag; }
  void SetExecFlag(bool vValue) override { execFlag = vValue; }
  void SetExecMode(const std::string& vMode) override { modes.push_back(vMode); }
  std::vector<int> SelectArrangeList() override {
    ++dialogShown;
    if (dialogAnswers.empty()) return {};
    std::vector<int> answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
  }
  std::shared_ptr<common::MessageControlEvents> MessageEvents() override { return events; }

  // Forgets the rows of both lists, the recorded modes, dialogs and events.
  void Reset() {
    fileList_->clear();
    messageList_->clear();
    modes.clear();
    dialogShown = 0;
    dialogAnswers.clear();
    events->messages.clear();
    events->progress.clear();
    execFlag = false;
  }

  // A dropped document: a row with its name, status and folder.
  void AddRow(const std::string& path, const std::string& status = " ") {
    auto* item = new QTreeWidgetItem(fileList_);
    const fs::path file(path);
    item->setText(0, QString::fromStdString(file.filename().string()));
    item->setText(1, QString::fromStdString(status));
    item->setText(2, QString::fromStdString(file.parent_path().string() + "/"));
  }

  // The message list's rows, top first: kind, date, time, message.
  struct Row {
    std::string kind;
    std::string message;
    QIcon icon;
  };
  std::vector<Row> MessageRows() const {
    std::vector<Row> rows;
    for (int i = 0; i < messageList_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = messageList_->topLevelItem(i);
      rows.push_back({item->text(0).toStdString(), item->text(3).toStdString(), item->icon(0)});
    }
    return rows;
  }
  // The messages of the list, oldest first, of one kind ("エラー", "情報", "警告") or all.
  Texts Messages(const std::string& kind = "") const {
    Texts texts;
    const auto rows = MessageRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      if (kind.empty() || it->kind == kind) texts.push_back(it->message);
    }
    return texts;
  }
  Texts Errors() const { return Messages("エラー"); }
  QProgressBar& Progress1() { return *progress1_; }
  const StatusBarPanels& StatusBar() const { return statusBar_; }

  bool execFlag = false;
  Texts modes;
  int dialogShown = 0;
  std::deque<std::vector<int>> dialogAnswers;
  std::shared_ptr<MessageRecorder> events = std::make_shared<MessageRecorder>();

 private:
  QWidget window_;
  QTreeWidget* fileList_ = new QTreeWidget(&window_);
  QTreeWidget* messageList_ = new QTreeWidget(&window_);
  QProgressBar* progress1_ = new QProgressBar(&window_);
  QProgressBar* progress2_ = new QProgressBar(&window_);
  StatusBarPanels statusBar_;
  std::shared_ptr<editorkit::QtMessageListView> messageTarget_ =
      std::make_shared<editorkit::QtMessageListView>(messageList_);
  std::shared_ptr<editorkit::QtMessageProgressBar> progressTarget1_ =
      std::make_shared<editorkit::QtMessageProgressBar>(progress1_);
  std::shared_ptr<editorkit::QtMessageProgressBar> progressTarget2_ =
      std::make_shared<editorkit::QtMessageProgressBar>(progress2_);
};

// The program's settings over a temporary folder, with the settings file in the per-user
// product folder: "in/" holds the documents to file, "out/" is where the move steps put them.
class ProgramSettingsTest : public ::testing::Test {
 protected:
  ProgramSettingsTest()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("user")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")) {
    common::ThisThread().ui = &ui_;
    run::ThisRunThread().gCallProgramName.clear();
    auto& program = ThisProgram();
    program.gcCommonLib = std::make_unique<common::CommonLibClass>();
    settings::IniFilePathClass ini = settings::ProductIniFile();
    ini.GetIniFilePathForOpen();
    program.gMyAppDataPath = ini.MyAppDataPath();
    program.gIniFilePath = program.gMyAppDataPath + "/Veskolm.ini";
    program.gIniFilePathForSave = program.gIniFilePath;
  }
  ~ProgramSettingsTest() override {
    ThisProgram() = MainProgramState();
    common::ThisThread().ui = nullptr;
    auto& state = run::ThisRunThread();
    state.gCallProgramName.clear();
    state.gErrorCode = 0;
    state.gErrorDetail.clear();
    state.gErrorRaised = false;
  }

  // A setting filing with one move step into vTarget, monitoring vFolders, in tree mode.
  void MovingSetting(const std::string& set, const std::string& target, const Texts& folders) {
    testing::MovingSetting(trees_, set, target, folders);
  }
  void MoveStep(const std::string& set, const std::string& step, const std::string& target) {
    testing::MoveStep(trees_, set, step, target);
  }
  void Folders(const std::string& set, const Texts& folders) {
    testing::Folders(trees_, set, folders);
  }
  void FileListType(const std::string& set, bool database) {
    testing::FileListType(trees_, set, database);
  }
  // The trees become the program's settings and its settings file.
  void Save() {
    auto& program = ThisProgram();
    program.gcBasicSet = trees_.basic;
    program.gcProcSet = trees_.proc;
    program.gcProcPropertySet = trees_.property;
    program.gcDetailSet = trees_.detail;
    SaveSettings(trees_, program.gIniFilePath);
  }
  // A stand-in document of one page; one already there stays.
  std::string Document(const std::string& name) {
    const std::string path = dir_.File(name);
    fs::create_directories(fs::path(path).parent_path());
    if (!fs::exists(path)) platform::xdw::CreateBlankDocument(path, 1);
    return path;
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_.File(name)); }
  // The names of the files directly in a folder of the test, sorted.
  Texts FilesIn(const std::string& folder) const {
    Texts names;
    if (!fs::is_directory(dir_.File(folder))) return names;
    for (const auto& entry : fs::directory_iterator(dir_.File(folder))) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  ScopedEnv userEnv_;
  ScopedEnv commonEnv_;
  veskolm::testing::FakeWaits waits_;
  veskolm::testing::HeadlessUiServices ui_;
  SettingsTrees trees_;
};

// The settings, the engine as the main window holds it and the runs over a host of the test.
class RunsTest : public ProgramSettingsTest {
 protected:
  RunsTest() {
    engine_ = std::make_unique<engine::VeskoltClass>();
    runs_ = std::make_unique<ArrangeRuns>(host_, *engine_);
  }
  ~RunsTest() override {
    runs_.reset();
    engine_.reset();
  }

  TestHost host_;
  std::unique_ptr<engine::VeskoltClass> engine_;
  std::unique_ptr<ArrangeRuns> runs_;
};

}  // namespace veskolm::gui::main::testing
