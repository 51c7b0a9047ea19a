// The ready-made macro calls of the insertion menu's families whose entries do not depend on
// the setting being edited: for each entry its key, caption, access caption (the hint shown
// behind a TAB) and the template a click puts at the caret. The access caption of most entries
// is the bare call of the template's keyword ("{%KEYWORD()}", or "{%KEYWORD}" for a call
// without parentheses). A new entry is one row of its family's table in InsertionEntries.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "common/vb/VbDate.h"

namespace veskolm::gui::editorkit {

struct InsertionEntry {
  std::int32_t key = 0;
  std::string caption;
  std::string accessCaption;
  std::string templateText;
};

enum class FixedFamily {
  kDate,          // 日付書式, keys 200-214
  kFileName,      // ファイル名書式, 250-262
  kControl,       // 制御書式, 500-502
  kString,        // 文字列書式, 550-566
  kMath,          // 数学書式, 950-954
  kExec,          // 実行書式, 600-633
  kExec2,         // 実行書式2: entries 607 and 608 of the execution family
  kUserData,      // ユーザデータ書式, 750-760
  kGlobalData,    // グローバルデータ書式: key 850; the named entries are GlobalDataEntries
  kPluginData,    // プラグインデータ書式, 1000
  kDocuWorksApi,  // DocuWorksAPI書式, 650-697
  kBrowserForm,   // ブラウザフォーム書式, 1050-1060
  kDatabase,      // データベース書式, 1100-1107
};

// The family's entries in menu order. The date patterns' examples show vNow written as the
// keyword DATE writes it.
std::vector<InsertionEntry> FixedFamilyEntries(FixedFamily vFamily, common::VbDate vNow);

// The template that a key of the family inserts; none for a key the family does not have.
std::optional<std::string> FixedFamilyTemplate(FixedFamily vFamily, std::int32_t vKey);

// The access caption of a template by the rule: its first keyword's bare call.
std::string AccessCaptionOfCall(const std::string& vTemplate);

// Keys of the named global-data entries: 851 for the first name, at most 31 names.
inline constexpr std::int32_t kGlobalDataNameKeyBase = 850;
inline constexpr std::int32_t kGlobalDataNameKeyLast = 881;

// The entries of the global names of vBasicSet's thread "グローバルデータ", in its order and at
// most 31; none when the tree or the thread is missing.
std::vector<InsertionEntry> GlobalDataEntries(const common::StructuredDataPtr& vBasicSet);

// The call that reads a named global text.
std::string GlobalDataTemplate(const std::string& vName);

}  // namespace veskolm::gui::editorkit
