// Fixtures of the plug-in's tests: the main settings file and the plug-in settings file written
// by the tests into application-data folders of a temporary folder, the registry there too,
// stand-in documents made by the document API stand-in's own code, the real plug-in library
// beside the test program loaded by the desk's core, and a watcher that reads and answers every
// message box the plug-in shows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/ProgramFolder.h"
#include "common/tree/StructuredDataClass.h"
#include "gui/main/MovingSettings.h"
#include "platform/xdw/BlankDocument.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"

namespace veskolm::plugin::testing {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using engine::testing::SettingsTrees;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Texts = std::vector<std::string>;

// A message box as the user saw it.
struct Box {
  std::string title;
  std::string text;
  friend bool operator==(const Box&, const Box&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.title << "] " << box.text;
  }
};

// Reads every message box that becomes the active modal window and closes it with its default
// button, as a user who read it and pressed Enter, or with the answer queued for it.
class BoxWatcher {
 public:
  BoxWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
      QAbstractButton* button = box->defaultButton();
      if (!answers_.empty()) {
        button = box->button(answers_.front());
        answers_.pop_front();
      }
      if (button == nullptr && !box->buttons().isEmpty()) button = box->buttons().front();
      if (button != nullptr) button->click();
    });
    timer_.start();
  }
  // The button the next box is answered with.
  void Answer(QMessageBox::StandardButton vButton) { answers_.push_back(vButton); }
  // The boxes seen so far, forgotten.
  std::vector<Box> Take() { return std::exchange(boxes, {}); }
  std::vector<Box> boxes;

 private:
  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
};

// Acts on the plug-in's dialogs as a user would: each step runs, from a queued call, on the
// dialog of its name once that dialog is the active modal window, one step per call, in the order
// given. A step that opens a message box waits for the box watcher to answer it.
class DialogDriver {
 public:
  using Step = std::function<void(QDialog&)>;

  DialogDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (busy_ || steps_.empty()) return;
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() ||
          dialog->objectName().toStdString() != steps_.front().first) {
        return;
      }
      busy_ = true;
      const Step step = std::move(steps_.front().second);
      steps_.pop_front();
      step(*dialog);
      busy_ = false;
    });
    timer_.start();
  }

  DialogDriver& Then(const std::string& window, Step step) {
    steps_.emplace_back(window, std::move(step));
    return *this;
  }
  // Whether every step has run.
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<std::pair<std::string, Step>> steps_;
  QTimer timer_;
  bool busy_ = false;
};

// A control of a dialog by its name; the test fails when there is none.
template <class Widget>
Widget& Get(QWidget& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(name);
  if (widget == nullptr) {
    ADD_FAILURE() << "no " << name;
    throw std::runtime_error(name);
  }
  return *widget;
}

// A tree as lines key\key\key=value, entries in order; an empty thread as its key and "\".
inline Texts Flat(const StructuredDataPtr& tree, const std::string& prefix = "") {
  Texts lines;
  for (std::int16_t i = 1; i <= tree->Count(); ++i) {
    const std::string key = tree->DataKeyOfNumber(i);
    if (tree->DataTypeOfNumber(i) != "THREAD") {
      lines.push_back(prefix + key + "=" + tree->DataValueOfNumber(i));
      continue;
    }
    const auto thread = tree->ThreadOfNumber(i);
    if (thread->Count() == 0) lines.push_back(prefix + key + "\\");
    for (std::string& line : Flat(thread, prefix + key + "\\")) lines.push_back(std::move(line));
  }
  return lines;
}

inline const char kErrorTitle[] = "エラーメッセージ";
inline const char kDeskMenuMessage[] =
    "DocuWorksDeskのメニュー > プラグイン > 設定から、プラグインの設定を行ってください。";

// Whether the hourglass stands over the application.
inline bool WaitCursorShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// The library beside the test program.
inline std::string PluginLibrary() { return common::ProgramFolder() + "/libVeskolmPlugin.so"; }

class PluginTest : public ::testing::Test {
 protected:
  PluginTest()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("config")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")),
        registryEnv_("VESKOLM_REGISTRY_DIR", dir_.File("registry")) {
    // Two settings, each filing into a folder of its own, with its run log in the test's folder.
    Setting("設定1", "書類の整理", "out1");
    Setting("設定2", "控えの整理", "out2");
  }

  std::string ProductFolder() const { return dir_.File("config/Dravelin/Veskolm"); }
  std::string MainSettingsFile() const { return ProductFolder() + "/Veskolm.ini"; }
  std::string PluginSettingsFile() const { return ProductFolder() + "/VeskolmPlugin.ini"; }

  // A setting with one move step into the test's folder `target`, logging its messages.
  void Setting(const std::string& key, const std::string& name, const std::string& target) {
    gui::main::testing::MovingSetting(trees_, key, dir_.File(target), {}, name);
    const std::string node = SettingsTrees::SetPath(key);
    trees_.Check(node, "chkProcLogSw", "1")
        .Option(node, "optLogAppendMode", "0", "True")
        .Option(node, "optLogMode", "0", "True")
        .Text(node, "txtLogMaxLine", "1000")
        .Text(node, "txtLogFileName", dir_.File("log-" + key + ".txt"))
        .Text(node, "txtErrorLogFileName", dir_.File("errlog-" + key + ".txt"));
  }

  void SaveMainSettings() { gui::main::testing::SaveSettings(trees_, MainSettingsFile()); }

  // A configured button: its mode, default setting and whether it runs without the result
  // window, with the other options the settings dialog writes.
  void Button(const std::string& id, const std::string& mode, const std::string& defaultSetting,
              bool hidden = true) {
    const auto buttons = pluginSet_->CreateThread("PluginSetting");
    if (!buttons->Exists("Count")) buttons->AddData("0", "Count");
    const auto button = buttons->CreateThread(id);
    button->AddData(mode, "Mode");
    button->AddData(defaultSetting, "DefaultSetting");
    const auto options = button->CreateThread("自動保存項目");
    const auto check = [&](const std::string& control, const std::string& value) {
      const auto thread = options->CreateThread(control);
      thread->AddData("CheckBox", "Type");
      thread->AddData(value, "Value");
    };
    check("chkPluginMultiProc", "0");
    check("chkPluginProcResultNoDisp", hidden ? "1" : "0");
    check("chkPluginProcResultAutoClose", "0");
    const auto wait = options->CreateThread("txtPluginProcResultDispWait");
    wait->AddData("TextBox", "Type");
    wait->AddData("1", "Text");
  }

  // The section PluginSet as the file holds it now.
  StructuredDataPtr StoredPluginSet() const {
    const auto tree = StructuredDataClass::Create();
    settings::DataSaveLoadClass loader;
    loader.SetData(tree);
    loader.Load(PluginSettingsFile(), "PluginSet");
    return tree;
  }

  void SavePluginSettings() {
    settings::DataSaveLoadClass saver;
    saver.SetData(pluginSet_);
    fs::create_directories(ProductFolder());
    saver.Save(PluginSettingsFile(), "PluginSet");
  }

  // Both files with the two settings and the hidden button VeskolmPlugin-1 running 設定1.
  void StandardFiles() {
    SaveMainSettings();
    Button("VeskolmPlugin-1", "デフォルト設定", "設定1");
    SavePluginSettings();
  }

  // A stand-in document of one page below the test's folder.
  std::string Document(const std::string& name) {
    const std::string path = dir_.File(name);
    fs::create_directories(fs::path(path).parent_path());
    if (!fs::exists(path)) platform::xdw::CreateBlankDocument(path, 1);
    return path;
  }

  // The names of the files directly in a folder of the test, sorted.
  Texts FilesIn(const std::string& folder) const {
    Texts names;
    if (!fs::is_directory(dir_.File(folder))) return names;
    for (const auto& entry : fs::directory_iterator(dir_.File(folder))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The run log of a setting, as text.
  std::string Log(const std::string& key) const {
    return common::FromAnsi(TempDir::Read(dir_.File("log-" + key + ".txt")));
  }

  TempDir dir_;
  ScopedEnv userEnv_;
  ScopedEnv commonEnv_;
  ScopedEnv registryEnv_;
  SettingsTrees trees_;
  StructuredDataPtr pluginSet_ = StructuredDataClass::Create();
};

}  // namespace veskolm::plugin::testing
