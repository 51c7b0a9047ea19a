// Opening a file or folder with the user's desktop, as the Windows shell's "open" and
// "explore" verbs did: the freedesktop opener (xdg-open) is started with the path as its only
// argument, never through a shell. For the UI services of the programs that have a desktop.
#pragma once

#include <optional>
#include <string>

#include "common/process/SpawnedProcess.h"

namespace veskolm::common {

// The opener program: xdg-open from the absolute folders of PATH; empty when there is none.
std::string DesktopOpenerProgram();

// Starts `opener` for the path without waiting for it; the started program is reaped when it
// ends. Nothing is started for an empty path or opener. A relative path beginning with "-" is
// handed over as "./-..." so that the opener cannot read it as an option. `error` gets the
// errno value of a start that failed.
std::optional<SpawnedProcess> StartDesktopOpener(const std::string& opener,
                                                 const std::string& path, int& error);
std::optional<SpawnedProcess> StartDesktopOpener(const std::string& opener,
                                                 const std::string& path);

// Opens the path with the desktop; false when no opener could be started. Whether the desktop
// then finds a program for the path is not known here.
bool DesktopOpen(const std::string& path);

// The error box's text when the path could not be opened: what could not be opened, then why.
std::string DesktopOpenFailureText(const std::string& path, const std::string& reason);
// Why, when there is no opener.
std::string DesktopOpenerMissingReason();
// Why, when the opener ended with that exit code (not 0).
std::string DesktopOpenerExitReason(int exitCode);

}  // namespace veskolm::common
