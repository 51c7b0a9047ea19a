// Starting the desktop's opener for a path.
#include "common/process/DesktopOpen.h"

#include <unistd.h>

#include <cstdlib>

namespace veskolm::common {

// Finds the desktop's opener in the PATH folders and starts it for a path, or builds the Japanese
// texts that tell the user why that did not work. DesktopOpen chains the first two steps and
// reports just whether a start succeeded. A caller that wants the reason runs them itself, keeps
// the returned process and passes its exit code, or the missing-opener case, on to the text
// functions.
std::string DesktopOpenerProgram() {
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t from = 0;
  // The bound includes the size so that the last folder is handled like the others. With
  // "/usr/bin:/bin" (13 characters) `from` runs 0, 9, 14, and 14 ends the loop.
  while (from <= folders.size()) {
    std::size_t end = folders.find(':', from);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(from, end - from);
    from = end + 1;
    // An empty or relative entry would name the current folder, where anybody may have put a
    // program of that name.
    if (folder.empty() || folder[0] != '/') continue;
    const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + "xdg-open";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::optional<SpawnedProcess> StartDesktopOpener(const std::string& opener,
                                                 const std::string& path, int& error) {
  error = 0;
  // Here `error` stays 0, which tells "nothing was tried" from a start that failed.
  if (opener.empty() || path.empty()) return std::nullopt;
  const std::string argument = path[0] == '-' ? "./" + path : path;
  return SpawnedProcess::Start(opener, {opener, argument}, error);
}

std::optional<SpawnedProcess> StartDesktopOpener(const std::string& opener,
                                                 const std::string& path) {
  int error = 0;
  return StartDesktopOpener(opener, path, error);
}

bool DesktopOpen(const std::string& path) {
  // The temporary process object dies with this statement, and its destructor gives the running
  // opener to the reaper.
  return StartDesktopOpener(DesktopOpenerProgram(), path).has_value();
}

std::string DesktopOpenFailureText(const std::string& path, const std::string& reason) {
  return "次のファイルまたはフォルダを開けませんでした。\r\n" + path + "\r\n" + reason;
}

std::string DesktopOpenerMissingReason() {
  return "デスクトップで開くためのプログラム xdg-open がありません。(パッケージ xdg-utils)";
}

std::string DesktopOpenerExitReason(int exitCode) {
  // The exit codes xdg-open documents.
  switch (exitCode) {
    case 2: return "ファイルまたはフォルダがありません。";
    case 3: return "開くためのプログラムが見つかりません。";
    default:
      return "開くためのプログラムがエラーで終了しました。(xdg-open 終了コード " +
             std::to_string(exitCode) + ")";
  }
}

}  // namespace veskolm::common
