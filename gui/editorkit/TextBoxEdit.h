// The text-box functions of the editor's insertion menu, on the two widgets that stand for a
// text box (QLineEdit, QPlainTextEdit): a text put in place of the selection as one undoable
// edit, the box's own undo, and the selection as the menu's edit commands read and set it.
// Any other widget, or none, is left alone.
#pragma once

#include <QWidget>
#include <string>

namespace veskolm::gui::editorkit {

// Replaces the selection (or inserts at the caret when nothing is selected) with vText and
// leaves the caret behind it. Undoable, the change is one step of the box's undo, which a
// following undo removes whole; otherwise the box's undo history is emptied. CR LF, CR and LF
// in a multi-line box each end a line. True when the box took the text.
bool ReplaceSelText(QWidget* vTextbox, const std::string& vText, bool vUndoable);

// Undoes the box's last edit step when it has one.
void UndoText(QWidget* vTextbox);

// The selected text; the line ends of a multi-line box as LF, as the box's own copy gives them.
std::string SelText(QWidget* vTextbox);

// Selects the whole text (SelStart 0, SelLength the text's length); nothing for an empty box.
void SelectAllText(QWidget* vTextbox);

}  // namespace veskolm::gui::editorkit
