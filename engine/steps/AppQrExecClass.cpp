// The QR-code reading step.
#include "engine/steps/AppQrExecClass.h"

#include "common/base/ThreadSeams.h"
#include "common/qr/VeskQRUtyClass.h"
#include "common/regex/QxRegexp.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/PageBitmapHandle.h"
#include "engine/EngineMessages.h"
#include "engine/steps/StepPages.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {

// Turns the QR codes on the selected pages of one document into records in AnalyzeData. ExecQrCode
// opens the document and walks its pages. DecodeQrPage renders a selected page and decodes the
// bitmap, AddSymbolData converts the corners of each symbol found, and AddNamedData splits the
// symbol's text. The helpers take the settings, the open document, the step node and the current
// page from members that ExecQrCode fills, so they work only inside its page loop.
AppQrExecClass::AppQrExecClass() = default;

AppQrExecClass::~AppQrExecClass() = default;

StepClass::ConditionControls AppQrExecClass::Condition() const {
  return {"chkQrCondition", "txtQrCondition",
          "条件が合致しないためQRコード読み取りは行いません。"};
}

void AppQrExecClass::ExecQrCode(const std::string& vPathFileName) {
  if (!BeginAction(vPathFileName)) return;
  options_ = Options();

  // The step node is created before the document is opened, so it already exists when opening
  // fails.
  stepNode_ = common::analyze::StartRecognitionStep(AnalyzeData(), vPathFileName, SetPath());
  dw_ = std::make_unique<docuworks::DocuWorksClass>();
  document_ = dw_->OpenXdw(vPathFileName, 0);
  document_->GetDocumentInformation();
  const std::int16_t pages = document_->Pages();
  stepNode_->AddData(std::to_string(pages), common::analyze::kPages);

  PageProgressStart(pages);
  auto& state = run::ThisRunThread();
  // The counter is an int because a 16-bit one would overflow when stepping past page 32767.
  for (int page = 1; page <= pages; ++page) {
    // Cancelling takes effect between pages: a page already begun is finished, and the document is
    // still released below.
    if (state.gCancelFlag) break;
    nowProcPage_ = static_cast<std::int16_t>(page);
    if (IsPageToRead(nowProcPage_)) {
      // Cleared for each page, so one page's decode error is not reported again for the next; the
      // loop goes on after an error.
      pageErrorText_.clear();
      DecodeQrPage(nowProcPage_);
      if (!pageErrorText_.empty()) {
        SendToMsg1AndMsg2("QRコードのデコード処理でエラー 内容 = " + pageErrorText_, "ERR");
      }
    }
    // Pages that are not read count too, because the progress was started with the full page
    // count.
    PageProgressNext();
    common::PumpMessages();
  }
  // The file object goes before the service object that closes it.
  document_.reset();
  dw_.reset();
}

bool AppQrExecClass::IsPageToRead(std::int16_t vPage) const {
  switch (ReadPageChoice(options_, "optQrPage")) {
    case PageChoice::kOnePage:
      // Compared as written: "03" or " 3" select no page.
      return Control(options_, "txtQrPageNo")->DataValue("Text") == std::to_string(vPage);
    case PageChoice::kEveryPage:
      return true;
    case PageChoice::kNone:
      break;
  }
  return false;
}

void AppQrExecClass::DecodeQrPage(std::int16_t vPage) {
  common::VeskQRUtyClass qr;
  // Without this control in the settings, the utility keeps its own limit.
  if (options_->Exists("txtQrLimit")) {
    qr.SetFinderPatternLimit(common::CInt(Control(options_, "txtQrLimit")->DataValue("Text")));
  }
  const bool utf8 =
      options_->Exists("chkQrUtf8") && Control(options_, "chkQrUtf8")->DataValue("Value") != "0";
  const bool clip = Control(options_, "chkQrClip")->DataValue("Value") == "1";

  common::SplitClass resolutions;
  resolutions.SplitD(Control(options_, "txtQrDpi")->DataValue("Text"), ",");
  std::int32_t found = 0;
  std::int32_t bitmapWidth = 0;
  std::int32_t bitmapHeight = 0;
  // With "200,300" the page is rendered at 300 only if 200 gave 0 symbols. A negative result,
  // which is an error, also ends the search.
  for (std::int16_t i = 1; i <= resolutions.ItemCount(); ++i) {
    const docuworks::PageBitmapHandle bitmap(
        document_->ConvertPageToImageHandle(vPage, common::CInt(resolutions.Item(i)), 0));
    // Kept outside the loop because the corners must be scaled by the size of the bitmap in which
    // the symbols were found.
    bitmapWidth = document_->BitmapWidth();
    bitmapHeight = document_->BitmapHeight();
    // Order is x start, x end, y start, y end; without clipping each axis runs from 0 to 100.
    std::int16_t window[4] = {0, 100, 0, 100};
    if (clip) {
      const char* controls[4] = {"txtQrXStart", "txtQrXEnd", "txtQrYStart", "txtQrYEnd"};
      for (int k = 0; k < 4; ++k) {
        window[k] = common::CInt(Control(options_, controls[k])->DataValue("Text"));
      }
    }
    const docuworks::LockedPageBitmap bytes(bitmap);
    found = qr.DecodeBitmap(bytes.Data(), bytes.Size(), window[0], window[1], window[2],
                            window[3], utf8);
    if (found != 0) break;
  }
  // On a decode error no symbol of this page is stored; the caller sends the text.
  if (found < 0) {
    pageErrorText_ = std::to_string(qr.errorCode()) + ":" + qr.ErrorMessage();
    return;
  }
  const auto result = qr.ResultData();
  for (std::int16_t i = 1; i <= result->Count(); ++i) {
    AddSymbolData(result->ThreadOfNumber(i), bitmapWidth, bitmapHeight);
  }
}

void AppQrExecClass::AddSymbolData(const common::StructuredDataPtr& vSymbol,
                                   std::int32_t vBitmapWidth, std::int32_t vBitmapHeight) {
  document_->GetPageInformation(nowProcPage_);
  common::analyze::QrSymbolRecord record;
  const auto& keys = common::VeskQRUtyClass::kPositionKeys;
  // The keys alternate between x and y: even indexes scale by page and bitmap width, odd ones by
  // height.
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const bool x = k % 2 == 0;
    record.corners[k] = dw_->ConvertMillimeter(x ? document_->PageWidth() : document_->PageHeight(),
                                             x ? vBitmapWidth : vBitmapHeight,
                                             common::CLng(vSymbol->DataValue(keys[k])));
  }
  record.seqNumber = vSymbol->DataValue("ConcatenationSequenceNumber");
  record.totalNumber = vSymbol->DataValue("ConcatenationTotalNumber");
  record.checkDigit = vSymbol->DataValue("ConcatenationCheckDigit");
  record.text = vSymbol->DataValue("Data");
  record.namedData = AddNamedData(record.text);
  common::analyze::AddQrSymbol(stepNode_, std::to_string(nowProcPage_), record);
}

std::vector<std::pair<std::string, std::string>> AppQrExecClass::AddNamedData(
    const std::string& vText) {
  // The first expression cuts the text into items, the second splits each one. "No[12] Name[Abe]"
  // gives ("No", "12") and ("Name", "Abe"); "a[b[1]]" gives ("a[b", "1"). Text without a bracket
  // pair gives an empty list.
  std::vector<std::pair<std::string, std::string>> items;
  const common::QxRegexpResult matches =
      common::QxRegexpMatchEx(R"(/.+?\[[^\[\]]*\]/gk)", vText, common::kQxRegexpListMode);
  if (!matches) return items;
  for (const std::string& item : *matches) {
    const common::QxRegexpResult parts = common::QxRegexpMatchEx(
        R"(/\s*(.+)\[([^\[\]]*)\]/k)", item, common::kQxRegexpCaptureMode);
    // Name and value are at indexes 3 and 4 of the capture result, so a shorter one is skipped.
    if (parts && parts->size() >= 5) items.emplace_back((*parts)[3], (*parts)[4]);
  }
  return items;
}

}  // namespace veskolm::engine
