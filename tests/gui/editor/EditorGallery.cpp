// Shows the settings editor as a person would see it, for looking at it on a real display
// (show-editor.sh takes the pictures): over a temporary settings file with sample settings, or
// none, the window opened at a page or one of the setting page's tabs.
// Usage: gui_editor_gallery empty|basic|schedule|log|mail
// A page added to the editor adds its view here (and its name to show-editor.sh).
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/EngineThreadState.h"
#include "common/tree/StructuredDataClass.h"
#include "gui/editor/SampleSettings.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/MainProgramState.h"

using namespace veskolm;
using common::StructuredDataClass;

namespace {

// The sample: two settings with steps, the first monitoring two folders on a schedule, with its
// log and mail switched on.
void WriteSample(const std::string& vPath) {
  gui::editor::testing::SampleSettings sample;
  using Sample = gui::editor::testing::SampleSettings;
  common::StructuredDataPtr first;
  for (const auto& [key, text] : {std::pair{"設定1", "書類の整理"}, std::pair{"設定2", "スキャン取り込み"}}) {
    const auto entry = sample.Setting(key, text);
    if (!first) first = entry;
    sample.Step(key, "QRコード読み取り1", 2);
    sample.Step(key, "書庫へ移動", 5);
  }
  for (const char* control : {"chkProcScheduleSw", "chkProcLogSw", "chkProcMailSw"}) {
    Sample::Value(first, control, "Value", "1");
  }
  Sample::Value(first, "txtLogFileName", "Text", "/var/log/veskolm/Log.txt");
  Sample::Value(first, "txtErrorLogFileName", "Text", "/var/log/veskolm/ErrLog.txt");
  Sample::Value(first, "txtProcMailSmtpServer", "Text", "smtp.example.jp");
  Sample::Value(first, "txtProcMailTo", "Text", "filing@example.jp");
  Sample::Value(first, "txtProcMailFrom", "Text", "veskolm@example.jp");
  auto folders = first->CreateThread("lstScheduleFolder")->CreateThread("List");
  folders->AddData("/srv/scan/受信", "0");
  folders->AddData("/srv/scan/営業部", "1");
  first->CreateThread("lstScheduleIntervalNoExec")->CreateThread("List")->AddData("12:00～13:00", "0");
  sample.Save(vPath);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  gui::editorkit::QtUiServices ui;
  common::ThisThread().ui = &ui;
  const std::string which = argc > 1 ? argv[1] : "basic";
  const std::map<std::string, int> tabs = {{"basic", 0}, {"schedule", 1}, {"log", 2}, {"mail", 3}};
  if (which != "empty" && tabs.count(which) == 0) {
    std::cerr << "unknown view: " << which << "\n";
    return 2;
  }

  const std::string folder = (std::filesystem::temp_directory_path() /
                              ("veskolm-editor-gallery-" + std::to_string(::getpid())))
                                 .string();
  auto& program = gui::main::ThisProgram();
  program.gcCommonLib = std::make_unique<common::CommonLibClass>();
  program.gcProcSet = StructuredDataClass::Create();
  program.gIniFilePath = program.gIniFilePathForSave = folder + "/Veskolm.ini";
  if (which != "empty") WriteSample(program.gIniFilePath);

  int result = 0;
  {
    gui::editor::frmArrangeSet window;
    if (which != "empty") window.findChild<QTabWidget*>("TabBase")->setCurrentIndex(tabs.at(which));
    window.show();
    result = application.exec();
  }
  std::filesystem::remove_all(folder);
  return result;
}
