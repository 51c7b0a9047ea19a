// The annotation-reading step: a page's annotations of the chosen kind as one text. Every entry
// but a plain text is a row of tagged fields ("<XPosition>1000</XPosition>" ...), positions and
// sizes in 1/100 mm, colours by their Japanese names, so that an expression can pick any field.
#include "common/tree/StructuredDataClass.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/SettingNodes.h"
#include "engine/steps/AppReadAnnoClass.h"

namespace veskolm::engine {
namespace {

using docuworks::DocuWorksAnnotationClass;

// The kinds of the option group optAnnoTarget, by option index. "TEXT2" is a text annotation
// read with its position.
constexpr const char* kTargetKinds[] = {"TEXT", "STAMP", "RECTANGLE", "TEXT2", "FUSEN"};
// Options from this index on exist only in settings of later editions.
constexpr int kFirstLaterTarget = 2;

std::string Tagged(const char* vName, const std::string& vValue) {
  return "<" + std::string(vName) + ">" + vValue + "</" + vName + ">";
}

std::string Tagged(const char* vName, std::int64_t vValue) {
  return Tagged(vName, std::to_string(vValue));
}

std::string Position(const DocuWorksAnnotationClass& vAnnotation) {
  return Tagged("XPosition", vAnnotation.XPosition()) + Tagged("YPosition", vAnnotation.YPosition());
}

std::string Size(const DocuWorksAnnotationClass& vAnnotation) {
  return Tagged("Width", vAnnotation.Width()) + Tagged("Height", vAnnotation.Height());
}

}  // namespace

std::string AppReadAnnoClass::GetAnnotationText(std::int16_t vPage) {
  const common::StructuredDataPtr separators = RequiredThread(options_, "optAnnoSeparator");
  std::string separator;
  if (OptionIsTrue(separators, "0")) {
    separator = "\r\n";
  } else if (OptionIsTrue(separators, "1")) {
    separator = "\t";
  }
  const auto switchOn = [&](const char* control) {
    return options_->Exists(control) && Control(options_, control)->DataValue("Value") != "0";
  };
  document_->GetAnnotation(vPage, switchOn("chkAnnoChild"), switchOn("chkCustomAnnoChild"));
  const common::StructuredDataPtr& list = document_->RefDwAnnotationData();
  if (list->Count() == 0) return std::string();

  const std::string kind = TargetKind();
  const auto entries = common::StructuredDataClass::Create();
  list->TopData();
  while (!list->EndOfData()) {
    const std::string entry = AnnotationEntry(*document_->RefDwAnnotation(), kind, vPage);
    if (!entry.empty()) entries->AddData(entry);
    list->NextData();
  }
  document_->ReleaseAllAnnotation();
  return entries->GetAllDataValue(separator);
}

std::string AppReadAnnoClass::TargetKind() const {
  if (!options_->Exists("optAnnoTarget")) return kTargetKinds[0];
  const common::StructuredDataPtr targets = Control(options_, "optAnnoTarget");
  // The highest chosen option wins.
  std::string kind;
  for (int index = 0; index < static_cast<int>(std::size(kTargetKinds)); ++index) {
    const std::string option = std::to_string(index);
    if (index >= kFirstLaterTarget && !targets->Exists(option)) continue;
    if (OptionIsTrue(targets, option)) kind = kTargetKinds[index];
  }
  return kind;
}

std::string AppReadAnnoClass::AnnotationEntry(DocuWorksAnnotationClass& vAnnotation,
                                              const std::string& vKind, std::int16_t vPage) {
  const std::string& type = vAnnotation.AnnotationType();
  if (vKind == "TEXT" && type == "TEXT") return vAnnotation.Text();
  if (vKind == "TEXT2" && type == "TEXT") {
    return Tagged("Text", vAnnotation.Text()) + Position(vAnnotation) + Size(vAnnotation) +
           Tagged("Page", vPage) + Tagged("Index", vAnnotation.Index());
  }
  if (vKind == "STAMP" && type == "STAMP") {
    return Tagged("Top", vAnnotation.TopField()) + Tagged("Bottom", vAnnotation.BottomField()) +
           Tagged("Date", vAnnotation.DateField_FirstChar() + vAnnotation.YearField() + "." +
                              vAnnotation.MonthField() + "." + vAnnotation.DayField()) +
           Position(vAnnotation);
  }
  if (vKind == "RECTANGLE" && type == "RECTANGLE") {
    return Position(vAnnotation) + Size(vAnnotation) +
           Tagged("BorderStyle", vAnnotation.BorderStyle()) +
           Tagged("BorderWidth", vAnnotation.BorderWidth()) +
           Tagged("BorderColor", vAnnotation.GetColorName(vAnnotation.BorderColor())) +
           Tagged("FillStyle", vAnnotation.FillStyle()) +
           Tagged("FillColor", vAnnotation.GetColorName(vAnnotation.FillColor())) +
           Tagged("FillTransparent", vAnnotation.FillTransparent());
  }
  if (vKind == "FUSEN" && type == "FUSEN") return FusenEntry(vAnnotation, vPage);
  return std::string();
}

std::string AppReadAnnoClass::FusenEntry(DocuWorksAnnotationClass& vNote, std::int16_t vPage) {
  const std::int32_t fillColor = vNote.FillColor();
  std::string colorName = vNote.GetColorName(fillColor);
  // A sticky note's own colours are not all in the table; the value still tells them apart.
  if (colorName.empty()) colorName = std::to_string(fillColor);
  std::string entry = Tagged("FillColor", colorName);
  if (vNote.ChildAnnotations() > 0) {
    // The note's text is its first child, when that is a text annotation.
    DocuWorksAnnotationClass child;
    child.SetDocumentHandle(document_->DocumentHandle());
    child.GetAnnotation(vPage, 1, vNote.annotationHandle());
    if (child.AnnotationType() == "TEXT") {
      entry += Tagged("Text", child.Text()) +
               Tagged("FontForeColor", child.GetColorName(child.ForeColor())) +
               Tagged("FontSize", common::DoubleToText(child.FontSize())) +
               Tagged("FontName", child.FontName());
    }
  }
  return entry + Position(vNote) + Size(vNote);
}

}  // namespace veskolm::engine
