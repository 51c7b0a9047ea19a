// ArrangeRuns: the runs of the main window through the engine it owns. A scheduled run
// (ExecAutoArrange) runs one due setting over what its monitored folders hold and may send a
// notification mail afterwards; a manual run (mnuExecProc_Click, ExecManualArrange) runs the
// chosen setting over the file list's unprocessed rows. Both connect the engine's message object
// to the window's message list, log, progress bars and events, and run the engine the same way.
// The window owns one object for its life and reaches the run state it needs (the cached
// settings of the scheduled runs, the last input-file list) through it; what the runs use of the
// window goes through ArrangeRunsHost.
//
// Definitions by topic: ArrangeRuns.cpp (creation, message outputs, engine run),
// ArrangeRunsSchedule.cpp, ArrangeRunsManual.cpp, ArrangeRunsMail.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/files/FindFileCallback.h"
#include "common/tree/StructuredDataClass.h"
#include "gui/main/ArrangeRunsHost.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::engine {
class AppFileListClass;
class VeskoltClass;
}  // namespace veskolm::engine

namespace veskolm::gui::main {

class ArrangeRuns : public common::FindFileCallback, public macro::MacroReplaceCallback {
 public:
  // The rows the message list keeps when the options name no number.
  static constexpr std::int16_t kDefaultMessageMaxLine = 500;

  // Connects the engine's "Msg1" to the window's message list at once, so that what a scheduled
  // run reports before its own connection (its run condition is evaluated first) is seen.
  ArrangeRuns(ArrangeRunsHost& vHost, engine::VeskoltClass& vEngine);
  ~ArrangeRuns() override;
  ArrangeRuns(const ArrangeRuns&) = delete;
  ArrangeRuns& operator=(const ArrangeRuns&) = delete;

  // ---- Scheduled run of one setting (ArrangeRunsSchedule.cpp) ----
  // Runs the due setting vSetKey: its run condition, its monitored folders searched into the
  // engine's FileList or an input-file database, the engine run and the notification mail.
  // Failures end it with an "ERR" message on "Msg1", unless the setting suppresses them; only
  // a failure of that report itself reaches the caller.
  void ExecAutoArrange(const std::string& vSetKey);
  // The search half of a scheduled run: every monitored folder of the setting (vDetail, its
  // DetailSet node) searched into the engine's FileList (vTreeMode) or into a new input-file
  // database at GetFileListDbPath; the number of input files found. vLabel follows the stage.
  std::int32_t GatherInputFiles(const std::string& vSetKey, std::string& vLabel,
                                const common::StructuredDataPtr& vDetail, bool vTreeMode);
  // Searches one monitored folder vFolder (a macro text) of the setting; vLabel is the stage
  // label of the run's error report. Reports its own failures, so the next folder is searched.
  void SearchMonitorFolder(const std::string& vSetKey, std::string& vLabel,
                           const common::StructuredDataPtr& vDetail, const std::string& vFolder,
                           bool vTreeMode);
  // One file found in database mode, entered into the input-file list.
  void FindFile(const std::string& vFileName, const std::string& vPathName) override;
  // The input-file database of this process in the product folder's "temp/filelist", which is
  // created when missing (6800 when it cannot be within 3 seconds).
  std::string GetFileListDbPath();
  // Whether the setting's run condition holds ("TRUE" in any letter case, or no condition).
  bool CheckScheduleCondition(const std::string& vSetKey);
  // The text in the run condition's form of the macro language, this object answering its
  // application keywords.
  std::string ReplaceMacroText(const std::string& vText);
  // The keyword callback of ReplaceMacroText.
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;

  // ---- Manual run (ArrangeRunsManual.cpp) ----
  // The manual-run command: the setting chosen in the setting-choice dialog, or the default
  // setting of the options, run over the unprocessed rows; nothing while a run is in progress.
  // Failures are shown in an error box.
  void mnuExecProc_Click();
  // Runs the setting over the file list's rows whose status is blank, the settings read anew.
  void ExecManualArrange(const std::string& vSetKey);

  // ---- Notification mail (ArrangeRunsMail.cpp) ----
  // Sends the mail of the setting after a scheduled run when it is on and vCollector holds a
  // message it lists.
  void CheckNotifyMail(const std::string& vSetKey, const common::StructuredDataPtr& vCollector);
  // Composes and sends the mail and reports the outcome on "Msg1". Raises for missing settings,
  // a work folder that cannot be prepared and a stored password that does not unscramble.
  void SendNotifyMail(const std::string& vSetKey, const common::StructuredDataPtr& vCollector);

  // ---- Message outputs and the engine run (ArrangeRuns.cpp) ----
  // Connects the engine's message object to the window for one run of the setting: events,
  // icons, rows kept, the setting's log, the message list newest first.
  void SetMessageOutput(const std::string& vSetKey);
  // "NONE", "ALL" or "ERR": which messages of a run the setting's notification mail lists.
  std::string GetMailMode(const std::string& vSetKey);
  // Runs the entered setting with the progress bars and the mail's collector registered; after
  // a run in the mode "Schedule" the notification mail is considered. Raises what it meets.
  void ExecArrangeProc(const std::string& vSetKey, const std::string& vMode);

  // ---- State the window uses ----
  // Drops the settings cached for the scheduled runs, so the next one reads the settings file
  // (monitoring switched on).
  void DropCachedSettings();
  // The input-file database of the last database-mode run (mDbFilePath); empty before one. The
  // window deletes it when it unloads.
  const std::string& DbFilePath() const { return mDbFilePath_; }
  // Sets mMsgEvents to nothing: the window no longer receives the engine's message events.
  void DisconnectMessageEvents();

 private:
  // mMsgEvents = the engine's Msg (once, however often a run connects).
  void ConnectMessageEvents();
  // "Msg1" to the message list, newest first, with the status icons and vMaxLine rows kept.
  void ConnectMessageList(std::int16_t vMaxLine);
  // The rows kept by the options, or kDefaultMessageMaxLine without them.
  std::int16_t MessageMaxLine() const;
  // Writes into status-bar panel 2.
  void PanelTextOut(const std::string& vText);
  // A failure of a scheduled run as an "ERR" message on "Msg1", unless the setting sets
  // chkLogMonitorErrNoOut.
  void ReportMonitorError(const std::string& vSetKey, const std::string& vMessage);
  // The cached trees handed to the engine, read from the settings file first when there are
  // none yet; vLabel follows the stage.
  void HandCachedSettings(std::string& vLabel);

  ArrangeRunsHost& mHost_;
  engine::VeskoltClass& mEngine_;

  // "\" + key + "\" of the setting being run; the keyword callback passes it on.
  std::string mSetName_;
  // The settings trees of the scheduled runs, shared with the engine during a run.
  common::StructuredDataPtr mBasicSet_;
  common::StructuredDataPtr mProcSet_;
  common::StructuredDataPtr mProcPropertySet_;
  common::StructuredDataPtr mDetailSet_;
  // The input-file list being filled by a database-mode search.
  std::unique_ptr<engine::AppFileListClass> mFileList_;
  std::int16_t mProcNo_ = 0;
  // The running number of the files entered; never reset.
  std::int32_t mFileNo_ = 0;
  std::string mDbFilePath_;
};

}  // namespace veskolm::gui::main
