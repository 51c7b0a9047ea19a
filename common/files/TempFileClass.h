// Names for scratch files near a path of the caller's choice, and their removal: whatever this
// object handed out is deleted when the caller asks or, at the latest, when the object ends.
#pragma once

#include <string>

#include "common/files/DirClass.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

class TempFileClass {
 public:
  TempFileClass();
  // Deletes every file still recorded; an undeletable file is left behind (after its retry
  // time) and the others are still deleted. Never raises.
  ~TempFileClass();
  TempFileClass(const TempFileClass&) = delete;
  TempFileClass& operator=(const TempFileClass&) = delete;

  // The paths handed out, one DATA entry each in the order of the calls, repeats included.
  StructuredDataPtr FileList() const { return fileList_; }

  // A path in the folder of vFullPath whose name is free there now: vFullPath itself, else the
  // first free numbered name ("a_0001.tif"). The file is not created. Recorded in FileList.
  std::string RegisterTempFile(const std::string& vFullPath);

  // Deletes every recorded file that still exists (each retried for 5 seconds); entries stay
  // recorded. Raises 6800 for a file that cannot be deleted; the entries after it wait for the
  // next call.
  void DeleteTempFile();

 private:
  // Deletes the file if it is there; raises what the deletion raises.
  void DeleteIfPresent(const std::string& path);

  StructuredDataPtr fileList_;
  DirClass dir_;
};

}  // namespace veskolm::common
