// The command-line program's engine object.
#include "cmd/VeskoCmd.h"

#include <unistd.h>

#include "cmd/CmdErrorText.h"
#include "cmd/FindSetKey.h"
#include "common/base/ProductIdentity.h"
#include "common/base/Utf8.h"
#include "common/messages/MessageControlClass.h"
#include "engine/VeskoltClass.h"

namespace veskolm::cmd {

// Drives the engine for the command line and prints its messages. The constructor ties the engine
// to a MessageEvents sink, which passes messages back to VeskoCmd, and to the Ctrl-C handling. The
// caller then adds files, gets a key from FindSetKey, which also has the engine load its settings,
// and passes that key to ExecuteProc.
class VeskoCmd::MessageEvents : public common::MessageControlEvents {
 public:
  explicit MessageEvents(VeskoCmd& owner) : owner_(owner) {}
  void eMessageOut(const std::string& vName, const std::string& vMessage,
                   const std::string& vStatus) override {
    owner_.mMsgEvents_eMessageOut(vName, vMessage, vStatus);
  }

 private:
  VeskoCmd& owner_;
};

namespace {


std::string CurrentFolder() {
  std::string folder(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 bytes and so on.
    // Another error gives an empty folder, and AddFile then passes relative names on unchanged.
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  return folder;
}

}  // namespace

VeskoCmd::VeskoCmd()
    : mStartFolder_(CurrentFolder()),
      mStdOut_(std::make_unique<StdStreamsClass>()) {
  gcEngine_ = std::make_unique<engine::VeskoltClass>();
  gcEngine_->SetCallProgramName(common::kCallerCommand);
  mMsgEvents_ = std::make_shared<MessageEvents>(*this);
  gcEngine_->Msg()->AddEventSink(mMsgEvents_);
  mInterrupt_ = std::make_unique<InterruptCancel>([this] { gcEngine_->SetCancelFlag(true); });
}

VeskoCmd::~VeskoCmd() {
  // The interrupt object goes first because its callback uses the engine; mStdOut_ goes last
  // because the message handler writes through it.
  mInterrupt_.reset();
  mMsgEvents_.reset();
  gcEngine_.reset();
  mStdOut_.reset();
}

void VeskoCmd::AddFile(const std::string& vFileName) {
  // The word is measured as typed, before the folder is put in front: "a.c" is dropped, while
  // "a.xdw" with the start folder "/home/u" becomes "/home/u/a.xdw".
  if (common::Utf8HasFewerCharacters(vFileName, 4)) return;
  std::string path;
  if (vFileName.starts_with('/') || mStartFolder_.empty()) {
    path = vFileName;
  } else {
    path.reserve(mStartFolder_.size() + 1 + vFileName.size());
    path.append(mStartFolder_).append(1, '/').append(vFileName);
  }
  gcEngine_->FileList()->CreateThread(path)->AddData(path, engine::kFullPathFileName);
}

std::string VeskoCmd::FindSetKey(const std::string& vName) {
  gcEngine_->DefaultLoadSetting();
  // The qualifier is needed: inside the class the plain name finds this member, not the free
  // function.
  return cmd::FindSetKey(gcEngine_->ProcSet(), gcEngine_->ProcPropertySet(), vName);
}

bool VeskoCmd::ExecuteProc(const std::string& vSetKey) {
  try {
    const auto msg = gcEngine_->Msg();
    // The name must stay the one mMsgEvents_eMessageOut tests for, because it drops messages under
    // other names.
    msg->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_NULL, "ALL");
    msg->SetControlPropertyOfLog("Msg1", gcEngine_->GetLogOut(vSetKey), "ALL");
    msg->SetControlPropertyOfListSequence("Msg1", false, "ALL");
    gcEngine_->SetLogSet(vSetKey);
    gcEngine_->ExecData()->Clear();
    gcEngine_->EntryExecProc(vSetKey);
    // Ctrl-C before the run began: it is not started at all.
    if (InterruptCancel::Interrupted()) return false;
    return gcEngine_->ExecProc();
  } catch (...) {
    mStdOut_->WriteStdOut("予期せぬエラーが発生しました。(Veskolm Command ExecuteProc)\n" +
                          CmdErrorText(std::current_exception()) + "\n");
    return false;
  }
}

void VeskoCmd::mMsgEvents_eMessageOut(const std::string& vName, const std::string& vMessage,
                                      const std::string& vStatus) {
  if (vName != "Msg1") return;
  // Two lines a filed file: the buffer of the last one is used again.
  std::string& line = mLine_;
  line.clear();
  // Status "OK" with message "a.xdw" gives "OK:a.xdw" and a line feed.
  line.append(vStatus).append(1, ':').append(vMessage).append(1, '\n');
  mStdOut_->WriteStdOut(line);
}

}  // namespace veskolm::cmd
