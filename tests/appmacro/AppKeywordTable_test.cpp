// The keyword table: the 133 names in registration order, the handler and mode word each
// reaches, and the dispatch that matches names exactly.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppMacroTestSupport.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;

// Registration order as the settings files of existing users rely on it (the white lists and
// the editor's menus are built from it).
const std::vector<std::string> kRegistrationOrder = {
      "SPLIT", "JOIN", "FILE_READ", "REGEX_MATCH",
      "CSV_FILE_READ", "FILE_READ_AND_MACRO_EXECUTE", "FILE_WRITE", "CREATE_QR_BITMAP",
      "SEND_MAIL", "SEARCH_FILE", "MOVE_FILE_USING_QUEUE", "CALENDAR_JP",
      "EXTRACT_FOUND_DATA", "REMOVE_CONTROL_CHAR", "BUSINESS_DATE", "P_DATA",
      "P_EXISTS", "N_DATA", "N_EXISTS", "SET_P_DATA",
      "FILE_NAME", "BASE_FILE_NAME", "FOLDER_PATH", "FOLDER_NAME",
      "FILE_FULL_PATH", "FILE_NO", "TOTAL_FILE_COUNT", "PAGE_NO",
      "SETTING_NAME", "PROC_NAME", "LOAD_MACRO", "CHANGE_FILE",
      "PUT_BACK_FILE", "SYNBOL_POSITION", "SYNBOL_ANGLE", "SYNBOL_COUNT",
      "SYNBOL_PAGE", "SYMBOL_POSITION", "SYMBOL_ANGLE", "SYMBOL_COUNT",
      "SYMBOL_PAGE", "SYMBOL_CONCATENATION", "FILE_TO", "FILE_TO_COUNT",
      "ERROR_RAISE", "LOG_OUT", "STOP_FILE_LOOP", "SET_USER_DATA",
      "GET_USER_DATA", "SET_U", "GET_U", "GET_USER_DATA_BY_NUMBER",
      "GET_USER_DATA_KEY_BY_NUMBER", "DELETE_USER_DATA", "GET_USER_DATA_COUNT", "GET_USER_DATA_EXISTS",
      "LOAD_USER_DATA", "SAVE_USER_DATA", "SPLIT_USER_DATA", "SORT_USER_DATA",
      "GET_GLOBAL_DATA", "GET_G", "GET_PLUGIN_DATA", "DB_OPEN",
      "DB_BEGIN_TRANS", "GET_SEQ_NO_AND_COUNT_UP", "GET_SEQ_NO", "RESET_SEQ_NO",
      "DB_COMIT", "DB_ROLLBACK", "DB_CLOSE", "TOTAL_PAGE",
      "DW_TOTAL_PAGE", "DW_DOCUMENTS_IN_BINDER", "DW_SET_USER_ATTRIBUTE", "DW_GET_USER_ATTRIBUTE",
      "DW_DELETE_USER_ATTRIBUTE", "DW_OUTPUT_TIFF_IMAGE", "DW_OUTPUT_PDF_IMAGE", "DW_OUTPUT_JPEG_IMAGE",
      "DW_OUTPUT_BMP_IMAGE", "DW_REDUCE_PAGE_NOISE", "DW_ROTATE_PAGE", "DW_ROTATE_PAGE_AUTO",
      "DW_DELETE_PAGE", "DW_PASTE_TEXT_ANNOTATION", "DW_PASTE_LINK_ANNOTATION", "DW_PASTE_BITMAP_ANNOTATION",
      "DW_PASTE_RECT_ANNOTATION", "DW_PASTE_LINE_ANNOTATION", "DW_PASTE_DATESTAMP_ANNOTATION", "DW_PASTE_FUSEN_ANNOTATION",
      "DW_PASTE_ANNOTATION_TOOL_FILE", "DW_PAGE_WIDTH", "DW_PAGE_HEIGHT", "DW_GET_PAGE_INFORMATION",
      "DW_GET_PAGE_COLOR_INFORMATION", "DW_GET_PAPER_SIZE", "DW_INSERT_DOCUMENT", "DW_CREATE_BINDER",
      "DW_INSERT_DOCUMENT_TO_BINDER", "DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER", "DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER", "DW_GET_DOCUMENT_FROM_BINDER",
      "DW_GET_ALL_DOCUMENTS_FROM_BINDER", "DW_DELETE_DOCUMENT_IN_BINDER", "DW_DEL_ANNO_TYPE", "DW_DEL_ANNO_TEXT",
      "DW_DEL_ANNO_STAMP", "DW_PROTECT_DOCUMENT", "DW_CREATE_DW_RESULT", "DW_SHOW_AND_HIDE_ANNOTATION",
      "DW_COPY_ANNOTATION", "DW_COPY_ATTRIBUTE", "DW_GET_TEXT_POSITION", "DW_SAVE_DOCUMENT",
      "DW_GET_COUNT_OF_ORIGINAL_DATA", "DW_GET_NAMES_OF_ORIGINAL_DATA", "DW_GET_ORIGINAL_DATA", "DW_INSERT_ORIGINAL_DATA",
      "DW_DELETE_ORIGINAL_DATA", "GET_IMAGE_INFORMATION", "LOAD_BROWSER_FORM", "SHOW_BROWSER_FORM",
      "CLOSE_BROWSER_FORM", "SET_BROWSER_POSITION", "SET_BROWSER_TEXT", "NAVIGATE_BROWSER",
      "SET_BROWSER_ELEMENT", "GET_BROWSER_ELEMENT", "SET_BROWSER_ELEMENT_BY_ID", "GET_BROWSER_ELEMENT_BY_ID",
      "SET_BROWSER_ELEMENT_CLICK_HANDLER",
};

// "NAME Handler [mode]" for every name.
const std::vector<std::string> kHandlers = {
      "SPLIT ReplaceSplit",
      "JOIN ReplaceJoin",
      "FILE_READ ReplaceFileRead",
      "REGEX_MATCH ReplaceRegExMatch",
      "CSV_FILE_READ ExecCsvFileRead",
      "FILE_READ_AND_MACRO_EXECUTE ReplaceFileReadAndMacroExecute",
      "FILE_WRITE ReplaceFileWrite",
      "CREATE_QR_BITMAP CreateQrBitmap",
      "SEND_MAIL ExecSendMail",
      "SEARCH_FILE SearchFile",
      "MOVE_FILE_USING_QUEUE MoveFileUsingQueue",
      "CALENDAR_JP GetJapaneseCalendar",
      "EXTRACT_FOUND_DATA GetExtractFoundData",
      "REMOVE_CONTROL_CHAR RemoveControlChar",
      "BUSINESS_DATE BusinessDate",
      "P_DATA ReplaceData PlainData",
      "P_EXISTS ReplaceData PlainExists",
      "N_DATA ReplaceData NamedData",
      "N_EXISTS ReplaceData NameExists",
      "SET_P_DATA ExecSetPData",
      "FILE_NAME ReplaceFileName",
      "BASE_FILE_NAME ReplaceBaseFileName",
      "FOLDER_PATH ReplaceFolderPath",
      "FOLDER_NAME ReplaceFolderName",
      "FILE_FULL_PATH ReplaceFullPathFileName",
      "FILE_NO ReplaceFileNo",
      "TOTAL_FILE_COUNT ReplaceTotalFileCount",
      "PAGE_NO ReplacePageNo",
      "SETTING_NAME ReplaceSettingName",
      "PROC_NAME ReplaceProcName",
      "LOAD_MACRO LoadMacro",
      "CHANGE_FILE ChangeFile",
      "PUT_BACK_FILE PutBackFile",
      "SYNBOL_POSITION ReplaceSymbolPosition",
      "SYNBOL_ANGLE ReplaceSymbolAngle",
      "SYNBOL_COUNT ReplaceSymbolInfo Count",
      "SYNBOL_PAGE ReplaceSymbolInfo Page",
      "SYMBOL_POSITION ReplaceSymbolPosition",
      "SYMBOL_ANGLE ReplaceSymbolAngle",
      "SYMBOL_COUNT ReplaceSymbolInfo Count",
      "SYMBOL_PAGE ReplaceSymbolInfo Page",
      "SYMBOL_CONCATENATION ReplaceSymbolConcatenation",
      "FILE_TO ReplaceFileTo To",
      "FILE_TO_COUNT ReplaceFileTo Count",
      "ERROR_RAISE ExecErrorRaise",
      "LOG_OUT ExecLogOut",
      "STOP_FILE_LOOP ExecStopFileLoop",
      "SET_USER_DATA ExecSetUserData",
      "GET_USER_DATA ExecGetUserData",
      "SET_U ExecSetUserData",
      "GET_U ExecGetUserData",
      "GET_USER_DATA_BY_NUMBER ExecGetUserDataByNumber",
      "GET_USER_DATA_KEY_BY_NUMBER ExecGetUserDataKeyByNumber",
      "DELETE_USER_DATA ExecDeleteUserData",
      "GET_USER_DATA_COUNT ExecGetUserDataCount",
      "GET_USER_DATA_EXISTS ExecGetUserDataExists",
      "LOAD_USER_DATA ExecLoadUserData",
      "SAVE_USER_DATA ExecSaveUserData",
      "SPLIT_USER_DATA ExecSplitUserData",
      "SORT_USER_DATA ExecSortUserData",
      "GET_GLOBAL_DATA ExecGetGlobalData",
      "GET_G ExecGetGlobalData",
      "GET_PLUGIN_DATA ExecGetPluginData",
      "DB_OPEN ExecDbOpen",
      "DB_BEGIN_TRANS ExecDbBeginTrans",
      "GET_SEQ_NO_AND_COUNT_UP ExecGetSeqNoAndCountup",
      "GET_SEQ_NO ExecGetSeqNo",
      "RESET_SEQ_NO ExecResetSeqNo",
      "DB_COMIT ExecDbComit",
      "DB_ROLLBACK ExecDbRollback",
      "DB_CLOSE ExecDbClose",
      "TOTAL_PAGE ReplaceTotalPage",
      "DW_TOTAL_PAGE ReplaceTotalPage",
      "DW_DOCUMENTS_IN_BINDER ReplaceDocuments",
      "DW_SET_USER_ATTRIBUTE ExecDwSetUserAttribute",
      "DW_GET_USER_ATTRIBUTE ExecDwGetUserAttribute",
      "DW_DELETE_USER_ATTRIBUTE ExecDwDeleteUserAttribute",
      "DW_OUTPUT_TIFF_IMAGE ExecDwConvertTiffImage",
      "DW_OUTPUT_PDF_IMAGE ExecDwConvertPdfImage",
      "DW_OUTPUT_JPEG_IMAGE ExecDwConvertJpegImage",
      "DW_OUTPUT_BMP_IMAGE ExecDwConvertBmpImage",
      "DW_REDUCE_PAGE_NOISE ExecReducePageNoise",
      "DW_ROTATE_PAGE ExecRotatePage",
      "DW_ROTATE_PAGE_AUTO ExecRotatePageAuto",
      "DW_DELETE_PAGE ExecDeletePage",
      "DW_PASTE_TEXT_ANNOTATION ExecPasteTextAnnotation",
      "DW_PASTE_LINK_ANNOTATION ExecPasteLinkAnnotation",
      "DW_PASTE_BITMAP_ANNOTATION ExecPasteBitmapAnnotation",
      "DW_PASTE_RECT_ANNOTATION ExecPasteRectAnnotation",
      "DW_PASTE_LINE_ANNOTATION ExecPasteLineAnnotation",
      "DW_PASTE_DATESTAMP_ANNOTATION ExecPasteDateStampAnnotation",
      "DW_PASTE_FUSEN_ANNOTATION ExecPasteFusenAnnotation",
      "DW_PASTE_ANNOTATION_TOOL_FILE ExecPasteAnnotationFile",
      "DW_PAGE_WIDTH ReplacePageWidth",
      "DW_PAGE_HEIGHT ReplacePageHeight",
      "DW_GET_PAGE_INFORMATION ExecGetPageInformation",
      "DW_GET_PAGE_COLOR_INFORMATION ExecGetPageColorInformation",
      "DW_GET_PAPER_SIZE ExecGetPaperSize",
      "DW_INSERT_DOCUMENT ExecInsertDocument",
      "DW_CREATE_BINDER ExecCreateBinder",
      "DW_INSERT_DOCUMENT_TO_BINDER ExecInsertDocumentToBinder",
      "DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER ExecGetPagesOfAllDocumentsInBinder",
      "DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER ExecGetNamesOfAllDocumentsInBinder",
      "DW_GET_DOCUMENT_FROM_BINDER ExecGetDocumentFromBinder",
      "DW_GET_ALL_DOCUMENTS_FROM_BINDER ExecGetAllDocumentsFromBinder",
      "DW_DELETE_DOCUMENT_IN_BINDER ExecDeleteDocumentInBinder",
      "DW_DEL_ANNO_TYPE ExecDeleteAnnotationByType",
      "DW_DEL_ANNO_TEXT ExecDeleteAnnotationByText",
      "DW_DEL_ANNO_STAMP ExecDeleteAnnotationByDateStamp",
      "DW_PROTECT_DOCUMENT ExecProtectDocument",
      "DW_CREATE_DW_RESULT ExecGetCreateDwResult",
      "DW_SHOW_AND_HIDE_ANNOTATION ExecShowAndHideAnnotation",
      "DW_COPY_ANNOTATION ExecCopyAnnotation",
      "DW_COPY_ATTRIBUTE ExecCopyAttribute",
      "DW_GET_TEXT_POSITION ExecGetTextPosition",
      "DW_SAVE_DOCUMENT ExecSaveDocument",
      "DW_GET_COUNT_OF_ORIGINAL_DATA ExecGetCountOfOriginalData",
      "DW_GET_NAMES_OF_ORIGINAL_DATA ExecGetNameOfOriginalData",
      "DW_GET_ORIGINAL_DATA ExecGetOriginalData",
      "DW_INSERT_ORIGINAL_DATA ExecInsertOriginalData",
      "DW_DELETE_ORIGINAL_DATA ExecDeleteOriginalData",
      "GET_IMAGE_INFORMATION ExecGetImageInfomation",
      "LOAD_BROWSER_FORM ExecLoadBrowserForm",
      "SHOW_BROWSER_FORM ExecShowBrowserForm",
      "CLOSE_BROWSER_FORM ExecCloseBrowserForm",
      "SET_BROWSER_POSITION ExecSetBrowserPosition",
      "SET_BROWSER_TEXT ExecSetBrowserText",
      "NAVIGATE_BROWSER ExecNavigateBrowser",
      "SET_BROWSER_ELEMENT ExecSetBrowserElement",
      "GET_BROWSER_ELEMENT ExecGetBrowserElement",
      "SET_BROWSER_ELEMENT_BY_ID ExecSetBrowserElementById",
      "GET_BROWSER_ELEMENT_BY_ID ExecGetBrowserElementById",
      "SET_BROWSER_ELEMENT_CLICK_HANDLER ExecSetBrowserElementClickHandler",
};

// Checks that the names are appended behind what the list already holds, and that each one is
// stored under itself as key and value.
TEST(AppKeywordTableTest, SetAppKeywordAddsTheNamesInRegistrationOrder) {
  auto list = common::StructuredDataClass::Create();
  // An entry from before the call, which must survive it as number 1.
  list->AddData("DATE", "DATE");
  AppMacroReplaceClass::SetAppKeyword(*list);
  // One earlier entry plus 133 names. It is an ASSERT because the loop below reads entries by
  // number and means nothing if the count is off. A new keyword changes this number as well as
  // kRegistrationOrder and kHandlers.
  ASSERT_EQ(list->Count(), 134);  // not cleared first
  EXPECT_EQ(list->DataKeyOfNumber(1), "DATE");
  for (std::size_t i = 0; i < kRegistrationOrder.size(); ++i) {
    // Entries are numbered from 1 and DATE holds number 1, so index 0 (SPLIT) is entry 2 and index
    // 132, the last name, is entry 134. The cast narrows the size_t index to the 16-bit number
    // used for lookup, which these values fit easily.
    const auto n = static_cast<std::int16_t>(i + 2);
    EXPECT_EQ(list->DataKeyOfNumber(n), kRegistrationOrder[i]);
    EXPECT_EQ(list->DataValueOfNumber(n), kRegistrationOrder[i]);
  }
}

// Turns each table row into one line of text and compares the lines with kHandlers. The handler is
// compared as a word here; that a call really gets to a handler is what the dispatch test below
// checks.
TEST(AppKeywordTableTest, EachNameHasTheHandlerAndModeWordOfTheTable) {
  std::vector<std::string> actual;
  for (const auto& row : AppMacroReplaceClass::KeywordTable()) {
    std::string text = std::string(row.name) + " " + std::string(row.handler);
    // The mode word is added only where there is one, so SPLIT gives "SPLIT ReplaceSplit" without
    // a trailing blank, and P_DATA gives "P_DATA ReplaceData PlainData". The mode is what tells
    // apart names that share a handler, such as P_DATA and P_EXISTS.
    if (!row.mode.empty()) text += " " + std::string(row.mode);
    actual.push_back(text);
  }
  // Comparing the whole lists catches a missing row, an extra row and a changed order, not just a
  // wrong handler.
  EXPECT_EQ(actual, kHandlers);
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under one suite name, and
// these tests need the message and thread state of AppMacroTest.
class AppKeywordDispatchTest : public AppMacroTest {};

// Every table name reaches a handler, which either changes the status or answers something;
// nothing else reaches one.
TEST_F(AppKeywordDispatchTest, EveryNameReachesAHandlerAndNoOtherNameDoes) {
  // The command line's caller name keeps the browser form from being created.
  run::ThisRunThread().gCallProgramName = "Veskolm Command";
  // A marker for "no handler wrote a status". It has to differ from whatever a handler may leave
  // behind, 0 included, or a handler that was reached would look like one that was not.
  constexpr std::int16_t kUntouched = 77;
  for (const std::string& name : kRegistrationOrder) {
    // A new answerer for each name, so that what one keyword changes in its context, such as the
    // path, does not carry over to the next.
    AppMacroReplaceClass answerer(ContextBuilder().Build());
    // Planted again for each name, since the handler before has usually left its own status here.
    run::ThisRunThread().gErrorCode = kUntouched;
    std::string answer;
    bool raised = false;
    try {
      // The call text has no argument list, so a keyword that needs arguments may fail. That is
      // enough here: the test asks whether a handler ran, not whether it succeeded.
      answer = answerer.ReplaceCustom(name, "%" + name);
    } catch (const common::RaisedError&) {
      // A raised error also proves that a handler was reached. An exception of another type is not
      // caught here and fails the test.
      raised = true;
    }
    // Any one of the three signs will do. A context reader with an empty path, for example, may
    // answer the empty text, but it sets the status to 0, which differs from 77. A name that
    // reaches nothing shows none of them: no error, status still 77, empty answer.
    EXPECT_TRUE(raised || Status() != kUntouched || !answer.empty()) << name;
  }
  // Near misses that must not match: other letter case, a blank after or before the name, words
  // that are not in this table (DATE among them), SYMBOL as the mere beginning of several names,
  // and the empty name.
  for (const char* name : {"file_name", "File_Name", "FILE_NAME ", " FILE_NAME", "IF",
                                  "LOOP", "DATE", "SYMBOL", ""}) {
    // The file and the call text would be right for FILE_NAME, so a name matched too loosely would
    // show up as "a.xdw" instead of the empty answer.
    AppMacroReplaceClass answerer(ContextBuilder().File("/in/a.xdw").Build());
    run::ThisRunThread().gErrorCode = kUntouched;
    EXPECT_EQ(answerer.ReplaceCustom(name, "%FILE_NAME"), "") << name;
    // An unknown name does not even reset the status. A caller of ReplaceCustom therefore cannot
    // take the status as the result of this call unless it has set it beforehand.
    EXPECT_EQ(Status(), kUntouched) << name;
    // This stays empty for an unknown name too, so it cannot be used to detect one.
    EXPECT_EQ(answerer.NotFoundKeyword(), "") << name;
  }
  // Covers both loops. Msg2 is the one to ask because a reported failure goes to Msg1 and Msg2,
  // while a keyword may put a notice on Msg1 alone, as CHANGE_FILE does when it announces the new
  // path.
  EXPECT_TRUE(messages_.Texts("Msg2").empty());
}

// The same mismatch seen through the evaluator: the lower-case name is accepted as a keyword,
// finds no handler because dispatch compares exactly, and is replaced by the empty text.
TEST_F(AppKeywordDispatchTest, ANameInOtherLetterCasePassesTheWhiteListButIsAnsweredEmpty) {
  context_ = ContextBuilder().File("/in/a.xdw");
  // The brackets make the empty answer visible. A call that fails under this default rule would
  // stay in the text, so its disappearance shows that the mismatch counts as answered.
  EXPECT_EQ(Evaluate("[{%file_name}][{%FILE_NAME}]"), "[][a.xdw]");
  // Status, messages and raised flag are the same as after a success. A wrong letter case in a
  // macro therefore leaves no trace except the missing text, and making it an error would change
  // the output of such macros.
  EXPECT_EQ(Status(), 0);
  EXPECT_TRUE(messages_.All().empty());
  EXPECT_FALSE(Raised());
}

}  // namespace
}  // namespace veskolm::appmacro
