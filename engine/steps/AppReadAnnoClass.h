// AppReadAnnoClass: the annotation-reading step. Page by page it writes the annotations of the
// kind its settings choose as one text (the texts themselves, or tagged fields with positions,
// sizes and colour names), filters that text with the user's regular expression and stores the
// strings in AnalyzeData, where the recognition keywords and the split of later steps read
// them. The document is opened for update but never saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "engine/StepClass.h"

namespace veskolm::docuworks {
class DocuWorksAnnotationClass;
class DocuWorksClass;
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::engine {

class AppReadAnnoClass : public StepClass {
 public:
  AppReadAnnoClass();
  ~AppReadAnnoClass() override;

  // The action on one document. A page text (txtAnnoPageNo) that is no number ends the page
  // loop with one "ERR" message. Errors (opening 6300, a missing setting 6000, the document
  // layer while listing annotations) leave it for the dispatcher, the document closed; what
  // was stored before stays.
  void ExecReadAnno(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { ExecReadAnno(vPathFileName); }

 protected:
  ConditionControls Condition() const override;

 private:
  // The annotations of the chosen kind on the page as one text, entries joined by the chosen
  // separator (AppReadAnnoClassText.cpp).
  std::string GetAnnotationText(std::int16_t vPage);
  // The kind the settings choose: "TEXT", "STAMP", "RECTANGLE", "TEXT2", "FUSEN", or empty.
  std::string TargetKind() const;
  // One annotation's entry for the kind; empty when it is of another type.
  std::string AnnotationEntry(docuworks::DocuWorksAnnotationClass& vAnnotation,
                              const std::string& vKind, std::int16_t vPage);
  std::string FusenEntry(docuworks::DocuWorksAnnotationClass& vNote, std::int16_t vPage);
  // Filters a page's text and stores what the expression yields.
  void ExtractByRegExp(const std::string& vText);

  std::int16_t nowProcPage_ = 0;
  common::StructuredDataPtr options_;
  common::StructuredDataPtr stepNode_;
  std::unique_ptr<docuworks::DocuWorksClass> dw_;
  std::shared_ptr<docuworks::DocuWorksFileClass> document_;
};

}  // namespace veskolm::engine
