// Reading the settings trees as the settings editor stores them: nodes keyed by set and step
// path, one thread per control holding "Value", "Text" and the like, one thread per option
// button of a group. A missing node or control is the tree's error 6000; a tree or entry that
// is no node at all is error 91, as for any object that was never set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/tree/KeptRead.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::engine {

// The thread under the key.
common::StructuredDataPtr RequiredThread(const common::StructuredDataPtr& vNode,
                                         const std::string& vKey);

// The thread under the key, or none when the key is missing; error 91 for an entry that is no
// node. One lookup where Exists and RequiredThread take two.
common::StructuredDataPtr OptionalThread(const common::StructuredDataPtr& vNode,
                                         const std::string& vKey);

// A node's child under one key, found again only when the node changed (common/tree/KeptRead.h):
// what every file of a run reads is looked up once while the settings stay as they are.
class KeptThread {
 public:
  // As OptionalThread and RequiredThread, with their errors.
  const common::StructuredDataPtr& Optional(const common::StructuredDataPtr& vNode,
                                            std::string_view vKey) {
    const Found& found = found_.Get(vNode, vKey, &Find);
    if (found.present && !found.thread) RaiseNoNode();
    return found.thread;
  }
  const common::StructuredDataPtr& Required(const common::StructuredDataPtr& vNode,
                                            std::string_view vKey) {
    const Found& found = found_.Get(vNode, vKey, &Find);
    // Missing or no node: the errors RequiredThread gives for them.
    if (!found.thread) RequiredThread(vNode, std::string(vKey));
    return found.thread;
  }

 private:
  struct Found {
    common::StructuredDataPtr thread;
    bool present = false;
  };
  static Found Find(const common::StructuredDataPtr& vNode, const std::string& vKey);
  [[noreturn]] static void RaiseNoNode();

  common::KeptRead<Found> found_;
};

// A node's DATA text under one key ("Value", "Text" of a control), read again only when the node
// changed.
class KeptText {
 public:
  const std::string& DataValue(const common::StructuredDataPtr& vNode, std::string_view vKey) {
    return text_.Get(vNode, vKey, &Read);
  }

 private:
  static std::string Read(const common::StructuredDataPtr& vNode, const std::string& vKey);

  common::KeptRead<std::string> text_;
};

// A control of an options node and one entry of it ("Value", "Text", "ListIndex"), kept as
// KeptThread and KeptText keep them.
class KeptControl {
 public:
  // The control, as OptionalThread and RequiredThread find it.
  const common::StructuredDataPtr& Optional(const common::StructuredDataPtr& vOptions,
                                            std::string_view vName) {
    return control_.Optional(vOptions, vName);
  }
  const common::StructuredDataPtr& Required(const common::StructuredDataPtr& vOptions,
                                            std::string_view vName) {
    return control_.Required(vOptions, vName);
  }
  // The entry's text in the control found above.
  const std::string& Entry(const common::StructuredDataPtr& vControl, std::string_view vEntry) {
    return entry_.DataValue(vControl, vEntry);
  }
  // Both at once for a control that must be there, with one look at what is kept: the options
  // node and the control unchanged, and the same names asked.
  const std::string& Entry(const common::StructuredDataPtr& vOptions, std::string_view vName,
                           std::string_view vEntry) {
    // The control is held by the options node while that is unchanged, so it is still there to
    // be looked at; its own entries change without changing the options node's stamp.
    if (vOptions && vOptions.get() == options_ && vOptions->Stamp() == optionsStamp_ &&
        controlNode_->Stamp() == controlStamp_ && vName == name_ && vEntry == entryName_) {
      return text_;
    }
    return EntryAgain(vOptions, vName, vEntry);
  }

 private:
  const std::string& EntryAgain(const common::StructuredDataPtr& vOptions, std::string_view vName,
                                std::string_view vEntry);

  KeptThread control_;
  KeptText entry_;
  // What Entry of both read last.
  const common::StructuredDataClass* options_ = nullptr;
  std::uint64_t optionsStamp_ = 0;
  const common::StructuredDataClass* controlNode_ = nullptr;
  std::uint64_t controlStamp_ = 0;
  std::string name_;
  std::string entryName_;
  std::string text_;
};

// Whether the option button of a group is chosen ("Value" is "True"); error when it is missing.
bool OptionIsTrue(const common::StructuredDataPtr& vGroup, const std::string& vOption);

}  // namespace veskolm::engine
