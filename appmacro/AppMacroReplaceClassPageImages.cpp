// The keywords that write pages of the current document as image files: TIFF (one page or a
// range), image PDF (one page or a range), JPEG and bitmap (one page). The document is only
// read, never saved. Argument n of a call is element n + 2 of the match; every error after the
// match is status 4.
#include <initializer_list>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "common/base/CaseFold.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kTiffPattern =
    R"(/\%DW_OUTPUT_TIFF_IMAGE\((.+?),(.+?),(.+?),(.+?),(.*?)(?:,(.*?))?\)$/k)";
constexpr std::string_view kPdfPattern =
    R"(/\%DW_OUTPUT_PDF_IMAGE\((.+?),(.+?),(.+?),(.+?),(.*?)(?:,(.*?))?(?:,(.*?))?\)$/k)";
constexpr std::string_view kJpegPattern =
    R"(/\%DW_OUTPUT_JPEG_IMAGE\((.+?),(.+?),(.+?),(.+?)(?:,(.*?))?\)$/k)";
constexpr std::string_view kBmpPattern = R"(/\%DW_OUTPUT_BMP_IMAGE\((.+?),(.+?),(.+?),(.+?)\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// The image PDF export needs this major version of the document API or a later one.
constexpr int kLeastPdfMajorVersion = 6;

std::int16_t ColorCode(const std::string& vColor) {
  const std::string color = common::ToUpper(vColor);
  if (color == "COLOR") return 1;
  if (color == "MONO_HIGHQUALITY") return 2;
  return 0;
}

// The argument when it names one of the words (in any letter case), handed on as written; the
// default otherwise. The wrapper knows the words in capitals only and treats others as unknown.
std::string KnownWordOr(const std::string& vArgument, std::initializer_list<std::string_view> vWords,
                        const char* vDefault) {
  const std::string upper = common::ToUpper(vArgument);
  for (const std::string_view word : vWords) {
    if (upper == word) return vArgument;
  }
  return vDefault;
}

// The argument as a 16-bit number, after the numeric test whose failure raises vText.
std::int16_t NumberArgument(const std::string& vArgument, const std::string& vText) {
  if (!common::IsNumeric(vArgument)) common::Raise(common::kErrValidation, kSource, vText);
  return common::CInt(vArgument);
}

// The resolution, colour and (start) page that every export takes as arguments 2 to 4, checked
// in this order; the texts of the checks begin with the keyword's name, the page's with vPageWord.
struct ImageArguments {
  std::int16_t resolution;
  std::int16_t color;
  std::int16_t page;
};

ImageArguments ReadImageArguments(const std::vector<std::string>& a, const std::string& vKeyword,
                                  const std::string& vPageWord) {
  ImageArguments read{};
  read.resolution = NumberArgument(a[4], vKeyword + "のDPIは数字で指定してください。");
  read.color = ColorCode(a[5]);
  read.page = NumberArgument(a[6], vKeyword + "の" + vPageWord + "は数字で指定してください。");
  return read;
}

// An empty end page is the start page alone.
std::int16_t EndPageArgument(const std::string& vArgument, const std::string& vKeyword) {
  return NumberArgument(vArgument.empty() ? "0" : vArgument,
                        vKeyword + "の終了ページは数字で指定してください。");
}

}  // namespace

std::string AppMacroReplaceClass::ExecDwConvertTiffImage(const std::string& vString) {
  return RunKeyword(
      vString, kTiffPattern, 6, run::kStatusDocumentApi, [&](const std::vector<std::string>& a) {
        const ImageArguments image = ReadImageArguments(a, "DW_OUTPUT_TIFF_IMAGE", "開始ページ");
        const std::int16_t endPage = EndPageArgument(a[7], "DW_OUTPUT_TIFF_IMAGE");
        const std::string compress = KnownWordOr(a[8], {"PACKBITS", "JPEG", "G4"}, "NOCOMPRESS");
        ExecDwConvertImageSub("TIFF", a[3], image.resolution, image.color, image.page, endPage,
                              compress, "");
        WriteMessage("TIFFイメージを出力しました。ファイル名 = " + a[3], "Msg1");
        WriteMessage("TIFFイメージを出力しました。ファイル名 = " + a[3], "Msg2");
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecDwConvertPdfImage(const std::string& vString) {
  return RunKeyword(
      vString, kPdfPattern, 7, run::kStatusDocumentApi, [&](const std::vector<std::string>& a) {
        docuworks::DocuWorksClass installation;
        const std::string major =
            installation.GetPartOfMajorVersion(installation.GetInformation("VERSION"));
        if (common::CInt(major) < kLeastPdfMajorVersion) {
          common::Raise(common::kErrValidation, kSource,
                        "DW_OUTPUT_PDF_IMAGEマクロはDocuWorks6.0以上でのみ使用可能なマクロです。");
        }
        const ImageArguments image = ReadImageArguments(a, "DW_OUTPUT_PDF_IMAGE", "開始ページ");
        const std::int16_t endPage = EndPageArgument(a[7], "DW_OUTPUT_PDF_IMAGE");
        const std::string compress =
            KnownWordOr(a[8],
                        {"MRC_NORMAL", "MRC_HIGHQUALITY", "MRC_HIGHCOMPRESS", "NORMAL",
                         "HIGHQUALITY", "HIGHCOMPRESS"},
                        "NORMAL");
        const std::string method = KnownWordOr(a[9], {"MRC_ORIGINAL", "MRC_OS"}, "MRC_ORIGINAL");
        ExecDwConvertImageSub("PDF", a[3], image.resolution, image.color, image.page, endPage,
                              compress, method);
        WriteMessage("イメージPDFを出力しました。ファイル名 = " + a[3], "Msg1");
        WriteMessage("イメージPDFを出力しました。ファイル名 = " + a[3], "Msg2");
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecDwConvertJpegImage(const std::string& vString) {
  return RunKeyword(
      vString, kJpegPattern, 5, run::kStatusDocumentApi, [&](const std::vector<std::string>& a) {
        const ImageArguments image = ReadImageArguments(a, "DW_OUTPUT_JPEG_IMAGE", "変換ページ");
        const std::string compress = KnownWordOr(a[7], {"HIGHQUALITY", "HIGHCOMPRESS"}, "NORMAL");
        ExecDwConvertImageSub("JPEG", a[3], image.resolution, image.color, image.page, 0, compress,
                              "");
        WriteMessage("JPEGイメージを出力しました。ファイル名 = " + a[3], "Msg1");
        WriteMessage("JPEGイメージを出力しました。ファイル名 = " + a[3], "Msg2");
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecDwConvertBmpImage(const std::string& vString) {
  return RunKeyword(
      vString, kBmpPattern, 4, run::kStatusDocumentApi, [&](const std::vector<std::string>& a) {
        const ImageArguments image = ReadImageArguments(a, "DW_OUTPUT_BMP_IMAGE", "変換ページ");
        ExecDwConvertImageSub("DIB", a[3], image.resolution, image.color, image.page, 0, "", "");
        WriteMessage("BMPイメージを出力しました。ファイル名 = " + a[3], "Msg1");
        WriteMessage("BMPイメージを出力しました。ファイル名 = " + a[3], "Msg2");
        return std::string();
      });
}

void AppMacroReplaceClass::ExecDwConvertImageSub(const std::string& vType,
                                                 const std::string& vOutputPath,
                                                 std::int16_t vResolution, std::int16_t vColor,
                                                 std::int16_t vStartPage, std::int16_t vEndPage,
                                                 const std::string& vCompress,
                                                 const std::string& vMethod) {
  const CurrentDocument document(context_);
  if (vType == "TIFF") {
    document->SetImageTiff(vCompress, vEndPage);
  } else if (vType == "PDF") {
    document->SetImagePdf(vCompress, vMethod, vEndPage);
  } else if (vType == "JPEG") {
    document->SetImageJpeg(vCompress);
  }
  document->ConvertPageToImageFile(vStartPage, vOutputPath, vResolution, vColor, vType);
}

}  // namespace veskolm::appmacro
