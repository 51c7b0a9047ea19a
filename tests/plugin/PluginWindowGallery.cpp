// Shows the plug-in's windows on a real display, for looking at them, with the real plug-in
// driven through the desk stand-in's core over stand-in documents. Usage: plugin_window_gallery
// <view>, where the view is one of
//   running, done, cancelled       the result window during a run, after it, after a cancel;
//   setting-basic, setting-data    the button settings dialog on each of its tabs;
//   choice-single, choice-multiple the setting-choice dialog with one or several settings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "platform/desk/VeskDesk.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using namespace veskolm;
using plugin::testing::Get;

QDialog* ResultWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmDisplay" && widget->isVisible()) {
      return qobject_cast<QDialog*>(widget);
    }
  }
  return nullptr;
}

// Lets the display show the window for the picture, while the run waits where it is.
void HoldForThePicture() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

class Gallery : public plugin::testing::PluginTest {
 public:
  void TestBody() override {}

  int Show(const std::string& view) {
    if (view.starts_with("setting-")) return ShowSettings(view == "setting-data");
    if (view.starts_with("choice-")) return ShowChoice(view == "choice-multiple");
    return ShowResult(view);
  }

 private:
  // Settings with names as users give them.
  void ManySettings() {
    Setting("設定3", "請求書(取引先別)", "out3");
    Setting("設定4", "スキャン文書の取り込み", "out4");
    Setting("設定5", "契約書を法務部へ", "out5");
    SaveMainSettings();
  }

  int ShowSettings(bool data) {
    ManySettings();
    Button("VeskolmPlugin-1", "設定選択画面", "", false);
    auto button = pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-1\\");
    const auto checkList = button->CreateThread("CheckList", "自動保存項目");
    for (const char* key : {"設定1", "設定3", "設定4"}) checkList->AddData(key, key);
    const auto autoClose = button->ThreadOfPath("\\自動保存項目\\chkPluginProcResultAutoClose\\");
    autoClose->SetDataValue("Value", "1");
    button->ThreadOfPath("\\自動保存項目\\txtPluginProcResultDispWait\\")->SetDataValue("Text", "3");
    const auto pluginData = button->CreateThread("プラグインデータ");
    pluginData->AddData("/srv/書庫/2024", "保存先");
    pluginData->AddData("営業部", "部署");
    pluginData->AddData("{%FILE_NAME}_{%DATE(yyyymmdd)}", "ファイル名");
    SavePluginSettings();
    plugin::testing::DialogDriver driver;
    driver.Then("frmPluginSetting", [data](QDialog& dialog) {
      if (data) {
        Get<QTabWidget>(dialog, "TabBase").setCurrentIndex(1);
        auto& list = Get<QTreeWidget>(dialog, "livPluginDataStringList");
        list.setCurrentItem(list.topLevelItem(1));
        Get<QLineEdit>(dialog, "txtPluginDataName").setText("部署");
        Get<QLineEdit>(dialog, "txtPluginDataString").setText("営業部");
      }
      HoldForThePicture();
      dialog.reject();
    });
    platform::desk::VeskDesk(plugin::testing::PluginLibrary()).ButtonSettings("VeskolmPlugin-1");
    return 0;
  }

  int ShowChoice(bool several) {
    ManySettings();
    Button("VeskolmPlugin-1", "設定選択画面", "");
    pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-1\\自動保存項目\\chkPluginMultiProc\\")
        ->SetDataValue("Value", several ? "1" : "0");
    SavePluginSettings();
    plugin::testing::DialogDriver driver;
    driver.Then("frmSelectArrangeList", [several](QDialog& dialog) {
      if (several) {
        auto& list = Get<QListWidget>(dialog, "lstProcNameList_1");
        list.item(1)->setCheckState(Qt::Checked);
        list.item(3)->setCheckState(Qt::Checked);
        Get<QCheckBox>(dialog, "chkSelectStateSave").setChecked(true);
      }
      HoldForThePicture();
      dialog.reject();
    });
    platform::desk::VeskDesk desk(plugin::testing::PluginLibrary());
    desk.RunButton("VeskolmPlugin-1", {Document("受信/請求書_1.xdw")});
    return 0;
  }

  int ShowResult(const std::string& view) {
    SaveMainSettings();
    Button("VeskolmPlugin-1", "デフォルト設定", "設定1", false);
    SavePluginSettings();
    // The window shows a run's rows at its paint, every few tens of milliseconds: a run caught
    // on its way (or cancelled on it) must last several of them.
    const int count = view == "done" ? 12 : 1500;
    std::vector<std::string> documents{Document("受信/請求書_1.xdw")};
    for (int i = 2; i <= count; ++i) {
      documents.push_back(documents.front().substr(0, documents.front().rfind('_') + 1) +
                          std::to_string(i) + ".xdw");
      std::filesystem::copy_file(documents.front(), documents.back());
    }
    bool done = false;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QDialog* window = ResultWindow();
      if (window == nullptr || done) return;
      auto* list = window->findChild<QTreeWidget*>("livMessage");
      const bool ended = window->findChild<QPushButton*>("cmdClose")->isEnabled();
      if (view == "running" && list->topLevelItemCount() >= 12) {
        done = true;
        HoldForThePicture();
      } else if (view == "cancelled" && !ended && list->topLevelItemCount() >= 8) {
        window->findChild<QPushButton*>("cmdCancel")->click();
      } else if (view != "running" && ended) {
        done = true;
        HoldForThePicture();
        window->findChild<QPushButton*>("cmdClose")->click();
      }
    });
    driver.start();
    platform::desk::VeskDesk desk(plugin::testing::PluginLibrary());
    desk.RunButton("VeskolmPlugin-1", documents);
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  Gallery gallery;
  return gallery.Show(argv[1]);
}
