// Window messages registered by name, as the desktop's shell and the programs agree on them
// ("TaskbarCreated"): one Qt event type per name for the whole process, the same number for
// every caller that names it.
#pragma once

#include <QEvent>
#include <cstdint>
#include <string>

namespace veskolm::gui::editorkit {

// The event type registered for the name (registered now when it is new); 0 when Qt has no
// event types left. Names are compared exactly.
std::int32_t RegisteredWindowMessage(const std::string& vName);

}  // namespace veskolm::gui::editorkit
