// Reading the paper-size file and finding papers in it.
#include "settings/PaperSizeFile.h"

#include <cstdint>
#include <utility>

#include "common/base/ProgramFolder.h"
#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/vb/VbNumber.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::settings {
namespace {

constexpr const char* kSource = "PaperSizeFile";

// The test seam's path; empty optional while none is set.
std::optional<std::string>& OverriddenPath() {
  static std::optional<std::string> path;
  return path;
}

PaperSize ReadPaperThread(const common::StructuredDataPtr& vPaper) {
  if (!vPaper) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return {common::CLng(vPaper->DataValue("W")), common::CLng(vPaper->DataValue("H"))};
}

// vValue - vTolerance <= vMeasure <= vValue + vTolerance, the bounds held to 32 bits as the
// stored sizes are (CLng raises 6 beyond them).
bool WithinTolerance(std::int32_t vMeasure, std::int32_t vValue, std::int32_t vTolerance) {
  const std::int32_t low = common::CLng(static_cast<double>(vValue) - vTolerance);
  const std::int32_t high = common::CLng(static_cast<double>(vValue) + vTolerance);
  return low <= vMeasure && vMeasure <= high;
}

}  // namespace

std::string ProgramPaperSizeFilePath() {
  if (OverriddenPath()) return *OverriddenPath();
  return common::ProgramFolder() + "/" + kPaperSizeFileName;
}

common::StructuredDataPtr LoadPaperSizeFile(const std::string& vPath) {
  if (!common::DirClass::ExistsFile(vPath)) return nullptr;
  common::StructuredDataPtr papers = common::StructuredDataClass::Create();
  DataSaveLoadClass loader;
  loader.SetData(papers);
  loader.Load(vPath, kPaperSizeLabel);
  return papers;
}

void RaisePaperSizeFileNotFound(const std::string& vPath) {
  common::Raise(common::kErrValidation, kSource, vPath + "が見つかりません。");
}

PaperSize ReadPaperSize(const common::StructuredDataClass& vPaperSizes, const std::string& vName) {
  return ReadPaperThread(vPaperSizes.Thread(vName));
}

std::optional<std::string> FindFittingPaperSize(const common::StructuredDataClass& vPaperSizes,
                                                std::int32_t vWidth, std::int32_t vHeight,
                                                std::int32_t vTolerance) {
  const std::int16_t count = vPaperSizes.Count();
  for (std::int16_t i = 1; i <= count; ++i) {
    const PaperSize paper = ReadPaperThread(vPaperSizes.ThreadOfNumber(i));
    // Both bounds are worked out before either is compared, so a bound beyond 32 bits raises
    // whichever side fits.
    const bool widthFits = WithinTolerance(vWidth, paper.W, vTolerance);
    const bool heightFits = WithinTolerance(vHeight, paper.H, vTolerance);
    if (widthFits && heightFits) return vPaperSizes.DataKeyOfNumber(i);
  }
  return std::nullopt;
}

ScopedPaperSizeFilePath::ScopedPaperSizeFilePath(std::string vPath)
    : previous_(std::exchange(OverriddenPath(), std::move(vPath))) {}

ScopedPaperSizeFilePath::~ScopedPaperSizeFilePath() { OverriddenPath() = std::move(previous_); }

}  // namespace veskolm::settings
