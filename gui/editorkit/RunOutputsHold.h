// A run in a window tells its message list and progress bars of every file and step, thousands
// of times a second; each change of a widget costs more than filing the file. While a hold lives,
// the run's outputs keep what they are told and hand it to their widgets at the paced event pump,
// before the window paints, at any other event loop (a box the run shows), and when the hold
// ends. What the outputs answer (rows, values) is always what their widgets will show.
#pragma once

namespace veskolm::gui::editorkit {

// An output that keeps changes for its widget while runs hold them.
class HeldRunOutput {
 public:
  // Gives the widget every change kept, in the order made; nothing is left kept afterwards.
  // Never raises: a widget that is gone takes nothing.
  virtual void HandOver() noexcept = 0;

 protected:
  ~HeldRunOutput() = default;
};

// Holds the outputs of the calling thread for its life; holds nest, and the outermost hands
// everything kept over when it ends.
class RunOutputsHold {
 public:
  RunOutputsHold();
  ~RunOutputsHold();
  RunOutputsHold(const RunOutputsHold&) = delete;
  RunOutputsHold& operator=(const RunOutputsHold&) = delete;
};

// Whether a hold of the calling thread lives.
bool RunOutputsHeld();

// vOutput keeps something to hand over: it is handed over with the others (once, however often
// this is called before).
void KeepForHandOver(HeldRunOutput& vOutput);

// vOutput is going away: nothing hands over to it any more.
void ForgetHeldOutput(HeldRunOutput& vOutput);

// Hands over what every output of the calling thread keeps.
void HandOverRunOutputs() noexcept;

}  // namespace veskolm::gui::editorkit
