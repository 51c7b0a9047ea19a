// Failures of the imaging layer as the stand-in's result codes.
#pragma once

#include "platform/imaging/ImagingError.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

// The result code of an imaging failure.
int ResultOfImagingFailure(imaging::ImagingFailure failure);

// Runs `body`, turning an ImagingError into the XdwError of its code.
template <typename Body>
auto WithImagingErrors(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const imaging::ImagingError& error) {
    Fail(ResultOfImagingFailure(error.Failure()));
  }
}

// The same for writing an output file: a folder that does not exist is a wrong path name, not
// a missing input.
template <typename Body>
auto WithOutputErrors(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const imaging::ImagingError& error) {
    Fail(error.Failure() == imaging::ImagingFailure::kNotFound ? XDW_E_INVALID_NAME
                                                               : ResultOfImagingFailure(error.Failure()));
  }
}

}  // namespace veskolm::platform::xdw
