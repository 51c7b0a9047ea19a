// The error frame of the keyword handlers that report their failures as the macro's own: any
// error raised while such a handler works becomes error 6300 naming the keyword, the caught
// error and the call text.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "common/base/RaisedError.h"

namespace veskolm::macro {

// Raises 6300 with vKeyword + "マクロでエラーが発生しました。No = " + number + ":" + description
// + " マクロ=" + the call text.
[[noreturn]] void RaiseKeywordError(const std::string& vKeyword, long vNumber,
                                    const std::string& vDescription, const std::string& vString);

// Runs the handler's work; whatever it raises leaves as the 6300 error above. vKeyword is the
// keyword in upper case as the default list spells it.
template <class Work>
std::string RunInKeywordErrorFrame(const std::string& vKeyword, const std::string& vString,
                                   Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const common::RaisedError& error) {
    RaiseKeywordError(vKeyword, error.Number(), error.Description(), vString);
  } catch (const std::bad_alloc&) {
    RaiseKeywordError(vKeyword, common::kErrOutOfMemory,
                      common::RuntimeErrorText(common::kErrOutOfMemory), vString);
  } catch (const std::exception&) {
    RaiseKeywordError(vKeyword, common::kErrInvalidArgument,
                      common::RuntimeErrorText(common::kErrInvalidArgument), vString);
  }
}

}  // namespace veskolm::macro
