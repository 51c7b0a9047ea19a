// How the engine and its steps send messages and name the errors they report: through the
// thread's message object (nothing is sent while the thread has none), and every caught error,
// raised or not, as a number and a text without the macro result markers.
#pragma once

#include <exception>
#include <string>

namespace veskolm::engine {

// One message to one target of the thread's message object.
void SendMessage(const std::string& vMessage, const std::string& vName, const std::string& vStatus);

// The same message to "Msg1", then to "Msg2".
void SendToMsg1AndMsg2(const std::string& vMessage, const std::string& vStatus);

// The number and text of a caught error, as the unexpected-error messages write them:
// "<number> : <description>", the description without the characters 1 and 2. Errors that are
// not the system's raised errors count as the run-time's errors they correspond to.
std::string ErrorNumberAndText(const std::exception_ptr& vError);

}  // namespace veskolm::engine
