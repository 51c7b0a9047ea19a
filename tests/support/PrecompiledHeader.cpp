// The owner of the test programs' shared precompiled header (GoogleTest and GoogleMock): a
// program without tests of its own, so that the header is made with the options every test
// program compiles with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
