// The symbology's table of data codewords by version and error-correction level.
#include "platform/qr/QrVersion.h"

#include <array>

namespace veskolm::platform::qr {
namespace {

using Column = std::array<std::uint16_t, 40>;

// clang-format off
constexpr std::array<Column, 4> kDataCodewords = {{
  // L
  {19, 34, 55, 80, 108, 136, 156, 194, 232, 274, 324, 370, 428, 461, 523, 589, 647, 721, 795,
   861, 932, 1006, 1094, 1174, 1276, 1370, 1468, 1531, 1631, 1735, 1843, 1955, 2071, 2191, 2306,
   2434, 2566, 2702, 2812, 2956},
  // M
  {16, 28, 44, 64, 86, 108, 124, 154, 182, 216, 254, 290, 334, 365, 415, 453, 507, 563, 627,
   669, 714, 782, 860, 914, 1000, 1062, 1128, 1193, 1267, 1373, 1455, 1541, 1631, 1725, 1812,
   1914, 1992, 2102, 2216, 2334},
  // Q
  {13, 22, 34, 48, 62, 76, 88, 110, 132, 154, 180, 206, 244, 261, 295, 325, 367, 397, 445,
   485, 512, 568, 614, 664, 718, 754, 808, 871, 911, 985, 1033, 1115, 1171, 1231, 1286, 1354,
   1426, 1502, 1582, 1666},
  // H
  {9, 16, 26, 36, 46, 60, 66, 86, 100, 122, 140, 158, 180, 197, 223, 253, 283, 313, 341, 385,
   406, 442, 464, 514, 538, 596, 628, 661, 701, 745, 793, 845, 901, 961, 986, 1054, 1096, 1142,
   1222, 1276},
}};
// clang-format on

}  // namespace

// Uses the level as an index into the table, so the column order L, M, Q, H must match the values
// kLevelL to kLevelH, 0 to 3. The level is needed because the same count occurs in several
// columns: 16 codewords mean version 1 at level M but version 2 at level H.
std::int32_t VersionOfDataCodewords(std::size_t dataCodewords, std::int32_t level) {
  if (level < 0 || level >= static_cast<std::int32_t>(kDataCodewords.size())) return 0;
  const Column& column = kDataCodewords[static_cast<std::size_t>(level)];
  for (std::size_t i = 0; i < column.size(); ++i) {
    // Counts rise strictly down each column, so at most one row matches. Only an exact match
    // counts: 17 codewords at level M give 0, not the nearest version.
    if (column[i] == dataCodewords) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

}  // namespace veskolm::platform::qr
