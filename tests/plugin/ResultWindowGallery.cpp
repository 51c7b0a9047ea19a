// Shows the plug-in's result window on a real display, for looking at it: a desk button that
// files stand-in documents with the real plug-in, the window kept open at the moment the view
// names. Usage: plugin_result_gallery running|done|cancelled
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <string>

#include "platform/desk/VeskDesk.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using namespace veskolm;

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
    SaveMainSettings();
    Button("VeskolmPlugin-1", "デフォルト設定", "設定1", false);
    SavePluginSettings();
    std::vector<std::string> documents;
    for (int i = 1; i <= 12; ++i) documents.push_back(Document("受信/請求書_" + std::to_string(i) + ".xdw"));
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
