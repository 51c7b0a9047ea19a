// Handlers of the keyword families that are not built yet. Each answers status 8 naming its
// keyword, so a settings text that uses one reports it and goes on. A family that is built
// moves its handlers from here into its own AppMacroReplaceClass<Family>.cpp.
#include "appmacro/AppMacroReplaceClass.h"

namespace veskolm::appmacro {

// Browser forms
std::string AppMacroReplaceClass::ExecLoadBrowserForm(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecShowBrowserForm(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecCloseBrowserForm(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetBrowserPosition(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetBrowserText(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecNavigateBrowser(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetBrowserElement(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetBrowserElement(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetBrowserElementById(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetBrowserElementById(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetBrowserElementClickHandler(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
}  // namespace veskolm::appmacro
