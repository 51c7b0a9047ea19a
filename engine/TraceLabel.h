// Where a run is, for the message of an unexpected error. The engine sets it dozens of times for
// every file and reads it only when it reports such an error, so a label from the program's text
// is kept as its pointer and only a label made while running is copied.
#pragma once

#include <string>

namespace veskolm::engine {

class TraceLabel {
 public:
  // `label` is a string literal: it outlives the engine.
  TraceLabel& operator=(const char* label) {
    literal_ = label;
    return *this;
  }
  TraceLabel& operator=(const std::string& label) {
    built_ = label;
    literal_ = nullptr;
    return *this;
  }

  std::string Text() const { return literal_ != nullptr ? std::string(literal_) : built_; }

 private:
  const char* literal_ = "";
  std::string built_;
};

}  // namespace veskolm::engine
