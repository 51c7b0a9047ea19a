// The process's table of window messages registered by name.
#include "gui/editorkit/RegisteredWindowMessage.h"

#include <map>
#include <mutex>

namespace veskolm::gui::editorkit {

// One lock spans both lookup and registration, so threads racing on a new name get the same
// number.
std::int32_t RegisteredWindowMessage(const std::string& vName) {
  static std::mutex lock;
  static std::map<std::string, std::int32_t> registered;
  const std::scoped_lock guard(lock);
  if (const auto found = registered.find(vName); found != registered.end()) return found->second;
  const int type = QEvent::registerEventType();
  // A failure is not stored, so the next call for this name tries again.
  if (type < 0) return 0;
  registered.emplace(vName, type);
  return type;
}

}  // namespace veskolm::gui::editorkit
