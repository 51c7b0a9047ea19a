// The mail password of a setting as its entry stores it: a data entry txtProcMailPassword with
// the password scrambled under the system's table (StoredPasswordTable), which the main
// program's notification mail and the mail keyword read back with the same table.
#pragma once

#include <QLineEdit>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::editor {

inline constexpr char kMailPasswordEntry[] = "txtProcMailPassword";

// The stored form of a password; empty for an empty one. Raises 5 ("暗号化に失敗しました。")
// for a character the stored form cannot hold.
std::string ScrambledMailPassword(const std::string& vPassword);

// Puts the password the entry stores into the box; the box is left alone when the entry
// stores none. A stored text that does not read back is never shown as the password: an error
// box gives the reason and the box is left empty.
void ShowStoredMailPassword(const common::StructuredDataPtr& vEntry, QLineEdit& vBox);

}  // namespace veskolm::gui::editor
