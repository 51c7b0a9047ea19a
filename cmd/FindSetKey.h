// How VeskolmCmd finds the setting named on its command line: by the settings' own list in
// ProcSet, whatever the display properties of their nodes say besides the name.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::cmd {

// The first key of vProcSet, in stored order, whose node in vProcPropertySet ("\" key "\") has
// the "Text" vName, compared exactly, letter case included; empty when none does (also when a
// tree was never loaded). A setting without its node in vProcPropertySet raises the tree's 6000,
// one whose node is no thread 91: the settings file is broken, which is not the same as a name
// that no setting has. A node of vProcPropertySet without its key in vProcSet is no setting.
//
// Unlike the engine's SearchProcName, which walks every node of ProcPropertySet, steps' nodes
// included, and so needs the node-type code "Image" "1" to tell a setting's node from a step's,
// this walks the keys of ProcSet, which are settings by being there: the name is all it asks of
// their nodes, so a settings file written by hand without "Image" entries finds its setting.
std::string FindSetKey(const common::StructuredDataPtr& vProcSet,
                       const common::StructuredDataPtr& vProcPropertySet,
                       const std::string& vName);

}  // namespace veskolm::cmd
