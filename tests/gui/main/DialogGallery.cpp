// Shows one of the main program's small dialogs with sample data, as a person would see it, for
// looking at them on a real display (tests/gui/main/show-dialogs.sh takes their pictures).
// Usage: gui_main_dialog_gallery about|buttons|select|folder|longbox|notopened
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "common/base/ThreadSeams.h"
#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/frmAbout.h"
#include "gui/main/frmButtonSetting.h"
#include "gui/main/frmSelectArrangeList.h"

using namespace veskolm;

namespace {

// The main window's toolbar buttons by their tool tips, separators included.
void FillToolbar(QToolBar& toolbar) {
  const char* tips[] = {"ファイルの追加", "ファイル一覧のクリア", "セパレータ", "処理実行",
                        "処理停止", "強制停止", "セパレータ", "処理設定", "オプション設定",
                        "セパレータ", "監視開始", "セパレータ", "ヘルプ"};
  for (const char* tip : tips) {
    QAction* button = std::strcmp(tip, "セパレータ") == 0 ? toolbar.addSeparator() : toolbar.addAction(tip);
    button->setToolTip(QString::fromUtf8(tip));
  }
  toolbar.actions()[4]->setVisible(false);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  gui::editorkit::QtUiServices ui;
  common::ThisThread().ui = &ui;
  const std::string which = argc > 1 ? argv[1] : "about";

  QMainWindow main;
  auto* toolbar = main.addToolBar("Toolbar1");
  FillToolbar(*toolbar);

  auto procSet = common::StructuredDataClass::Create();
  auto procPropertySet = common::StructuredDataClass::Create();
  const char* names[] = {"スキャン取り込み", "書類の整理", "スクリプトの実行例", "請求書を取引先別に保存"};
  int n = 0;
  for (const char* name : names) {
    const std::string key = "設定" + std::to_string(++n);
    procSet->CreateThread(key);
    procPropertySet->CreateThread("\\" + key + "\\")->AddData(name, "Text");
  }

  std::unique_ptr<QDialog> dialog;
  if (which == "about") {
    dialog = std::make_unique<gui::main::frmAbout>();
  } else if (which == "buttons") {
    dialog = std::make_unique<gui::main::frmButtonSetting>(
        *toolbar, common::StructuredDataClass::Create(), "/dev/null/unused", "/dev/null/unused",
        nullptr);
  } else if (which == "select") {
    dialog = std::make_unique<gui::main::frmSelectArrangeList>(procSet, procPropertySet);
  } else if (which == "folder") {
    QTimer::singleShot(0, [] {
      common::Ui().BrowseForFolder("フォルダを選択してください", "");
      QApplication::quit();
    });
    return application.exec();
  } else if (which == "longbox" || which == "notopened") {
    // An error box with a long path, and the box of a path the desktop could not open.
    const std::string path =
        "/home/利用者/書類/スキャン/2024年度/請求書/取引先別/株式会社サンプル商事/第3四半期/"
        "未処理/請求書_0001_株式会社サンプル商事_2024年10月分_再発行.xdw";
    QTimer::singleShot(0, [which, path] {
      if (which == "longbox") {
        common::Ui().MessageBox("ファイル名にシステムのコードページで表せない文字があります。\r\n"
                                "ファイル名 = " + path,
                                "エラーメッセージ", common::msgbox::kOkOnly | common::msgbox::kCritical);
      } else {
        ::setenv("PATH", "/nonexistent", 1);
        common::Ui().ShellExecute("open", path);
      }
      QApplication::quit();
    });
    return application.exec();
  } else {
    std::cerr << "unknown dialog: " << which << "\n";
    return 2;
  }
  dialog->show();
  return application.exec();
}
