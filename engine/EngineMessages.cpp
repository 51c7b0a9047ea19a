// Messages and error texts of the engine.
#include "engine/EngineMessages.h"

#include <new>
#include <stdexcept>

#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {

// Sends messages through the message object of the current thread and turns a caught exception
// into one line of number and text for such messages. The object is looked up at each send, so
// callers need no check of their own: without one the message is dropped.
void SendMessage(const std::string& vMessage, const std::string& vName,
                 const std::string& vStatus) {
  const auto& msg = run::ThisRunThread().gcMsg;
  if (msg) msg->MessageOut(vMessage, vName, vStatus);
}

void SendToMsg1AndMsg2(const std::string& vMessage, const std::string& vStatus) {
  SendMessage(vMessage, "Msg1", vStatus);
  SendMessage(vMessage, "Msg2", vStatus);
}

std::string ErrorNumberAndText(const std::exception_ptr& vError) {
  long number = 0;
  std::string text;
  try {
    // Rethrowing lets the handlers sort the error by type, so vError must not be null. bad_alloc
    // derives from std::exception and has to be caught before it.
    std::rethrow_exception(vError);
  } catch (const common::RaisedError& error) {
    number = error.Number();
    text = error.Description();
  } catch (const std::bad_alloc&) {
    number = common::kErrOutOfMemory;
    text = common::RuntimeErrorText(number);
  } catch (const std::exception& error) {
    // A fault of the program itself, not of the data: say what it was.
    number = common::kErrInvalidArgument;
    text = common::RuntimeErrorText(number) + " (" + error.what() + ")";
  } catch (...) {
    number = common::kErrInvalidArgument;
    text = common::RuntimeErrorText(number);
  }
  return std::to_string(number) + " : " + run::RemoveResultMarkers(text);
}

}  // namespace veskolm::engine
