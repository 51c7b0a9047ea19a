// The reference of the main program's start: a bare Qt program that shows a window of the same
// widgets (the main window's own form, with the status bar's panels and progress bars the main
// window adds) and nothing behind it. It shows the window and idles until it is ended.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui_frmMain.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  Ui::frmMain form;
  form.setupUi(&window);
  auto* panel = new QWidget(form.StatusBar1);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(new QLabel(panel));
  panelLayout->addWidget(new QLabel(QStringLiteral("監視停止中"), panel));
  form.StatusBar1->addWidget(panel);
  form.StatusBar1->addWidget(new QLabel(form.StatusBar1), 1);
  auto* progress = new QWidget(form.StatusBar1);
  auto* progressLayout = new QVBoxLayout(progress);
  progressLayout->addWidget(new QProgressBar(progress));
  progressLayout->addWidget(new QProgressBar(progress));
  form.StatusBar1->addPermanentWidget(progress);
  window.show();
  return application.exec();
}
