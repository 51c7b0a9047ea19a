// frmMain: the main window of Veskolm, whose life is the program's. For now the bare window
// with its caption; its lists, menus, toolbar and monitoring come with the main window itself.
#pragma once

#include <QMainWindow>

namespace veskolm::gui::main {

class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
};

}  // namespace veskolm::gui::main
