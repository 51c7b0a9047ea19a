// The text-box functions over QLineEdit's and QPlainTextEdit's own editing and undo.
#include "gui/editorkit/TextBoxEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace veskolm::gui::editorkit {
namespace {

// QLineEdit joins consecutive insertions into one undo step and starts a new step when the
// caret moves, as after a click elsewhere; moving away and back starts one without changing
// the text. Without it one undo would take the typed text before a template with it.
void EndLineUndoStep(QLineEdit& box) {
  const int caret = box.cursorPosition();
  const int elsewhere = caret > 0 ? caret - 1 : caret + 1;
  if (elsewhere > box.text().size()) return;  // an empty box has nothing to join with
  box.setCursorPosition(elsewhere);
  box.setCursorPosition(caret);
}

void ReplaceLineSelection(QLineEdit& box, const QString& text, bool undoable) {
  const bool selected = box.hasSelectedText();
  const int start = selected ? box.selectionStart() : box.cursorPosition();
  const int length = selected ? box.selectionLength() : 0;
  if (!undoable) {
    // Setting the text empties the undo history, as a change that cannot be undone must.
    QString whole = box.text();
    whole.replace(start, length, text);
    box.setText(whole);
    box.setCursorPosition(start + static_cast<int>(text.size()));
    return;
  }
  EndLineUndoStep(box);
  if (selected) box.setSelection(start, length);
  box.insert(text);
  EndLineUndoStep(box);
}

void ReplacePlainSelection(QPlainTextEdit& box, const QString& text, bool undoable) {
  QTextCursor cursor = box.textCursor();
  if (!undoable) {
    // Switching undo off and on again empties the undo history.
    box.document()->setUndoRedoEnabled(false);
    cursor.insertText(text);
    box.document()->setUndoRedoEnabled(true);
  } else {
    // One edit block is one undo step, also for a text of several lines.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
  }
  box.setTextCursor(cursor);
}

}  // namespace

bool ReplaceSelText(QWidget* vTextbox, const std::string& vText, bool vUndoable) {
  const QString text = QString::fromStdString(vText);
  if (auto* line = qobject_cast<QLineEdit*>(vTextbox)) {
    ReplaceLineSelection(*line, text, vUndoable);
    return true;
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(vTextbox)) {
    ReplacePlainSelection(*box, text, vUndoable);
    return true;
  }
  return false;
}

void UndoText(QWidget* vTextbox) {
  if (auto* line = qobject_cast<QLineEdit*>(vTextbox)) {
    if (line->isUndoAvailable()) line->undo();
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(vTextbox)) {
    if (box->document()->isUndoAvailable()) box->undo();
  }
}

std::string SelText(QWidget* vTextbox) {
  if (const auto* line = qobject_cast<const QLineEdit*>(vTextbox)) {
    return line->selectedText().toStdString();
  }
  if (const auto* box = qobject_cast<const QPlainTextEdit*>(vTextbox)) {
    return box->textCursor().selection().toPlainText().toStdString();
  }
  return {};
}

void SelectAllText(QWidget* vTextbox) {
  if (auto* line = qobject_cast<QLineEdit*>(vTextbox)) {
    if (!line->text().isEmpty()) line->selectAll();
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(vTextbox)) {
    if (!box->document()->isEmpty()) box->selectAll();
  }
}

}  // namespace veskolm::gui::editorkit
