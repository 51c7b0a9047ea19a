// The file and folder keywords of the macro processor. They do no file work of their own: the
// common library does it, retrying a failing operation for DefaultRetrySec without handling the
// front end's events meanwhile, and never replacing an existing file. Every failure becomes the
// keyword's own 6300 error.
#include <optional>
#include <string_view>

#include "common/files/DirClass.h"
#include "common/vb/VbNumber.h"
#include "macro/KeywordErrorFrame.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {
namespace {

// EXISTS_FILE, EXISTS_FOLDER and IS_FOLDER_EMPTY put these words into the macro text, so a changed
// spelling changes what a macro compares its result with.
constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";
// The number placeholder of MULTI_COPY_FILE's target name (letter case significant).
constexpr std::string_view kNumberPlaceholder = "[No]";

// The one argument of a keyword whose pattern is "%NAME(path)", or nothing.
std::optional<std::string> PathArgument(const MacroReplaceClass& processor,
                                        const std::string& keyword, const std::string& vString) {
  // The keyword goes into the pattern unescaped, so it must hold no character special to regular
  // expressions. The group needs at least one character: "%DELETE_FILE()" gives nothing, and the
  // caller returns the call unchanged. The "$" makes the group run to the last parenthesis, so
  // "%DELETE_FILE(a(1).txt)" gives "a(1).txt".
  const auto match =
      processor.MatchEx_Macro(R"(/\%)" + keyword + R"(\((.+?)\)$/k)", vString);
  if (!HasGroups(match, 1)) return std::nullopt;
  // The pattern's own groups start at index 3 of a match: [3] is the first, [4] the second, [5]
  // the third.
  return (*match)[3];
}

// Puts the number in place of each placeholder: "p[No]_[No].pdf" with 2 gives "p2_2.pdf". The
// search runs over the target, not the output, so inserted digits are not scanned again. Without a
// placeholder the name comes back unchanged, and all copies of one MULTI_COPY_FILE call then aim
// at the same file.
std::string WithNumber(const std::string& target, int number) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = target.find(kNumberPlaceholder); at != std::string::npos;
       at = target.find(kNumberPlaceholder, from)) {
    out.append(target, from, at - from).append(std::to_string(number));
    from = at + kNumberPlaceholder.size();
  }
  // When the placeholder ends the name, from equals the length and this appends an empty tail.
  return out.append(target, from);
}

}  // namespace

std::string MacroReplaceClass::ExecCreateFolder(const std::string& vString) {
  // The name stands here for the error and again for the pattern; both have to agree with the
  // entry in Builtins().
  return RunInKeywordErrorFrame("CREATE_FOLDER", vString, [&] {
    const auto path = PathArgument(*this, "CREATE_FOLDER", vString);
    if (!path) return vString;
    // Here the library's own return value becomes the result, whereas COPY_FILE, MOVE_FILE and
    // CHANGE_FOLDER leave empty text.
    return common::DirClass::CreateFolder(*path, defaultRetrySec_);
  });
}

std::string MacroReplaceClass::ExecDeleteFile(const std::string& vString) {
  return RunInKeywordErrorFrame("DELETE_FILE", vString, [&] {
    const auto path = PathArgument(*this, "DELETE_FILE", vString);
    if (!path) return vString;
    // A file that is not there is no error: the result is empty, while a deletion gives the path
    // back, so a macro can tell the two apart. The empty text is built as std::string because
    // every return of the lambda must have the same type.
    if (!common::DirClass::ExistsFile(*path)) return std::string();
    commonLib_.DeleteFile(*path, defaultRetrySec_, false);
    return *path;
  });
}

std::string MacroReplaceClass::ExecDeleteFolder(const std::string& vString) {
  return RunInKeywordErrorFrame("DELETE_FOLDER", vString, [&] {
    const auto path = PathArgument(*this, "DELETE_FOLDER", vString);
    if (!path) return vString;
    // The check and the removal both use the form DelYen gives, but the result below is the path
    // as the writer wrote it.
    const std::string folder = common::DirClass::DelYen(*path);
    if (!common::DirClass::ExistsDir(folder)) return std::string();
    commonLib_.RemoveDirectory(folder, defaultRetrySec_, false);
    return *path;
  });
}

std::string MacroReplaceClass::ExecExistsFile(const std::string& vString) {
  return RunInKeywordErrorFrame("EXISTS_FILE", vString, [&] {
    const auto path = PathArgument(*this, "EXISTS_FILE", vString);
    if (!path) return vString;
    return std::string(common::DirClass::ExistsFile(*path) ? kTrue : kFalse);
  });
}

std::string MacroReplaceClass::ExecExistsFolder(const std::string& vString) {
  return RunInKeywordErrorFrame("EXISTS_FOLDER", vString, [&] {
    const auto path = PathArgument(*this, "EXISTS_FOLDER", vString);
    if (!path) return vString;
    return std::string(common::DirClass::ExistsDir(*path) ? kTrue : kFalse);
  });
}

std::string MacroReplaceClass::ExecCopyFile(const std::string& vString) {
  return RunInKeywordErrorFrame("COPY_FILE", vString, [&] {
    // The first group stops at the first comma it can and the second runs to the closing
    // parenthesis, so only the target may hold commas: "%COPY_FILE(a,b,c)" copies "a" to "b,c".
    // MOVE_FILE splits its arguments the same way.
    const auto match = MatchEx_Macro(R"(/\%COPY_FILE\((.+?),(.+?)\)$/k)", vString);
    if (!HasGroups(match, 2)) return vString;
    commonLib_.CopyFile((*match)[3], (*match)[4], defaultRetrySec_, false, false);
    return std::string();
  });
}

std::string MacroReplaceClass::ExecMultiCopyFile(const std::string& vString) {
  return RunInKeywordErrorFrame("MULTI_COPY_FILE", vString, [&] {
    // The digits must be the last argument, so commas before them stay in the target:
    // "%MULTI_COPY_FILE(a,b,c,3)" copies "a" three times to "b,c".
    const auto match =
        MatchEx_Macro(R"(/\%MULTI_COPY_FILE\((.+?),(.+?),(\d+?)\)$/k)", vString);
    if (!HasGroups(match, 3)) return vString;
    const std::int16_t count = common::CInt(std::string_view((*match)[5]));
    // Numbers run from 1 to count inclusive, and a count of 0 copies nothing. The index is an int
    // because a 16-bit one could not pass a count of 32767 to end the loop.
    for (int i = 1; i <= count; ++i) {
      // An error raised here ends the loop, and nothing in this handler removes the copies already
      // made.
      commonLib_.CopyFile((*match)[3], WithNumber((*match)[4], i), defaultRetrySec_, false, false);
    }
    return std::string();
  });
}

std::string MacroReplaceClass::ExecMoveFile(const std::string& vString) {
  return RunInKeywordErrorFrame("MOVE_FILE", vString, [&] {
    const auto match = MatchEx_Macro(R"(/\%MOVE_FILE\((.+?),(.+?)\)$/k)", vString);
    if (!HasGroups(match, 2)) return vString;
    commonLib_.MoveFile((*match)[3], (*match)[4], defaultRetrySec_, false, false);
    return std::string();
  });
}

std::string MacroReplaceClass::ExecIsFolderEmpty(const std::string& vString) {
  return RunInKeywordErrorFrame("IS_FOLDER_EMPTY", vString, [&] {
    const auto path = PathArgument(*this, "IS_FOLDER_EMPTY", vString);
    if (!path) return vString;
    common::DirClass search;
    search.SerchFileName("*.*", *path);
    // A missing list counts the same as an empty one, and the pointer has to be tested before its
    // contents. Subfolders count too: a folder that holds only another folder gives "False".
    const bool empty = (!search.FileList() || search.FileList()->empty()) &&
                       (!search.DirList() || search.DirList()->empty());
    return std::string(empty ? kTrue : kFalse);
  });
}

// The name part of the argument, or the first free numbered form of it in the folder part
// ("a.pdf" -> "a_0001.pdf"); the writer joins it with the folder.
std::string MacroReplaceClass::ExecGetSequenceFileName(const std::string& vString) {
  return RunInKeywordErrorFrame("GET_SEQUENCE_FILENAME", vString, [&] {
    const auto path = PathArgument(*this, "GET_SEQUENCE_FILENAME", vString);
    if (!path) return vString;
    // The name goes first and the folder second, the reverse of their order in the path. The
    // folder only serves the search for a free name.
    return common::DirClass::CreateFileName(common::DirClass::GetFileNameFromFullPath(*path),
                                            common::DirClass::GetPathFromFullPath(*path));
  });
}

std::string MacroReplaceClass::ExecChangeFolder(const std::string& vString) {
  return RunInKeywordErrorFrame("CHANGE_FOLDER", vString, [&] {
    const auto path = PathArgument(*this, "CHANGE_FOLDER", vString);
    if (!path) return vString;
    common::DirClass::ChangeFolder(*path, defaultRetrySec_, false);
    return std::string();
  });
}

// The three time keywords differ only in the DirClass call. They do not test whether the file
// exists, as DELETE_FILE does; that case is left to the library, and an error it raises passes
// through the frame.
std::string MacroReplaceClass::ExecGetCreationTime(const std::string& vString) {
  return RunInKeywordErrorFrame("GET_CREATION_TIME", vString, [&] {
    const auto path = PathArgument(*this, "GET_CREATION_TIME", vString);
    if (!path) return vString;
    return common::DirClass::GetFileTimeCreation(*path);
  });
}

std::string MacroReplaceClass::ExecGetLastWriteTime(const std::string& vString) {
  return RunInKeywordErrorFrame("GET_LAST_WRITE_TIME", vString, [&] {
    const auto path = PathArgument(*this, "GET_LAST_WRITE_TIME", vString);
    if (!path) return vString;
    return common::DirClass::GetFileTimeLastWrite(*path);
  });
}

std::string MacroReplaceClass::ExecGetLastAccessTime(const std::string& vString) {
  return RunInKeywordErrorFrame("GET_LAST_ACCESS_TIME", vString, [&] {
    const auto path = PathArgument(*this, "GET_LAST_ACCESS_TIME", vString);
    if (!path) return vString;
    return common::DirClass::GetFileTimeLastAccess(*path);
  });
}

}  // namespace veskolm::macro
