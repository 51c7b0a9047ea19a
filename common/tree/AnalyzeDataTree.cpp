// The writers of the recognition result tree.
#include "common/tree/AnalyzeDataTree.h"

namespace veskolm::common::analyze {
namespace {

// A child node under the key: the existing one, or a new one at the end.
StructuredDataPtr Child(const StructuredDataPtr& node, const std::string& key) {
  // A child that is already there comes back with what it holds, so the functions below can ask
  // for the same path again and again without losing earlier results.
  return node->CreateThread(key);
}

// A child node under an automatic key (count + 1).
StructuredDataPtr NewNumberedChild(const StructuredDataPtr& node) { return node->CreateThread(""); }

// One numbered node per symbol. The index pairs each value with its key, so corners must run
// clockwise from the upper left, X before Y: corners[2] goes under "右上X" and corners[3] under
// "右上Y".
void AddCorners(const StructuredDataPtr& symbolInfo, const QrSymbolRecord& symbol) {
  auto node = NewNumberedChild(symbolInfo);
  for (std::size_t i = 0; i < kCornerKeys.size(); ++i) {
    node->AddData(std::to_string(symbol.corners[i]), kCornerKeys[i]);
  }
}

// Written for every symbol, even when the three texts are empty, so that this thread gains one
// node whenever "SymbolInfo" does and the two keep the same numbers.
void AddConcatenation(const StructuredDataPtr& concatenationInfo, const QrSymbolRecord& symbol) {
  auto node = NewNumberedChild(concatenationInfo);
  node->AddData(symbol.seqNumber, "SEQ_NUMBER");
  node->AddData(symbol.totalNumber, "TOTAL_NUMBER");
  node->AddData(symbol.checkDigit, "CHECK_DIGIT");
}

// The names themselves are the keys and all symbols of a page share the thread, so a name that
// comes up again takes the later value.
void AddNamed(const StructuredDataPtr& namedData, const QrSymbolRecord& symbol) {
  for (const auto& [name, value] : symbol.namedData) namedData->AddData(value, name);
}

}  // namespace

StructuredDataPtr CreateStepNode(const StructuredDataPtr& vAnalyzeData,
                                 const std::string& vPathFileName, const std::string& vStepPath) {
  return Child(Child(vAnalyzeData, vPathFileName), vStepPath);
}

StructuredDataPtr FindStepNode(const StructuredDataPtr& vAnalyzeData,
                               const std::string& vPathFileName, const std::string& vStepPath) {
  // Each level is tested before it is fetched, so that a lookup never creates nodes. A missing
  // tree, file or step gives null.
  if (!vAnalyzeData || !vAnalyzeData->Exists(vPathFileName)) return nullptr;
  auto fileNode = vAnalyzeData->Thread(vPathFileName);
  if (!fileNode || !fileNode->Exists(vStepPath)) return nullptr;
  return fileNode->Thread(vStepPath);
}

StructuredDataPtr StartRecognitionStep(const StructuredDataPtr& vAnalyzeData,
                                       const std::string& vPathFileName,
                                       const std::string& vStepPath) {
  auto step = CreateStepNode(vAnalyzeData, vPathFileName, vStepPath);
  Child(step, kPageView);
  Child(step, kDataView);
  return step;
}

StructuredDataPtr StartRecognitionStep(const StructuredDataPtr& vAnalyzeData,
                                       const std::string& vPathFileName,
                                       const std::string& vStepPath, long vPages) {
  auto step = StartRecognitionStep(vAnalyzeData, vPathFileName, vStepPath);
  // The step node is found again if the shorter form already made it, so this form can follow once
  // the page count is known.
  step->AddData(std::to_string(vPages), kPages);
  return step;
}

// Each result is stored twice, by page and over the document. With automatic keys, texts found on
// pages 1, 1 and 2 become entries 1 and 2 of page 1, entry 1 of page 2, and entries 1, 2 and 3 of
// the data view, whose "Page" thread reads 1, 1, 2.
void AddPlainData(const StructuredDataPtr& vStepNode, const std::string& vPage,
                  const std::string& vText, const std::string& vKey) {
  auto page = Child(Child(vStepNode, kPageView), vPage);
  Child(page, kPlainData)->AddData(vText, vKey);
  auto dataView = Child(vStepNode, kDataView);
  Child(dataView, kPage)->AddData(vPage);
  Child(dataView, kPlainData)->AddData(vText, vKey);
}

void AddQrSymbol(const StructuredDataPtr& vStepNode, const std::string& vPage,
                 const QrSymbolRecord& vSymbol) {
  auto page = Child(Child(vStepNode, kPageView), vPage);
  AddCorners(Child(page, kSymbolInfo), vSymbol);
  AddConcatenation(Child(page, kConcatenationInfo), vSymbol);
  Child(page, kPlainData)->AddData(vSymbol.text);
  AddNamed(Child(page, kNamedData), vSymbol);

  // The page is added once per symbol, not once per page, so that in a step holding only symbols
  // entry n of "Page" belongs to entry n of the numbered threads. "NamedData" is found by name
  // instead.
  auto dataView = Child(vStepNode, kDataView);
  Child(dataView, kPage)->AddData(vPage);
  AddCorners(Child(dataView, kSymbolInfo), vSymbol);
  AddConcatenation(Child(dataView, kConcatenationInfo), vSymbol);
  Child(dataView, kPlainData)->AddData(vSymbol.text);
  AddNamed(Child(dataView, kNamedData), vSymbol);
}

StructuredDataPtr StartCopyMoveStep(const StructuredDataPtr& vAnalyzeData,
                                    const std::string& vPathFileName,
                                    const std::string& vStepPath) {
  auto step = CreateStepNode(vAnalyzeData, vPathFileName, vStepPath);
  // Made before anything is written, so a step that wrote no file still shows an empty "To".
  Child(step, kTo);
  return step;
}

void AddDestination(const StructuredDataPtr& vStepNode, const std::string& vWrittenPath) {
  Child(vStepNode, kTo)->AddData(vWrittenPath);
}

StructuredDataPtr StartConversionStep(const StructuredDataPtr& vAnalyzeData,
                                      const std::string& vPathFileName,
                                      const std::string& vStepPath) {
  auto step = CreateStepNode(vAnalyzeData, vPathFileName, vStepPath);
  // The failure value goes in first, so a conversion that stops early needs no further call to be
  // recorded as failed.
  step->AddData("False", kResult);
  return step;
}

void SetConversionWritten(const StructuredDataPtr& vStepNode) {
  vStepNode->AddData("True", kResult);
}

void SetPData(const StructuredDataPtr& vAnalyzeData, const std::string& vPathFileName,
              const std::string& vStepPath, const std::string& vPage, const std::string& vText,
              const std::string& vKey, const std::string& vTotalPages) {
  auto step = CreateStepNode(vAnalyzeData, vPathFileName, vStepPath);
  Child(step, kPageView);
  Child(step, kDataView);
  AddPlainData(step, vPage, vText, vKey);
  // Set on every call, so the count given last stands.
  step->AddData(vTotalPages, kPages);
}

}  // namespace veskolm::common::analyze
