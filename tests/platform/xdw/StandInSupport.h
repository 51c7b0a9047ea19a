// Helpers of the stand-in's tests: opening with checks, reading information records.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/BlankDocument.h"
#include "xdwapi.h"

namespace veskolm::platform::xdw::testing {

inline int OpenResult(const std::string& path, int mode, XDW_DOCUMENT_HANDLE& handle) {
  XDW_OPEN_MODE open{sizeof(XDW_OPEN_MODE), mode};
  handle = 0;
  return XDW_OpenDocumentHandle(Utf8ToAnsi(path).c_str(), &handle, &open);
}

// Opens or fails the test.
inline XDW_DOCUMENT_HANDLE OpenOrFail(const std::string& path, int mode = XDW_OPEN_UPDATE) {
  XDW_DOCUMENT_HANDLE handle = 0;
  int rc = OpenResult(path, mode, handle);
  EXPECT_EQ(rc, 0) << path;
  return handle;
}

inline XDW_DOCUMENT_INFO DocumentInfo(XDW_DOCUMENT_HANDLE handle) {
  XDW_DOCUMENT_INFO info{};
  info.nSize = sizeof info;
  EXPECT_EQ(XDW_GetDocumentInformation(handle, &info), 0);
  return info;
}

inline XDW_PAGE_INFO_EX PageInfo(XDW_DOCUMENT_HANDLE handle, int page) {
  XDW_PAGE_INFO_EX info{};
  info.nSize = sizeof info;
  EXPECT_EQ(XDW_GetPageInformation(handle, page, &info), 0);
  return info;
}

// A closed handle: it was valid once, so it tests stale handles.
inline XDW_DOCUMENT_HANDLE StaleHandle(const std::string& path) {
  XDW_DOCUMENT_HANDLE handle = OpenOrFail(path, XDW_OPEN_READONLY);
  EXPECT_EQ(XDW_CloseDocumentHandle(handle, nullptr), 0);
  return handle;
}

}  // namespace veskolm::platform::xdw::testing
