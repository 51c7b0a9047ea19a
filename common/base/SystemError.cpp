// errno to Windows system error codes, and the Japanese system messages of those codes.
#include "common/base/SystemError.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/base/SystemErrorText.h"

namespace veskolm::common {
namespace {

// Translates a failed Linux call into a Windows error code, and such a code into the message a
// user reads. SystemErrorCode maps the errno value and, for ENOENT and ENOTDIR, looks at the file
// system again to choose between codes that Linux does not tell apart. SystemErrorMessage takes
// the code from there, first from its own table and then, for codes marked with
// kSystemErrorErrnoBit, from the C library.
bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder a path lies in; "." for a bare name.
std::string ParentFolder(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // Trailing slashes are gone by now, so "/a/b/" gives "/a" and not "/a/b".
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For an entry directly under the root the cut below would give an empty text, which names no
  // folder.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace

std::uint32_t SystemErrorCode(int errnoValue, std::string_view path) {
  switch (errnoValue) {
    case 0: return 0;
    case ENOENT:
      if (path.empty()) return kSystemErrorFileNotFound;
      // For a missing "/data/x.txt" this is 2 when "/data" is a folder, else 3. The check runs
      // after the failed call, so it reports the folder as it is now.
      return IsFolder(ParentFolder(path)) ? kSystemErrorFileNotFound : kSystemErrorPathNotFound;
    case ENOTDIR: {
      struct stat st;
      std::string text(path);
      // lstat does not follow a final link, so a link counts as no folder even when it leads to
      // one. When an earlier part of the path is a file, lstat fails itself and the answer is 3.
      if (!text.empty() && ::lstat(text.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        return kSystemErrorDirectoryName;
      }
      return kSystemErrorPathNotFound;
    }
    case EACCES:
    case EPERM:
    case EISDIR: return kSystemErrorAccessDenied;
    case EROFS: return 19;
    case EBUSY:
    case ETXTBSY:
    // A non-blocking flock on a file locked elsewhere fails with EAGAIN, hence the sharing
    // violation.
    case EAGAIN: return kSystemErrorSharingViolation;
    case EEXIST: return kSystemErrorAlreadyExists;
    case ENOTEMPTY: return kSystemErrorDirNotEmpty;
    case ENOSPC:
    case EDQUOT: return 112;
    case ENAMETOOLONG: return 206;
    case EINVAL: return 87;
    case ELOOP: return 1921;
    case EIO: return 1117;
    case EMFILE:
    case ENFILE: return 4;
    case ENOMEM: return 8;
    case EXDEV: return kSystemErrorNotSameDevice;
    // The bit keeps raw errno values apart from Windows codes: EPIPE is 32 on Linux and would
    // otherwise read as a sharing violation.
    default: return kSystemErrorErrnoBit | static_cast<std::uint32_t>(errnoValue);
  }
}

std::string SystemErrorMessage(std::uint32_t code) {
  const char* text = nullptr;
  switch (code) {
    case 1: text = "ファンクションが間違っています。"; break;
    case 2: text = "指定されたファイルが見つかりません。"; break;
    case 3: text = "指定されたパスが見つかりません。"; break;
    case 4: text = "システムはファイルを開くことができません。"; break;
    case 5: text = "アクセスが拒否されました。"; break;
    case 8: text = "このコマンドを実行するのに十分な記憶域がありません。"; break;
    case 17: text = "システムは別のディスク ドライブにファイルを移動できません。"; break;
    case 19: text = "メディアは書き込み禁止になっています。"; break;
    case 32: text = "プロセスはファイルにアクセスできません。別のプロセスが使用中です。"; break;
    case 33:
      text = "プロセスはファイルにアクセスできません。別のプロセスがファイルの一部をロックしています。";
      break;
    case 80: text = "ファイルがあります。"; break;
    case 87: text = "パラメーターが間違っています。"; break;
    case 112: text = "ディスクに十分な空き領域がありません。"; break;
    case 123: text = "ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。"; break;
    case 145: text = "ディレクトリが空ではありません。"; break;
    case 183: text = "既に存在するファイルを作成することはできません。"; break;
    case 206: text = "ファイル名または拡張子が長すぎます。"; break;
    case 267: text = "ディレクトリ名が無効です。"; break;
    case 1117: text = "I/O デバイス エラーが発生したため、要求を実行できませんでした。"; break;
    case 1921: text = "ファイル名を解決できません。"; break;
    default: break;
  }
  // The line break is added here, so the table's entries must not carry one; SystemErrorText adds
  // its own.
  if (text) return std::string(text) + "\r\n";
  // The bit alone is not enough: what remains must be below 4096, the range Linux keeps for errno
  // values. 0x20000020 passes and asks for the text of 32.
  if ((code & kSystemErrorErrnoBit) && (code & ~kSystemErrorErrnoBit) < 4096) {
    // No Windows counterpart: the platform's own wording is the best the user can get.
    return SystemErrorText(static_cast<int>(code & ~kSystemErrorErrnoBit));
  }
  return {};
}

}  // namespace veskolm::common
