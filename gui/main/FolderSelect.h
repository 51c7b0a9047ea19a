// FolderSelect: the folder fields of the settings editor and the annotation import let the
// user choose a folder and take its path.
#pragma once

#include <QObject>
#include <QWidget>

namespace veskolm::gui::main {

// Shows the folder choice over the owner window; a chosen folder's path becomes the target's
// "text" property (a line edit, a label ...), a cancelled choice leaves it as it was. Raises
// 438 for a target without that property.
void FolderSelect(QWidget* vOwner, QObject& vTarget);

}  // namespace veskolm::gui::main
