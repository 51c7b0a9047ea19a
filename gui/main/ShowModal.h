// Showing a window of the program modally, through the program's seam (MainProgramState's
// showModal), so that a test can act on the window where a person would and close it.
#pragma once

class QDialog;

namespace veskolm::gui::main {

// Shows the window modally until it is closed; its result (QDialog::Accepted or Rejected).
int ShowModal(QDialog& vWindow);

}  // namespace veskolm::gui::main
