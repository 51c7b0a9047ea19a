// The retry rule of the file operations and the description of their error 6800, shared by the
// file-system class and the general-purpose class so that both word their failures alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace veskolm::common {

// The description of error 6800: the operation's name, "(", the system error code, ")", the
// system's message for the code (which ends with its line break) and the argument part.
std::string FileOperationErrorText(const std::string& operationName, std::uint32_t code,
                                   const std::string& argumentPart);

// Raises error 6800 with the description above.
[[noreturn]] void RaiseFileOperationError(const std::string& source,
                                          const std::string& operationName, std::uint32_t code,
                                          const std::string& argumentPart);

// The argument part of one path: the label, " = " and the path in double quotes.
std::string QuotedArgument(const std::string& label, const std::string& path);

// Runs `attempt` (0 on success, else the system error code) until it succeeds or its failures
// reach seconds x 10; after each failure it sleeps 100 ms and, with `events`, lets the front end
// handle its events. Raises error 6800 with the last failure's code when the attempts run out.
void RetryFileOperation(const std::string& source, const std::string& operationName,
                        const std::string& argumentPart, double seconds, bool events,
                        const std::function<std::uint32_t()>& attempt);
// The same for an operation whose argument part is known only after its last attempt (a target
// that changes from one attempt to the next).
void RetryFileOperation(const std::string& source, const std::string& operationName,
                        const std::function<std::string()>& argumentPart, double seconds,
                        bool events, const std::function<std::uint32_t()>& attempt);

}  // namespace veskolm::common
