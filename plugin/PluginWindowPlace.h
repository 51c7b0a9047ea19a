// The load and unload of the plug-in's windows that remember their place: the place and size
// kept in the plug-in settings file under an item name (StatusSaveLoadClass), the pull back onto
// the screen, and the window's icon. A failure is said in the window's plain box and the window
// goes on all the same.
#pragma once

class QWidget;

namespace veskolm::plugin {

// Restores the remembered place, keeps the window on the screen and sets its icon; a failure
// shows "Form_Load" and the description.
void LoadWindowPlace(QWidget& vWindow, const char* vItemName);

// Remembers the window's place and size; a failure shows "Form_Unload:" and the description.
void SaveWindowPlace(QWidget& vWindow, const char* vItemName);

}  // namespace veskolm::plugin
