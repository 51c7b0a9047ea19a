// Loading a text box of the pages from a text file and saving it to one: the macro text of the
// macro page (txtMacroSource, インポート / エクスポート) and the script of the script page
// (txtScriptSource). The file dialogs offer text files first, then all files, and start in the
// user's home folder. Files are text of the system's code page with CR LF line ends.
#pragma once

#include <QPlainTextEdit>

namespace veskolm::gui::editor {

class frmArrangeSet;

// Replaces the box's text by the lines of a chosen file, each followed by CR LF. A file that
// cannot be read, or is not in the code page, is reported in an error box and the box keeps
// its text. Cancelling the dialog changes nothing and says nothing.
void ImportTextFile(QPlainTextEdit& vTextBox);

// Writes the box's text, exactly (no line end added), into a chosen file, replacing a file of
// that name whole after "同名のファイルが存在します。上書きしますか？" was answered Yes (the
// default). A text the code page cannot hold, or a file that cannot be written, is reported in
// an error box and the old file stays. Cancelling the dialog writes nothing and says nothing.
void ExportTextFile(QPlainTextEdit& vTextBox);

// Connects the インポート and エクスポート buttons of the macro and script pages.
void ConnectPageTextFiles(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor
