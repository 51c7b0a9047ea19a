// Reading the settings trees as the settings editor stores them: nodes keyed by set and step
// path, one thread per control holding "Value", "Text" and the like, one thread per option
// button of a group. A missing node or control is the tree's error 6000; a tree or entry that
// is no node at all is error 91, as for any object that was never set.
#pragma once

#include <string>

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
                                            const std::string& vKey);
  const common::StructuredDataPtr& Required(const common::StructuredDataPtr& vNode,
                                            const std::string& vKey);

 private:
  struct Found {
    common::StructuredDataPtr thread;
    bool present = false;
  };
  const Found& Find(const common::StructuredDataPtr& vNode, const std::string& vKey);

  common::KeptRead<Found> found_;
};

// A node's DATA text under one key ("Value", "Text" of a control), read again only when the node
// changed.
class KeptText {
 public:
  const std::string& DataValue(const common::StructuredDataPtr& vNode, const std::string& vKey);

 private:
  common::KeptRead<std::string> text_;
};

// Whether the option button of a group is chosen ("Value" is "True"); error when it is missing.
bool OptionIsTrue(const common::StructuredDataPtr& vGroup, const std::string& vOption);

}  // namespace veskolm::engine
