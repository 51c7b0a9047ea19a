// How a Qt program gets its browser forms without paying for them at start: the form and the web
// engine under it live in a library of their own (libVeskoltBrowserForm.so, beside the program),
// loaded when a macro text first loads a form. A program that never shows one maps neither the
// web engine nor an OpenGL driver.
#pragma once

namespace veskolm::gui::browser {

// Registers the Qt browser form as this process's VeskoltBrowser, before or after the program
// creates its QApplication. The first form created loads the form's library; when the library
// cannot be loaded the creation raises 429 with the loader's reason.
void RegisterQtVeskoltBrowser();

}  // namespace veskolm::gui::browser
