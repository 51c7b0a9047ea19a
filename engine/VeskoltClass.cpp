// VeskoltClass: creation, release and the properties.
#include "engine/VeskoltClass.h"

#include "appmacro/AppMacroThreadState.h"
#include "common/files/DirClass.h"
#include "common/messages/MessageControlClass.h"
#include "common/process/ProcessClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "dwobject/DwApi.h"
#include "engine/AppFileListClass.h"
#include "engine/EngineLibraryFolder.h"
#include "engine/StepClass.h"
#include "engine/steps/ScriptWorkFolder.h"
#include "run/RunThreadState.h"
#include "settings/IniFilePathClass.h"

namespace veskolm::engine {
namespace {

using common::StructuredDataPtr;

// Clear empties the tree for everyone who still holds it, while reset only drops this one
// reference. Use it only on trees the engine may empty.
void ClearAndRelease(StructuredDataPtr& tree) {
  if (!tree) return;
  tree->Clear();
  tree.reset();
}

}  // namespace

VeskoltClass::VeskoltClass() {
  docuworks::ThisDocuWorksThread().gcDwApi = dwobject::CreateDwApi();
  auto& state = run::ThisRunThread();
  // Only the working trees are made here. The four settings trees and mProcList_ stay null until
  // they are loaded, set or listed, so the destructor has to cope with null ones.
  mExecData_ = common::StructuredDataClass::Create();
  mFileList_ = common::StructuredDataClass::Create();
  mAnalyzeData_ = common::StructuredDataClass::Create();
  mUserData_ = common::StructuredDataClass::Create();
  mDbList_ = common::StructuredDataClass::Create();
  state.gcMsg = std::make_shared<common::MessageControlClass>();

  const std::string folder = EngineLibraryFolder();
  // With an empty folder name the current folder stays as it is.
  if (!folder.empty()) common::DirClass::ChangeFolder(folder, 0, false);

  settings::IniFilePathClass ini = settings::ProductIniFile();
  ini.GetIniFilePathForOpen();
  // Mended: with an all-users copy of the settings, the work folders lay in the folder every
  // user shares, where another local user could put a script of theirs in place of the one the
  // engine was about to run.
  state.gMyAppDataPath = ini.WorkAppDataPath();
}

VeskoltClass::~VeskoltClass() {
  docuworks::ThisDocuWorksThread().gcDwApi.reset();
  // A form loaded on this thread ends with the engine that ran its texts.
  appmacro::ThisAppMacroThread().gcBrowser.reset();
  auto& state = run::ThisRunThread();
  ClearAndRelease(mExecData_);
  ClearAndRelease(mFileList_);
  ClearAndRelease(mAnalyzeData_);
  ClearAndRelease(mUserData_);
  ClearAndRelease(mDbList_);
  // The order must match mMadeSettings_, since the index pairs each tree with its mark. Changing
  // one order alone would compare a tree with another tree's mark.
  StructuredDataPtr* settings[] = {&mBasicSet_, &mProcSet_, &mProcPropertySet_, &mDetailSet_};
  for (std::size_t i = 0; i < std::size(settings); ++i) {
    // If the engine made tree X and the caller later set Y, the pointers differ and Y keeps its
    // content. Two nulls compare equal, which ClearAndRelease lets pass.
    if (settings[i]->get() == mMadeSettings_[i]) ClearAndRelease(*settings[i]);
    settings[i]->reset();
  }
  ClearAndRelease(mProcList_);
  ClearAndRelease(state.gcPluginSet);
  mCommandStep_.reset();
  mScriptStep_.reset();
  mMacroStep_.reset();
  state.gcMsg.reset();
  // Comes after the held script step is let go. The set names each folder once, however many steps
  // used it.
  for (const auto& folder : mScriptWorkFolders_) RemoveScriptWorkFolder(folder);
}

std::int32_t VeskoltClass::DeskHnandle() const { return run::ThisRunThread().gDeskHandle; }

void VeskoltClass::SetDeskHnandle(std::int32_t value) { run::ThisRunThread().gDeskHandle = value; }

// The caller shares ownership, so a message object it keeps outlives the engine; after the
// engine's end this answers null.
std::shared_ptr<common::MessageControlClass> VeskoltClass::Msg() const {
  return run::ThisRunThread().gcMsg;
}

void VeskoltClass::SetCancelFlag(bool value) {
  // Set before any wait is stopped, so the flag is already up when a waiting step returns.
  run::ThisRunThread().gCancelFlag = value;
  if (!value) return;
  const auto& msg = run::ThisRunThread().gcMsg;
  if (msg) msg->MessageOut("ユーザによりキャンセルされました。", "Msg1", "OK");
  for (const auto* held : {&mCommandStep_, &mScriptStep_}) {
    // Both tests are needed: the field is null while no such step is held, and a held step may
    // have no process to stop.
    if (*held && (*held)->Process()) (*held)->Process()->SetStopFlag(true);
  }
}

// Sends no message and stops no wait, unlike SetCancelFlag.
void VeskoltClass::SetCancelFileFlag(bool value) { run::ThisRunThread().gCancelFileFlag = value; }

const std::string& VeskoltClass::CallProgramName() const {
  // Refers to the calling thread's own text, so a later SetCallProgramName on that thread shows
  // through a kept reference.
  return run::ThisRunThread().gCallProgramName;
}

void VeskoltClass::SetCallProgramName(const std::string& value) {
  run::ThisRunThread().gCallProgramName = value;
}

const std::string& VeskoltClass::PluginId() const { return run::ThisRunThread().gPluginId; }

void VeskoltClass::SetPluginId(const std::string& value) { run::ThisRunThread().gPluginId = value; }

void VeskoltClass::DocuWorksFinalize() {
  docuworks::DocuWorksClass dw;
  dw.Finalize();
}

}  // namespace veskolm::engine
