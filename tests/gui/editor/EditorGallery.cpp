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
#include "gui/editor/frmArrangeSet.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/MainProgramState.h"
#include "settings/DataSaveLoadClass.h"

using namespace veskolm;
using common::StructuredDataClass;
using common::StructuredDataPtr;

namespace {

// The sample: two settings with steps, the first monitoring two folders on a schedule.
void WriteSample(const std::string& vPath) {
  auto procSet = StructuredDataClass::Create();
  auto properties = StructuredDataClass::Create();
  auto details = StructuredDataClass::Create();
  const auto node = [&](const std::string& key, const std::string& text, int image) {
    auto thread = properties->CreateThread(key);
    thread->AddData(std::to_string(image), "Image");
    thread->AddData(text, "Text");
  };
  const std::pair<const char*, const char*> settings[] = {{"設定1", "書類の整理"},
                                                          {"設定2", "スキャン取り込み"}};
  for (const auto& [key, text] : settings) {
    auto set = procSet->CreateThread(key);
    node("\\" + std::string(key) + "\\", text, 1);
    for (const auto& [step, image] : {std::pair{"QRコード読み取り1", 2}, std::pair{"書庫へ移動", 5}}) {
      set->CreateThread(step);
      node("\\" + std::string(key) + "\\" + step + "\\", step, image);
    }
  }
  auto first = details->CreateThread("\\設定1\\");
  const auto value = [&](const char* control, const char* entry, const std::string& text) {
    first->CreateThread(control)->AddData(text, entry);
  };
  value("chkProcScheduleSw", "Value", "1");
  value("chkProcLogSw", "Value", "1");
  value("chkProcMailSw", "Value", "1");
  value("txtLogFileName", "Text", "/var/log/veskolm/Log.txt");
  value("txtErrorLogFileName", "Text", "/var/log/veskolm/ErrLog.txt");
  value("txtProcMailSmtpServer", "Text", "smtp.example.jp");
  value("txtProcMailTo", "Text", "filing@example.jp");
  value("txtProcMailFrom", "Text", "veskolm@example.jp");
  auto folders = first->CreateThread("lstScheduleFolder")->CreateThread("List");
  folders->AddData("/srv/scan/受信", "0");
  folders->AddData("/srv/scan/営業部", "1");
  auto times = first->CreateThread("lstScheduleIntervalNoExec")->CreateThread("List");
  times->AddData("12:00～13:00", "0");

  std::filesystem::create_directories(std::filesystem::path(vPath).parent_path());
  settings::DataSaveLoadClass saver;
  for (const auto& [label, tree] : {std::pair{"ProcSet", procSet}, std::pair{"ProcPropertySet", properties},
                                    std::pair{"DetailSet", details}}) {
    saver.SetData(tree);
    saver.Save(vPath, label);
  }
  gui::main::ThisProgram().gcProcSet = procSet;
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
