// The plain annotation attribute names that IDwApi takes, and the document API's "%" names and
// value kinds they stand for.
#pragma once

#include <string>

namespace veskolm::dwobject {

// The document API's name of a plain attribute name (compared exactly); the empty name for a
// name that is none of the 57.
std::string DocuWorksAttributeName(const std::string& vAttributeName);

// Whether a plain attribute name is one of the 13 whose values are texts; every other name,
// unknown ones included, is read as a number.
bool IsTextAttributeName(const std::string& vAttributeName);

}  // namespace veskolm::dwobject
