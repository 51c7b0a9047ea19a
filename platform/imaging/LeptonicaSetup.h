// Process-wide set-up of Leptonica that every entry of the imaging library makes sure of.
#pragma once

namespace veskolm::platform::imaging {

// Silences Leptonica's own messages on standard error: failures reach the caller as errors.
void EnsureLeptonicaQuiet();

}  // namespace veskolm::platform::imaging
