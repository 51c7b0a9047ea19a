// Gives the calling thread a message object for one test, with "Msg1" and "Msg2" registered,
// and records every message delivered on it in order, so a test reads back what the engine,
// the steps and the keywords reported. The thread's message object and status are put back
// to empty when the test ends.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageControlEvents.h"
#include "run/RunThreadState.h"

namespace veskolm::testing {

struct DeliveredMessage {
  std::string target;
  std::string text;
  std::string status;
  friend bool operator==(const DeliveredMessage&, const DeliveredMessage&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const DeliveredMessage& m) {
  return out << m.target << " " << m.status << " [" << m.text << "]";
}

class ThreadMessages {
 public:
  ThreadMessages() {
    auto msg = std::make_shared<common::MessageControlClass>();
    msg->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_NULL);
    msg->RegisterControl("Msg2", nullptr, common::MessageControlClass::TYPE_NULL);
    msg->AddEventSink(recorder_);
    run::ThisRunThread().gcMsg = std::move(msg);
  }
  ~ThreadMessages() {
    auto& state = run::ThisRunThread();
    state.gcMsg.reset();
    state.gErrorCode = 0;
    state.gErrorDetail.clear();
    state.gErrorRaised = false;
  }
  ThreadMessages(const ThreadMessages&) = delete;
  ThreadMessages& operator=(const ThreadMessages&) = delete;

  const std::vector<DeliveredMessage>& All() const { return recorder_->messages; }
  // The texts delivered to one target, in order.
  std::vector<std::string> Texts(const std::string& target) const {
    std::vector<std::string> texts;
    for (const auto& m : recorder_->messages) {
      if (m.target == target) texts.push_back(m.text);
    }
    return texts;
  }
  // The texts delivered to one target with one status ("OK", "ERR" ...), in order.
  std::vector<std::string> Texts(const std::string& target, const std::string& status) const {
    std::vector<std::string> texts;
    for (const auto& m : recorder_->messages) {
      if (m.target == target && m.status == status) texts.push_back(m.text);
    }
    return texts;
  }
  void Clear() { recorder_->messages.clear(); }

 private:
  struct Recorder : common::MessageControlEvents {
    void eMessageOut(const std::string& vName, const std::string& vMessage,
                     const std::string& vStatus) override {
      messages.push_back({vName, vMessage, vStatus});
    }
    std::vector<DeliveredMessage> messages;
  };
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

}  // namespace veskolm::testing
