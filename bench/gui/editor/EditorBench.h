// What the settings editor's benchmarks share: the program's Qt application offscreen, and the
// thread's headless boxes and program state for the time of one benchmark.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "gui/main/MainProgramState.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::bench {

// The application, made on the first call.
inline void EditorApplication() {
  static int argc = 1;
  static char name[] = "bench_gui_editor";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication application(argc, argv);
}

// Headless boxes and the program's common library while it lives; the program state is emptied
// after.
class EditorBenchProgram {
 public:
  EditorBenchProgram() {
    EditorApplication();
    common::ThisThread().ui = &ui;
    gui::main::ThisProgram().gcCommonLib = std::make_unique<common::CommonLibClass>();
  }
  ~EditorBenchProgram() {
    common::ThisThread().ui = nullptr;
    gui::main::ThisProgram() = gui::main::MainProgramState();
  }
  EditorBenchProgram(const EditorBenchProgram&) = delete;
  EditorBenchProgram& operator=(const EditorBenchProgram&) = delete;

  testing::HeadlessUiServices ui;
};

}  // namespace veskolm::bench
