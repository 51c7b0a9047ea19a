// Shows the settings editor as a person would see it, for looking at it on a real display
// (show-editor.sh takes the pictures): over a temporary settings file with sample settings, or
// none, the window opened at a page, one of the setting page's tabs or a step's page (the OCR
// page shows the options of DocuWorks 7 with the document API stand-in, 9.1.0, and without them
// over a stand-in of version 6, view ocr-v6); the option dialog over stored options and
// settings, or over none; the global-data dialog with a one-line and with a multi-line entry
// chosen. The views ocr-regexp, schedule-times, mail-server-only, copy-add-pages and
// createdw-nearest show a page after the user changed the values that other controls follow.
// Usage: gui_editor_gallery empty|basic|schedule|log|mail|qr|ocr|ocr-v6|copy|move|command|script|
//                           macro|anno|createdw|ocr-regexp|schedule-times|mail-server-only|
//                           copy-add-pages|createdw-nearest|option|option-empty|global-data|
//                           global-data-multiline|menu-macro-source|menu-step-text|
//                           menu-output-text|menu-setting-text|tree-menu-setting|
//                           tree-menu-step|label-edit|check-box|mail-sent|mail-failed|
//                           import-anno|import-rect|macro-imported|ocr-imported
// A page added to the editor adds its view here (and its name to show-editor.sh).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorGalleryImport.h"
#include "EditorGalleryMenus.h"
#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "docuworks/DocuWorksThreadState.h"
#include "common/tree/StructuredDataClass.h"
#include "dwobject/DwApi.h"
#include "gui/editor/SampleSettings.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/editor/frmGlobalData.h"
#include "gui/editor/frmOption.h"
#include "gui/editorkit/QtTreeView.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/MainProgramState.h"
#include "support/MockDwApi.h"

using namespace veskolm;
using common::StructuredDataClass;

namespace {

using Sample = gui::editor::testing::SampleSettings;

// The steps of the first setting, one of each kind, with the gallery's view of each.
const std::pair<const char*, int> kSteps[] = {
    {"QRコード読み取り1", 2}, {"OCR読み取り1", 3}, {"控えをコピー", 4}, {"書庫へ移動", 5},
    {"索引を更新", 6},        {"受信一覧に記録", 7}, {"ページ番号を付ける", 8},
    {"付箋を読む", 9},        {"文書に変換", 10}};
const std::map<std::string, std::string> kStepViews = {
    {"qr", "QRコード読み取り1"}, {"ocr", "OCR読み取り1"}, {"ocr-v6", "OCR読み取り1"},
    {"copy", "控えをコピー"},    {"move", "書庫へ移動"},  {"command", "索引を更新"},
    {"script", "受信一覧に記録"}, {"macro", "ページ番号を付ける"}, {"anno", "付箋を読む"},
    {"createdw", "文書に変換"}};

// Views of a page after changes the user made: the page's view, then the buttons ticked or
// chosen and the lists' entries ("name=index") selected, in order.
const std::map<std::string, std::pair<std::string, std::vector<std::string>>> kChangedViews = {
    {"ocr-regexp", {"ocr", {"optOcrStringSearchMode_1", "chkOcrTextGetOnly", "chkAreaRects"}}},
    {"schedule-times", {"schedule", {"optScheduleSetting_1", "chkScheduleTargetExt", "chkScheduleCondition"}}},
    {"mail-server-only", {"mail", {"chkProcServerSettingOnly", "chkProcMailAuthFlag", "chkProcUseBSmtp"}}},
    {"copy-add-pages", {"copy", {"cboCopyFileNameOption=2", "chkCopySplitXdw", "chkCopyRetrySec"}}},
    {"createdw-nearest", {"createdw", {"optCreateDwPaperSize_3", "chkCreateDwPaperIniFile", "cboCreateDwPaperSize=0"}}},
};

void MakeChanges(QWidget& vWindow, const std::vector<std::string>& vChanges) {
  for (const std::string& change : vChanges) {
    const auto equals = change.find('=');
    if (equals != std::string::npos) {
      vWindow.findChild<QComboBox*>(QString::fromStdString(change.substr(0, equals)))
          ->setCurrentIndex(std::stoi(change.substr(equals + 1)));
    } else {
      vWindow.findChild<QAbstractButton*>(QString::fromStdString(change))->setChecked(true);
    }
  }
}

// Values of the steps a person would have typed.
void FillSteps(Sample& vSample) {
  std::map<std::string, common::StructuredDataPtr> steps;
  for (const auto& [key, image] : kSteps) steps[key] = vSample.Step("設定1", key, image);
  Sample::Value(steps["OCR読み取り1"], "txtOcrStartTag", "Text", "請求番号:");
  Sample::Value(steps["OCR読み取り1"], "txtOcrEndTag", "Text", "円");
  Sample::Value(steps["控えをコピー"], "txtCopyFolder", "Text", "/srv/控え/{%DATE(yyyy-mm-dd)}");
  Sample::Value(steps["書庫へ移動"], "txtMoveFolder", "Text",
                "{%GET_GLOBAL_DATA(保存先)}/{%N_DATA(QRコード読み取り1.取引先)}");
  Sample::Value(steps["書庫へ移動"], "chkMoveFileRename", "Value", "1");
  Sample::Value(steps["書庫へ移動"], "txtMoveFileRename", "Text",
                "{%N_DATA(QRコード読み取り1.日付)}_{%N_DATA(QRコード読み取り1.種別)}.xdw");
  Sample::Value(steps["索引を更新"], "txtCommandName", "Text", "/usr/local/bin/reindex \"{%FULL_FILE_NAME()}\"");
  Sample::Value(steps["受信一覧に記録"], "txtScriptSource", "Text",
                "list=/srv/書庫/受信一覧.txt\r\nprintf '%s\\n' \"{%FILE_NAME()}\" >> \"$list\"");
  Sample::Value(steps["ページ番号を付ける"], "txtMacroSource", "Text",
                "{%DW_PASTE_TEXT_ANNOTATION({%PAGE_NO()},{%PAGE_NO()},1000,1000,)}");
  Sample::Value(steps["ページ番号を付ける"], "chkMacroPageMode", "Value", "1");
  Sample::Value(steps["付箋を読む"], "txtAnnoRegExp", "Text", ".*");
  Sample::Value(steps["文書に変換"], "txtCreateDwOutputFolder", "Text", "/srv/scan/受信");
}

// The sample: two settings with steps, the first monitoring two folders on a schedule, with its
// log and mail switched on, and a step of every kind.
void WriteSample(const std::string& vPath) {
  Sample sample;
  common::StructuredDataPtr first;
  for (const auto& [key, text] : {std::pair{"設定1", "書類の整理"}, std::pair{"設定2", "スキャン取り込み"}}) {
    const auto entry = sample.Setting(key, text);
    if (!first) {
      first = entry;
      FillSteps(sample);
      continue;
    }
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

// Stored options, as the option dialog writes them, over the sample's two settings.
void StoreOptions() {
  auto options = gui::main::ThisProgram().gcBasicSet->CreateThread("オプション設定");
  const auto control = [&](const char* vName, const char* vType) {
    auto entry = options->CreateThread(vName);
    entry->AddData(vType, "Type");
    return entry;
  };
  control("chkStartUpMonitor", "CheckBox")->AddData("1", "Value");
  control("chkStartUpMinimize", "CheckBox")->AddData("0", "Value");
  control("txtMessageMaxLine", "TextBox")->AddData("300", "Text");
  control("txtProcWait", "TextBox")->AddData("1500", "Text");
  control("chkCopyIniFileToAllUsers", "CheckBox")->AddData("1", "Value");
  control("Frame1", "Frame")->AddData("True", "Visible");
  control("chkManualSetSelectNoDisp", "CheckBox")->AddData("1", "Value");
  auto list = control("cboDefaultManualSet", "ComboBox");
  auto items = list->CreateThread("List");
  items->AddData("書類の整理", "0");
  items->AddData("スキャン取り込み", "1");
  list->AddData("1", "ListIndex");
}

// Global data of one line and of several.
void StoreGlobalData() {
  auto data = gui::main::ThisProgram().gcBasicSet->CreateThread("グローバルデータ");
  data->AddData("株式会社ドラベリン", "会社名");
  data->AddData("/srv/書庫/{%DATE(yyyy)}/{%GET_USER_DATA(QR,取引先)}", "保存先");
  data->AddData("営業部 文書管理課\r\n山田 太郎\r\nTEL 03-1234-5678", "署名");
  data->AddData("{%IF({%GET_USER_DATA(QR,種別)}=請求書,経理部,総務部)}", "回付先");
}

// The dialogs' views: the dialog shown until it closes.
int ShowDialog(const std::string& vWhich) {
  if (vWhich == "option" || vWhich == "option-empty") {
    if (vWhich == "option") StoreOptions();
    gui::editor::frmOption window;
    window.show();
    return QApplication::exec();
  }
  StoreGlobalData();
  gui::editor::frmGlobalData window;
  auto* list = window.findChild<QTreeWidget*>("livStringList");
  list->setCurrentItem(list->topLevelItem(vWhich == "global-data" ? 1 : 2));
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  gui::editorkit::QtUiServices ui;
  common::ThisThread().ui = &ui;
  const std::string view = argc > 1 ? argv[1] : "basic";
  const bool changed = kChangedViews.count(view) != 0;
  const std::string which = changed ? kChangedViews.at(view).first : view;
  const std::map<std::string, int> tabs = {{"basic", 0}, {"schedule", 1}, {"log", 2}, {"mail", 3}};
  const bool dialog = which == "option" || which == "option-empty" || which == "global-data" ||
                      which == "global-data-multiline";
  if (which != "empty" && tabs.count(which) == 0 && kStepViews.count(which) == 0 && !dialog &&
      !gui::editor::testing::IsMenuOrMailView(which) && !gui::editor::testing::IsImportView(which)) {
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
  if (which != "empty" && which != "option-empty") WriteSample(program.gIniFilePath);
  if (!program.gcBasicSet) program.gcBasicSet = StructuredDataClass::Create();
  // The document layer's installed version: the stand-in's, or version 6 for the OCR page
  // without the options of version 7.
  if (which == "ocr-v6") {
    auto api = std::make_shared<::testing::NiceMock<veskolm::testing::MockDwApi>>();
    ON_CALL(*api, GetInformation(::testing::_)).WillByDefault(::testing::Return("6.0.0"));
    docuworks::ThisDocuWorksThread().gcDwApi = api;
  } else {
    docuworks::ThisDocuWorksThread().gcDwApi = dwobject::CreateDwApi();
  }

  int result = 0;
  if (dialog) {
    result = ShowDialog(which);
  } else {
    gui::editor::frmArrangeSet window;
    if (tabs.count(which) != 0) window.findChild<QTabWidget*>("TabBase")->setCurrentIndex(tabs.at(which));
    if (kStepViews.count(which) != 0) {
      auto& tree = static_cast<gui::editorkit::QtTreeView&>(*window.trvSetView());
      QTreeWidgetItem* node = tree.ItemOfKey("\\設定1\\" + kStepViews.at(which) + "\\");
      node->treeWidget()->setCurrentItem(node);
      window.trvSetView_NodeClick(node);
    }
    if (changed) MakeChanges(window, kChangedViews.at(view).second);
    window.show();
    if (gui::editor::testing::IsMenuOrMailView(which)) {
      gui::editor::testing::StartMenuOrMailView(which, window);
    }
    if (gui::editor::testing::IsImportView(which)) {
      gui::editor::testing::StartImportView(which, window, folder);
    }
    result = application.exec();
  }
  docuworks::ThisDocuWorksThread().gcDwApi.reset();
  std::filesystem::remove_all(folder);
  return result;
}
