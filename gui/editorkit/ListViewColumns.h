// The columns of a report-style list view, which the programs show as a QTreeWidget: each
// column's key, header text, width in twips, alignment code (0 left, 1 right, 2 centre) and
// header image number, the form in which the system stores list-view columns. Columns count
// from 0 here, as in Qt.
#pragma once

#include <QTreeWidget>

#include "settings/ListViewControl.h"

namespace veskolm::gui::editorkit {

settings::ListViewColumnHeader ColumnHeaderOf(const QTreeWidget& vList, int vColumn);

// Writes the header of an existing column: text, key, width (in pixels of the list's screen),
// alignment of the header text and image number.
void SetColumnHeader(QTreeWidget& vList, int vColumn, const settings::ListViewColumnHeader& vHeader);

}  // namespace veskolm::gui::editorkit
