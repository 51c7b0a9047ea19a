// The conversion step: the input's kind, the output folder and name, the conversion through a
// temporary document in the steps' work folder, the rotation and the placing of the document.
#include "engine/steps/AppCreateDwClass.h"

#include <memory>

#include "common/CommonLibClass.h"
#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/files/ReplacingPlacement.h"
#include "common/files/TempFileClass.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/EngineMessages.h"
#include "engine/steps/StepWorkFolder.h"
#include "engine/steps/TargetNameRules.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

const std::string kSource = "AppCreateDwClass";
constexpr double kRetrySec = 5.0;
constexpr double kLeastMajorVersion = 7;
constexpr std::int32_t kOpenForUpdate = 1;

// The name endings the step converts; ".PDF" is an image PDF, the others images.
constexpr const char* kImageEndings[] = {".JPG", ".TIF", ".BMP", ".TIFF", ".JPEG"};
constexpr const char* kPdfEnding = ".PDF";

// The empty text unless the step will convert it: "IMAGE" or "PDF".
std::string InputKindOf(const std::string& vPath) {
  const std::string upper = common::ToUpper(vPath);
  if (upper.ends_with(kPdfEnding)) return "PDF";
  for (const char* ending : kImageEndings) {
    if (upper.ends_with(ending)) return "IMAGE";
  }
  return {};
}

}  // namespace

AppCreateDwClass::AppCreateDwClass() = default;

AppCreateDwClass::~AppCreateDwClass() = default;

StepClass::ConditionControls AppCreateDwClass::Condition() const {
  return {"chkCreateDwCondition", "txtCreateDwCondition",
          "条件が合致しないためDocuWorks文書変換は行いません。"};
}

void AppCreateDwClass::ExecCreateXdw(const std::string& vPathFileName) {
  if (!BeginAction(vPathFileName)) return;
  const auto stepNode =
      common::analyze::StartConversionStep(AnalyzeData(), vPathFileName, SetPath());
  options_ = Options();
  docuworks::DocuWorksClass dw;
  auto& state = run::ThisRunThread();

  const std::string major = dw.GetPartOfMajorVersion(dw.DocuWorksVersion());
  // A version that reads as no number is no version the step can rely on.
  if (common::ParseDouble(major).value_or(0) < kLeastMajorVersion) {
    common::Raise(common::kErrValidation, kSource,
                  "DocuWork文書変換はDocuWorks Version7以降で動作します。");
  }
  const std::string kind = InputKindOf(vPathFileName);
  if (kind.empty()) {
    common::Raise(common::kErrValidation, kSource,
                  std::string("DocuWork文書変換の入力画像ファイルは") +
                      "TIFF,JPEG,BITMAP,イメージPDFのいずれかを指定してください。" +
                      "入力ファイル=" + "\"" + vPathFileName + "\"");
  }
  const bool pdf = kind == "PDF";

  // The name is worked out even when the folder failed: its text may say something of its own.
  const std::string folder = GetOutputFolder();
  const std::string name = GetCreateDwFileName();
  const std::string tempName = "AutoRotate_" + std::to_string(dw.GetProcessId()) + ".xdw";
  if (state.gErrorRaised) return;

  const std::string listIndex =
      Control(options_, "cboCreateDwFileNameOption")->DataValue("ListIndex");
  std::string outputPath;
  if (listIndex == "0" || listIndex == "1") outputPath = common::DirClass::AddYen(folder) + name;
  // Overwriting the input itself would take the image from the later steps of the setting,
  // which work on it.
  if (listIndex == "1" && common::IsSameFile(vPathFileName, outputPath)) {
    Refuse("ファイルが入力ファイルと同じ", "ファイル", outputPath);
    return;
  }

  const int mode = PaperSizeMode();
  if (pdf) {
    if (mode != 0) {
      SendMessage(std::string("PDFファイルの変換後の用紙サイズは") +
                      "イメージと同じ大きさ固定となります。",
                  "Msg1", "OK");
    }
  } else {
    SetPaperOptions(mode, dw, vPathFileName);
    SetCompress(dw);
  }

  auto temporary = std::make_unique<common::TempFileClass>();
  const std::string tempPath =
      temporary->RegisterTempFile(common::DirClass::AddYen(StepWorkFolder()) + tempName);
  CreateStepWorkFolder(kRetrySec);
  if (pdf) {
    dw.CreateXdwFromImagePdfFile(vPathFileName, tempPath);
  } else {
    dw.CreateXdwFromImageFileEx2(vPathFileName, tempPath);
  }
  if (IsChecked(options_, "chkCreateDwAutoRotation")) ExecAutoRotation(tempPath);

  std::string writtenPath;
  if (listIndex == "1") {
    // Mended: the document there was deleted before the conversion, so a conversion that
    // failed left neither it nor a new one. It is now replaced only by the finished document,
    // written beside it and renamed over it.
    common::CopyReplacing(tempPath, outputPath, kRetrySec);
    writtenPath = outputPath;
  } else {
    writtenPath = common::CommonLibClass().CopyFile(tempPath, outputPath, kRetrySec, false,
                                                    listIndex == "0");
  }
  temporary.reset();

  common::analyze::SetConversionWritten(stepNode);
  SendToMsg1AndMsg2("DocuWorks文書変換終了 (" + vPathFileName + " ) " + "出力ファイル = " +
                        writtenPath,
                    "OK");
}

std::string AppCreateDwClass::GetOutputFolder() {
  const std::string text = Control(options_, "txtCreateDwOutputFolder")->DataValue("Text");
  const std::string folder = StepMacroReplace(text);
  // Mended: a folder whose expansion failed was still created, half expanded, before the step
  // stopped.
  if (run::ThisRunThread().gErrorRaised) return {};
  const std::string reason = RefusedFolderReason(text, folder);
  if (!reason.empty()) {
    Refuse(reason, "フォルダ", folder);
    return {};
  }
  return common::DirClass::CreateFolder(folder, kRetrySec);
}

std::string AppCreateDwClass::GetCreateDwFileName() {
  std::string name = common::CommonLibClass().ReplaceRegex(
      R"(s/[^\.]*$/xdw/)", common::DirClass::GetFileNameFromFullPath(PathFileName()));
  if (!IsChecked(options_, "chkCreateDwFileRename")) return name;

  const std::string text = Control(options_, "txtCreateDwFileRename")->DataValue("Text");
  name = common::DirClass::DeleteCanNotUseFileName(StepMacroReplace(text));
  if (run::ThisRunThread().gErrorRaised) return {};
  if (IsTargetNameTooLong(name)) {
    ReportTargetNameTooLong();
    return {};
  }
  const std::string reason = RefusedNameReason(text, name);
  if (!reason.empty()) {
    Refuse(reason, "ファイル名", name);
    return {};
  }
  return name;
}

void AppCreateDwClass::ExecAutoRotation(const std::string& vXdwPath) {
  try {
    docuworks::DocuWorksClass dw;
    auto document = dw.OpenXdw(vXdwPath, kOpenForUpdate);
    document->GetDocumentInformation();
    const std::int16_t pages = document->Pages();
    for (std::int32_t page = 1; page <= pages; ++page) document->RotatePageAuto(page);
    document->SaveDocument();
    // The file object goes before the service object that closes it.
    document.reset();
  } catch (const common::RaisedError& error) {
    common::Raise(error.Number(), error.Source(), "自動正立処理でエラー" + error.Description());
  }
  SendMessage("自動正立しました。", "Msg1", "OK");
}

void AppCreateDwClass::Refuse(const std::string& vReason, const std::string& vWhat,
                              const std::string& vText) {
  SendToMsg1AndMsg2("出力先の" + vReason + "ためDocuWorks文書変換は行いません。 出力先" + vWhat +
                        " = " + vText,
                    "ERR");
  run::ThisRunThread().gErrorRaised = true;
}

}  // namespace veskolm::engine
