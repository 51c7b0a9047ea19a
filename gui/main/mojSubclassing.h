// mojSubclassing: lets any number of listeners (clsSubclassing) share one window's events
// through one event filter per window, the window procedure it replaces. The listeners are
// recorded in dynamic properties of the window itself, so the module keeps no tables:
//   "vusbclscnt"              the number of listeners while the window has any
//   "vusbclsptr" + position   the address of each listener, 1 the first, without gaps
//   "vusbclsold"              the window's filter, put in front of its own event handling
// Every listener sees every event of the window in registration order until one stops the
// dispatch; then the window's own handling follows.
#pragma once

#include <QWidget>
#include <cstdint>

#include "gui/main/clsSubclassing.h"

namespace veskolm::gui::main {

// Adds the listener to the window (at most once); the first one installs the window's filter.
// Nothing happens for no window.
void Subclass(QWidget* hWnd, clsSubclassing* listener);

// Removes the listener from the window, packing the others into positions 1, 2, ... in their
// order (also when this listener was not among them); the last one takes the filter and every
// property of the module away again.
void UnSubclass(QWidget* hWnd, clsSubclassing* listener);

// The low and the high 16 bits of a value, each as a signed number.
std::int16_t LoWord(std::int32_t value);
std::int16_t HiWord(std::int32_t value);

}  // namespace veskolm::gui::main
