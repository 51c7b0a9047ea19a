// The system error codes that file operations report, and the system's message for a code.
// Error descriptions carry the Windows code and its Japanese system message, which users and
// callers know; a failed Linux call's errno is mapped onto them here, in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veskolm::common {

inline constexpr std::uint32_t kSystemErrorFileNotFound = 2;
inline constexpr std::uint32_t kSystemErrorPathNotFound = 3;
inline constexpr std::uint32_t kSystemErrorAccessDenied = 5;
inline constexpr std::uint32_t kSystemErrorNotSameDevice = 17;
inline constexpr std::uint32_t kSystemErrorSharingViolation = 32;
inline constexpr std::uint32_t kSystemErrorFileExists = 80;
inline constexpr std::uint32_t kSystemErrorDirNotEmpty = 145;
inline constexpr std::uint32_t kSystemErrorAlreadyExists = 183;
inline constexpr std::uint32_t kSystemErrorDirectoryName = 267;

// Codes of errno values that have no Windows counterpart: this bit plus the errno value.
inline constexpr std::uint32_t kSystemErrorErrnoBit = 0x20000000;

// The system error code of a failed call on `path`. A missing entry is 2 when its folder exists
// and 3 when the folder is missing too; "not a folder" is 267 when `path` itself is a file,
// else 3. An errno value without a counterpart gives kSystemErrorErrnoBit | errno.
std::uint32_t SystemErrorCode(int errnoValue, std::string_view path = {});

// The system's message for a code, as the Japanese system words it, CR LF included; the empty
// text for a code the system has no message for.
std::string SystemErrorMessage(std::uint32_t code);

}  // namespace veskolm::common
