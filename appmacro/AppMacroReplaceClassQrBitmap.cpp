// CREATE_QR_BITMAP: a QR-code bitmap file of a text, written by the QR utility at the level,
// module size, margin and resolution of the call, in the smallest version that holds the text.
// No trap: a number beyond 32 bits ends the evaluation.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/qr/VeskQRUtyClass.h"
#include "common/vb/VbNumber.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kCreateQrBitmapPattern =
    R"(/\%CREATE_QR_BITMAP\((.+?),([\w\W]+?),(\d+?),([LMQH]{1}),(\d+?)(?:,(\d+?))?\)$/k)";
constexpr std::int32_t kDefaultResolution = 96;

std::int32_t LevelCode(const std::string& vLevel) {
  if (vLevel == "L") return 0;
  if (vLevel == "M") return 1;
  if (vLevel == "Q") return 2;
  return 3;
}

}  // namespace

std::string AppMacroReplaceClass::CreateQrBitmap(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kCreateQrBitmapPattern, vString);
  if (!macro::HasGroups(match, 5)) return result;
  const std::vector<std::string>& a = *match;
  const std::int32_t resolution =
      a.size() > 8 && !a[8].empty() ? common::CLng(a[8]) : kDefaultResolution;
  const common::VeskQRUtyClass qr;
  const std::int32_t written = qr.EncodeBitmap(a[3], a[4], common::CLng(a[5]), LevelCode(a[6]), 1,
                                               true, common::CLng(a[7]), resolution);
  // Mended: a file that was not written is reported with the encoder's reason instead of
  // passing for a success with nothing on disk.
  if (written != 0) {
    SetTrappedError(run::kStatusMacroError,
                    "CREATE_QR_BITMAP : " + common::VeskQRUtyClass::MessageOfCode(written) +
                        " (" + std::to_string(written) + ")",
                    vString);
    return result;
  }
  return Succeed(std::string());
}

}  // namespace veskolm::appmacro
