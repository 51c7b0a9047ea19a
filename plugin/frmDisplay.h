// frmDisplay ("処理結果"): the window in which a desk button's settings run when the button
// does not run hidden. It shows the engine's messages as they come, newest on top, the progress
// over the files and over the pages of the current file, a 処理中断 button that stops the
// engine and a 閉じる button that closes the window once the run has ended; the button's
// settings may have it close by itself a set number of seconds after the run. The run starts
// when the window is shown, once per showing; while it lasts the window refuses to close.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

class QEventLoop;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace veskolm::gui::editorkit {
class QtMessageListView;
class QtMessageProgressBar;
}  // namespace veskolm::gui::editorkit

namespace veskolm::plugin {

class frmDisplay : public QDialog {
 public:
  // Loads the window: its remembered place, kept on the screen, and its icon. A failure says so
  // in a box and the window opens all the same.
  explicit frmDisplay(QWidget* vParent = nullptr);
  ~frmDisplay() override;

  // The run list: setting keys in run order.
  const common::StructuredDataPtr& ProcName() const { return mProcName_; }
  void SetProcName(const common::StructuredDataPtr& value) { mProcName_ = value; }
  // The button whose settings run.
  const std::string& PluginId() const { return mPluginId_; }
  void SetPluginId(const std::string& value) { mPluginId_ = value; }

  // Stops listening to the engine and remembers the window's place and size; a failure says so
  // in a box.
  void Form_Unload();

  QTreeWidget* livMessage() const { return livMessage_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QPushButton* cmdClose() const { return cmdClose_; }
  QProgressBar* ProgressBar1() const { return ProgressBar1_; }
  QProgressBar* ProgressBar2() const { return ProgressBar2_; }

  // Escape: as 閉じる.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class MessageEvents;

  void Form_Load();
  // The run of the settings, once per showing.
  void Form_Activate();
  void RunSettings();
  // The end of a run that an error cut short.
  void EndAfterError(const std::exception_ptr& vError);
  // Hides the window after the run, when the button asks for it.
  void AutoClose(std::int16_t vWaitSeconds);
  void cmdCancel_Click();
  void cmdClose_Click();
  // Lays the controls out in the client area.
  void ArrangeControls();
  // Whether closing is refused now; says so in a box when it is.
  bool RefuseClosingWhileRunning();

  common::StructuredDataPtr mProcName_;
  std::string mPluginId_;
  QTreeWidget* livMessage_;
  QPushButton* cmdCancel_;
  QPushButton* cmdClose_;
  QStatusBar* StatusBar1_;
  QProgressBar* ProgressBar1_;
  QProgressBar* ProgressBar2_;
  std::shared_ptr<gui::editorkit::QtMessageListView> mMessageList_;
  std::shared_ptr<gui::editorkit::QtMessageProgressBar> mProgress1_;
  std::shared_ptr<gui::editorkit::QtMessageProgressBar> mProgress2_;
  std::shared_ptr<MessageEvents> mMsgEvents_;
  bool mRunPending_ = false;
  // The auto-close wait going on; closing the window ends it.
  QEventLoop* mWait_ = nullptr;
};

// Shows the result window modally for the run list and the button; it runs the settings and
// clears the busy flag when its run ends. Returns once the window has been hidden and unloaded.
void ShowResultWindow(const common::StructuredDataPtr& vRunList, const std::string& vPluginId);

}  // namespace veskolm::plugin
