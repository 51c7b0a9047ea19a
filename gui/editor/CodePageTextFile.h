// The text files the editor loads into its text boxes and saves from them, and the macro text
// files of the annotation import: text of the system's code page, read as lines and written
// exactly as given. Neither converts silently: a file that is not in the code page, or a text
// it cannot hold, is refused rather than turned into "?".
#pragma once

#include <string>
#include <vector>

namespace veskolm::gui::editor {

// The lines of the file (each without its line end: CR LF, or a lone CR). Raises a RaisedError
// whose description is the message for the user when the file cannot be read or holds bytes
// that are not characters of the code page.
std::vector<std::string> ReadCodePageLines(const std::string& vPath);

// Replaces the file whole (a new file, or one put in the old one's place once all of it is
// written) with the text in the code page, adding nothing: no line end at the end. Raises a
// RaisedError whose description is the message for the user when the text holds a character
// the code page cannot hold (nothing is written then) or the file cannot be written (the old
// file stays as it was).
void WriteCodePageText(const std::string& vPath, const std::string& vText);

}  // namespace veskolm::gui::editor
