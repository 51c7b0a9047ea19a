// The repetition of a document API call that meets a file held by another program: creating a
// document from an image and reading an image file's information try again for about three
// seconds before they give up.
#pragma once

#include <functional>

#include "dwobject/IDwApi.h"

namespace veskolm::docuworks {

// Runs `call` and reads the last error of `api`; while that is the "in use" code, lets the front
// end's events run, sleeps 100 ms (also after the last attempt) and calls again, 31 attempts in
// all. The caller reads the last error afterwards for the outcome.
void RepeatWhileInUse(dwobject::IDwApi& api, const std::function<void()>& call);

}  // namespace veskolm::docuworks
