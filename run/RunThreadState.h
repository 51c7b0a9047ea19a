// The state of the filing run that the engine shares with its steps, the macro engine and the
// keyword vocabulary on the calling thread: cancel flags, the caller's name, the desk window, the
// message object, the pending status and the plug-in's settings. Each front end drives the
// engine from one thread with one engine object, so the block is per thread. The document
// layer's and the vocabulary's own per-thread state live with them (DocuWorksThreadState.h,
// AppMacroThreadState.h); the seams of the thread (clock, sleep, pump, UI services) lie below,
// in common/base/ThreadSeams.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veskolm::common {
class MessageControlClass;
class StructuredDataClass;
}  // namespace veskolm::common

namespace veskolm::run {

struct RunThreadState {
  // Cancel flags of the running run: gCancelFlag stops at the next file, setting or step (and
  // a waiting command); gCancelFileFlag only before the next file.
  bool gCancelFlag = false;
  bool gCancelFileFlag = false;

  // Native handle of the document desk window handed over by the plug-in; 0 when none.
  std::int32_t gDeskHandle = 0;

  // Which front end drives the engine ("Veskolm Manual", "Veskolm Command" ...).
  std::string gCallProgramName;

  // The thread's message object, through which the engine, the steps and the macro keywords
  // send their messages; created by the engine.
  std::shared_ptr<common::MessageControlClass> gcMsg;

  // Status of the last keyword or step error (0 none) and the text its message names; reported
  // and reset by ReportError (StatusMessageWriter.h). gErrorRaised tells the running step that a
  // status was reported since the step began.
  std::int16_t gErrorCode = 0;
  std::string gErrorDetail;
  bool gErrorRaised = false;

  // The plug-in button that started the run, and the plug-in settings loaded for this thread
  // (once, by the first run of a plug-in button; released with the engine object).
  std::string gPluginId;
  std::shared_ptr<common::StructuredDataClass> gcPluginSet;

  // The running user's own product folder (also when the settings are the all-users copy); work
  // folders of steps and mail lie in it.
  std::string gMyAppDataPath;
};

// The block of the calling thread.
RunThreadState& ThisRunThread();

}  // namespace veskolm::run
