// The attributes of annotations: the "%" names the API knows, each holding a number or a text,
// stored per annotation (texts in UTF-8). An attribute that was never set reads as 0 or the
// empty text. A bitmap annotation's image is kept under a name of its own that the API never
// accepts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

// The stored name of a bitmap annotation's image (a BMP file's bytes).
inline constexpr const char* kBitmapImageAttribute = "#Bitmap";

struct AnnotationAttributeValue {
  bool isText = false;
  std::int32_t number = 0;
  std::string text;
};

// Whether `name` is an attribute of the API, and whether it holds a text; nullopt for a name
// that is none.
std::optional<bool> AnnotationAttributeIsText(const std::string& name);

// The value of an attribute of the API (XDW_E_INVALIDARG for another name).
AnnotationAttributeValue GetAnnotationAttribute(const Container& c, std::int64_t id,
                                                const std::string& name);
// Sets it; XDW_E_INVALIDARG for another name or a value of the other type.
void SetAnnotationAttribute(Container& c, std::int64_t id, const std::string& name,
                            const AnnotationAttributeValue& value);

// Stores the image of a bitmap annotation.
void SetBitmapImage(Container& c, std::int64_t id, const std::string& bytes);

}  // namespace veskolm::platform::xdw
