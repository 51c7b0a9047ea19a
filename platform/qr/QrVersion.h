// The version of a decoded symbol. The decoder tells the number of data codewords and the
// error-correction level; together they name exactly one version of the symbology, whose module
// count is 17 + 4 × version.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veskolm::platform::qr {

// The version (1 to 40) whose symbols at the level (kLevelL ... kLevelH) carry exactly
// `dataCodewords`; 0 when none does.
std::int32_t VersionOfDataCodewords(std::size_t dataCodewords, std::int32_t level);

// Modules along one side of a symbol of the version.
inline std::int32_t ModulesOfVersion(std::int32_t version) { return 17 + 4 * version; }

}  // namespace veskolm::platform::qr
