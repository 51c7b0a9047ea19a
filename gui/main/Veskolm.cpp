// The main program Veskolm: files documents by hand or on a schedule over monitored folders.
#include "gui/main/modMain.h"

int main(int argc, char** argv) { return veskolm::gui::main::Main(argc, argv); }
