// The events of the document layer's service object, as an observer a caller implements to
// follow a long conversion. Raised synchronously on the calling thread.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::docuworks {

class DocuWorksClassEvents {
 public:
  virtual ~DocuWorksClassEvents() = default;

  // A conversion of vPageCount pages, named vName ("ConvertXdwOfImage"), has started.
  virtual void eProgressStart(const std::string& /*vName*/, std::int16_t /*vPageCount*/) {}
  // One more page of the conversion vName is done.
  virtual void eProgressNext(const std::string& /*vName*/) {}
};

}  // namespace veskolm::docuworks
