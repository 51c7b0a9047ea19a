// Whether the thread's engine runs for a caller without a desktop: the command-line program or
// the service. Such a caller gets no dialogs and no browser forms.
#pragma once

namespace veskolm::appmacro {

bool IsServiceCaller();

}  // namespace veskolm::appmacro
