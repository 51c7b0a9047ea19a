// The application keyword table: the 133 names in registration order, each with its handler and,
// for the handlers shared by a mode word, the word it is handed. Names are matched exactly.
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "macro/KeywordNames.h"
#include "macro/RecentNames.h"

namespace veskolm::appmacro {

// The handler's name is taken from the member itself, so the table cannot name one member and
// call another.
#define KEYWORD(name, member) \
  KeywordEntry { name, &AppMacroReplaceClass::member, nullptr, "", #member, nullptr }
// The plain handler stays null here and the second pointer is set, so an entry built by these
// macros has exactly one of its two handlers. A caller has to test which one is there before
// calling it. The mode is what tells shared entries apart: P_DATA and P_EXISTS both lead to
// ReplaceData, the first with "PlainData", the second with "PlainExists".
#define KEYWORD_WITH_MODE(name, member, mode) \
  KeywordEntry { name, nullptr, &AppMacroReplaceClass::member, mode, #member, nullptr }
// The entry keeps its ordinary handler, which takes the call text, and carries a reader besides.
// ContextReaderOf hands out that reader; the other two macros leave it null.
#define KEYWORD_READING(name, member, reader) \
  KeywordEntry { name, &AppMacroReplaceClass::member, nullptr, "", #member, &reader }

// The table is built on the first call and never changed afterwards. FindKeyword and
// ContextReaderOf depend on that: they keep or compare the addresses of its entries, so the table
// must stay one shared object returned by reference. A copy, or an entry added later, would break
// those addresses.
const std::vector<AppMacroReplaceClass::KeywordEntry>& AppMacroReplaceClass::Keywords() {
  // A second spelling is simply another row with the same handler, as SET_U beside SET_USER_DATA
  // or SYNBOL_PAGE beside SYMBOL_PAGE. The order decides the order of KeywordTable's rows, and
  // should one exact name stand twice, FindKeyword would answer with the earlier row.
  static const std::vector<KeywordEntry> kKeywords = {
      KEYWORD("SPLIT", ReplaceSplit),
      KEYWORD("JOIN", ReplaceJoin),
      KEYWORD("FILE_READ", ReplaceFileRead),
      KEYWORD("REGEX_MATCH", ReplaceRegExMatch),
      KEYWORD("CSV_FILE_READ", ExecCsvFileRead),
      KEYWORD("FILE_READ_AND_MACRO_EXECUTE", ReplaceFileReadAndMacroExecute),
      KEYWORD("FILE_WRITE", ReplaceFileWrite),
      KEYWORD("CREATE_QR_BITMAP", CreateQrBitmap),
      KEYWORD("SEND_MAIL", ExecSendMail),
      KEYWORD("SEARCH_FILE", SearchFile),
      KEYWORD("MOVE_FILE_USING_QUEUE", MoveFileUsingQueue),
      KEYWORD("CALENDAR_JP", GetJapaneseCalendar),
      KEYWORD("EXTRACT_FOUND_DATA", GetExtractFoundData),
      KEYWORD("REMOVE_CONTROL_CHAR", RemoveControlChar),
      KEYWORD("BUSINESS_DATE", BusinessDate),
      KEYWORD_WITH_MODE("P_DATA", ReplaceData, "PlainData"),
      KEYWORD_WITH_MODE("P_EXISTS", ReplaceData, "PlainExists"),
      KEYWORD_WITH_MODE("N_DATA", ReplaceData, "NamedData"),
      KEYWORD_WITH_MODE("N_EXISTS", ReplaceData, "NameExists"),
      KEYWORD("SET_P_DATA", ExecSetPData),
      KEYWORD_READING("FILE_NAME", ReplaceFileName, FileNameOf),
      KEYWORD_READING("BASE_FILE_NAME", ReplaceBaseFileName, BaseFileNameOf),
      KEYWORD_READING("FOLDER_PATH", ReplaceFolderPath, FolderPathOf),
      KEYWORD_READING("FOLDER_NAME", ReplaceFolderName, FolderNameOf),
      KEYWORD_READING("FILE_FULL_PATH", ReplaceFullPathFileName, FullPathFileNameOf),
      KEYWORD_READING("FILE_NO", ReplaceFileNo, FileNoOf),
      KEYWORD_READING("TOTAL_FILE_COUNT", ReplaceTotalFileCount, TotalFileCountOf),
      KEYWORD("PAGE_NO", ReplacePageNo),
      KEYWORD("SETTING_NAME", ReplaceSettingName),
      KEYWORD("PROC_NAME", ReplaceProcName),
      KEYWORD("LOAD_MACRO", LoadMacro),
      KEYWORD("CHANGE_FILE", ChangeFile),
      KEYWORD("PUT_BACK_FILE", PutBackFile),
      KEYWORD("SYNBOL_POSITION", ReplaceSymbolPosition),
      KEYWORD("SYNBOL_ANGLE", ReplaceSymbolAngle),
      KEYWORD_WITH_MODE("SYNBOL_COUNT", ReplaceSymbolInfo, "Count"),
      KEYWORD_WITH_MODE("SYNBOL_PAGE", ReplaceSymbolInfo, "Page"),
      KEYWORD("SYMBOL_POSITION", ReplaceSymbolPosition),
      KEYWORD("SYMBOL_ANGLE", ReplaceSymbolAngle),
      KEYWORD_WITH_MODE("SYMBOL_COUNT", ReplaceSymbolInfo, "Count"),
      KEYWORD_WITH_MODE("SYMBOL_PAGE", ReplaceSymbolInfo, "Page"),
      KEYWORD("SYMBOL_CONCATENATION", ReplaceSymbolConcatenation),
      KEYWORD_WITH_MODE("FILE_TO", ReplaceFileTo, "To"),
      KEYWORD_WITH_MODE("FILE_TO_COUNT", ReplaceFileTo, "Count"),
      KEYWORD("ERROR_RAISE", ExecErrorRaise),
      KEYWORD("LOG_OUT", ExecLogOut),
      KEYWORD("STOP_FILE_LOOP", ExecStopFileLoop),
      KEYWORD("SET_USER_DATA", ExecSetUserData),
      KEYWORD("GET_USER_DATA", ExecGetUserData),
      KEYWORD("SET_U", ExecSetUserData),
      KEYWORD("GET_U", ExecGetUserData),
      KEYWORD("GET_USER_DATA_BY_NUMBER", ExecGetUserDataByNumber),
      KEYWORD("GET_USER_DATA_KEY_BY_NUMBER", ExecGetUserDataKeyByNumber),
      KEYWORD("DELETE_USER_DATA", ExecDeleteUserData),
      KEYWORD("GET_USER_DATA_COUNT", ExecGetUserDataCount),
      KEYWORD("GET_USER_DATA_EXISTS", ExecGetUserDataExists),
      KEYWORD("LOAD_USER_DATA", ExecLoadUserData),
      KEYWORD("SAVE_USER_DATA", ExecSaveUserData),
      KEYWORD("SPLIT_USER_DATA", ExecSplitUserData),
      KEYWORD("SORT_USER_DATA", ExecSortUserData),
      KEYWORD("GET_GLOBAL_DATA", ExecGetGlobalData),
      KEYWORD("GET_G", ExecGetGlobalData),
      KEYWORD("GET_PLUGIN_DATA", ExecGetPluginData),
      KEYWORD("DB_OPEN", ExecDbOpen),
      KEYWORD("DB_BEGIN_TRANS", ExecDbBeginTrans),
      KEYWORD("GET_SEQ_NO_AND_COUNT_UP", ExecGetSeqNoAndCountup),
      KEYWORD("GET_SEQ_NO", ExecGetSeqNo),
      KEYWORD("RESET_SEQ_NO", ExecResetSeqNo),
      KEYWORD("DB_COMIT", ExecDbComit),
      KEYWORD("DB_ROLLBACK", ExecDbRollback),
      KEYWORD("DB_CLOSE", ExecDbClose),
      KEYWORD("TOTAL_PAGE", ReplaceTotalPage),
      KEYWORD("DW_TOTAL_PAGE", ReplaceTotalPage),
      KEYWORD("DW_DOCUMENTS_IN_BINDER", ReplaceDocuments),
      KEYWORD("DW_SET_USER_ATTRIBUTE", ExecDwSetUserAttribute),
      KEYWORD("DW_GET_USER_ATTRIBUTE", ExecDwGetUserAttribute),
      KEYWORD("DW_DELETE_USER_ATTRIBUTE", ExecDwDeleteUserAttribute),
      KEYWORD("DW_OUTPUT_TIFF_IMAGE", ExecDwConvertTiffImage),
      KEYWORD("DW_OUTPUT_PDF_IMAGE", ExecDwConvertPdfImage),
      KEYWORD("DW_OUTPUT_JPEG_IMAGE", ExecDwConvertJpegImage),
      KEYWORD("DW_OUTPUT_BMP_IMAGE", ExecDwConvertBmpImage),
      KEYWORD("DW_REDUCE_PAGE_NOISE", ExecReducePageNoise),
      KEYWORD("DW_ROTATE_PAGE", ExecRotatePage),
      KEYWORD("DW_ROTATE_PAGE_AUTO", ExecRotatePageAuto),
      KEYWORD("DW_DELETE_PAGE", ExecDeletePage),
      KEYWORD("DW_PASTE_TEXT_ANNOTATION", ExecPasteTextAnnotation),
      KEYWORD("DW_PASTE_LINK_ANNOTATION", ExecPasteLinkAnnotation),
      KEYWORD("DW_PASTE_BITMAP_ANNOTATION", ExecPasteBitmapAnnotation),
      KEYWORD("DW_PASTE_RECT_ANNOTATION", ExecPasteRectAnnotation),
      KEYWORD("DW_PASTE_LINE_ANNOTATION", ExecPasteLineAnnotation),
      KEYWORD("DW_PASTE_DATESTAMP_ANNOTATION", ExecPasteDateStampAnnotation),
      KEYWORD("DW_PASTE_FUSEN_ANNOTATION", ExecPasteFusenAnnotation),
      KEYWORD("DW_PASTE_ANNOTATION_TOOL_FILE", ExecPasteAnnotationFile),
      KEYWORD("DW_PAGE_WIDTH", ReplacePageWidth),
      KEYWORD("DW_PAGE_HEIGHT", ReplacePageHeight),
      KEYWORD("DW_GET_PAGE_INFORMATION", ExecGetPageInformation),
      KEYWORD("DW_GET_PAGE_COLOR_INFORMATION", ExecGetPageColorInformation),
      KEYWORD("DW_GET_PAPER_SIZE", ExecGetPaperSize),
      KEYWORD("DW_INSERT_DOCUMENT", ExecInsertDocument),
      KEYWORD("DW_CREATE_BINDER", ExecCreateBinder),
      KEYWORD("DW_INSERT_DOCUMENT_TO_BINDER", ExecInsertDocumentToBinder),
      KEYWORD("DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER", ExecGetPagesOfAllDocumentsInBinder),
      KEYWORD("DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER", ExecGetNamesOfAllDocumentsInBinder),
      KEYWORD("DW_GET_DOCUMENT_FROM_BINDER", ExecGetDocumentFromBinder),
      KEYWORD("DW_GET_ALL_DOCUMENTS_FROM_BINDER", ExecGetAllDocumentsFromBinder),
      KEYWORD("DW_DELETE_DOCUMENT_IN_BINDER", ExecDeleteDocumentInBinder),
      KEYWORD("DW_DEL_ANNO_TYPE", ExecDeleteAnnotationByType),
      KEYWORD("DW_DEL_ANNO_TEXT", ExecDeleteAnnotationByText),
      KEYWORD("DW_DEL_ANNO_STAMP", ExecDeleteAnnotationByDateStamp),
      KEYWORD("DW_PROTECT_DOCUMENT", ExecProtectDocument),
      KEYWORD("DW_CREATE_DW_RESULT", ExecGetCreateDwResult),
      KEYWORD("DW_SHOW_AND_HIDE_ANNOTATION", ExecShowAndHideAnnotation),
      KEYWORD("DW_COPY_ANNOTATION", ExecCopyAnnotation),
      KEYWORD("DW_COPY_ATTRIBUTE", ExecCopyAttribute),
      KEYWORD("DW_GET_TEXT_POSITION", ExecGetTextPosition),
      KEYWORD("DW_SAVE_DOCUMENT", ExecSaveDocument),
      KEYWORD("DW_GET_COUNT_OF_ORIGINAL_DATA", ExecGetCountOfOriginalData),
      KEYWORD("DW_GET_NAMES_OF_ORIGINAL_DATA", ExecGetNameOfOriginalData),
      KEYWORD("DW_GET_ORIGINAL_DATA", ExecGetOriginalData),
      KEYWORD("DW_INSERT_ORIGINAL_DATA", ExecInsertOriginalData),
      KEYWORD("DW_DELETE_ORIGINAL_DATA", ExecDeleteOriginalData),
      KEYWORD("GET_IMAGE_INFORMATION", ExecGetImageInfomation),
      KEYWORD("LOAD_BROWSER_FORM", ExecLoadBrowserForm),
      KEYWORD("SHOW_BROWSER_FORM", ExecShowBrowserForm),
      KEYWORD("CLOSE_BROWSER_FORM", ExecCloseBrowserForm),
      KEYWORD("SET_BROWSER_POSITION", ExecSetBrowserPosition),
      KEYWORD("SET_BROWSER_TEXT", ExecSetBrowserText),
      KEYWORD("NAVIGATE_BROWSER", ExecNavigateBrowser),
      KEYWORD("SET_BROWSER_ELEMENT", ExecSetBrowserElement),
      KEYWORD("GET_BROWSER_ELEMENT", ExecGetBrowserElement),
      KEYWORD("SET_BROWSER_ELEMENT_BY_ID", ExecSetBrowserElementById),
      KEYWORD("GET_BROWSER_ELEMENT_BY_ID", ExecGetBrowserElementById),
      KEYWORD("SET_BROWSER_ELEMENT_CLICK_HANDLER", ExecSetBrowserElementClickHandler),
  };
  return kKeywords;
}

#undef KEYWORD
#undef KEYWORD_WITH_MODE

// Gives the table's own entry, or nullptr for a name the table does not hold. The answer comes
// from the calling thread's recent names if it is there, otherwise from the index followed by an
// exact comparison. The pointer stays valid because the table is never rebuilt.
const AppMacroReplaceClass::KeywordEntry* AppMacroReplaceClass::FindKeyword(
    const std::string& vKeyword) {
  // Names are matched exactly; the fixed name set, which ignores letter case, finds the entries
  // whose names could be it.
  struct Index {
    // The position Find reports for a name is used directly as the subscript of entries, so the
    // two members must grow together, one new list for every name added.
    macro::KeywordNames names;
    // One list gathers the entries whose names differ in letter case alone, in table order. A
    // "Split" registered beside "SPLIT" would join the list of "SPLIT" instead of opening its own.
    std::vector<std::vector<const KeywordEntry*>> entries;  // by position in names
  };
  // Built once, on the first lookup, and only read after that, so threads can share it without a
  // lock. Moving the finished index out of the lambda does no harm, since its pointers lead into
  // the table and not into the index itself.
  static const Index kIndex = [] {
    Index index;
    for (const KeywordEntry& entry : Keywords()) {
      std::size_t at = index.names.Find(entry.name);
      if (at == macro::KeywordNames::kNone) {
        index.names.Add(entry.name);
        // The size is taken before the list is appended, which makes it the subscript of the new
        // list. With nothing stored yet, SPLIT gets position 0 and the size becomes 1; JOIN then
        // gets position 1.
        at = index.entries.size();
        index.entries.emplace_back();
      }
      index.entries[at].push_back(&entry);
    }
    return index;
  }();
  // The few names a step's texts call for every file are looked up once.
  thread_local macro::RecentNames<const KeywordEntry*> recent;
  // Find returns a pointer to the remembered value, so there are two levels of null: a null known
  // means the name is not remembered, while a known that points to nullptr means it was looked up
  // before and is no keyword. Testing *known here would send every unknown name through the index
  // again.
  if (const KeywordEntry* const* known = recent.Find(kIndex.names.Serial(), vKeyword)) {
    return *known;
  }
  const KeywordEntry* found = nullptr;
  if (const std::size_t at = kIndex.names.Find(vKeyword); at != macro::KeywordNames::kNone) {
    for (const KeywordEntry* entry : kIndex.entries[at]) {
      // The index has already matched without regard to case, so this comparison is what makes the
      // lookup exact. For "split" the index yields the list of SPLIT, no entry in it equals the
      // text, and the result stays nullptr.
      if (entry->name == vKeyword) {
        found = entry;
        break;
      }
    }
  }
  // A miss is stored like a hit. It cannot go stale, because the table gains no entries later. The
  // serial has to be the same one the lookup above passes, or the stored answer would not be
  // found.
  recent.Add(kIndex.names.Serial(), vKeyword, found);
  return found;
}

// Returns nullptr both for a keyword without a reader and for a name that is no keyword at all; a
// caller that needs to tell these apart has to ask FindKeyword.
AppMacroReplaceClass::ContextReader AppMacroReplaceClass::ContextReaderOf(
    const std::string& vKeyword) {
  // The keywords with a reader are few, and every keyword of a step's texts is asked about for
  // every file: they are compared one by one, each name as FindKeyword would find it (its first
  // entry of that exact name).
  struct Reading {
    // A view is enough, as the text it refers to belongs to the table and outlasts each lookup.
    std::string_view name;
    ContextReader reader;
  };
  // Filling this list calls FindKeyword, which may build its index on the way. That nesting is
  // sound only while FindKeyword does not call back into ContextReaderOf, since entering this
  // initialization again from within itself is undefined.
  static const std::vector<Reading> kReadings = [] {
    std::vector<Reading> readings;
    for (const KeywordEntry& entry : Keywords()) {
      // The null test comes first, so only the seven entries with a reader are looked up.
      // Comparing addresses drops an entry hidden by an earlier one of the same name; otherwise
      // its reader could answer for a keyword whose handler is another. The loop must therefore
      // bind entry by reference: a copy would have a different address and no reader would be
      // kept.
      if (entry.reader != nullptr && FindKeyword(std::string(entry.name)) == &entry) {
        readings.push_back({entry.name, entry.reader});
      }
    }
    return readings;
  }();
  // The comparison respects case, as in FindKeyword: "file_name" passes all seven and gets
  // nullptr. FILE_NO is found at the sixth, after the five name and path keywords.
  for (const Reading& reading : kReadings) {
    if (reading.name == vKeyword) return reading.reader;
  }
  return nullptr;
}

// Lists the table as names without pointers, in registration order and with aliases as rows of
// their own. P_DATA becomes P_DATA, ReplaceData, PlainData, while SPLIT has an empty mode. The
// vector is the caller's, so changing it leaves the table as it is.
std::vector<AppMacroReplaceClass::KeywordTableRow> AppMacroReplaceClass::KeywordTable() {
  std::vector<KeywordTableRow> rows;
  rows.reserve(Keywords().size());
  for (const KeywordEntry& entry : Keywords()) {
    rows.push_back({entry.name, entry.handlerName, entry.mode});
  }
  return rows;
}

}  // namespace veskolm::appmacro
