// Fuzz target: the macro processor. Arbitrary text goes through the LOOP, IF and main passes
// with the processor's default list and the application vocabulary on the white lists, as a
// settings text of the macro step does. The host refuses every keyword that would touch files,
// mail, documents, databases, programs or dialogs, leaving its call in the text as written, and
// the built-in keywords of that kind are left off the lists: whatever the text says, nothing
// outside the process changes. Sleeping takes no time.
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/base/ProductIdentity.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/tree/StructuredDataClass.h"
#include "macro/LentWhiteLists.h"
#include "macro/MacroDefaultKeywords.h"
#include "macro/MacroReplaceClass.h"
#include "run/RunThreadState.h"

namespace {

namespace appmacro = veskolm::appmacro;
namespace common = veskolm::common;
namespace run = veskolm::run;
using common::StructuredDataClass;
using common::StructuredDataPtr;

// Built-in keywords that touch files, folders, programs, dialogs or the clipboard.
const std::set<std::string, std::less<>> kRefusedBuiltins = {
    "MSGBOX",          "INPUTBOX",          "SET_CLIPBOARD_TEXT", "GET_CLIPBOARD_TEXT",
    "CREATE_FOLDER",   "DELETE_FILE",       "DELETE_FOLDER",      "EXISTS_FILE",
    "EXISTS_FOLDER",   "COPY_FILE",         "MULTI_COPY_FILE",    "MOVE_FILE",
    "IS_FOLDER_EMPTY", "GET_SEQUENCE_FILENAME", "COMMAND",        "CHANGE_FOLDER",
    "GET_CREATION_TIME", "GET_LAST_WRITE_TIME", "GET_LAST_ACCESS_TIME",
};

// The application keywords that work on the run's data alone; every other one is refused.
const std::set<std::string, std::less<>> kAnsweredKeywords = {
    "SPLIT", "JOIN", "REGEX_MATCH", "CALENDAR_JP", "EXTRACT_FOUND_DATA", "BUSINESS_DATE",
    "P_DATA", "P_EXISTS", "N_DATA", "N_EXISTS", "SET_P_DATA", "FILE_NAME", "BASE_FILE_NAME",
    "FOLDER_PATH", "FOLDER_NAME", "FILE_FULL_PATH", "FILE_NO", "TOTAL_FILE_COUNT", "PAGE_NO",
    "SETTING_NAME", "PROC_NAME", "SYNBOL_POSITION", "SYNBOL_ANGLE", "SYNBOL_COUNT",
    "SYNBOL_PAGE", "SYMBOL_POSITION", "SYMBOL_ANGLE", "SYMBOL_COUNT", "SYMBOL_PAGE",
    "SYMBOL_CONCATENATION", "FILE_TO", "FILE_TO_COUNT", "ERROR_RAISE", "STOP_FILE_LOOP",
    "SET_USER_DATA", "GET_USER_DATA", "SET_U", "GET_U", "GET_USER_DATA_BY_NUMBER",
    "GET_USER_DATA_KEY_BY_NUMBER", "DELETE_USER_DATA", "GET_USER_DATA_COUNT",
    "GET_USER_DATA_EXISTS", "SPLIT_USER_DATA", "SORT_USER_DATA", "GET_GLOBAL_DATA", "GET_G",
};

class RefusingHost : public appmacro::AppKeywordCallback {
 public:
  explicit RefusingHost(appmacro::AppMacroContext vContext)
      : AppKeywordCallback(std::move(vContext), appmacro::AppCallbackRule::kRuleB) {}

  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override {
    if (!kAnsweredKeywords.contains(vKeyword)) return "{" + vString + "}";
    return AppKeywordCallback::MacroReplaceClass_ReplaceCustom(vKeyword, vString);
  }
};

// The run's data a macro step of a setting sees: a file, its settings nodes, global texts (one
// that calls itself), a recognised QR item and a destination of an earlier step.
appmacro::AppMacroContext RunContext() {
  appmacro::AppMacroContext context;
  context.SetName = "\\S\\";
  context.SetPath = "\\S\\M\\";
  context.BasicSet = StructuredDataClass::Create();
  const auto globals = context.BasicSet->CreateThread("グローバルデータ");
  globals->AddData("{%DATE(yyyy)}/{%REPLACE(a-b,-,/)}", "保存先");
  globals->AddData("{%GET_G(自分)}", "自分");
  context.DetailSet = StructuredDataClass::Create();
  context.ProcPropertySet = StructuredDataClass::Create();
  for (const auto& [node, name, image] : {std::tuple{"\\S\\", "書類の整理", "1"},
                                          std::tuple{"\\S\\M\\", "マクロ", "8"}}) {
    const auto properties = context.ProcPropertySet->CreateThread(node);
    properties->AddData(name, "Text");
    properties->AddData(image, "Image");
  }
  context.AnalyzeData = StructuredDataClass::Create();
  context.UserData = StructuredDataClass::Create();
  context.PathFileName = "/srv/スキャン/取引先A_請求書.xdw";
  context.NowProcFileNo = 1;
  context.TotalFileCount = 3;
  return context;
}

StructuredDataPtr List(std::initializer_list<std::string_view> names) {
  StructuredDataPtr list = StructuredDataClass::Create();
  for (std::string_view name : names) list->AddData(std::string(name), std::string(name));
  return list;
}

// The default list and the application vocabulary, less the refused built-ins.
StructuredDataPtr FullList() {
  StructuredDataPtr list = StructuredDataClass::Create();
  for (std::string_view name : veskolm::macro::kDefaultKeywordList) {
    if (!kRefusedBuiltins.contains(name)) list->AddData(std::string(name), std::string(name));
  }
  appmacro::AppMacroReplaceClass::SetAppKeyword(list);
  return list;
}

// The passes that nested LOOPs ask for, as far as their counts are written as numbers: the
// product of those counts. Nested LOOPs of a few thousand passes each do what they ask for, for
// seconds under the sanitizers (a text holding bytes that are no UTF-8 goes through the slower
// regular-expression interpreter at every pass); that is work, not a fault, and would pass for
// the hangs worth finding.
double WrittenLoopPasses(std::string_view text) {
  double passes = 1;
  for (std::size_t at = text.find("LOOP"); at != std::string_view::npos;
       at = text.find("LOOP", at + 4)) {
    // "LOOP <name> <count>(": the count is the first run of digits after the name.
    std::size_t digit = text.find_first_of("0123456789", at + 4);
    if (digit == std::string_view::npos) break;
    double count = 0;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit) {
      count = count * 10 + (text[digit] - '0');
    }
    passes *= count < 1 ? 1 : count;
  }
  return passes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StructuredDataPtr full = FullList();
  static const StructuredDataPtr loopOnly = List({"LOOP"});
  static const StructuredDataPtr ifOnly = List({"IF"});
  auto& seams = common::ThisThread();
  seams.sleeper = [](std::chrono::milliseconds) {};
  seams.messagePump = [] {};
  run::ThisRunThread().gCallProgramName = common::kCallerCommand;
  run::ClearError();

  const std::string text(reinterpret_cast<const char*>(data), size);
  if (WrittenLoopPasses(text) > 1e4) return 0;
  RefusingHost host(RunContext());
  veskolm::macro::MacroReplaceClass processor;
  veskolm::macro::LentWhiteLists lists(processor);
  processor.SetServiceMode(true);
  processor.SetCallBackObject(&host);
  try {
    lists.Use(loopOnly, full);
    std::string result = processor.MacroReplace(text);
    lists.Use(ifOnly, full);
    result = processor.MacroReplace(result);
    lists.Use(full, full);
    result = processor.MacroReplace(result);
  } catch (const common::RaisedError&) {
    // A keyword or the analysis refused the text: what the step reports as an error.
  }
  return 0;
}
