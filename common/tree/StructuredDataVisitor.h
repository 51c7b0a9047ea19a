// The visitor contract of the data tree: StructuredDataClass::Accept hands the node to Visit and
// does nothing else. The visitor walks the node itself (by its key list, or by its cursor after
// AllTopData) and descends by calling Accept of each THREAD child with itself; no visitor
// descends into the object of a REF entry. An error raised in Visit leaves Accept with it.
#pragma once

#include <memory>

namespace veskolm::common {

class StructuredDataClass;

class StructuredDataVisitor {
 public:
  virtual ~StructuredDataVisitor() = default;
  virtual void Visit(const std::shared_ptr<StructuredDataClass>& vObj) = 0;
};

}  // namespace veskolm::common
