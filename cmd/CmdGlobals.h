// The module state of VeskolmCmd: the general-purpose object and the three sections of the
// settings file through which the program finds a setting by its display name before the engine
// loads that setting for itself.
#pragma once

#include <string>

#include "common/CommonLibClass.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::cmd {

struct CmdGlobals {
  common::CommonLibClass gcCommonLib;
  common::StructuredDataPtr gcBasicSet;
  common::StructuredDataPtr gcProcSet;
  common::StructuredDataPtr gcProcPropertySet;

  // Empties the settings trees (a caller that kept one sees it empty).
  ~CmdGlobals();

  void InitGlobals();
  // Loads "BasicSet", "ProcSet" and "ProcPropertySet" of the settings file, each only while it
  // is not loaded yet; a missing file leaves them empty. Creates the product folder when missing.
  void LoadSettings();
  // The key of the first setting (in stored order) whose display name is vName, compared
  // exactly; empty when none. Error 6000 for a setting without its ProcPropertySet node.
  std::string FindSetKey(const std::string& vName) const;
  // The display name of a setting key; empty when unknown.
  std::string SetText(const std::string& vSetKey) const;
};

}  // namespace veskolm::cmd
