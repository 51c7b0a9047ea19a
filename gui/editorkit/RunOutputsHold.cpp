// The hold of a run's outputs.
#include "gui/editorkit/RunOutputsHold.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

#include "gui/editorkit/GuiThreadState.h"

namespace veskolm::gui::editorkit {

RunOutputsHold::RunOutputsHold() { ++ThisGuiThread().runOutputsHolds; }

RunOutputsHold::~RunOutputsHold() {
  if (--ThisGuiThread().runOutputsHolds == 0) HandOverRunOutputs();
}

bool RunOutputsHeld() { return ThisGuiThread().runOutputsHolds > 0; }

void KeepForHandOver(HeldRunOutput& vOutput) {
  auto& kept = ThisGuiThread().heldRunOutputs;
  if (std::find(kept.begin(), kept.end(), &vOutput) != kept.end()) return;
  // A box the run shows has an event loop of its own, which never passes the paced pump: the
  // window it covers shows what was told before the box.
  if (kept.empty() && QCoreApplication::instance() != nullptr) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { HandOverRunOutputs(); },
                              Qt::QueuedConnection);
  }
  kept.push_back(&vOutput);
}

void ForgetHeldOutput(HeldRunOutput& vOutput) {
  auto& kept = ThisGuiThread().heldRunOutputs;
  kept.erase(std::remove(kept.begin(), kept.end(), &vOutput), kept.end());
}

void HandOverRunOutputs() noexcept {
  auto& kept = ThisGuiThread().heldRunOutputs;
  // A hand-over may lead to another output keeping something (a widget's signal); it waits for
  // the next hand-over instead of changing the list walked here.
  std::vector<HeldRunOutput*> outputs;
  outputs.swap(kept);
  for (HeldRunOutput* output : outputs) output->HandOver();
}

}  // namespace veskolm::gui::editorkit
