// How the keywords that write tables into the run's user data reach the tree and prepare the
// thread they fill. Lists written by SPLIT and FILE_READ hold "Count" and then the items keyed
// "1", "2", ...; CSV records, search hits, matches and calendars use the same preparation.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::appmacro {

enum class ThreadPreparation {
  kClear,  // an existing thread of the name is emptied
  kKeep,   // an existing thread of the name keeps its entries
};

// The thread vName of vUserData, ready to be filled: an existing thread emptied or kept as
// vHow says; an entry of the name that is not a thread removed and a new thread added at the
// end; a new thread when the name is free.
common::StructuredDataPtr PrepareUserDataThread(common::StructuredDataClass& vUserData,
                                                const std::string& vName,
                                                ThreadPreparation vHow);

// The tree a keyword works on; the run-time's error 91 when the caller handed none (the run
// condition's callbacks hand no user data).
common::StructuredDataClass& RequireTree(const common::StructuredDataPtr& vTree);

// The child thread vName of vNode; error 6000 when the name is missing, 91 when it names an
// entry that is not a thread (where the tree itself gives none and the next use fails).
common::StructuredDataPtr RequireThread(const common::StructuredDataClass& vNode,
                                        const std::string& vName);

}  // namespace veskolm::appmacro
