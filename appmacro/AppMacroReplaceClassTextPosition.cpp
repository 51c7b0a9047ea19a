// DW_GET_TEXT_POSITION: a text searched on a page of the current document, each rectangle of
// each hit written into the user data as the thread <result>_<n>, the last rectangle of a hit
// also carrying the box around all of the hit's rectangles, and the rectangle count as "Count"
// of the thread <result>. Every error is status 4.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kTextPositionPattern =
    R"(/\%DW_GET_TEXT_POSITION\((\d+?),(.*?),(.+?),)"
    R"(((?:0|1)+?),((?:0|1)+?),((?:0|1)+?),(\d+?)\)$/k)";

// The entries of a rectangle, in the order they are written to the user data.
constexpr std::array<const char*, 9> kRectangleKeys = {
    "X", "Y", "Width", "Height", "Status", "WordIndex", "WordCount", "RectIndex", "RectCount"};
// The first four are lengths, written as "0" when the search left them empty.
constexpr std::size_t kLengthKeys = 4;

// vA + vB as the 32-bit lengths of the page allow (6 beyond them).
std::int32_t Add32(std::int32_t vA, std::int32_t vB) {
  return common::CLng(static_cast<double>(vA) + vB);
}

// The box around the rectangles of one hit, started anew at each hit's first rectangle.
struct MergedBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  void Widen(std::int32_t vX, std::int32_t vY, std::int32_t vRight, std::int32_t vBottom) {
    left = std::min(left, vX);
    top = std::min(top, vY);
    right = std::max(right, vRight);
    bottom = std::max(bottom, vBottom);
  }
};

}  // namespace

std::string AppMacroReplaceClass::ExecGetTextPosition(const std::string& vString) {
  return RunKeyword(vString, kTextPositionPattern, 7, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      ExecGetTextPositionSub(common::CInt(a[3]), a[4], a[5], common::CInt(a[6]),
                                             common::CInt(a[7]), common::CInt(a[8]),
                                             common::CInt(a[9]));
                      return std::string();
                    });
}

void AppMacroReplaceClass::ExecGetTextPositionSub(std::int16_t vPage, const std::string& vText,
                                                  const std::string& vResultName,
                                                  std::int16_t vIgnoreCase,
                                                  std::int16_t vIgnoreWidth,
                                                  std::int16_t vIgnoreKana, std::int16_t vMargin) {
  const CurrentDocument document(context_);
  document->GetTextPosition(vPage, vText, vResultName, vIgnoreCase, vIgnoreWidth, vIgnoreKana,
                            vMargin);
  const common::StructuredDataPtr& found = document->TextPosition();
  common::StructuredDataClass& userData = RequireTree(context_.UserData);
  MergedBox box;
  const std::int16_t count = found->Count();
  for (std::int16_t i = 1; i <= count; ++i) {
    const common::StructuredDataPtr rectangle = found->ThreadOfNumber(i);
    if (!rectangle) common::RaiseRuntime(common::kErrObjectNotSet);
    std::array<std::string, kRectangleKeys.size()> values;
    for (std::size_t k = 0; k < kRectangleKeys.size(); ++k) {
      values[k] = rectangle->DataValue(kRectangleKeys[k]);
      if (k < kLengthKeys && values[k].empty()) values[k] = "0";
    }
    const std::string& rectIndex = values[7];
    const std::string& rectCount = values[8];
    const std::int32_t x = common::CLng(values[0]);
    const std::int32_t y = common::CLng(values[1]);
    const std::int32_t right = Add32(x, common::CLng(values[2]));
    const std::int32_t bottom = Add32(y, common::CLng(values[3]));
    if (common::CLng(rectIndex) == 1) box = {x, y, right, bottom};
    box.Widen(x, y, right, bottom);

    const common::StructuredDataPtr thread =
        userData.CreateThread(vResultName + "_" + found->DataKeyOfNumber(i));
    for (std::size_t k = 0; k < kRectangleKeys.size(); ++k) {
      thread->AddData(values[k], kRectangleKeys[k]);
    }
    if (rectCount == rectIndex) {
      thread->AddData(std::to_string(box.left), "MergeRectX");
      thread->AddData(std::to_string(box.top), "MergeRectY");
      thread->AddData(std::to_string(common::CLng(static_cast<double>(box.right) - box.left)),
                      "MergeRectWidth");
      thread->AddData(std::to_string(common::CLng(static_cast<double>(box.bottom) - box.top)),
                      "MergeRectHeight");
    }
  }
  userData.CreateThread(vResultName)->AddData(std::to_string(count), "Count");
  WriteMessage("テキスト検索を行いました。 Page : " + std::to_string(vPage));
  document.SaveIfOpenedHere();
}

}  // namespace veskolm::appmacro
