// State the engine library's subsystems share per calling thread (each front end drives the
// engine from one thread), and the seams tests control: the message pump, sleeping, the clock
// and the UI services. Kept here so that the macro engine and the document layer can reach it
// without including the engine. Later subsystems add their members to the block.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veskolm::dwobject {
class IDwApi;
}  // namespace veskolm::dwobject

namespace veskolm::appmacro {
class VeskoltBrowser;
}  // namespace veskolm::appmacro

namespace veskolm::common {

class MessageControlClass;
class StructuredDataClass;
class UiServices;

struct EngineThreadState {
  // Cancel flags of the running run: gCancelFlag stops at the next file, setting or step (and
  // a waiting command); gCancelFileFlag only before the next file.
  bool gCancelFlag = false;
  bool gCancelFileFlag = false;

  // Native handle of the document desk window handed over by the plug-in; 0 when none.
  std::int32_t gDeskHandle = 0;

  // The document API object of this thread, shared by every document-layer object of it; set
  // by the thread's engine object (or the main program) and released with it.
  std::shared_ptr<dwobject::IDwApi> gcDwApi;

  // Which front end drives the engine ("Veskolm Manual", "Veskolm Command" ...).
  std::string gCallProgramName;

  // The thread's message object, through which the engine, the steps and the macro keywords
  // send their messages; created by the engine.
  std::shared_ptr<MessageControlClass> gcMsg;

  // Status of the last keyword or step error (0 none) and the text its message names; reported
  // and reset by ReportError (StatusMessageWriter.h). gErrorRaised tells the running step that a
  // status was reported since the step began.
  std::int16_t gErrorCode = 0;
  std::string gErrorDetail;
  bool gErrorRaised = false;

  // The plug-in button that started the run, and the plug-in settings loaded for this thread
  // (once, by the first run of a plug-in button; released with the engine object).
  std::string gPluginId;
  std::shared_ptr<StructuredDataClass> gcPluginSet;

  // The browser form that LOAD_BROWSER_FORM loaded on this thread, shared by every keyword
  // evaluation until a show ends, a form keyword fails or the engine object ends.
  std::shared_ptr<appmacro::VeskoltBrowser> gcBrowser;

  // The product folder the engine chose for its settings; work folders of steps and mail lie in it.
  std::string gMyAppDataPath;

  // Yields to the front end's event loop; empty in programs without one.
  std::function<void()> messagePump;
  // Replaces sleeping (tests); empty means a real sleep.
  std::function<void(std::chrono::milliseconds)> sleeper;
  // Replaces the clock (tests); empty means the system clock.
  std::function<std::chrono::system_clock::time_point()> clock;
  // The UI services of this thread; null means the thread's windowless services.
  UiServices* ui = nullptr;
};

// The block of the calling thread.
EngineThreadState& ThisThread();

// Lets the front end handle its pending events (a no-op without a pump).
void PumpMessages();

// Sleeps through the thread's sleep seam.
void SleepMilliseconds(long ms);

// Now, through the thread's clock seam.
std::chrono::system_clock::time_point Now();

// The thread's UI services: the installed ones, else a windowless instance of the thread.
UiServices& Ui();

}  // namespace veskolm::common
