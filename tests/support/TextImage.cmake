# The test-page renderer (FreeType and fontconfig), shared by the imaging and document API tests
# and benchmarks.
if(NOT TARGET veskolm_test_textimage)
  find_package(Freetype REQUIRED)
  find_package(Fontconfig REQUIRED)
  pkg_check_modules(LEPTONICA_TEXTIMAGE REQUIRED IMPORTED_TARGET lept)
  add_library(veskolm_test_textimage STATIC ${PROJECT_SOURCE_DIR}/tests/support/TextImage.cpp)
  target_include_directories(veskolm_test_textimage PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  target_link_libraries(veskolm_test_textimage PUBLIC veskolm_imaging PRIVATE Freetype::Freetype
    Fontconfig::Fontconfig PkgConfig::LEPTONICA_TEXTIMAGE)
  veskolm_warnings(veskolm_test_textimage)
endif()
