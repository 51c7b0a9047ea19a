// DirClass: the system folder and the special folders, mapped onto the XDG folders. Numbers
// whose folder has no counterpart here (the Start menu, favourites, the Recycle Bin ...) give
// the empty text, as a folder without a file-system path does.
#include "common/files/DirClass.h"

#include "common/files/XdgFolders.h"

namespace veskolm::common {

std::string DirClass::GetSystemFolder() { return "/usr/bin"; }

std::string DirClass::GetSpecialFolder(std::int16_t FolderNo) {
  // The application-data bases are given even before they exist: programs create their own
  // folders below them, as they are meant to.
  switch (FolderNo) {
    case 1: return UserConfigFolder();
    case 30: return CommonConfigFolder();
    default: break;
  }
  std::string folder;
  switch (FolderNo) {
    case 21: folder = XdgUserFolder("DOCUMENTS"); break;
    case 29: folder = XdgUserFolder("TEMPLATES"); break;
    case 11:
    case 12: folder = XdgUserFolder("DESKTOP"); break;
    default:
      // Numbers outside the table mean the desktop.
      if (FolderNo < 0 || FolderNo > 30) folder = XdgUserFolder("DESKTOP");
      break;
  }
  return ExistsDir(folder) ? folder : std::string();
}

}  // namespace veskolm::common
