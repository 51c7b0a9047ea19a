// Attribute sets applied to new annotations: one function per kind lists its keys in the order
// they are written, each read through SetValues in its form (number, colour, word, text).
#include "appmacro/AnnotationAttributeSet.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "appmacro/UserDataThread.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"

namespace veskolm::appmacro {
namespace {

using Annotation = docuworks::DocuWorksAnnotationClass;

struct Word {
  std::string_view word;
  std::int16_t value;
};

// The values of one set in the forms the keys take; each answers none for a value to skip.
class SetValues {
 public:
  SetValues(const common::StructuredDataClass& vSet, Annotation& vAnnotation)
      : set_(vSet), annotation_(vAnnotation) {}

  // The value when it is not empty.
  std::optional<std::string> Text(const char* vKey) const {
    std::string value = set_.DataValue(vKey);
    if (value.empty()) return std::nullopt;
    return value;
  }
  // The value when it is a number; its conversion to the target's type is the caller's.
  std::optional<std::string> Number(const char* vKey) const {
    std::optional<std::string> value = Text(vKey);
    if (!value || !common::IsNumeric(*value)) return std::nullopt;
    return value;
  }
  std::optional<std::int16_t> Int16(const char* vKey) const {
    const std::optional<std::string> value = Number(vKey);
    if (!value) return std::nullopt;
    return common::CInt(*value);
  }
  std::optional<std::int32_t> Int32(const char* vKey) const {
    const std::optional<std::string> value = Number(vKey);
    if (!value) return std::nullopt;
    return common::CLng(*value);
  }
  std::optional<double> Double(const char* vKey) const {
    const std::optional<std::string> value = Number(vKey);
    if (!value) return std::nullopt;
    return common::CDbl(*value);
  }
  // The colour value of a name of the annotation colour table.
  std::optional<std::int32_t> Colour(const char* vKey) const {
    const std::optional<std::string> value = Text(vKey);
    if (!value || !IsColourName(*value)) return std::nullopt;
    return annotation_.GetColorByName(*value);
  }
  // The number of the word the value is (compared exactly); vOthers for any other value, where
  // none leaves the attribute as it is.
  std::optional<std::int16_t> Words(const char* vKey, std::initializer_list<Word> vWords,
                                    std::optional<std::int16_t> vOthers) const {
    const std::optional<std::string> value = Text(vKey);
    if (!value) return std::nullopt;
    for (const Word& word : vWords) {
      if (*value == word.word) return word.value;
    }
    return vOthers;
  }
  // A word that switches an attribute on; any other value switches it off.
  std::optional<std::int16_t> Switch(const char* vKey, std::string_view vOn) const {
    return Words(vKey, {{vOn, 1}}, 0);
  }
  // "する" and "しない" switch on and off; any other value leaves the attribute as it is.
  std::optional<std::int16_t> DoOrNot(const char* vKey) const {
    return Words(vKey, {{"する", 1}, {"しない", 0}}, std::nullopt);
  }
  bool Holds(const char* vKey) const { return set_.Exists(vKey); }
  bool IsColourName(const std::string& vName) const {
    return annotation_.ColorName()->Thread("色")->Exists(vName);
  }

 private:
  const common::StructuredDataClass& set_;
  Annotation& annotation_;
};

void ApplyText(const SetValues& s, Annotation& a) {
  if (auto v = s.Double("FontSize")) a.SetFontSize(*v);
  if (auto v = s.Colour("ForeColor")) a.SetForeColor(*v);
  if (auto v = s.Colour("BackColor")) a.SetBackColor(*v);
  if (auto v = s.Text("FontName")) a.SetFontName(*v);
  if (auto v = s.Switch("WordWrap", "折り返す")) a.SetWordWrap(*v);
  if (auto v = s.Int32("Width")) a.SetWidth(*v);
  if (auto v = s.Int32("Height")) a.SetHeight(*v);
  if (auto v = s.Switch("TextDirection", "縦書き")) a.SetTextDirection(*v);
  if (auto v = s.Int16("TextOrientation")) a.SetTextOrientation(*v);
  if (auto v = s.Int16("LineSpace")) a.SetLineSpace(*v);
  if (auto v = s.Double("TextSpacing")) a.SetTextSpacing(*v);
  if (auto v = s.Int16("TextTopMargin")) a.SetTextTopMargin(*v);
  if (auto v = s.Int16("TextLeftMargin")) a.SetTextLeftMargin(*v);
  if (auto v = s.Int16("TextBottomMargin")) a.SetTextBottomMargin(*v);
  if (auto v = s.Int16("TextRightMargin")) a.SetTextRightMargin(*v);
  if (auto v = s.Switch("TextAutoResizeHeight", "する")) a.SetTextAutoResizeHeight(*v);
}

void ApplyLink(const SetValues& s, Annotation& a) {
  if (auto v = s.Text("Url")) a.SetUrl(*v);
  if (auto v = s.Text("XdwPath")) a.SetXdwPath(*v);
  if (auto v = s.Switch("ShowIcon", "表示")) a.SetShowIcon(*v);
  if (auto v = s.Switch("AutoResize", "する")) a.SetAutoResize(*v);
  if (auto v = s.Switch("Invisible", "する")) a.SetInvisible(*v);
  if (auto v = s.Words("LinkType", {{"ME", 0}, {"XDW", 1}}, 2)) a.SetLinkType(*v);
  if (auto v = s.Int16("XdwPage")) a.SetXdwPage(*v);
  if (auto v = s.Words("PageFrom", {{"XDW", 0}, {"XBD", 1}}, 2)) a.SetPageFrom(*v);
  if (auto v = s.Text("XdwNameInXbd")) a.SetXdwNameInXbd(*v);
  if (auto v = s.Colour("ForeColor")) a.SetForeColor(*v);
  if (auto v = s.Text("FontName")) a.SetFontName(*v);
  if (auto v = s.Double("FontSize")) a.SetFontSize(*v);
  if (auto v = s.Int32("Width")) a.SetWidth(*v);
  if (auto v = s.Int32("Height")) a.SetHeight(*v);
}

void ApplyStraightLine(const SetValues& s, Annotation& a) {
  if (auto v = s.Int16("BorderWidth")) a.SetBorderWidth(*v);
  if (auto v = s.Colour("BorderColor")) a.SetBorderColor(*v);
  if (auto v = s.DoOrNot("BorderTransparent")) a.SetBorderTransparent(*v);
  if (auto v = s.Words("ArrowheadType", {{"なし", 0}, {"始点のみ", 1}, {"終点のみ", 2}, {"両方", 3}},
                       std::nullopt)) {
    a.SetArrowheadType(*v);
  }
  if (auto v = s.Words("ArrowheadStyle", {{"広いかさ", 0}, {"かさ", 1}, {"塗りつぶし", 2}},
                       std::nullopt)) {
    a.SetArrowheadStyle(*v);
  }
}

void ApplyRectangle(const SetValues& s, Annotation& a) {
  if (auto v = s.Words("BorderStyle", {{"あり", 1}, {"なし", 0}}, std::nullopt)) a.SetBorderStyle(*v);
  if (auto v = s.Int16("BorderWidth")) a.SetBorderWidth(*v);
  if (auto v = s.Colour("BorderColor")) a.SetBorderColor(*v);
  if (auto v = s.Colour("FillColor")) a.SetFillColor(*v);
  if (auto v = s.DoOrNot("FillTransparent")) a.SetFillTransparent(*v);
  if (auto v = s.DoOrNot("FillStyle")) a.SetFillStyle(*v);
}

void ApplyDateStamp(const SetValues& s, Annotation& a) {
  // Written whenever the set holds the key: an empty value clears the first character.
  if (s.Holds("DateField_FirstChar")) {
    a.SetDateField_FirstChar(s.Text("DateField_FirstChar").value_or(""));
  }
  if (auto v = s.Colour("BorderColor")) a.SetBorderColor(*v);
  if (auto v = s.Number("BasisYear")) {
    a.SetDateStyle(0);
    a.SetBasisYearStyle(1);
    a.SetBasisYear(common::CInt(*v));
  }
  // The fields come after the basis year, so a set with both ends in the field style.
  if (auto v = s.Text("YearField")) {
    a.SetDateStyle(1);
    a.SetYearField(*v);
  }
  if (auto v = s.Text("MonthField")) {
    a.SetDateStyle(1);
    a.SetMonthField(*v);
  }
  if (auto v = s.Text("DayField")) {
    a.SetDateStyle(1);
    a.SetDayField(*v);
  }
}

void ApplyFusen(const SetValues& s, Annotation& a) {
  if (auto v = s.Text("FillColor")) {
    // A colour name or else a colour number; a text that is neither fails the paste (13).
    a.SetFillColor(s.IsColourName(*v) ? a.GetColorByName(*v) : common::CLng(*v));
  }
  if (auto v = s.DoOrNot("AutoResize")) a.SetAutoResize(*v);
}

}  // namespace

void ApplyAnnotationAttributeSet(AnnotationSetKind vKind,
                                 const common::StructuredDataClass& vUserData,
                                 const std::string& vSetName, Annotation& vAnnotation) {
  if (!vUserData.Exists(vSetName)) return;
  const common::StructuredDataPtr set = RequireThread(vUserData, vSetName);
  const SetValues values(*set, vAnnotation);
  switch (vKind) {
    case AnnotationSetKind::kText:
      return ApplyText(values, vAnnotation);
    case AnnotationSetKind::kLink:
      return ApplyLink(values, vAnnotation);
    case AnnotationSetKind::kStraightLine:
      return ApplyStraightLine(values, vAnnotation);
    case AnnotationSetKind::kRectangle:
      return ApplyRectangle(values, vAnnotation);
    case AnnotationSetKind::kDateStamp:
      return ApplyDateStamp(values, vAnnotation);
    case AnnotationSetKind::kFusen:
      return ApplyFusen(values, vAnnotation);
  }
}

}  // namespace veskolm::appmacro
