// The recognition-result keywords: what earlier steps found on the current file (QR symbols,
// OCR and annotation strings, SET_P_DATA values) and the files copy and move steps wrote, read
// from AnalyzeData under the step node "\setting\step\" of the file; SET_P_DATA also stores a
// value there, as the OCR step stores its strings. None of them traps errors.
#include <optional>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/UserDataThread.h"
#include "common/base/CaseFold.h"
#include "common/qr/VeskQRUtyClass.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

namespace analyze = common::analyze;
using Arguments = std::vector<std::string>;

constexpr std::string_view kPDataPattern = R"(/\%P_DATA\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kPExistsPattern = R"(/\%P_EXISTS\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kNDataPattern = R"(/\%N_DATA\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kNExistsPattern = R"(/\%N_EXISTS\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kSymbolCountPattern =
    R"(/\%(?:SYMBOL|SYNBOL)_COUNT\(([^\.\(]+?)\)$/k)";
constexpr std::string_view kSymbolPagePattern =
    R"(/\%(?:SYMBOL|SYNBOL)_PAGE\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kSymbolPositionPattern =
    R"(/\%(?:SYMBOL|SYNBOL)_POSITION\(([^\.\(]+?)\.([^\.\)]+?),)"
    R"((左上|左下|右上|右下),([XxYy])\)$/k)";
constexpr std::string_view kSymbolAnglePattern =
    R"(/\%(?:SYMBOL|SYNBOL)_ANGLE\(([^\.\(]+?\.[^\.\)]+?)\)$/k)";
constexpr std::string_view kSymbolConcatenationPattern =
    R"(/\%SYMBOL_CONCATENATION\(([^\.\(]+?)\.([^\.\)]+?),)"
    R"((SEQ_NUMBER|TOTAL_NUMBER|CHECK_DIGIT)\)$/k)";
constexpr std::string_view kFileToCountPattern = R"(/\%FILE_TO_COUNT\(([^\.\(]+?)\)$/k)";
constexpr std::string_view kFileToPattern = R"(/\%FILE_TO\(([^\.\(]+?)\.([^\.\)]+?)\)$/k)";
constexpr std::string_view kSetPDataPattern =
    R"(/\%SET_P_DATA\((.+?),(\d+),((?:.|\n)+?)(?:,(\d+?))?\)$/k)";

// The child thread of a node; none when the node is none or has no thread of that key.
common::StructuredDataPtr Child(const common::StructuredDataPtr& node, const std::string& key) {
  if (!node || !node->Exists(key)) return nullptr;
  return node->Thread(key);
}

// The DATA entry of a node, when there is one.
std::optional<std::string> Entry(const common::StructuredDataPtr& node, const std::string& key) {
  if (!node || !node->Exists(key)) return std::nullopt;
  return node->DataValue(key);
}

// The step node's "DataView". A node without one names no reading step (a copy or move step's
// node holds only "To"): the tree's error 6000 for the missing key ends the evaluation, so that
// a mistyped step key in a condition is seen instead of answering "False" or "0" for every
// document. None for no step node.
common::StructuredDataPtr DataViewOf(const common::StructuredDataPtr& stepNode) {
  if (!stepNode) return nullptr;
  return stepNode->Thread(analyze::kDataView);
}

}  // namespace

// The keyword's outcome stays as BeginKeyword left it (status 1, the call text) unless a
// branch below answers.
std::string AppMacroReplaceClass::ReplaceData(const std::string& vString,
                                              const std::string& vMode) {
  const bool exists = vMode == "PlainExists" || vMode == "NameExists";
  const bool plain = vMode == "PlainData" || vMode == "PlainExists";
  const std::string_view pattern = vMode == "PlainData"     ? kPDataPattern
                                   : vMode == "PlainExists" ? kPExistsPattern
                                   : vMode == "NamedData"   ? kNDataPattern
                                                            : kNExistsPattern;
  const std::string thread = plain ? analyze::kPlainData : analyze::kNamedData;
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(pattern, vString);
  if (!macro::HasGroups(match, 2)) return result;
  const std::string& step = (*match)[3];
  const std::string& key = (*match)[4];

  const auto& analyzeData = context_.AnalyzeData;
  if (!analyzeData || !analyzeData->Exists(context_.PathFileName)) return result;
  const common::StructuredDataPtr stepNode =
      analyze::FindStepNode(analyzeData, context_.PathFileName, context_.SetName + step + "\\");
  if (!stepNode) return exists ? Succeed("False") : result;

  common::StructuredDataPtr values;
  if (context_.NowProcPage != 0) {
    // In a page range the first page that has the thread decides, found or not.
    const int first = context_.NowProcPage;
    const int last = context_.NowProcScopeEndPage != 0 ? context_.NowProcScopeEndPage : first;
    for (int page = first; page <= last && !values; ++page) {
      const std::string path = std::string("\\") + analyze::kPageView + "\\" +
                               std::to_string(page) + "\\" + thread + "\\";
      if (stepNode->ExistsOfPath(path)) values = stepNode->ThreadOfPath(path);
    }
  } else {
    values = Child(DataViewOf(stepNode), thread);
  }
  if (values && values->Exists(key)) return Succeed(exists ? "True" : values->DataValue(key));
  if (exists) return Succeed("False");
  return std::string();
}

std::string AppMacroReplaceClass::ReplaceSymbolInfo(const std::string& vString,
                                                    const std::string& vMode) {
  const bool count = vMode == "Count";
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match =
      MatchMacroArguments(count ? kSymbolCountPattern : kSymbolPagePattern, vString);
  if (!macro::HasGroups(match, count ? 1 : 2)) return result;
  const common::StructuredDataPtr stepNode = analyze::FindStepNode(
      context_.AnalyzeData, context_.PathFileName, context_.SetName + (*match)[3] + "\\");
  if (!stepNode) return result;
  const common::StructuredDataPtr pages = Child(DataViewOf(stepNode), analyze::kPage);
  if (count) return Succeed(pages ? std::to_string(pages->Count()) : "0");
  if (const auto page = Entry(pages, (*match)[4])) return Succeed(*page);
  return result;
}

std::string AppMacroReplaceClass::ReplaceSymbolPosition(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kSymbolPositionPattern, vString);
  if (!macro::HasGroups(match, 4)) return result;
  const Arguments& a = *match;
  const common::StructuredDataPtr stepNode = analyze::FindStepNode(
      context_.AnalyzeData, context_.PathFileName, context_.SetName + a[3] + "\\");
  const common::StructuredDataPtr symbol =
      Child(Child(DataViewOf(stepNode), analyze::kSymbolInfo), a[4]);
  if (const auto value = Entry(symbol, a[5] + common::ToUpper(a[6]))) return Succeed(*value);
  return result;
}

std::string AppMacroReplaceClass::ReplaceSymbolAngle(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kSymbolAnglePattern, vString);
  if (!macro::HasGroups(match, 1)) return result;
  const std::string symbol = (*match)[3];
  std::string corners[4];
  const char* const lookups[4][2] = {{"左上", "x"}, {"左上", "y"}, {"左下", "x"}, {"左下", "y"}};
  bool numeric = true;
  for (int k = 0; k < 4; ++k) {
    corners[k] = ReplaceSymbolPosition("%SYMBOL_POSITION(" + symbol + "," + lookups[k][0] + "," +
                                       lookups[k][1] + ")");
    numeric = numeric && run::ThisRunThread().gErrorCode == run::kStatusSuccess &&
              common::IsNumeric(corners[k]);
  }
  if (numeric) {
    const double x1 = common::CDbl(corners[0]);
    const double y1 = common::CDbl(corners[1]);
    const double x2 = common::CDbl(corners[2]);
    const double y2 = common::CDbl(corners[3]);
    // Mended: a symbol whose left edge has no length has no direction; it answers as a symbol
    // not found instead of ending the evaluation with a division by zero.
    if (x1 != x2 || y1 != y2) {
      const common::VeskQRUtyClass qr;
      return Succeed(std::to_string(qr.AutoRotate(x1, y1, x2, y2)));
    }
  }
  BeginKeyword(vString);
  return result;
}

std::string AppMacroReplaceClass::ReplaceSymbolConcatenation(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kSymbolConcatenationPattern, vString);
  if (!macro::HasGroups(match, 3)) return result;
  const Arguments& a = *match;
  const common::StructuredDataPtr stepNode = analyze::FindStepNode(
      context_.AnalyzeData, context_.PathFileName, context_.SetName + a[3] + "\\");
  const common::StructuredDataPtr symbol =
      Child(Child(DataViewOf(stepNode), analyze::kConcatenationInfo), a[4]);
  if (const auto value = Entry(symbol, a[5])) return Succeed(*value);
  return result;
}

std::string AppMacroReplaceClass::ReplaceFileTo(const std::string& vString,
                                                const std::string& vMode) {
  const bool count = vMode == "Count";
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match =
      MatchMacroArguments(count ? kFileToCountPattern : kFileToPattern, vString);
  if (!macro::HasGroups(match, count ? 1 : 2)) return result;
  const common::StructuredDataPtr stepNode = analyze::FindStepNode(
      context_.AnalyzeData, context_.PathFileName, context_.SetName + (*match)[3] + "\\");
  if (!stepNode) return result;
  const common::StructuredDataPtr written = Child(stepNode, analyze::kTo);
  if (count) return Succeed(written ? std::to_string(written->Count()) : "0");
  if (const auto path = Entry(written, (*match)[4])) return Succeed(*path);
  return result;
}

std::string AppMacroReplaceClass::ExecSetPData(const std::string& vString) {
  return RunKeyword(vString, kSetPDataPattern, 3, kNoTrap, [&](const Arguments& a) {
    // The page count as TOTAL_PAGE reads it; a document that cannot be read leaves it empty,
    // unreported.
    std::string pages;
    try {
      pages = GetDocumentInfoValue("Pages");
    } catch (const std::exception&) {
      // Why swallowed: the value is stored whatever the page count; the count is only noted.
      pages.clear();
    }
    RequireTree(context_.AnalyzeData);
    analyze::SetPData(context_.AnalyzeData, context_.PathFileName,
                      context_.SetName + a[3] + "\\", a[4], a[5], a.size() > 6 ? a[6] : "",
                      pages);
    return std::string();
  });
}

}  // namespace veskolm::appmacro
