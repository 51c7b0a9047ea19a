// The VeskDesk program: with no arguments its window; with a request, that request alone, as a
// desk makes it, and the program ends:
//   VeskDesk add                      a new button (its identifier on standard output)
//   VeskDesk settings <identifier>    the button's settings
//   VeskDesk remove <identifier>      the button goes
//   VeskDesk run <identifier> file…   the button runs over the documents
// The plug-in library is libVeskolmPlugin.so beside the program, or the one VESKDESK_PLUGIN
// names.
#pragma once

namespace veskolm::gui::desk {

// 0 when the request was made (what the plug-in did it says itself); 1 for a wrong command
// line, a plug-in that cannot be loaded or made, or a button that was not added; 2 for a
// window that could not open.
int Main(int argc, char** argv);

}  // namespace veskolm::gui::desk
