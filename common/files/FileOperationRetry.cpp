// The shared retry rule of file operations and their error 6800 description.
#include "common/files/FileOperationRetry.h"

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"

namespace veskolm::common {

// Repeats a file operation until it returns 0, or raises one error worded from the operation name,
// the last code and the argument part. The overload with a fixed argument text wraps it in a
// function and hands over to the other, which holds the loop.
std::string FileOperationErrorText(const std::string& operationName, std::uint32_t code,
                                   const std::string& argumentPart) {
  return operationName + "(" + std::to_string(code) + ")" + SystemErrorMessage(code) + argumentPart;
}

void RaiseFileOperationError(const std::string& source, const std::string& operationName,
                             std::uint32_t code, const std::string& argumentPart) {
  Raise(kErrFileOperation, source, FileOperationErrorText(operationName, code, argumentPart));
}

std::string QuotedArgument(const std::string& label, const std::string& path) {
  return label + " = \"" + path + "\"";
}

void RetryFileOperation(const std::string& source, const std::string& operationName,
                        const std::string& argumentPart, double seconds, bool events,
                        const std::function<std::uint32_t()>& attempt) {
  // Capturing by reference is enough, as the call ends before this function returns.
  RetryFileOperation(
      source, operationName, [&argumentPart] { return argumentPart; }, seconds, events, attempt);
}

void RetryFileOperation(const std::string& source, const std::string& operationName,
                        const std::function<std::string()>& argumentPart, double seconds,
                        bool events, const std::function<std::uint32_t()>& attempt) {
  long failures = 0;
  for (;;) {
    std::uint32_t code = attempt();
    if (code == 0) return;
    SleepMilliseconds(100);
    ++failures;
    if (events) PumpMessages();
    // With 0.5 seconds the fifth failure raises, as 5 < 5 is false. Zero or negative seconds still
    // give one attempt. The pause comes before this test, so the final failure waits too.
    if (!(static_cast<double>(failures) < seconds * 10)) {
      RaiseFileOperationError(source, operationName, code, argumentPart());
    }
  }
}

}  // namespace veskolm::common
