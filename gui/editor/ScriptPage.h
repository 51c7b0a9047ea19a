// The script page (fraSet_6, "スクリプト実行"): the script text, the program that runs the script
// file and the file's extension, and the run condition. A new script step is run by /bin/sh with
// the extension "sh" when that program exists; otherwise both boxes start empty.
#pragma once

#include <string>

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetScript;
}

namespace veskolm::gui::editor {

inline constexpr char kScriptEngine[] = "/bin/sh";
inline constexpr char kScriptEngineExtension[] = "sh";

class ScriptPage : public StepPage<Ui::fraSetScript> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  ScriptPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~ScriptPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetScriptDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckScriptPage(Frame()); }

  // The program a new script step offers when it exists (kScriptEngine; tests name another).
  void SetScriptEngine(const std::string& vPath) { scriptEngine_ = vPath; }

 private:
  std::string scriptEngine_ = kScriptEngine;
};

}  // namespace veskolm::gui::editor
