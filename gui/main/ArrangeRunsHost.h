// What the main window's runs (ArrangeRuns.h) use of the window: its message list, progress bars
// and status bar as outputs, the rows of its file list, its run flag and execution mode, the
// setting-choice dialog and its receiver of the engine's message events. The main window
// implements it over its own widgets; tests implement it over widgets of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/base/WindowParts.h"
#include "common/messages/MessageControlEvents.h"
#include "common/messages/MessageTargets.h"

namespace veskolm::gui::main {

// One row of the file list livFileList.
struct FileListRow {
  std::string text;    // the file name
  std::string status;  // " " not yet processed, "処理中", "処理終了"
  std::string folder;  // the folder, ending in "/"
};

class ArrangeRunsHost {
 public:
  virtual ~ArrangeRunsHost() = default;

  // livMessage as a message list, ProgressBar1 (files of the run) and ProgressBar2 (pages of
  // the file) as progress bars; the runs register them on the engine's message object.
  virtual std::shared_ptr<common::MessageListView> MessageList() = 0;
  virtual std::shared_ptr<common::MessageProgressBar> ProgressBar1() = 0;
  virtual std::shared_ptr<common::MessageProgressBar> ProgressBar2() = 0;
  // StatusBar1; the runs write what they do into its panel 2.
  virtual common::PanelStatusBar& StatusBar1() = 0;

  // The rows of livFileList, first to last.
  virtual std::vector<FileListRow> FileListRows() const = 0;

  // mExecFlag: a run is in progress.
  virtual bool ExecFlag() const = 0;
  virtual void SetExecFlag(bool vValue) = 0;
  // Applies the execution mode "Normal" or "NowExec" to the window's menus and toolbar.
  virtual void SetExecMode(const std::string& vMode) = 0;

  // Shows the setting-choice dialog frmSelectArrangeList modally; the rows selected in it
  // (counted from 0, first to last) when it was closed with OK, none otherwise.
  virtual std::vector<int> SelectArrangeList() = 0;

  // The window's receiver of the engine's message events (mMsgEvents): it marks the file-list
  // rows by the progress events and repaints the message list. The same object every time, so
  // that a run connects it once and can disconnect it.
  virtual std::shared_ptr<common::MessageControlEvents> MessageEvents() = 0;
};

}  // namespace veskolm::gui::main
