// The table of plain annotation attribute names.
#include "dwobject/AnnotationAttributeNames.h"

#include <string_view>

namespace veskolm::dwobject {
namespace {

// Translates plain annotation attribute names into the document API's "%" names and tells text
// values from numbers. DocuWorksAttributeName tries the exceptions in kRenamed first and then the
// general list, while IsTextAttributeName searches kTextNames alone. The tables are not linked, so
// a new text attribute has to be entered in both kPlainNames and kTextNames, and in kRenamed if
// its API name differs.
constexpr std::string_view kPlainNames[] = {
    "Text",          "FontName",         "FontStyle",        "FontSize",
    "ForeColor",     "FontPitchAndFamily", "FontCharSet",    "BackColor",
    "Caption",       "Url",              "XdwPath",          "ShowIcon",
    "LinkType",      "XdwPage",          "BorderStyle",      "BorderWidth",
    "BorderColor",   "BorderTransparent", "ArrowheadType",   "ArrowheadStyle",
    "FillStyle",     "FillColor",        "FillTransparent",  "WordWrap",
    "TextDirection", "TextOrientation",  "LineSpace",        "TextSpacing",
    "TextTopMargin", "TextLeftMargin",   "TextBottomMargin", "TextRightMargin",
    "TextAutoResizeHeight", "AutoResize", "Invisible",       "PageFrom",
    "XdwNameInXbd",  "TopField",         "BottomField",      "DateStyle",
    "YearField",     "MonthField",       "DayField",         "BasisYearStyle",
    "BasisYear",     "DateField_FirstChar", "Alignment",     "LeftRightMargin",
    "TopBottomMargin", "VerPosition",    "StartingNumber",   "Digit",
    "PageRange",     "BeginningPage",    "EndingPage",       "Zoom",
    "ImageFile",
};

// The names whose document API name is not "%" and the same name.
struct Renamed {
  std::string_view plain;
  // Holds the complete name with its "%", as it is returned without anything put in front.
  std::string_view docuWorks;
};
constexpr Renamed kRenamed[] = {
    {"TextSpacing", "%Spacing"},
    {"TextTopMargin", "%TopMargin"},
    {"TextLeftMargin", "%LeftMargin"},
    {"TextBottomMargin", "%BottomMargin"},
    {"TextRightMargin", "%RightMargin"},
    {"TextAutoResizeHeight", "%AutoResizeHeight"},
    {"DateField_FirstChar", "%DateFieldFirstChar"},
};

// A text attribute left out of this list would be handled as a number.
constexpr std::string_view kTextNames[] = {
    "Text",     "FontName",   "Caption",  "Url",      "XdwPath",
    "XdwNameInXbd", "TopField", "BottomField", "YearField", "MonthField",
    "DayField", "DateField_FirstChar", "ImageFile",
};

}  // namespace

std::string DocuWorksAttributeName(const std::string& vAttributeName) {
  // Must run before the general list, which contains these names too: "TextSpacing" has to give
  // "%Spacing", not "%TextSpacing".
  for (const Renamed& renamed : kRenamed) {
    if (vAttributeName == renamed.plain) return std::string(renamed.docuWorks);
  }
  for (std::string_view plain : kPlainNames) {
    if (vAttributeName == plain) return "%" + vAttributeName;
  }
  // Every known name gives a result starting with "%", so an empty one clearly marks an unknown
  // name. Case matters: "FontSize" gives "%FontSize", "fontsize" gives nothing.
  return {};
}

bool IsTextAttributeName(const std::string& vAttributeName) {
  for (std::string_view name : kTextNames) {
    if (vAttributeName == name) return true;
  }
  return false;
}

}  // namespace veskolm::dwobject
