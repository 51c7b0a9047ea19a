// Document attributes (typed, in creation order) and user attributes (named byte strings) of a
// container. Names and texts are UTF-8 here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

struct DocumentAttribute {
  int type = XDW_ATYPE_STRING;
  std::int32_t number = 0;  // integer, date and boolean types
  std::string text;         // string type
};

std::optional<DocumentAttribute> GetDocumentAttribute(const Container& c, const std::string& name);
// Replaces the value and type of an existing attribute, keeping its place in the order.
void SetDocumentAttribute(Container& c, const std::string& name, const DocumentAttribute& value);
void DeleteDocumentAttribute(Container& c, const std::string& name);

std::optional<std::string> GetUserAttribute(const Container& c, const std::string& name);
void SetUserAttribute(Container& c, const std::string& name, const std::string& value);
void DeleteUserAttribute(Container& c, const std::string& name);

// Copies the document attributes of `source` into `target`: those named "%..." (the document
// properties) when `properties`, the others when `userDefined`.
void CopyDocumentAttributes(Container& target, const Container& source, bool properties,
                            bool userDefined);

}  // namespace veskolm::platform::xdw
