// Text import and export of the pages' text boxes.
#include "gui/editor/PageTextFiles.h"

#include <QPushButton>
#include <optional>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "common/files/XdgFolders.h"
#include "gui/editor/CodePageTextFile.h"
#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

constexpr char kTextFileFilter[] = "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";
constexpr char kOpenTitle[] = "開く";
constexpr char kSaveTitle[] = "名前を付けて保存";
constexpr char kOverwriteQuestion[] = "同名のファイルが存在します。上書きしますか？";

// The chosen file; none when the user cancelled or the dialog failed, which says nothing.
std::optional<std::string> ChooseTextFile(bool vSave) {
  try {
    const std::string home = common::HomeFolder();
    return vSave ? common::Ui().GetSaveFileName(kSaveTitle, home, kTextFileFilter)
                 : common::Ui().GetOpenFileName(kOpenTitle, home, kTextFileFilter);
  } catch (const common::RaisedError&) {
    return std::nullopt;
  }
}

}  // namespace

void ImportTextFile(QPlainTextEdit& vTextBox) {
  const std::optional<std::string> path = ChooseTextFile(false);
  if (!path) return;
  std::string text;
  try {
    for (const std::string& line : ReadCodePageLines(*path)) text += line + "\r\n";
  } catch (const common::RaisedError& error) {
    // Mended: the box was emptied before the lines were read, so a file that could not be read
    // lost the box's text without a word; a file of another encoding came in as "?".
    common::CommonLibClass().ErrMsgBox(error.Description());
    return;
  }
  vTextBox.setPlainText(QString::fromStdString(common::ReplaceAll(text, "\r\n", "\n")));
}

void ExportTextFile(QPlainTextEdit& vTextBox) {
  const std::optional<std::string> path = ChooseTextFile(true);
  if (!path) return;
  const common::CommonLibClass lib;
  if (common::DirClass::ExistsFile(*path) && !lib.QuestionBox(kOverwriteQuestion, true)) return;
  try {
    WriteCodePageText(*path,
                      common::ReplaceAll(vTextBox.toPlainText().toStdString(), "\n", "\r\n"));
  } catch (const common::RaisedError& error) {
    // Mended: a failed write ended without a word, and the user believed the text saved; a
    // character the code page cannot hold was saved as "?".
    lib.ErrMsgBox(error.Description());
  }
}

void ConnectPageTextFiles(frmArrangeSet& vWindow) {
  const struct {
    const char* box;
    const char* import;
    const char* exportButton;
  } pages[] = {{"txtMacroSource", "cmdMacroImport", "cmdMacroExport"},
               {"txtScriptSource", "cmdScriptImport", "cmdScriptExport"}};
  for (const auto& page : pages) {
    auto* box = vWindow.findChild<QPlainTextEdit*>(page.box);
    auto* import = vWindow.findChild<QPushButton*>(page.import);
    auto* exportButton = vWindow.findChild<QPushButton*>(page.exportButton);
    if (box == nullptr || import == nullptr || exportButton == nullptr) continue;
    QObject::connect(import, &QPushButton::clicked, &vWindow, [box] { ImportTextFile(*box); });
    QObject::connect(exportButton, &QPushButton::clicked, &vWindow,
                     [box] { ExportTextFile(*box); });
  }
}

}  // namespace veskolm::gui::editor
