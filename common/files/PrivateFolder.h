// Work folders of the running user alone. The engine often runs as root or as a service, and
// what it writes into a work folder (a script it is about to run, a document it is about to
// file) must not be reachable by another local user: such a folder is made with mode 0700, and
// an existing one is used only when it is a real folder of the running user.
#pragma once

#include <string>

namespace veskolm::common {

// Makes sure vFolder exists as a folder of the running user with mode 0700: its missing parent
// levels are made as DirClass::CreateFolder makes them, the folder itself with mode 0700; an
// existing folder of the running user is given mode 0700. A folder of another user, a link or a
// file in its place raises 6800 (source "DirClass") and is left as it is; a failed creation
// raises what DirClass::CreateFolder raises, after retrying for vRetrySec seconds.
void CreatePrivateFolder(const std::string& vFolder, double vRetrySec);

}  // namespace veskolm::common
