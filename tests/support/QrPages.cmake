# The QR test-page maker (libqrencode, Leptonica, the document API stand-in's own code), shared
# by the QR library's, the engine's and the vocabulary's tests and by the QR step benchmark.
if(NOT TARGET veskolm_test_qrpages)
  pkg_check_modules(QRENCODE_TESTS REQUIRED IMPORTED_TARGET libqrencode)
  pkg_check_modules(LEPTONICA_QRPAGES REQUIRED IMPORTED_TARGET lept)
  add_library(veskolm_test_qrpages STATIC ${PROJECT_SOURCE_DIR}/tests/support/QrPages.cpp)
  target_include_directories(veskolm_test_qrpages PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  target_link_libraries(veskolm_test_qrpages PUBLIC veskolm_imaging PRIVATE veskolm_xdw
    PkgConfig::QRENCODE_TESTS PkgConfig::LEPTONICA_QRPAGES)
  veskolm_warnings(veskolm_test_qrpages)
endif()
