// DirClass: text operations on file and folder names, existence tests and the generators of
// names that are not yet taken.
#include "common/files/DirClass.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <iterator>

#include "common/base/RaisedError.h"
#include "common/base/TrimBlanks.h"

namespace veskolm::common {
namespace {

// The name generators count in 16 bits: the suffix after 32766 overflows.
constexpr int kLastSuffix = 32767;

std::string Suffix(int counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "_%04d", counter);
  return digits;
}

// The characters that the Windows platform forbids in names, and the line breaks and tabs that
// macro results bring along. All are ASCII, so no byte of a multibyte character is one of them.
// A table, as every byte of every filed file's name is looked up.
constexpr std::array<bool, 256> kForbiddenInName = [] {
  std::array<bool, 256> forbidden{};
  for (const unsigned char c : std::string_view("\\/:*?\"<>|\t\r\n")) forbidden[c] = true;
  // Mended: a NUL from recognised data ended the name at the system call, so "x\0y" filed
  // the document as "x" while the messages showed the whole name.
  forbidden['\0'] = true;
  return forbidden;
}();

bool IsForbiddenInName(char c) { return kForbiddenInName[static_cast<unsigned char>(c)]; }

}  // namespace

std::string DirClass::GetFileTypeString(const std::string& vFileName) {
  auto dot = vFileName.rfind('.');
  return dot == std::string::npos ? vFileName : vFileName.substr(dot + 1);
}

std::string DirClass::GetBeforeFileTypeString(const std::string& vFileName) {
  auto dot = vFileName.rfind('.');
  return dot == std::string::npos ? vFileName : vFileName.substr(0, dot);
}

std::string DirClass::AddYen(const std::string& vPathName) {
  if (!vPathName.empty() && vPathName.back() == '/') return vPathName;
  return vPathName + "/";
}

std::string DirClass::PathInFolder(const std::string& vPathName, std::string_view vName) {
  std::string path;
  path.reserve(vPathName.size() + 1 + vName.size());
  path.append(vPathName);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(vName);
  return path;
}

std::string DirClass::DelYen(const std::string& vPathName) {
  auto last = vPathName.find_last_not_of('/');
  return last == std::string::npos ? std::string() : vPathName.substr(0, last + 1);
}

std::string DirClass::FolderFormat(const std::string& vString) { return DelYen(vString); }

std::string DirClass::GetFileNameFromFullPath(const std::string& fullPath) {
  auto slash = fullPath.rfind('/');
  return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

std::string DirClass::GetPathFromFullPath(const std::string& fullPath) {
  auto slash = fullPath.rfind('/');
  return slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
}

std::string DirClass::StripNull(const std::string& strOrg) {
  return strOrg.substr(0, strOrg.find('\0'));
}

std::string DirClass::DeleteCanNotUseFileName(const std::string& vPathFileName) {
  // Every forbidden character goes, so one pass serves (removing one never makes another). A
  // name seldom holds one (every filed file's name comes here): it is then only trimmed.
  const auto forbidden = std::find_if(vPathFileName.begin(), vPathFileName.end(),
                                      [](char c) { return IsForbiddenInName(c); });
  if (forbidden == vPathFileName.end()) return TrimBlanks(vPathFileName);
  std::string text;
  text.reserve(vPathFileName.size());
  text.append(vPathFileName.begin(), forbidden);
  std::copy_if(forbidden, vPathFileName.end(), std::back_inserter(text),
               [](char c) { return !IsForbiddenInName(c); });
  return TrimBlanks(text);
}

bool DirClass::ExistsFile(const std::string& path) {
  // A dangling link counts: the name is taken, and nothing may be moved onto it.
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool DirClass::ExistsDir(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DirClass::CreateFileName(const std::string& vFileName, const std::string& vPathName) {
  const std::string folder = AddYen(vPathName);
  const std::string extension = GetFileTypeString(vFileName);
  const bool hasExtension = vFileName.find('.') != std::string::npos;
  // A taken name without extension is numbered as a whole ("name_0001"); the numbering only
  // keeps an extension apart when there is one.
  const std::string base =
      hasExtension ? vFileName.substr(0, vFileName.size() - extension.size() - 1) : vFileName;
  std::string candidate = vFileName;
  for (int counter = 1;; ++counter) {
    if (!ExistsFile(folder + candidate)) return candidate;
    candidate = base + Suffix(counter) + (hasExtension ? "." + extension : std::string());
    if (counter == kLastSuffix) RaiseRuntime(kErrOverflow, "DirClass");
  }
}

std::string DirClass::CreateFolderName(const std::string& vFolderName) {
  std::string candidate = vFolderName;
  for (int counter = 1;; ++counter) {
    if (!ExistsDir(candidate)) return candidate;
    candidate = vFolderName + Suffix(counter);
    if (counter == kLastSuffix) RaiseRuntime(kErrOverflow, "DirClass");
  }
}

}  // namespace veskolm::common
