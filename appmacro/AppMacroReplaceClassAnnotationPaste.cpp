// The keywords that paste one annotation on a page of the current document: a text, a link, a
// bitmap, a straight line, a rectangle, a date stamp, a sticky note, or an annotation of an
// annotation-tool file; all but the bitmap and the tool file finish it with an attribute set of
// the user data. Argument n of a call is element n + 2 of the match; every error after the
// match is status 4, and a document opened here is then closed without saving.
#include <optional>
#include <string_view>

#include "appmacro/AnnotationAttributeSet.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

// Turns the text of one macro call into one annotation on a page. A handler gives RunKeyword its
// pattern and number of captures, and its lambda converts the captured strings into typed
// arguments for a worker. The worker passes PasteOnCurrentDocument a lambda that adds the
// annotation; that template alone fixes the order of opening, parent lookup, adding, counting,
// attribute set and saving. The message follows once the template has returned, so a paste that
// throws writes none. The sticky note and tool file handlers return the page's annotation count,
// the others an empty string.
constexpr std::string_view kTextPattern =
    R"(/\%DW_PASTE_TEXT_ANNOTATION\((\d+?),((?:.|\n)*?),(\d+?),(\d+?),(.*?)(?:,(\d+?))?\)$/k)";
// No capture for a parent exists here, so a trailing number stays in the set name: "10,20,Set1,3"
// gives the position 10, 20 and the set "Set1,3".
constexpr std::string_view kLinkPattern =
    R"(/\%DW_PASTE_LINK_ANNOTATION\((\d+?),((?:.|\n)*?),(\d+?),(\d+?),(.*?)\)$/k)";
// Two or three numbers close the call. The lazy path stops as soon as only those are left:
// "1,a.bmp,10,20,3" gives the position 10, 20 and parent 3, "1,a.bmp,10,20" the same position and
// no parent.
constexpr std::string_view kBitmapPattern =
    R"(/\%DW_PASTE_BITMAP_ANNOTATION\((\d+?),(.+?),(\d+?),(\d+?)(?:,(\d+?))?\)$/k)";
// The digit captures take no sign, so a call with a negative position or vector does not match at
// all.
constexpr std::string_view kLinePattern =
    R"(/\%DW_PASTE_LINE_ANNOTATION\((\d+?),(\d+?),(\d+?),(\d+?),(\d+?),(.*?)(?:,(\d+?))?\)$/k)";
// The captures lie as in kLinePattern, with width and height in place of the two vector parts, so
// both handlers read the same elements.
constexpr std::string_view kRectPattern =
    R"(/\%DW_PASTE_RECT_ANNOTATION\((\d+?),(\d+?),(\d+?),(\d+?),(\d+?),(.*?)(?:,(\d+?))?\)$/k)";
// A single number after the set is taken as the width: "Set,40" is width 40 without a parent. The
// width capture accepts no digits so that a parent can be given alone: "Set,,3" is no width and
// parent 3.
constexpr std::string_view kDateStampPattern =
    R"(/\%DW_PASTE_DATESTAMP_ANNOTATION\((\d+?),((?:.|\n)*?),((?:.|\n)*?),(\d+?),(\d+?),(.*?)(?:,(\d*?))?(?:,(\d+?))?\)$/k)";
// Page, position, width and height come before the set name, which runs to the closing bracket; a
// number after it becomes part of the name.
constexpr std::string_view kFusenPattern =
    R"(/\%DW_PASTE_FUSEN_ANNOTATION\((\d+?),(\d+?),(\d+?),(\d+?),(\d+?),(.*?)\)$/k)";
// When two numbers end the call, the lazy path leaves both to the captures behind it:
// "1,10,20,p,2,5" takes annotation 2 of the file p and puts it under parent 5.
constexpr std::string_view kToolFilePattern =
    R"(/\%DW_PASTE_ANNOTATION_TOOL_FILE\((\d+?),(\d+?),(\d+?),(.+?),(\d+?)(?:,(\d+?))?\)$/k)";

// A parent number left out or empty means the page itself.
std::int32_t ParentNo(const std::string& vArgument) {
  // A written 0 has the same effect as no number, because PasteOnCurrentDocument looks up a handle
  // only for a number other than 0.
  return vArgument.empty() ? 0 : common::CLng(vArgument);
}

std::string PageText(std::int16_t vPage) { return "Page : " + std::to_string(vPage); }

// The frame of the workers: the current document, the parent's handle, the annotation added
// (and given what belongs to its kind) by vAdd(document, parent handle), the page's count of
// top-level annotations when vCount asks for it (read before the set is applied), the attribute
// set, then the save of a document opened here. The annotation list is emptied afterwards, so
// a document the caller holds open does not keep objects of earlier pastes in it.
template <class Add>
std::string PasteOnCurrentDocument(const AppMacroContext& vContext, std::int16_t vPage,
                                   std::int32_t vParentNo,
                                   std::optional<AnnotationSetKind> vSetKind,
                                   const std::string& vSetName, bool vCount, Add&& vAdd) {
  // Lives until the function returns, so an exception in a later step destroys it without
  // SaveIfOpenedHere having been reached.
  CurrentDocument document(vContext);
  // Keep this lookup directly before vAdd: the tool file worker takes the parent's position from
  // what the lookup has loaded, and reading another annotation in between could replace it.
  const std::int32_t parent =
      vParentNo == 0 ? 0 : document->GetAnnotationHandleFromNo(vPage, vParentNo);
  // The shared pointer keeps the annotation alive to the end of the function, also past
  // ReleaseAllAnnotation.
  const std::shared_ptr<docuworks::DocuWorksAnnotationClass> added =
      std::forward<Add>(vAdd)(*document, parent);
  std::string count;
  if (vCount) {
    // PageAnnotations reports what this call loads, so the page is read after vAdd, with the new
    // annotation in place. As only the top level is counted, a paste under a parent does not raise
    // the number.
    document->GetPageInformation(vPage);
    count = std::to_string(document->PageAnnotations());
  }
  if (vSetKind) {
    // User data is asked for only here, so a paste without a set kind needs none. The set meets an
    // annotation that already has its text, caption or stamp fields; where both write the same
    // property, the set comes last.
    ApplyAnnotationAttributeSet(*vSetKind, RequireTree(vContext.UserData), vSetName, *added);
  }
  document->ReleaseAllAnnotation();
  // Reached only when all steps before it have succeeded. A document that was open before the call
  // is not saved here and keeps the change in memory for its holder.
  document.SaveIfOpenedHere();
  return count;
}

using File = docuworks::DocuWorksFileClass;
using AnnotationPtr = std::shared_ptr<docuworks::DocuWorksAnnotationClass>;

}  // namespace

// Traced with "2,Hello, you,100,200,Set1,3": a[3] is "2", a[4] "Hello, you", a[5] "100", a[6]
// "200", a[7] "Set1" and a[8] "3". The text may hold commas, since it ends at the first place
// where two plain numbers follow between commas.
std::string AppMacroReplaceClass::ExecPasteTextAnnotation(const std::string& vString) {
  // The 6 is the number of captures, the optional parent included, which makes a[8] the last
  // element read. A capture added to or removed from the pattern changes this number and the
  // indices behind it.
  return RunKeyword(vString, kTextPattern, 6, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // An empty text pastes nothing and opens nothing.
                      if (a[4].empty()) return std::string();
                      // The conversions finish before the worker starts, so a number that does not
                      // convert fails before a document is opened. The page becomes 16 bits wide,
                      // the positions 32.
                      ExecPasteTextAnnotationSub(common::CInt(a[3]), a[4], common::CLng(a[5]),
                                                 common::CLng(a[6]), a[7], ParentNo(a[8]));
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteLinkAnnotation(const std::string& vString) {
  return RunKeyword(vString, kLinkPattern, 5, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // An empty caption ends the call before the numbers are converted, with no
                      // document opened and no message written.
                      if (a[4].empty()) return std::string();
                      ExecPasteLinkAnnotationSub(common::CInt(a[3]), a[4], common::CLng(a[5]),
                                                 common::CLng(a[6]), a[7]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteBitmapAnnotation(const std::string& vString) {
  return RunKeyword(vString, kBitmapPattern, 5, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The path needs no test for being empty, as its capture demands at least
                      // one character.
                      ExecPasteBitmapAnnotationSub(common::CInt(a[3]), a[4], common::CLng(a[5]),
                                                   common::CLng(a[6]), ParentNo(a[7]));
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteLineAnnotation(const std::string& vString) {
  return RunKeyword(vString, kLinePattern, 7, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      ExecPasteLineAnnotationSub(common::CInt(a[3]), common::CLng(a[4]),
                                                 common::CLng(a[5]), common::CLng(a[6]),
                                                 common::CLng(a[7]), a[8], ParentNo(a[9]));
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteRectAnnotation(const std::string& vString) {
  return RunKeyword(vString, kRectPattern, 7, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      ExecPasteRectAnnotationSub(common::CInt(a[3]), common::CLng(a[4]),
                                                 common::CLng(a[5]), common::CLng(a[6]),
                                                 common::CLng(a[7]), a[8], ParentNo(a[9]));
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteDateStampAnnotation(const std::string& vString) {
  return RunKeyword(vString, kDateStampPattern, 8, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The first trailing number is the width (it may be empty), the second
                      // the parent.
                      const std::int32_t width = common::IsNumeric(a[9]) ? common::CLng(a[9]) : 0;
                      ExecPasteDateStampAnnotationSub(common::CInt(a[3]), a[4], a[5],
                                                      common::CLng(a[6]), common::CLng(a[7]), a[8],
                                                      width, ParentNo(a[10]));
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecPasteFusenAnnotation(const std::string& vString) {
  return RunKeyword(vString, kFusenPattern, 6, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The count the worker returns is the result of the keyword, unlike in the
                      // handlers above, which drop the worker's outcome.
                      return ExecPasteFusenAnnotationSub(common::CInt(a[3]), common::CLng(a[4]),
                                                         common::CLng(a[5]), common::CLng(a[6]),
                                                         common::CLng(a[7]), a[8]);
                    });
}

std::string AppMacroReplaceClass::ExecPasteAnnotationFile(const std::string& vString) {
  return RunKeyword(vString, kToolFilePattern, 6, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The number of the annotation within the file, a[7], is narrowed to 16 bits
                      // like the page. The positions stay at 32 bits, because the worker may still
                      // add the parent's to them.
                      return ExecPasteAnnotationFileSub(common::CInt(a[3]), common::CLng(a[4]),
                                                        common::CLng(a[5]), a[6],
                                                        common::CInt(a[7]), ParentNo(a[8]));
                    });
}

void AppMacroReplaceClass::ExecPasteTextAnnotationSub(std::int16_t vPage, const std::string& vText,
                                                      std::int32_t vX, std::int32_t vY,
                                                      const std::string& vSetName,
                                                      std::int32_t vParentNo) {
  // The returned string is ignored: with vCount false it stays empty.
  PasteOnCurrentDocument(context_, vPage, vParentNo, AnnotationSetKind::kText, vSetName, false,
                         [&](File& file, std::int32_t parent) {
                           AnnotationPtr added = file.AddTextAnnotation(vPage, vX, vY, parent);
                           added->SetText(vText);
                           return added;
                         });
  WriteMessage("テキストアノテーションを貼り付けました。" + PageText(vPage));
}

void AppMacroReplaceClass::ExecPasteLinkAnnotationSub(std::int16_t vPage,
                                                      const std::string& vCaption,
                                                      std::int32_t vX, std::int32_t vY,
                                                      const std::string& vSetName) {
  // A link goes on the page itself: the parent number is fixed at 0, no handle is looked up, and
  // the lambda leaves its second parameter unnamed.
  PasteOnCurrentDocument(context_, vPage, 0, AnnotationSetKind::kLink, vSetName, false,
                         [&](File& file, std::int32_t) {
                           AnnotationPtr added = file.AddLinkAnnotation(vPage, vX, vY);
                           added->SetCaption(vCaption);
                           return added;
                         });
  WriteMessage("リンクアノテーションを貼り付けました。" + PageText(vPage));
}

void AppMacroReplaceClass::ExecPasteBitmapAnnotationSub(std::int16_t vPage,
                                                        const std::string& vBitmapPath,
                                                        std::int32_t vX, std::int32_t vY,
                                                        std::int32_t vParentNo) {
  // The nullopt switches the attribute set off, so the set name beside it is not read.
  PasteOnCurrentDocument(context_, vPage, vParentNo, std::nullopt, "", false,
                         [&](File& file, std::int32_t parent) {
                           return file.AddBitmapAnnotation(vPage, vX, vY, vBitmapPath, parent);
                         });
  WriteMessage("ビットマップアノテーションを貼り付けました。" + PageText(vPage));
}

void AppMacroReplaceClass::ExecPasteLineAnnotationSub(std::int16_t vPage, std::int32_t vX,
                                                      std::int32_t vY, std::int32_t vHorVec,
                                                      std::int32_t vVerVec,
                                                      const std::string& vSetName,
                                                      std::int32_t vParentNo) {
  // The set kind must name the kind of annotation the lambda adds. Both reach
  // ApplyAnnotationAttributeSet together, and nothing here compares them.
  PasteOnCurrentDocument(
      context_, vPage, vParentNo, AnnotationSetKind::kStraightLine, vSetName, false,
      [&](File& file, std::int32_t parent) {
        return file.AddLineAnnotation(vPage, vX, vY, vHorVec, vVerVec, parent);
      });
  WriteMessage("直線アノテーションを貼り付けました。" + PageText(vPage));
}

void AppMacroReplaceClass::ExecPasteRectAnnotationSub(std::int16_t vPage, std::int32_t vX,
                                                      std::int32_t vY, std::int32_t vWidth,
                                                      std::int32_t vHeight,
                                                      const std::string& vSetName,
                                                      std::int32_t vParentNo) {
  PasteOnCurrentDocument(context_, vPage, vParentNo, AnnotationSetKind::kRectangle, vSetName,
                         false, [&](File& file, std::int32_t parent) {
                           return file.AddRectAnnotation(vPage, vX, vY, vWidth, vHeight, parent);
                         });
  WriteMessage("矩形アノテーションを貼り付けました。" + PageText(vPage));
}

void AppMacroReplaceClass::ExecPasteDateStampAnnotationSub(
    std::int16_t vPage, const std::string& vTopText, const std::string& vBottomText,
    std::int32_t vX, std::int32_t vY, const std::string& vSetName, std::int32_t vWidth,
    std::int32_t vParentNo) {
  PasteOnCurrentDocument(context_, vPage, vParentNo, AnnotationSetKind::kDateStamp, vSetName,
                         false, [&](File& file, std::int32_t parent) {
                           AnnotationPtr added = file.AddDateStampAnnotation(vPage, vX, vY, parent);
                           // Both fields are written, also when empty.
                           added->SetTopField(vTopText);
                           added->SetBottomField(vBottomText);
                           // A width of 0 means none was given and leaves the width the stamp was
                           // created with; the attribute set, applied later, may still change it.
                           if (vWidth != 0) added->SetWidth(vWidth);
                           return added;
                         });
  WriteMessage("日付アノテーションを貼り付けました。" + PageText(vPage));
}

std::string AppMacroReplaceClass::ExecPasteFusenAnnotationSub(std::int16_t vPage, std::int32_t vX,
                                                              std::int32_t vY,
                                                              std::int32_t vWidth,
                                                              std::int32_t vHeight,
                                                              const std::string& vSetName) {
  // There is no parent argument, so 0 goes to the template, which then skips the lookup, and to
  // AddFusenAnnotation. On a page with two top-level annotations the call returns "3".
  std::string count = PasteOnCurrentDocument(
      context_, vPage, 0, AnnotationSetKind::kFusen, vSetName, true,
      [&](File& file, std::int32_t) {
        return file.AddFusenAnnotation(vPage, vX, vY, vWidth, vHeight, 0);
      });
  WriteMessage("付箋アノテーションを貼り付けました。" + PageText(vPage));
  return count;
}

std::string AppMacroReplaceClass::ExecPasteAnnotationFileSub(std::int16_t vPage, std::int32_t vX,
                                                             std::int32_t vY,
                                                             const std::string& vPath,
                                                             std::int16_t vNumber,
                                                             std::int32_t vParentNo) {
  // The count returned is that of the page's top level, also when the annotation goes under a
  // parent.
  std::string count = PasteOnCurrentDocument(
      context_, vPage, vParentNo, std::nullopt, "", true, [&](File& file, std::int32_t parent) {
        // Under a parent the position counts from the parent's, which the handle lookup has
        // just read; a sum beyond 32 bits fails (6).
        std::int32_t x = vX;
        std::int32_t y = vY;
        // Without a parent, vX and vY are positions on the page and go on unchanged.
        if (parent != 0) {
          // The sum is made in double, which holds the sum of two 32-bit numbers exactly, and CLng
          // then checks its range. A parent at 500 and a vX of 30 give 530; 2000000000 and
          // 2000000000 give 4000000000, which fails instead of wrapping round.
          x = common::CLng(static_cast<double>(file.GetAnnoInfoHorPos()) + vX);
          y = common::CLng(static_cast<double>(file.GetAnnoInfoVerPos()) + vY);
        }
        return file.AddAnnotationFile(vPage, x, y, vPath, vNumber, parent);
      });
  WriteMessage("アノテーションファイルの" + std::to_string(vNumber) +
               "番目のアノテーションを貼り付けました。" + PageText(vPage));
  return count;
}

}  // namespace veskolm::appmacro
