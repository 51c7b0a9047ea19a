// What the stand-in tells about its installation: its version, its folder, and whether its OCR
// can run.
#pragma once

#include <string>

namespace veskolm::platform::xdw {

// The version of this document API stand-in, as the installer registers it.
inline constexpr int kMajorVersion = 9;
inline constexpr int kMinorVersion = 1;
inline constexpr int kPatchVersion = 0;
std::string VersionText();

// The folder of the library (or program) that holds the stand-in, UTF-8, with no trailing "/".
std::string InstallFolder();

// Whether page OCR is available in this build of the stand-in.
bool OcrAvailable();

}  // namespace veskolm::platform::xdw
