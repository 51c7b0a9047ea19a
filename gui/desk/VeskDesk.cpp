// VeskDesk, the stand-in for the document desk that hosts the plug-in (VeskDeskMain.h).
#include "gui/desk/VeskDeskMain.h"

int main(int argc, char** argv) { return veskolm::gui::desk::Main(argc, argv); }
