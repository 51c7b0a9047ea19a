// The layout of the recognition result tree AnalyzeData, which holds what the steps of one input
// file found and wrote (QR symbols, OCR and annotation texts, SET_P_DATA values, destinations of
// copies and moves, conversion results) for the later steps and keywords of the same file. The
// writers of every step and keyword store through these functions so that all of them build the
// same nodes in the same order; readers use the key names and FindStepNode. Here, beside the
// tree, because both the engine's steps and the keyword vocabulary write it.
//
// file node (full path) > step node ("\set\step\") > "Pages", "PageView", "DataView", "To",
// "Result"; "PageView" > page node > "SymbolInfo", "ConcatenationInfo", "PlainData",
// "NamedData"; "DataView" > "Page" and the same four threads numbered over the document.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common::analyze {

inline constexpr const char* kPages = "Pages";
inline constexpr const char* kPageView = "PageView";
inline constexpr const char* kDataView = "DataView";
inline constexpr const char* kTo = "To";
inline constexpr const char* kResult = "Result";
inline constexpr const char* kPage = "Page";
inline constexpr const char* kSymbolInfo = "SymbolInfo";
inline constexpr const char* kConcatenationInfo = "ConcatenationInfo";
inline constexpr const char* kPlainData = "PlainData";
inline constexpr const char* kNamedData = "NamedData";

// The corner entries of a symbol node, in the order they are written.
inline constexpr std::array<const char*, 8> kCornerKeys = {"左上X", "左上Y", "右上X", "右上Y",
                                                           "右下X", "右下Y", "左下X", "左下Y"};

// One QR symbol as the QR step stores it: the corners already in page units, the structured-
// append fields as texts, the whole data text and its name-value items in order.
struct QrSymbolRecord {
  std::array<long, 8> corners{};
  std::string seqNumber;
  std::string totalNumber;
  std::string checkDigit;
  std::string text;
  std::vector<std::pair<std::string, std::string>> namedData;
};

// The step node of a file, created with its file node when missing.
StructuredDataPtr CreateStepNode(const StructuredDataPtr& vAnalyzeData,
                                 const std::string& vPathFileName, const std::string& vStepPath);

// The step node when the file and step nodes exist; none otherwise (a reader's "no result").
StructuredDataPtr FindStepNode(const StructuredDataPtr& vAnalyzeData,
                               const std::string& vPathFileName, const std::string& vStepPath);

// A recognition step starting on a file: the step node with "PageView" and "DataView", made
// before the document is opened, so that a document that cannot be read still leaves the node of
// a step that ran. Returns the step node.
StructuredDataPtr StartRecognitionStep(const StructuredDataPtr& vAnalyzeData,
                                       const std::string& vPathFileName,
                                       const std::string& vStepPath);
// The same with "Pages" set to the page count of the opened document.
StructuredDataPtr StartRecognitionStep(const StructuredDataPtr& vAnalyzeData,
                                       const std::string& vPathFileName,
                                       const std::string& vStepPath, long vPages);

// One plain result (OCR string, annotation text) found on a page; a non-empty vKey keys both
// "PlainData" entries (SET_P_DATA), else they take automatic keys.
void AddPlainData(const StructuredDataPtr& vStepNode, const std::string& vPage,
                  const std::string& vText, const std::string& vKey = "");

// One QR symbol found on a page.
void AddQrSymbol(const StructuredDataPtr& vStepNode, const std::string& vPage,
                 const QrSymbolRecord& vSymbol);

// A copy or move step starting on a file: the step node with its "To" thread, which it returns.
StructuredDataPtr StartCopyMoveStep(const StructuredDataPtr& vAnalyzeData,
                                    const std::string& vPathFileName, const std::string& vStepPath);

// One file a copy or move step wrote.
void AddDestination(const StructuredDataPtr& vStepNode, const std::string& vWrittenPath);

// A conversion step starting on a file: the step node with "Result" "False", which it returns.
StructuredDataPtr StartConversionStep(const StructuredDataPtr& vAnalyzeData,
                                      const std::string& vPathFileName,
                                      const std::string& vStepPath);

// The conversion step wrote its document: "Result" becomes "True" in its place.
void SetConversionWritten(const StructuredDataPtr& vStepNode);

// SET_P_DATA: a value stored under a step of the current set, with the document's page count
// as text (empty when it could not be read).
void SetPData(const StructuredDataPtr& vAnalyzeData, const std::string& vPathFileName,
              const std::string& vStepPath, const std::string& vPage, const std::string& vText,
              const std::string& vKey, const std::string& vTotalPages);

}  // namespace veskolm::common::analyze
