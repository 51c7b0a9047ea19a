// Where the mailer program lies: installed beside the system's own programs, never looked for
// in the current folder, where anyone who can write there could put a program of their own.
#pragma once

#include <string>

namespace veskolm::common {

// The name of the mailer program file.
inline constexpr const char* kMailerProgramName = "qxmtp";

// The full path of the mailer program: the calling thread's override when one is set, else the
// program folder's mailer.
std::string MailerProgramPath();

// Points the calling thread at another mailer program (tests); the empty text restores the
// installed one.
void SetMailerProgramPathForThread(const std::string& path);

}  // namespace veskolm::common
