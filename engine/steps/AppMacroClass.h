// AppMacroClass: the macro step. It evaluates its macro text for the keywords' effects (user
// data, database records, files, document attributes, annotations ...) and throws the expanded
// text away: once for the file, or, for a document in page mode, once per page with the page as
// context and the document held open by the step, which saves it after the last page when asked.
// It is the only step whose keywords get the engine's keyword databases (DbList), and whose
// keyword calls pass the current file and the open document on from one call to the next
// (rule B: a keyword may switch the file, or save and release the document).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/StepClass.h"

namespace veskolm::docuworks {
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::engine {

class AppMacroClass : public StepClass {
 public:
  AppMacroClass();
  ~AppMacroClass() override;

  // The action. A document that cannot be opened or saved raises 6300 of the document layer;
  // missing settings raise 6000. Keyword errors are reported as they happen and only leave out
  // the end message.
  void MacroExec(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { MacroExec(vPathFileName); }

  // Rule B: a failing keyword with status 1 stays in the text as "{call}", any other failure
  // leaves nothing; the keyword's current file and open document are kept for the next call.
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;

 protected:
  ConditionControls Condition() const override;
  // The step's context plus the keyword databases, the file to put back, the page and the open
  // document, with the current file as PathFileName.
  appmacro::AppMacroContext AnswerContext() const override;
  const std::string& AnswerPathFileName() const override { return currentFile_; }

 private:
  // Opens the document, evaluates the text for every page, saves when asked and closes it.
  void ExecPages(const std::string& vSource, bool vSave);

  std::string currentFile_;
  std::string savePathFileName_;
  std::int16_t nowProcPage_ = 0;
  std::shared_ptr<docuworks::DocuWorksFileClass> refDwFile_;
};

}  // namespace veskolm::engine
