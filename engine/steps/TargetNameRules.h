// The rules that a folder and a file name a step builds from its macro texts must meet before
// the step writes anything there (the copy and move steps, the conversion step): a name short
// enough to be numbered within the file system's limit, a folder that is absolute, and no ".."
// that read or recognised data put in where the setting did not write one.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::engine {

// A generated name may take at most this many bytes, which leaves room for the numbering of a
// taken name within the file system's limit of 255.
inline constexpr std::int32_t kMaxTargetNameBytes = 240;

// Whether the name is longer than kMaxTargetNameBytes, counted in the system code page (as the
// settings' authors know it) or in UTF-8 (the bytes the file system here counts).
bool IsTargetNameTooLong(const std::string& vName);

// What a step does with such a name: status 3 reported at once, gErrorRaised set.
void ReportTargetNameTooLong();

// Why the expanded folder must not be used, as the refusal message words it ("フォルダが絶対パス
// ではない", "フォルダに設定にない上位フォルダ(..)の指定が含まれる"); empty when it may be used.
// vSettingText is the folder's text as the setting writes it.
std::string RefusedFolderReason(const std::string& vSettingText, const std::string& vFolder);

// The same for an expanded file name: a name ".." that the setting's text did not write, and
// any name "." or "..", which names a folder.
std::string RefusedNameReason(const std::string& vSettingText, const std::string& vName);

}  // namespace veskolm::engine
