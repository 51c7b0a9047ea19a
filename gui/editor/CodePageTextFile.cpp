// Text files of the code page, read and written without silent replacement.
#include "gui/editor/CodePageTextFile.h"

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/FileError.h"
#include "common/files/FileReadClass.h"

namespace veskolm::gui::editor {
namespace {

// Reads a text file into lines and writes a text to a file, raising an error instead of altering
// characters that do not fit the ANSI code page. Errors from both directions carry this source
// name.
constexpr char kSource[] = "CodePageTextFile";

}  // namespace

std::vector<std::string> ReadCodePageLines(const std::string& vPath) {
  common::FileReadClass reader;
  const std::string error = reader.FileRead(vPath);
  // The reader returns its error as text, empty on success; it is checked before the reader is
  // asked about the code page.
  if (!error.empty()) common::Raise(common::kErrFileOperation, kSource, error);
  const std::string& codePage = common::AnsiCodePageName();
  if (!reader.InCodePage()) {
    common::Raise(common::kErrFileOperation, kSource,
                  "テキストファイルの文字コードが " + codePage + " ではありません。" + codePage +
                      " で保存してください。(" + vPath + ")");
  }
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(reader.Count()));
  // The reader numbers its lines from 1, so the last index is Count itself; a count of 0 gives an
  // empty vector.
  for (std::int32_t i = 1; i <= reader.Count(); ++i) lines.push_back(reader.Line(i));
  return lines;
}

void WriteCodePageText(const std::string& vPath, const std::string& vText) {
  std::string bytes;
  // Converted in full before the file is touched, so an unsupported character leaves an existing
  // file as it was.
  if (!common::ToAnsiChecked(vText, bytes)) {
    const std::string& codePage = common::AnsiCodePageName();
    common::Raise(common::kErrFileOperation, kSource,
                  "テキストに " + codePage + " で表せない文字があるため、保存できません。(" + vPath +
                      ")");
  }
  if (const std::error_code error = common::WriteFileAtomically(vPath, bytes)) {
    const common::RaisedError raised = common::FileError(error, kSource, vPath);
    // Keeps the number FileError chose for the system error, and adds the failed action and the
    // path to its description.
    common::Raise(raised.Number(), kSource,
                  "ファイルに保存できませんでした。" + raised.Description() + "(" + vPath + ")");
  }
}

}  // namespace veskolm::gui::editor
