// The stand-in's internal failure: a result code carried from deep inside to the exported
// function, which returns it. Guard() is the one place where exceptions become codes.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>

#include "xdwapi.h"

namespace veskolm::platform::xdw {

class XdwError : public std::exception {
 public:
  explicit XdwError(int code) : code_(code) {}
  int Code() const { return code_; }
  const char* what() const noexcept override { return "document API stand-in error"; }

 private:
  int code_;
};

[[noreturn]] inline void Fail(int code) { throw XdwError(code); }

// The result code for an errno value of a file operation.
int ResultFromErrno(int error);

// Runs the body of an exported function: its result, or the code of what it threw. Nothing
// escapes into the caller, which may not be C++.
template <typename Body>
int Guard(Body body) noexcept {
  try {
    return body();
  } catch (const XdwError& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return XDW_E_OUTOFMEMORY;
  } catch (...) {
    return XDW_E_UNEXPECTED;
  }
}

}  // namespace veskolm::platform::xdw
