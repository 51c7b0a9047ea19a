// AppAnnoImportClass: the attribute sets of each kind, which attributes define them and the
// words their SET_USER_DATA lines write.
#include <string>
#include <vector>

#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "gui/editor/AppAnnoImportClass.h"
#include "gui/editor/MacroArgumentEscape.h"

namespace veskolm::gui::editor {
namespace {

using Annotation = docuworks::DocuWorksAnnotationClass;

SetAttribute Number(const char* vName, std::int32_t vValue) {
  return {vName, std::to_string(vValue), std::to_string(vValue)};
}

// Colours are compared by value and written by name (empty for a colour without one).
SetAttribute Colour(const char* vName, std::int32_t vValue, Annotation& vAnnotation) {
  return {vName, std::to_string(vValue), vAnnotation.GetColorName(vValue)};
}

// vOn for 1, vOff for every other value.
SetAttribute Switch(const char* vName, std::int16_t vValue, const char* vOn, const char* vOff) {
  return {vName, std::to_string(vValue), vValue == 1 ? vOn : vOff};
}

// The word of a value from 0 on. Mended: a value beyond the words was written as the word of the
// line before; it is written empty, which the paste reads as "leave the attribute as it is".
SetAttribute Word(const char* vName, std::int16_t vValue, const std::vector<const char*>& vWords) {
  const bool known = vValue >= 0 && static_cast<std::size_t>(vValue) < vWords.size();
  return {vName, std::to_string(vValue), known ? vWords[static_cast<std::size_t>(vValue)] : ""};
}

}  // namespace

ChosenSet AppAnnoImportClass::GetFontSetKey(Annotation& vAnnotation) {
  const std::int16_t wordWrap = vAnnotation.WordWrap();
  const bool wraps = wordWrap == 1;
  const std::string fontSize = common::DoubleToText(vAnnotation.FontSize());
  const std::string fontName = vAnnotation.FontName();
  SetAttribute wrap{"WordWrap", std::to_string(wordWrap), "折り返す", true, wraps};
  SetAttribute height = Number("Height", vAnnotation.Height());
  SetAttribute width = Number("Width", vAnnotation.Width());
  // An unwrapped text takes the size of what it holds, so its box does not tell sets apart.
  height.compared = height.hasLine = wraps;
  width.compared = width.hasLine = wraps;
  return fontSets_.Choose({
      {"FontSize", fontSize, fontSize},
      Colour("ForeColor", vAnnotation.ForeColor(), vAnnotation),
      Colour("BackColor", vAnnotation.BackColor(), vAnnotation),
      // Mended: escaped as a text annotation's text is, so a comma, backslash or brace in the
      // name reaches the set as it is and leaves the rest of the macro text alone.
      {"FontName", fontName, EscapeMacroArgument(fontName)},
      wrap,
      height,
      width,
  });
}

ChosenSet AppAnnoImportClass::GetRectSetKey(Annotation& vAnnotation) {
  return rectSets_.Choose({
      Switch("BorderStyle", vAnnotation.BorderStyle(), "あり", "なし"),
      Number("BorderWidth", vAnnotation.BorderWidth()),
      Colour("BorderColor", vAnnotation.BorderColor(), vAnnotation),
      Colour("FillColor", vAnnotation.FillColor(), vAnnotation),
      Switch("FillTransparent", vAnnotation.FillTransparent(), "する", "しない"),
      Switch("FillStyle", vAnnotation.FillStyle(), "する", "しない"),
  });
}

ChosenSet AppAnnoImportClass::GetLineSetKey(Annotation& vAnnotation) {
  return lineSets_.Choose({
      Number("BorderWidth", vAnnotation.BorderWidth()),
      Colour("BorderColor", vAnnotation.BorderColor(), vAnnotation),
      Switch("BorderTransparent", vAnnotation.BorderTransparent(), "する", "しない"),
      Word("ArrowheadType", vAnnotation.ArrowheadType(), {"なし", "始点のみ", "終点のみ", "両方"}),
      Word("ArrowheadStyle", vAnnotation.ArrowheadStyle(), {"広いかさ", "かさ", "塗りつぶし"}),
  });
}

ChosenSet AppAnnoImportClass::GetStampSetKey(Annotation& vAnnotation) {
  return stampSets_.Choose({Colour("BorderColor", vAnnotation.BorderColor(), vAnnotation)});
}

void AppAnnoImportClass::ClearSets() {
  fontSets_.Clear();
  rectSets_.Clear();
  lineSets_.Clear();
  stampSets_.Clear();
}

}  // namespace veskolm::gui::editor
