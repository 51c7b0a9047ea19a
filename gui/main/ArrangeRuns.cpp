// ArrangeRuns: creation, the message outputs of a run and the engine run both kinds share.
#include "gui/main/ArrangeRuns.h"

#include "common/CommonLibClass.h"
#include "common/messages/MessageControlClass.h"
#include "common/vb/VbNumber.h"
#include "engine/AppFileListClass.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/PacedEventPump.h"
#include "gui/editorkit/RunOutputsHold.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/SettingDetail.h"

namespace veskolm::gui::main {
namespace {

using common::MessageControlClass;

// Connects the engine's message object to the host's list, progress bars and event sink, and runs
// the engine for one setting key. SetMessageOutput prepares the list and log for a key, and
// ExecArrangeProc adds the bars and an optional mail collector before it starts the engine. Both
// work on the same message object, where outputs are known by names such as "Msg1" and "Msg2".
const char kOptions[] = "オプション設定";

}  // namespace

ArrangeRuns::ArrangeRuns(ArrangeRunsHost& vHost, engine::VeskoltClass& vEngine)
    : mHost_(vHost), mEngine_(vEngine) {
  // The host must already be able to supply its message list here; the configured line limit is
  // applied later, by SetMessageOutput.
  ConnectMessageList(kDefaultMessageMaxLine);
}

ArrangeRuns::~ArrangeRuns() = default;

void ArrangeRuns::ConnectMessageEvents() {
  const auto msg = mEngine_.Msg();
  const auto events = mHost_.MessageEvents();
  // Removing first keeps the sink from being added twice, as SetMessageOutput comes through here
  // on each call.
  msg->RemoveEventSink(events);
  msg->AddEventSink(events);
}

void ArrangeRuns::DisconnectMessageEvents() {
  if (const auto msg = mEngine_.Msg()) msg->RemoveEventSink(mHost_.MessageEvents());
}

void ArrangeRuns::ConnectMessageList(std::int16_t vMaxLine) {
  const auto msg = mEngine_.Msg();
  msg->SetNormalIconNo(1);
  msg->SetErrorIconNo(2);
  msg->SetWarningIconNo(3);
  msg->SetOutputMaxLine(vMaxLine);
  msg->RegisterControl("Msg1", mHost_.MessageList(), MessageControlClass::TYPE_LISTVIEW, "ALL");
  msg->SetControlPropertyOfListSequence("Msg1", false, "ALL");
}

std::int16_t ArrangeRuns::MessageMaxLine() const {
  const auto& basicSet = ThisProgram().gcBasicSet;
  // The default covers missing settings or a missing options node. Once that node exists, its text
  // is converted to a 16-bit number, so it has to fit in 32767.
  if (!basicSet || !basicSet->Exists(kOptions)) return kDefaultMessageMaxLine;
  const auto options = engine::RequiredThread(basicSet, kOptions);
  return common::CInt(engine::RequiredThread(options, "txtMessageMaxLine")->DataValue("Text"));
}

void ArrangeRuns::PanelTextOut(const std::string& vText) {
  ThisProgram().gcCommonLib->PanelTextOut(vText, mHost_.StatusBar1(), 2);
}

void ArrangeRuns::SetMessageOutput(const std::string& vSetKey) {
  ConnectMessageEvents();
  const std::int16_t maxLine = MessageMaxLine();
  const bool logOut = mEngine_.SetLogSet(vSetKey);
  // Registers "Msg1" before the next line sets that control's log property, which needs the result
  // of SetLogSet.
  ConnectMessageList(maxLine);
  mEngine_.Msg()->SetControlPropertyOfLog("Msg1", logOut, "ALL");
}

std::string ArrangeRuns::GetMailMode(const std::string& vSetKey) {
  const auto detail = SettingDetail(vSetKey);
  // Either condition rules mail out, whatever chkProcMailErrOnly holds.
  if (!IsChecked(detail, "chkProcMailSw") || IsChecked(detail, "chkProcServerSettingOnly")) {
    return "NONE";
  }
  return engine::RequiredThread(detail, "chkProcMailErrOnly")->DataValue("Value") == "1" ? "ERR"
                                                                                        : "ALL";
}

void ArrangeRuns::ExecArrangeProc(const std::string& vSetKey, const std::string& vMode) {
  const auto collector = common::StructuredDataClass::Create();
  const std::string mailMode = GetMailMode(vSetKey);
  const auto msg = mEngine_.Msg();
  msg->RegisterControl("ProgressBar1", mHost_.ProgressBar1(), MessageControlClass::TYPE_PROGRESSBAR,
                       "ALL");
  msg->RegisterControl("ProgressBar2", mHost_.ProgressBar2(), MessageControlClass::TYPE_PROGRESSBAR,
                       "ALL");
  msg->ClearControl("Msg2");
  // The mail mode doubles as the message filter, so "ERR" registers the collector for errors only.
  if (mailMode != "NONE") {
    msg->RegisterControl("Msg2", collector, MessageControlClass::TYPE_DATA_CLASS, mailMode);
    msg->SetControlPropertyOfListSequence("Msg2", true, mailMode);
  }
  // Must precede ExecProc, which takes no key itself.
  mEngine_.EntryExecProc(vSetKey);
  {
    // The list and the bars show the run at the window's pace; all of it once the run ends.
    const editorkit::RunOutputsHold hold;
    editorkit::PaceEventPumpFromNow();
    // The hold above ends with this block, also when ExecProc throws, and so before the mail
    // check.
    mEngine_.ExecProc();
  }
  if (vMode == "Schedule") CheckNotifyMail(vSetKey, collector);
  // Cleared only after CheckNotifyMail has been given the collected messages.
  collector->Clear();
}

void ArrangeRuns::DropCachedSettings() {
  for (common::StructuredDataPtr* tree : {&mBasicSet_, &mProcSet_, &mProcPropertySet_,
                                          &mDetailSet_}) {
    // Clear empties the tree for other holders too, whereas reset lets go of this pointer alone.
    if (*tree) (*tree)->Clear();
    tree->reset();
  }
}

}  // namespace veskolm::gui::main
