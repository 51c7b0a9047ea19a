// The fixed-pitch Japanese font of the boxes that show settings texts as typed (the global-data
// dialog's name and text): the font fontconfig gives for Japanese monospace text, at the
// application's size.
#pragma once

#include <QFont>

namespace veskolm::gui::editor {

// The font; the application's own font with a fixed-pitch hint where fontconfig names none.
QFont JapaneseFixedFont();

}  // namespace veskolm::gui::editor
