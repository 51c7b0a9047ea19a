// Which inputs the engine files at all. Names and files come from strangers (scanners, mail,
// shared folders) and the engine may run as root: a name with a control character, which the
// desktop the settings were written on never allows and which a script or command built from
// the name would take for a line end, and a file that is no plain file or folder (a link to
// someone else's file, a pipe that never ends, a device) are passed over with a warning.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace veskolm::engine {

// Whether the text holds a control character (U+0001 to U+001F, U+007F).
bool HasControlCharacter(std::string_view vText);

// The text with each control character written as "\x" and two hex digits ("a\x0Ab").
std::string EscapeControlCharacters(std::string_view vText);

// Why an input of this status (lstat) is not filed: "シンボリックリンク" and so on; empty
// for a regular file or a folder (which a move step moves whole).
std::string NotFiledKind(const struct stat& vStatus);

}  // namespace veskolm::engine
