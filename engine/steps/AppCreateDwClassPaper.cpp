// The conversion step: the paper an image is laid on (its own size, a standard paper, a named or
// the nearest paper of the paper-size file, with the zoom that fits the image on it) and the
// compression.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "engine/SettingNodes.h"
#include "engine/steps/AppCreateDwClass.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"
#include "settings/PaperSizeFile.h"

namespace veskolm::engine {
namespace {

const std::string kSource = "AppCreateDwClass";
const std::string kNameFromMacro = "マクロで指定する";
const std::string kLandscape = "横";
const std::string kPortrait = "縦";
constexpr std::int32_t kFullZoom = 100000;
constexpr std::int64_t kNoZoomYet = 9999999;
constexpr int kPaperModes = 4;
constexpr int kDefaultPaperMode = 1;

// The creation compression keywords by the setting's list index.
constexpr const char* kCompressKeywords[] = {
    "NORMAL", "LOSSLESS", "HIGHQUALITY", "HIGHCOMPRESS",
    "MRC_NORMAL", "MRC_HIGHQUALITY", "MRC_HIGHCOMPRESS"};

double Ratio(std::int32_t vPaper, std::int32_t vImage) {
  if (vImage == 0) common::RaiseRuntime(common::kErrDivisionByZero, kSource);
  return static_cast<double>(vPaper) / vImage;
}

}  // namespace

int AppCreateDwClass::PaperSizeMode() const {
  const auto group = Control(options_, "optCreateDwPaperSize");
  for (int mode = 0; mode < kPaperModes; ++mode) {
    if (OptionIsTrue(group, std::to_string(mode))) return mode;
  }
  return kDefaultPaperMode;
}

void AppCreateDwClass::SetPaperOptions(int vMode, docuworks::DocuWorksClass& vDw,
                                       const std::string& vImagePath) {
  switch (vMode) {
    case 0:
      vDw.SetFitImage("FIT");
      return;
    case 2:
      vDw.SetFitImage("USERDEF");
      SetUserDefPaperSize(PaperForm::kSpecified, vDw, GetCreateDwPaperName(), vImagePath);
      return;
    case 3:
      vDw.SetFitImage("USERDEF");
      SetUserDefPaperSize(PaperForm::kNearest, vDw, "", vImagePath);
      return;
    default:
      vDw.SetFitImage("FITDEF");
  }
}

std::string AppCreateDwClass::GetCreateDwPaperName() {
  const auto combo = Control(options_, "cboCreateDwPaperSize");
  const std::string selected =
      RequiredThread(combo, "List")->DataValue(combo->DataValue("ListIndex"));
  if (selected != kNameFromMacro) return selected;
  return StepMacroReplace(Control(options_, "txtCreateDwPaperSize")->DataValue("Text"));
}

common::StructuredDataPtr AppCreateDwClass::LoadPaperSizeFile() const {
  // The named file is used as written: it is a setting, not a text of the file being filed.
  const std::string path =
      IsChecked(options_, "chkCreateDwPaperIniFile")
          ? Control(options_, "txtCreateDwPaperIniFile")->DataValue("Text")
          : settings::ProgramPaperSizeFilePath();
  common::StructuredDataPtr papers;
  if (common::DirClass::ExistsFile(path)) papers = settings::LoadPaperSizeFile(path);
  if (!papers) {
    run::ThisRunThread().gErrorCode = run::kStatusFileNotFound;
    settings::RaisePaperSizeFileNotFound(path);
  }
  return papers;
}

void AppCreateDwClass::SetUserDefPaperSize(PaperForm vForm, docuworks::DocuWorksClass& vDw,
                                           const std::string& vPaperName,
                                           const std::string& vImagePath) {
  const auto papers = LoadPaperSizeFile();
  vDw.GetImageInformation(vImagePath);
  const std::int32_t width = vDw.GetImageWidth();
  const std::int32_t height = vDw.GetImageHeight();
  // A square image counts as portrait.
  const bool landscape = height < width;

  std::string chosen;
  if (vForm == PaperForm::kSpecified) {
    chosen = vPaperName;
    if (!chosen.ends_with(kLandscape) && !chosen.ends_with(kPortrait)) {
      chosen += landscape ? kLandscape : kPortrait;
    }
    if (!papers->Exists(chosen)) {
      common::Raise(common::kErrValidation, kSource,
                    "PaperSize.iniに指定のサイズ(" + chosen + ")が存在しません。");
    }
  } else {
    std::int64_t best = kNoZoomYet;
    const std::int16_t count = papers->Count();
    for (std::int16_t i = 1; i <= count; ++i) {
      const std::string name = papers->DataKeyOfNumber(i);
      const settings::PaperSize paper = settings::ReadPaperSize(*papers, name);
      if ((paper.H < paper.W) != landscape) continue;
      SetZoomOfPaper(paper, vDw, width, height);
      // Strictly closer only: of papers that fit equally well the first in the file wins.
      const std::int64_t distance = std::llabs(static_cast<std::int64_t>(vDw.Zoom()) - kFullZoom);
      if (distance < best) {
        best = distance;
        chosen = name;
      }
    }
    // With no paper of the image's orientation the lookup of no name raises the tree's 6000.
  }
  SetZoomOfPaper(settings::ReadPaperSize(*papers, chosen), vDw, width, height);
  papers->Clear();
}

void AppCreateDwClass::SetZoomOfPaper(const settings::PaperSize& vPaper,
                                      docuworks::DocuWorksClass& vDw, std::int32_t vWidth,
                                      std::int32_t vHeight) {
  // The image is scaled until its tighter side meets the paper's: up when the paper is larger
  // both ways, down when the image overhangs it.
  const std::int64_t widthOver = static_cast<std::int64_t>(vWidth) - vPaper.W;
  const std::int64_t heightOver = static_cast<std::int64_t>(vHeight) - vPaper.H;
  double ratio = 0;
  if (vPaper.W >= vWidth && vPaper.H >= vHeight) {
    ratio = widthOver < heightOver ? Ratio(vPaper.H, vHeight) : Ratio(vPaper.W, vWidth);
  } else {
    ratio = widthOver > heightOver ? Ratio(vPaper.W, vWidth) : Ratio(vPaper.H, vHeight);
  }
  vDw.SetZoom(common::CLng(ratio * 100 * 1000));
  vDw.SetWidth(vPaper.W);
  vDw.SetHeight(vPaper.H);
}

void AppCreateDwClass::SetCompress(docuworks::DocuWorksClass& vDw) const {
  const std::string index = Control(options_, "cboCreateDwCompress")->DataValue("ListIndex");
  for (std::size_t i = 0; i < std::size(kCompressKeywords); ++i) {
    if (index == std::to_string(i)) {
      vDw.SetCompress(kCompressKeywords[i]);
      return;
    }
  }
}

}  // namespace veskolm::engine
