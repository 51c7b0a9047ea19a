// Preparing the user-data threads that keywords fill.
#include "appmacro/UserDataThread.h"

#include "common/base/RaisedError.h"

namespace veskolm::appmacro {

// Gives keyword code a node it can use without a null check of its own. Preparing changes the tree
// until the name holds a thread, whereas the two Require functions only look and turn an empty
// pointer into error 91.
common::StructuredDataPtr PrepareUserDataThread(common::StructuredDataClass& vUserData,
                                                const std::string& vName,
                                                ThreadPreparation vHow) {
  if (vUserData.DataType(vName) == common::StructuredDataClass::kTypeThread) {
    common::StructuredDataPtr thread = vUserData.Thread(vName);
    if (vHow == ThreadPreparation::kClear) thread->Clear();
    return thread;
  }
  // A free name gets here too, not just an entry of another type, which has to go before the
  // thread takes its name.
  vUserData.DeleteData(vName);
  return vUserData.CreateThread(vName);
}

common::StructuredDataClass& RequireTree(const common::StructuredDataPtr& vTree) {
  if (!vTree) common::RaiseRuntime(common::kErrObjectNotSet);
  return *vTree;
}

common::StructuredDataPtr RequireThread(const common::StructuredDataClass& vNode,
                                        const std::string& vName) {
  common::StructuredDataPtr thread = vNode.Thread(vName);
  if (!thread) common::RaiseRuntime(common::kErrObjectNotSet);
  return thread;
}

}  // namespace veskolm::appmacro
