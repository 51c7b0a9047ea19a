// Text to Boolean conversion of the platform run-time.
#include "common/vb/VbBoolean.h"

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/TrimBlanks.h"
#include "common/vb/VbNumber.h"

namespace veskolm::common {

// The two words are compared after trimming, but the number parser gets the text as passed; "0"
// gives False and "-1" gives True.
bool CBool(std::string_view text) {
  const std::string word = TrimBlanks(text);
  if (EqualsIgnoreCase(word, "True")) return true;
  if (EqualsIgnoreCase(word, "False")) return false;
  if (const auto number = ParseDouble(text)) return *number != 0;
  RaiseRuntime(kErrTypeMismatch);
}

}  // namespace veskolm::common
