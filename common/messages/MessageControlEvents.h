// The events of a message object, as an observer a front end implements (to show a message it
// reacts to, to move its own progress display). Raised synchronously on the sending thread.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::common {

class MessageControlEvents {
 public:
  virtual ~MessageControlEvents() = default;

  // A progress target registered for "ALL" was started, with the count as given.
  virtual void eProgressStart(const std::string& /*vName*/, std::int32_t /*vMaxCount*/) {}
  // A progress target registered for "ALL" was advanced.
  virtual void eProgressNext(const std::string& /*vName*/) {}
  // A message was delivered: the target name used, the message and its status.
  virtual void eMessageOut(const std::string& /*vName*/, const std::string& /*vMessage*/,
                           const std::string& /*vStatus*/) {}
};

}  // namespace veskolm::common
