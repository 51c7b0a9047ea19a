// AppMacroReplaceClass: the application's macro vocabulary on top of the macro processor. It
// plays one of two roles:
// - runner: MacroReplace (static; calling it on an instance is the same) runs the processor
//   over a settings text in its LOOP, IF and main passes with the 133 application keyword names
//   on the white lists (MacroReplace2: the run condition's reduced form); white-listed names
//   the processor does not know go to the callback object handed in;
// - answerer: a short-lived instance filled with the run's context by a callback (AppKeywordCallback.h), ReplaceCustom
//   hands one keyword call to its handler, which reports its outcome through the thread's
//   status (gErrorCode, gErrorDetail; run/StatusMessageWriter.h).
//
// Adding a keyword family: its handlers are declared below under the family's heading and
// defined in the family's own AppMacroReplaceClass<Family>.cpp; the name-to-handler table is
// AppMacroReplaceClassKeywords.cpp. A handler takes the call text ("%NAME(...)", without "{"
// "}", results of inner calls already in it between the markers 1 and 2) and returns the text
// that replaces the call; RunKeyword below is the frame most handlers use.
//
// Everything runs on the calling thread; an instance belongs to one thread.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appmacro/AppMacroContext.h"
#include "appmacro/VeskoltBrowser.h"
#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/regex/QxRegexp.h"
#include "common/tree/StructuredDataClass.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceCallback.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::docuworks {
class DocuWorksAnnotationClass;
}  // namespace veskolm::docuworks

namespace veskolm::appmacro {

// Sets the thread's status to vCode and raises 6300 with vDescription: a keyword failure whose
// status is not its trap's, which the trap then keeps (AppMacroReplaceClass::Trapped).
[[noreturn]] void RaiseWithStatus(std::int16_t vCode, const std::string& vDescription);

// How deep texts may evaluate texts (global data calling global data, macro files loading macro
// files) before the innermost is refused with status 8.
inline constexpr int kNestedMacroDepthLimit = 32;

class AppMacroReplaceClass : public macro::MacroReplaceCallback {
 public:
  // One row of the keyword table, as the dispatch sees it: the name, the handler member's name
  // and the mode word it is handed (empty for most).
  struct KeywordTableRow {
    std::string_view name;
    std::string_view handler;
    std::string_view mode;
  };

  AppMacroReplaceClass();
  explicit AppMacroReplaceClass(AppMacroContext vContext);
  // Drops the references to the trees and the document; the callers' objects live on.
  ~AppMacroReplaceClass() override;
  AppMacroReplaceClass(const AppMacroReplaceClass&) = delete;
  AppMacroReplaceClass& operator=(const AppMacroReplaceClass&) = delete;

  // The context an answerer works with.
  const AppMacroContext& Context() const { return context_; }
  AppMacroContext& Context() { return context_; }
  void SetContext(AppMacroContext vContext) { context_ = std::move(vContext); }
  // The context one property at a time, as a caller fills an answerer field by field; the
  // fields mean what AppMacroContext says.
  void SetSetName(const std::string& value) { context_.SetName = value; }
  void SetSetPath(const std::string& value) { context_.SetPath = value; }
  void SetBasicSet(const common::StructuredDataPtr& value) { context_.BasicSet = value; }
  void SetDetailSet(const common::StructuredDataPtr& value) { context_.DetailSet = value; }
  void SetProcPropertySet(const common::StructuredDataPtr& value) {
    context_.ProcPropertySet = value;
  }
  void SetAnalyzeData(const common::StructuredDataPtr& value) { context_.AnalyzeData = value; }
  void SetUserData(const common::StructuredDataPtr& value) { context_.UserData = value; }
  void SetDbList(const common::StructuredDataPtr& value) { context_.DbList = value; }
  const std::string& PathFileName() const { return context_.PathFileName; }
  void SetPathFileName(const std::string& value) { context_.PathFileName = value; }
  void SetSavePathFileName(const std::string& value) { context_.SavePathFileName = value; }
  void SetNowProcPage(std::int16_t value) { context_.NowProcPage = value; }
  void SetNowProcScopeEndPage(std::int16_t value) { context_.NowProcScopeEndPage = value; }
  std::int32_t NowProcFileNo() const { return context_.NowProcFileNo; }
  void SetNowProcFileNo(std::int32_t value) { context_.NowProcFileNo = value; }
  std::int32_t TotalFileCount() const { return context_.TotalFileCount; }
  void SetTotalFileCount(std::int32_t value) { context_.TotalFileCount = value; }
  const std::shared_ptr<docuworks::DocuWorksFileClass>& RefDwFile() const {
    return context_.RefDwFile;
  }
  void SetRefDwFile(std::shared_ptr<docuworks::DocuWorksFileClass> value) {
    context_.RefDwFile = std::move(value);
  }
  // "{" + call text + "}" of the last call a validating handler started here; empty before.
  const std::string& NotFoundKeyword() const { return notFoundKeyword_; }

  // Full evaluation of a settings text: the parts between "#--" one after another, each through
  // the LOOP, IF and main passes. Errors raised by keywords without an error trap, or by the
  // processor, end the evaluation and reach the caller. A runner needs no state of its own, so
  // that a caller evaluating a text for every file need not make one.
  static std::string MacroReplace(const std::string& vString,
                                  macro::MacroReplaceCallback* vCallBackObject);
  // The run condition's form: an IF pass, then the main pass with the built-in keywords and
  // GET_GLOBAL_DATA, GET_G, SPLIT and SETTING_NAME only; no "#--" parts, no LOOP pass.
  static std::string MacroReplace2(const std::string& vString,
                                   macro::MacroReplaceCallback* vCallBackObject);
  // Adds the 133 application names to the list in table order (key = value = name), without
  // clearing it first.
  static void SetAppKeyword(common::StructuredDataClass& vList);
  static void SetAppKeyword(const common::StructuredDataPtr& vList) {
    if (!vList) common::RaiseRuntime(common::kErrObjectNotSet, "AppMacroReplaceClass");
    SetAppKeyword(*vList);
  }
  // Hands the call to the handler of vKeyword (exact, case-sensitive name) and returns its
  // answer; the empty text, with the status untouched, for a name that is not in the table.
  std::string ReplaceCustom(const std::string& vKeyword, const std::string& vString);

  // What the keywords that only read the context answer (FILE_NAME, BASE_FILE_NAME, ...: the
  // file being processed and where it stands in the run). Their handlers answer just that, with
  // status 0, whatever the call text, so a caller may answer them without an answerer.
  using ContextReader = std::string (*)(const AppFileContext& vFile);
  // The reader of vKeyword (exact name); null for a keyword that does more, or for no keyword.
  static ContextReader ContextReaderOf(const std::string& vKeyword);

  // The callback of nested runs: a fresh answerer with this context (without
  // NowProcScopeEndPage), PathFileName and RefDwFile copied back, and rule B (AppKeywordCallback.h).
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;
  // Evaluates a text with the full vocabulary, every keyword in it answered with this context.
  // Beyond kNestedMacroDepthLimit nested runs on the thread the text is not evaluated: status 8
  // is reported at once and the empty text returned, so a text that calls itself ends instead
  // of exhausting the stack.
  std::string RunNestedMacro(const std::string& vString);

  // The argument matcher of the handlers (macro/MacroArguments.h): inner results keep their
  // commas and backslashes, "\," and "\\" are a comma and a backslash; element 3 on are the
  // groups. No value when the call does not fit.
  static common::QxRegexpResult MatchMacroArguments(
      std::string_view vPattern, const std::string& vString,
      std::int32_t vMatchMode = common::kQxRegexpCaptureMode);
  // The same matcher under the name the handlers of the other keyword families call it by.
  static common::QxRegexpResult MatchExMacro(
      std::string_view vPattern, const std::string& vString,
      std::int32_t vMatchMode = common::kQxRegexpCaptureMode) {
    return MatchMacroArguments(vPattern, vString, vMatchMode);
  }
  // The text up to and including the first start marker, the text between it and the end
  // marker, and the rest from the end marker on; with vOption "Last" the last end marker
  // counts, otherwise the first after the start marker. Empty when either marker is missing.
  static std::vector<std::string> SearchDelimitedSection(const std::string& vString,
                                                         const std::string& vStart,
                                                         const std::string& vEnd,
                                                         const std::string& vOption);
  // One-line storage of texts with tabs and line breaks: "[!Tab]", "[!CrLf]", "[!Cr]", "[!Lf]".
  static std::string EscapeTabsAndBreaks(const std::string& vString);
  static std::string UnescapeTabsAndBreaks(const std::string& vString);
  // The same pair under the names the user-data keywords of the other family call them by.
  static std::string EncodeControlChar(const std::string& vString) {
    return EscapeTabsAndBreaks(vString);
  }
  static std::string DecodeControlChar(const std::string& vString) {
    return UnescapeTabsAndBreaks(vString);
  }
  // vTrue or vFalse as the operator (">", "<", ">=", "=>", "<=", "=<", "=", "!=", blanks around
  // ignored) holds between the operands, compared as currency values when both are numbers and
  // by character codes otherwise; vDefault for any other operator. 6 for a number beyond the
  // currency range.
  std::string CompareByOperator(const std::string& vOperator, const std::string& vLeft,
                                const std::string& vRight, const std::string& vTrue,
                                const std::string& vFalse, const std::string& vDefault) const;

  // The keyword table in registration order.
  static std::vector<KeywordTableRow> KeywordTable();

  // The browser form while SHOW_BROWSER_FORM of this answerer waits on it, connected so that
  // its ElementClick events reach eBrowser_ElementClick; empty otherwise, and disconnected when
  // the answerer ends.
  VeskoltBrowserEventConnection eBrowser;

 private:
  using Handler = std::string (AppMacroReplaceClass::*)(const std::string& vString);
  using ModeHandler = std::string (AppMacroReplaceClass::*)(const std::string& vString,
                                                            const std::string& vMode);
  struct KeywordEntry {
    std::string_view name;
    Handler handler;          // null when the entry has a mode word
    ModeHandler modeHandler;  // null when it has none
    std::string_view mode;
    std::string_view handlerName;
    ContextReader reader;  // what the handler answers, for a keyword that only reads the context
  };
  static const std::vector<KeywordEntry>& Keywords();
  static const KeywordEntry* FindKeyword(const std::string& vKeyword);

  // ---- The handler frame (AppMacroReplaceClassFrame.cpp) ----
  // Status 1 with "{" + vString + "}" as detail and NotFoundKeyword; returns vString, the
  // provisional result.
  std::string BeginKeyword(const std::string& vString);
  // Status 0; returns vResult.
  static std::string Succeed(std::string vResult);
  // What a trap does with a caught error: vCode with "<description> マクロ = {vString}".
  static void SetTrappedError(std::int16_t vCode, const std::string& vDescription,
                              const std::string& vString);
  // Runs vBody under an error trap: whatever it raises sets vTrapCode (SetTrappedError), and
  // the answer is vResult as the body left it. A body that set a failure status of its own
  // before raising (RaiseWithStatus: a code other than 0, 1 and the one it started with)
  // keeps that status instead.
  template <class Body>
  static std::string Trapped(std::int16_t vTrapCode, const std::string& vString,
                             std::string& vResult, Body&& vBody);
  // The status a trap sets: the body's own failure status when it set one since it started
  // with vEntryCode, else vTrapCode.
  static std::int16_t TrapStatus(std::int16_t vTrapCode, std::int16_t vEntryCode);
  // The usual handler: BeginKeyword; a call that does not fit vPattern with at least vGroups
  // groups keeps status 1 and answers the call text; otherwise vWork(match) answers with
  // status 0. With a trap code (kStatusMacroError, kStatusDocumentApi), what vWork raises is
  // trapped; with kNoTrap it leaves the handler.
  static constexpr std::int16_t kNoTrap = 0;
  template <class Work>
  std::string RunKeyword(const std::string& vString, std::string_view vPattern,
                         std::size_t vGroups, std::int16_t vTrapCode, Work&& vWork);
  // Sends a keyword's message through the thread's message object; nothing without one.
  static void WriteMessage(const std::string& vMessage, const std::string& vTarget = "Msg1",
                           const std::string& vStatus = "OK");

  // ---- Processing context and control (AppMacroReplaceClassContext.cpp,
  //      AppMacroReplaceClassControl.cpp, AppMacroReplaceClassDocumentInfo.cpp) ----
  // The context keywords' answers, their readers, and what they read of this context.
  static std::string FileNameOf(const AppFileContext& vFile);
  static std::string BaseFileNameOf(const AppFileContext& vFile);
  static std::string FolderPathOf(const AppFileContext& vFile);
  static std::string FolderNameOf(const AppFileContext& vFile);
  static std::string FullPathFileNameOf(const AppFileContext& vFile);
  static std::string FileNoOf(const AppFileContext& vFile);
  static std::string TotalFileCountOf(const AppFileContext& vFile);
  AppFileContext FileContext() const { return FileContextOf(context_); }
  std::string ReplaceFileName(const std::string& vString);
  std::string ReplaceBaseFileName(const std::string& vString);
  std::string ReplaceFolderPath(const std::string& vString);
  std::string ReplaceFolderName(const std::string& vString);
  std::string ReplaceFullPathFileName(const std::string& vString);
  std::string ReplaceFileNo(const std::string& vString);
  std::string ReplaceTotalFileCount(const std::string& vString);
  std::string LoadMacro(const std::string& vString);
  std::string ChangeFile(const std::string& vString);
  std::string PutBackFile(const std::string& vString);
  std::string ExecErrorRaise(const std::string& vString);
  std::string ExecLogOut(const std::string& vString);
  std::string ExecStopFileLoop(const std::string& vString);
  std::string ReplaceTotalPage(const std::string& vString);
  std::string ReplaceDocuments(const std::string& vString);
  std::string ReplacePageWidth(const std::string& vString);
  std::string ReplacePageHeight(const std::string& vString);
  // "Pages" or "Documents" of the current document, and "Width" or "Height" of one of its
  // pages, in decimal. The current document is RefDwFile when the caller holds one open, else
  // PathFileName opened for update and closed again without saving.
  std::string GetDocumentInfoValue(const std::string& vWhat);
  std::string GetPageInfoValue(const std::string& vWhat, std::int16_t vPage);

  // ---- Names: PAGE_NO, SETTING_NAME, PROC_NAME ----
  std::string ReplacePageNo(const std::string& vString);
  std::string ReplaceSettingName(const std::string& vString);
  std::string ReplaceProcName(const std::string& vString);

  // ---- Texts and files ----
  std::string ReplaceSplit(const std::string& vString);
  std::string ReplaceJoin(const std::string& vString);
  std::string ReplaceFileRead(const std::string& vString);
  std::string ReplaceFileReadAndMacroExecute(const std::string& vString);
  std::string ReplaceFileWrite(const std::string& vString);
  std::string SearchFile(const std::string& vString);
  std::string RemoveControlChar(const std::string& vString);

  // ---- CSV tables ----
  std::string ExecCsvFileRead(const std::string& vString);
  std::string GetExtractFoundData(const std::string& vString);

  // ---- User data ----
  std::string ExecSetUserData(const std::string& vString);
  std::string ExecGetUserData(const std::string& vString);
  std::string ExecGetUserDataByNumber(const std::string& vString);
  std::string ExecGetUserDataKeyByNumber(const std::string& vString);
  std::string ExecDeleteUserData(const std::string& vString);
  std::string ExecGetUserDataCount(const std::string& vString);
  std::string ExecGetUserDataExists(const std::string& vString);
  std::string ExecLoadUserData(const std::string& vString);
  std::string ExecSaveUserData(const std::string& vString);
  std::string ExecSplitUserData(const std::string& vString);
  std::string ExecSortUserData(const std::string& vString);

  // ---- Global data, plug-in data, regular-expression matches ----
  std::string ExecGetGlobalData(const std::string& vString);
  std::string ExecGetPluginData(const std::string& vString);
  std::string ReplaceRegExMatch(const std::string& vString);
  // The thread "グローバルデータ" of BasicSet; null when there is none.
  common::StructuredDataPtr GlobalDataThread() const;

  // ---- Recognition results ----
  std::string ReplaceData(const std::string& vString, const std::string& vMode);
  std::string ExecSetPData(const std::string& vString);
  std::string ReplaceSymbolPosition(const std::string& vString);
  std::string ReplaceSymbolAngle(const std::string& vString);
  std::string ReplaceSymbolInfo(const std::string& vString, const std::string& vMode);
  std::string ReplaceSymbolConcatenation(const std::string& vString);
  std::string ReplaceFileTo(const std::string& vString, const std::string& vMode);

  // ---- Mail, QR bitmaps, queued moves ----
  std::string CreateQrBitmap(const std::string& vString);
  std::string ExecSendMail(const std::string& vString);
  std::string MoveFileUsingQueue(const std::string& vString);

  // ---- Calendars ----
  std::string GetJapaneseCalendar(const std::string& vString);
  std::string BusinessDate(const std::string& vString);

  // ---- Databases ----
  std::string ExecDbOpen(const std::string& vString);
  std::string ExecDbBeginTrans(const std::string& vString);
  std::string ExecGetSeqNoAndCountup(const std::string& vString);
  std::string ExecGetSeqNo(const std::string& vString);
  std::string ExecResetSeqNo(const std::string& vString);
  std::string ExecDbComit(const std::string& vString);
  std::string ExecDbRollback(const std::string& vString);
  std::string ExecDbClose(const std::string& vString);

  // ---- Document user attributes and pages (AppMacroReplaceClassAttributesAndPages.cpp) ----
  // The workers work on the current document (CurrentDocument.h) and save what they change
  // only when they opened it themselves.
  std::string ExecDwSetUserAttribute(const std::string& vString);
  std::string ExecDwGetUserAttribute(const std::string& vString);
  std::string ExecDwDeleteUserAttribute(const std::string& vString);
  std::string ExecReducePageNoise(const std::string& vString);
  std::string ExecRotatePage(const std::string& vString);
  std::string ExecRotatePageAuto(const std::string& vString);
  std::string ExecDeletePage(const std::string& vString);
  void ExecDwSetUserAttributeSub(const std::string& vName, const std::string& vValue,
                                 const std::string& vType);
  std::string ExecDwGetUserAttributeSub(const std::string& vName);
  void ExecDwDeleteUserAttributeSub(const std::string& vName);
  void ExecReducePageNoiseSub(std::int16_t vPage, std::int16_t vLevel);
  void ExecRotatePageSub(std::int16_t vPage, std::int16_t vAngle);
  void ExecRotatePageAutoSub(std::int32_t vPage);
  void ExecDeletePageSub(std::int16_t vPage);
  // Deletes the pages whose numbers are keys of the user-data thread vName, from the last page
  // backwards, and reports them in ascending order; a missing thread deletes nothing.
  void ExecDeletePageByUserData(const std::string& vName);

  // ---- Page images (AppMacroReplaceClassPageImages.cpp) ----
  std::string ExecDwConvertTiffImage(const std::string& vString);
  std::string ExecDwConvertPdfImage(const std::string& vString);
  std::string ExecDwConvertJpegImage(const std::string& vString);
  std::string ExecDwConvertBmpImage(const std::string& vString);
  // Writes pages vStartPage to vEndPage (0: the start page alone) of the current document as
  // an image file of vType ("TIFF", "PDF", "JPEG", "DIB"); the document is never saved.
  void ExecDwConvertImageSub(const std::string& vType, const std::string& vOutputPath,
                             std::int16_t vResolution, std::int16_t vColor,
                             std::int16_t vStartPage, std::int16_t vEndPage,
                             const std::string& vCompress, const std::string& vMethod);

  // ---- Annotations: pasting (AppMacroReplaceClassAnnotationPaste.cpp) ----
  // The workers add one annotation to the current document, under top-level annotation
  // vParentNo of the page when that is not 0, and apply the attribute set vSetName
  // (AnnotationAttributeSet.h); the sticky note and the tool file answer the page's number of
  // top-level annotations afterwards.
  std::string ExecPasteTextAnnotation(const std::string& vString);
  std::string ExecPasteLinkAnnotation(const std::string& vString);
  std::string ExecPasteBitmapAnnotation(const std::string& vString);
  std::string ExecPasteRectAnnotation(const std::string& vString);
  std::string ExecPasteLineAnnotation(const std::string& vString);
  std::string ExecPasteDateStampAnnotation(const std::string& vString);
  std::string ExecPasteFusenAnnotation(const std::string& vString);
  std::string ExecPasteAnnotationFile(const std::string& vString);
  void ExecPasteTextAnnotationSub(std::int16_t vPage, const std::string& vText, std::int32_t vX,
                                  std::int32_t vY, const std::string& vSetName,
                                  std::int32_t vParentNo);
  void ExecPasteLinkAnnotationSub(std::int16_t vPage, const std::string& vCaption,
                                  std::int32_t vX, std::int32_t vY, const std::string& vSetName);
  void ExecPasteBitmapAnnotationSub(std::int16_t vPage, const std::string& vBitmapPath,
                                    std::int32_t vX, std::int32_t vY, std::int32_t vParentNo);
  void ExecPasteLineAnnotationSub(std::int16_t vPage, std::int32_t vX, std::int32_t vY,
                                  std::int32_t vHorVec, std::int32_t vVerVec,
                                  const std::string& vSetName, std::int32_t vParentNo);
  void ExecPasteRectAnnotationSub(std::int16_t vPage, std::int32_t vX, std::int32_t vY,
                                  std::int32_t vWidth, std::int32_t vHeight,
                                  const std::string& vSetName, std::int32_t vParentNo);
  void ExecPasteDateStampAnnotationSub(std::int16_t vPage, const std::string& vTopText,
                                       const std::string& vBottomText, std::int32_t vX,
                                       std::int32_t vY, const std::string& vSetName,
                                       std::int32_t vWidth, std::int32_t vParentNo);
  std::string ExecPasteFusenAnnotationSub(std::int16_t vPage, std::int32_t vX, std::int32_t vY,
                                          std::int32_t vWidth, std::int32_t vHeight,
                                          const std::string& vSetName);
  std::string ExecPasteAnnotationFileSub(std::int16_t vPage, std::int32_t vX, std::int32_t vY,
                                         const std::string& vPath, std::int16_t vNumber,
                                         std::int32_t vParentNo);

  // ---- Annotations: deleting (AppMacroReplaceClassAnnotationDelete.cpp) ----
  // The workers remove the selected top-level annotations of page vPage of the current
  // document, only those positioned inside the area set vAreaSetName when it is not empty; a
  // document opened here is saved also when nothing was removed.
  std::string ExecDeleteAnnotationByType(const std::string& vString);
  std::string ExecDeleteAnnotationByText(const std::string& vString);
  std::string ExecDeleteAnnotationByDateStamp(const std::string& vString);
  using DeleteAnnotationWorker = void (AppMacroReplaceClass::*)(std::int16_t vPage,
                                                                const std::string& vSelection,
                                                                const std::string& vAreaSetName);
  // The frame the three share: status 1 until the call fits vPattern, the checks of the sets
  // (vKeyword leads their texts), the worker, and status 4 for whatever is raised.
  std::string RunDeleteAnnotation(const std::string& vString, std::string_view vPattern,
                                  const std::string& vKeyword, DeleteAnnotationWorker vWorker);
  void ExecDeleteAnnotationByTypeSub(std::int16_t vPage, const std::string& vTypeSetName,
                                     const std::string& vAreaSetName);
  void ExecDeleteAnnotationByTextSub(std::int16_t vPage, const std::string& vExpression,
                                     const std::string& vAreaSetName);
  void ExecDeleteAnnotationByDateStampSub(std::int16_t vPage, const std::string& vExpression,
                                          const std::string& vAreaSetName);
  // Walks the page's top-level annotations, read afresh, and hands each that vSelected picks
  // to DeleteAnnotationInArea.
  template <class Selected>
  void DeleteSelectedAnnotations(std::int16_t vPage, const std::string& vAreaSetName,
                                 Selected&& vSelected);
  // Removes the annotation, with its message, unless an area set is named and its position
  // lies outside the set's rectangle (edges included).
  void DeleteAnnotationInArea(std::int16_t vPage, const std::string& vAreaSetName,
                              docuworks::DocuWorksAnnotationClass& vAnnotation);

  // ---- Page information and paper sizes ----
  std::string ExecGetPageInformation(const std::string& vString);
  std::string ExecGetPageColorInformation(const std::string& vString);
  std::string ExecGetPaperSize(const std::string& vString);

  // ---- Binders ----
  std::string ExecCreateBinder(const std::string& vString);
  std::string ExecInsertDocumentToBinder(const std::string& vString);
  std::string ExecGetPagesOfAllDocumentsInBinder(const std::string& vString);
  std::string ExecGetNamesOfAllDocumentsInBinder(const std::string& vString);
  std::string ExecGetDocumentFromBinder(const std::string& vString);
  std::string ExecGetAllDocumentsFromBinder(const std::string& vString);
  std::string ExecDeleteDocumentInBinder(const std::string& vString);

  // ---- Protection, insertion, image information, creation results ----
  std::string ExecProtectDocument(const std::string& vString);
  std::string ExecGetCreateDwResult(const std::string& vString);
  std::string ExecInsertDocument(const std::string& vString);
  std::string ExecGetImageInfomation(const std::string& vString);

  // ---- Annotation display and copies, attribute copies, text positions ----
  std::string ExecShowAndHideAnnotation(const std::string& vString);
  std::string ExecCopyAnnotation(const std::string& vString);
  std::string ExecCopyAttribute(const std::string& vString);
  std::string ExecGetTextPosition(const std::string& vString);
  // The search of DW_GET_TEXT_POSITION with its arguments converted (a flag is on when not 0);
  // raises what fails, leaving what it wrote to the user data.
  void ExecGetTextPositionSub(std::int16_t vPage, const std::string& vText,
                              const std::string& vResultName, std::int16_t vIgnoreCase,
                              std::int16_t vIgnoreWidth, std::int16_t vIgnoreKana,
                              std::int16_t vMargin);

  // ---- Saving and original data ----
  std::string ExecSaveDocument(const std::string& vString);
  std::string ExecGetCountOfOriginalData(const std::string& vString);
  std::string ExecGetNameOfOriginalData(const std::string& vString);
  std::string ExecGetOriginalData(const std::string& vString);
  std::string ExecInsertOriginalData(const std::string& vString);
  std::string ExecDeleteOriginalData(const std::string& vString);

  // ---- Browser forms ----
  std::string ExecLoadBrowserForm(const std::string& vString);
  std::string ExecShowBrowserForm(const std::string& vString);
  std::string ExecCloseBrowserForm(const std::string& vString);
  std::string ExecSetBrowserPosition(const std::string& vString);
  std::string ExecSetBrowserText(const std::string& vString);
  std::string ExecNavigateBrowser(const std::string& vString);
  std::string ExecSetBrowserElement(const std::string& vString);
  std::string ExecGetBrowserElement(const std::string& vString);
  std::string ExecSetBrowserElementById(const std::string& vString);
  std::string ExecGetBrowserElementById(const std::string& vString);
  std::string ExecSetBrowserElementClickHandler(const std::string& vString);
  // The frame of the browser-form keywords with a pattern: without a loaded form status 8
  // "not loaded" and the empty text, else RunKeyword trapping status 8, with vWork(form, match).
  template <class Work>
  std::string RunBrowserKeyword(const std::string& vString, std::string_view vPattern,
                                std::size_t vGroups, Work&& vWork);
  // A click on an element of the shown form runs the global text "<element>_click" (any letter
  // case) with this answerer's context; no such text, nothing. What the text raises passes on.
  void eBrowser_ElementClick(const std::string& vElementName);

  AppMacroContext context_;
  std::string notFoundKeyword_;
  // Whether the last RunNestedMacro of this answerer was cut short at the nesting limit, so
  // that a keyword running texts in a loop stops instead of running into it again.
  bool nestedRunCut_ = false;
  // Held in place: an answerer is made for every keyword call, and few keywords need it.
  common::CommonLibClass commonLib_;
};

template <class Body>
std::string AppMacroReplaceClass::Trapped(std::int16_t vTrapCode, const std::string& vString,
                                          std::string& vResult, Body&& vBody) {
  const std::int16_t entryCode = run::ThisRunThread().gErrorCode;
  try {
    std::forward<Body>(vBody)();
  } catch (const common::RaisedError& error) {
    SetTrappedError(TrapStatus(vTrapCode, entryCode), error.Description(), vString);
  } catch (const std::bad_alloc&) {
    SetTrappedError(TrapStatus(vTrapCode, entryCode),
                    common::RuntimeErrorText(common::kErrOutOfMemory), vString);
  } catch (const std::exception&) {
    SetTrappedError(TrapStatus(vTrapCode, entryCode),
                    common::RuntimeErrorText(common::kErrInvalidArgument), vString);
  }
  return vResult;
}

template <class Work>
std::string AppMacroReplaceClass::RunKeyword(const std::string& vString,
                                             std::string_view vPattern, std::size_t vGroups,
                                             std::int16_t vTrapCode, Work&& vWork) {
  std::string result = BeginKeyword(vString);
  const auto body = [&] {
    const common::QxRegexpResult arguments = MatchMacroArguments(vPattern, vString);
    if (!macro::HasGroups(arguments, vGroups)) return;
    result = std::forward<Work>(vWork)(*arguments);
    run::ThisRunThread().gErrorCode = run::kStatusSuccess;
  };
  if (vTrapCode == kNoTrap) {
    body();
    return result;
  }
  return Trapped(vTrapCode, vString, result, body);
}

}  // namespace veskolm::appmacro
