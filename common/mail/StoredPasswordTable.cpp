// The stored-password table: the site's setting, or the project's default.
#include "common/mail/StoredPasswordTable.h"

#include <cstdlib>

namespace veskolm::common {

namespace {
// The project's own default, used wherever a site has chosen no table.
constexpr const char* kDefaultTable = "QHZMWKTRXV";
}  // namespace

std::string StoredPasswordTable() {
  const char* value = std::getenv(kStoredPasswordTableVariable);
  if (value != nullptr && *value != '\0') return value;
  return kDefaultTable;
}

}  // namespace veskolm::common
