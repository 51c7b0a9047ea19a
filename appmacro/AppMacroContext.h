// What a keyword answerer knows of the run: the setting and step it evaluates for, the settings
// trees, the run's result and user data, the keyword databases, the file, its number and page,
// and the document already open for it. Plain data that the engine, its steps and the main
// window fill; the trees and the document are the callers' objects, shared, never cleared here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::docuworks {
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::appmacro {

struct AppMacroContext {
  // "\" setting key "\": the setting's node key in ProcPropertySet, DetailSet and AnalyzeData.
  std::string SetName;
  // "\" setting key "\" step key "\"; empty when the engine itself evaluates (run condition).
  std::string SetPath;
  common::StructuredDataPtr BasicSet;         // options, global data, mail settings
  common::StructuredDataPtr DetailSet;        // control states per node
  common::StructuredDataPtr ProcPropertySet;  // display names and node types per node
  common::StructuredDataPtr AnalyzeData;      // recognition results of the run
  common::StructuredDataPtr UserData;         // user data of the run
  common::StructuredDataPtr DbList;           // databases of DB_OPEN (macro step, nested runs)
  // The file being processed; CHANGE_FILE and PUT_BACK_FILE change it.
  std::string PathFileName;
  // The path PUT_BACK_FILE restores.
  std::string SavePathFileName;
  std::int16_t NowProcPage = 0;          // current page, 0 = none
  std::int16_t NowProcScopeEndPage = 0;  // last page of the current range, 0 = NowProcPage alone
  std::int32_t NowProcFileNo = 0;        // 1-based number of the file in the run
  std::int32_t TotalFileCount = 0;       // files in the run
  // The document the caller holds open for the file; none makes the document keywords open
  // PathFileName themselves and close it again.
  std::shared_ptr<docuworks::DocuWorksFileClass> RefDwFile;
};

// What the keywords that only read the file being processed and its place in the run see of a
// context (AppMacroReplaceClass::ContextReader): a caller can hand it over without making a
// whole context.
struct AppFileContext {
  const std::string& PathFileName;
  std::int32_t NowProcFileNo = 0;
  std::int32_t TotalFileCount = 0;
};

inline AppFileContext FileContextOf(const AppMacroContext& vContext) {
  return {vContext.PathFileName, vContext.NowProcFileNo, vContext.TotalFileCount};
}

}  // namespace veskolm::appmacro
