// AppOcrExecClass: the OCR reading step. It recognises the pages it is set to read with the OCR
// options and areas of its settings (or only reads the text the pages already have), cuts
// strings out of each page's text, between a start and an end tag or with the user's regular
// expression, and stores them in AnalyzeData, where the recognition keywords and the split of
// later steps read them. Saving the document afterwards keeps the recognised text in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "common/tree/StructuredDataVisitor.h"
#include "engine/StepClass.h"
#include "macro/LevelEventCallback.h"

namespace veskolm::docuworks {
class DocuWorksClass;
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::macro {
class LevelEventClass;
}  // namespace veskolm::macro

namespace veskolm::engine {

class AppOcrExecClass : public StepClass,
                        public common::StructuredDataVisitor,
                        public macro::LevelEventCallback {
 public:
  // The first words of the message when the installed document API cannot run OCR.
  static constexpr const char* kOcrUnavailable =
      "OCR処理でエラー インストールされているDocuWorksではOCRを利用できません。"
      "DW9.0.0はAPIからのOCRが利用できません。";

  AppOcrExecClass();
  ~AppOcrExecClass() override;

  // The action on one document. OCR failures of a page ("ApplyOcr" in their text) are passed
  // over and the page's existing text is read. Every other error (opening 6300, a missing
  // setting 6000, a setting or version that is no number 13, an area beyond 32 bits 6, a
  // failing clear, read or save 6300, the tag analysis 5000) leaves it for the dispatcher, the
  // document closed unsaved; what was stored before stays.
  void ExecOcr(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { ExecOcr(vPathFileName); }

  // Walks a node of the tag analysis from its cursor: texts go to the level accumulator at the
  // node's level, child nodes are walked in turn.
  void Visit(const common::StructuredDataPtr& vObj) override;
  // A closed level of the tag analysis: the text of level 2 (between a start and an end tag)
  // is one found string; the text outside the tags is dropped. Answers "".
  std::string LevelEventClass_LevelEvent(const std::string& vString, std::int16_t vLevel) override;

 protected:
  ConditionControls Condition() const override;

 private:
  // The OCR options of the settings, set on the opened document once (AppOcrExecClassOptions.cpp).
  void LoadOcrOption();
  // The OCR areas of a page: those of the settings' list and those an earlier step left in
  // UserData for this step and page (AppOcrExecClassOptions.cpp).
  void LoadOcrAreaRect(std::int16_t vPage);

  // Recognises the page; a failure of the recognition itself is passed over.
  void ApplyOcrOfPage(std::int16_t vPage, bool vClearFirst);
  // Cuts the page's text as the settings ask and stores what was found.
  void ExtractStrings(const std::string& vText);
  void ExtractByTag(const std::string& vText, const std::string& vStartTag,
                    const std::string& vEndTag);
  void ExtractByRegExp(const std::string& vText);
  // One found string of the current page.
  void AddPlainData(const std::string& vText);

  std::int16_t nowProcPage_ = 0;
  std::string analyzeError_;
  // The second OCR form: a document API of major version 7 or later, and settings that know it.
  bool secondForm_ = false;
  std::unique_ptr<macro::LevelEventClass> levelEvent_;  // only while a page is cut by tags
  common::StructuredDataPtr options_;
  common::StructuredDataPtr stepNode_;
  // The document being read, for the time of one action; the file object is let go first.
  std::unique_ptr<docuworks::DocuWorksClass> dw_;
  std::shared_ptr<docuworks::DocuWorksFileClass> document_;
};

}  // namespace veskolm::engine
