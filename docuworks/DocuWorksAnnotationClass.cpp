// DocuWorksAnnotationClass: its life, the geometry lets and the attribute properties, each a
// read or a write of the document through the thread's DwApi object.
#include "docuworks/DocuWorksAnnotationClass.h"

#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"

namespace veskolm::docuworks {
namespace {

// Value kinds of SetAnnotationAttribute.
constexpr int kNumberValue = 1;
// The kind goes along with a value that is text in both cases: LetNumber and LetScaled send
// kNumberValue, LetText sends kTextValue.
constexpr int kTextValue = 2;

// Bits of the one FontStyle number, so they combine by addition: italic with strike-out is 1 + 8 =
// 9.
constexpr std::int16_t kItalic = 1;
constexpr std::int16_t kBold = 2;
constexpr std::int16_t kUnderLine = 4;
constexpr std::int16_t kStrikeOut = 8;

}  // namespace

// Everything starts from the initialisers in the header, with both handles 0. Set the document
// handle, then add or read the annotation, before using the attribute properties.
DocuWorksAnnotationClass::DocuWorksAnnotationClass() = default;

DocuWorksAnnotationClass::~DocuWorksAnnotationClass() {
  // The table may never have been made, hence the test.
  if (colorName_) colorName_->Clear();
}

// The DwApi object is shared on the thread, so the handles it holds may be those of another
// annotation. Each access below therefore calls this right before its own API call; without it the
// read or write would go to whatever was addressed last.
void DocuWorksAnnotationClass::Address() {
  dwobject::IDwApi& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetAnnotationHandle(annotationHandle_);
}

// The API takes both coordinates at once, so the remembered yPosition_ goes out with the new x.
// Moving from (100, 200) to (500, 600) through the two lets sends (500, 200) and then (500, 600).
// After ShiftKnownPosition the shifted coordinate is the one sent.
void DocuWorksAnnotationClass::SetXPosition(std::int32_t value) {
  xPosition_ = value;
  Address();
  ThreadDwApi().SetAnnotationPosition(xPosition_, yPosition_);
}

void DocuWorksAnnotationClass::SetYPosition(std::int32_t value) {
  yPosition_ = value;
  Address();
  ThreadDwApi().SetAnnotationPosition(xPosition_, yPosition_);
}

// The stored value counts even when no annotation exists yet, since AddAnnotation takes Width and
// Height as its initial data. The call then still goes out, with annotation handle 0, and its
// result is dropped.
void DocuWorksAnnotationClass::SetWidth(std::int32_t value) {
  width_ = value;
  Address();
  ThreadDwApi().SetAnnotationSize(width_, height_);
}

void DocuWorksAnnotationClass::SetHeight(std::int32_t value) {
  height_ = value;
  Address();
  ThreadDwApi().SetAnnotationSize(width_, height_);
}

void DocuWorksAnnotationClass::ShiftKnownPosition(std::int32_t vX, std::int32_t vY) {
  // The sum is made in double, which holds the sum of two 32-bit values exactly, so that CLng can
  // see an overflow: 2147483647 + 1 arrives as 2147483648 and raises 6 instead of wrapping. Both
  // sums are made before either field is written, so a raise leaves the position as it was.
  std::int32_t x = common::CLng(static_cast<double>(xPosition_) + vX);
  std::int32_t y = common::CLng(static_cast<double>(yPosition_) + vY);
  xPosition_ = x;
  yPosition_ = y;
}

// The base of all attribute gets. No copy is kept in the object, so reading a property twice makes
// two API calls.
std::string DocuWorksAnnotationClass::GetText(const char* vName) {
  Address();
  return ThreadDwApi().GetAnnotationAttribute(vName);
}

void DocuWorksAnnotationClass::LetText(const char* vName, const std::string& value) {
  Address();
  ThreadDwApi().SetAnnotationAttribute(vName, kTextValue, value);
}

// CInt does the range check: "40000" is a number but not a 16-bit one and raises 6, while a text
// that is no number raises 13.
std::int16_t DocuWorksAnnotationClass::GetInt16(const char* vName) {
  return common::CInt(GetText(vName));
}

// For attributes whose values can pass 32767, such as the colours.
std::int32_t DocuWorksAnnotationClass::GetInt32(const char* vName) {
  return common::CLng(GetText(vName));
}

// Serves the 16-bit lets as well, since their values widen to 32 bits without loss. The number
// travels as decimal text: -1 goes out as "-1".
void DocuWorksAnnotationClass::LetNumber(const char* vName, std::int32_t value) {
  Address();
  ThreadDwApi().SetAnnotationAttribute(vName, kNumberValue, std::to_string(value));
}

// The document holds tenths: "105" is read as 10.5.
double DocuWorksAnnotationClass::GetScaled(const char* vName) {
  return common::CDbl(GetText(vName)) / 10.0;
}

void DocuWorksAnnotationClass::LetScaled(const char* vName, double value) {
  // The document keeps the whole part of the number in this text.
  Address();
  // 10.5 goes out as "105". For 10.56 the product is 105.6, of which the document keeps 105, so
  // the next get gives 10.5. LetNumber does not fit here, because it takes a 32-bit integer and
  // would lose the fraction before the call.
  ThreadDwApi().SetAnnotationAttribute(vName, kNumberValue, common::DoubleToText(value * 10));
}

std::int16_t DocuWorksAnnotationClass::FontStyle() { return GetInt16("FontStyle"); }
void DocuWorksAnnotationClass::SetFontStyle(std::int16_t value) { LetNumber("FontStyle", value); }

// Compared with 0 because the masked value is the bit itself, for example 8 for strike-out.
bool DocuWorksAnnotationClass::FontFlag(std::int16_t bit) { return (FontStyle() & bit) != 0; }

// Works on the number in the document and leaves the other bits alone. Clearing bold in 5 (italic
// and underline) writes 5 | 2 = 7, then 7 ^ 2 = 5; clearing it in 3 writes 3, then 1. The second
// FontStyle call must read what the first write left, so the two steps cannot be swapped.
void DocuWorksAnnotationClass::SetFontFlag(std::int16_t bit, bool value) {
  SetFontStyle(static_cast<std::int16_t>(FontStyle() | bit));
  // Clearing sets the bit first and then toggles it, so that it ends cleared whatever it was.
  if (!value) SetFontStyle(static_cast<std::int16_t>(FontStyle() ^ bit));
}

// From here down, each property passes its attribute's name to one of the helpers above. A get and
// its let must use the same string: nothing else ties the two together, and the compiler cannot
// notice a misspelt one.
std::string DocuWorksAnnotationClass::Text() { return GetText("Text"); }
void DocuWorksAnnotationClass::SetText(const std::string& value) { LetText("Text", value); }
std::string DocuWorksAnnotationClass::FontName() { return GetText("FontName"); }
void DocuWorksAnnotationClass::SetFontName(const std::string& value) { LetText("FontName", value); }
// The four flags share one attribute, so setting several takes a read and a write for each: from
// 0, italic and then bold write 1 and then 3.
bool DocuWorksAnnotationClass::FontItalic() { return FontFlag(kItalic); }
void DocuWorksAnnotationClass::SetFontItalic(bool value) { SetFontFlag(kItalic, value); }
bool DocuWorksAnnotationClass::FontBold() { return FontFlag(kBold); }
void DocuWorksAnnotationClass::SetFontBold(bool value) { SetFontFlag(kBold, value); }
bool DocuWorksAnnotationClass::FontUnderLine() { return FontFlag(kUnderLine); }
void DocuWorksAnnotationClass::SetFontUnderLine(bool value) { SetFontFlag(kUnderLine, value); }
bool DocuWorksAnnotationClass::FontStrikeOut() { return FontFlag(kStrikeOut); }
void DocuWorksAnnotationClass::SetFontStrikeOut(bool value) { SetFontFlag(kStrikeOut, value); }
double DocuWorksAnnotationClass::FontSize() { return GetScaled("FontSize"); }
void DocuWorksAnnotationClass::SetFontSize(double value) { LetScaled("FontSize", value); }
// A 24-bit colour runs up to 16777215, far beyond 16 bits, so the colour properties use the 32-bit
// get.
std::int32_t DocuWorksAnnotationClass::ForeColor() { return GetInt32("ForeColor"); }
void DocuWorksAnnotationClass::SetForeColor(std::int32_t value) { LetNumber("ForeColor", value); }
std::int16_t DocuWorksAnnotationClass::FontPitchAndFamily() { return GetInt16("FontPitchAndFamily"); }
void DocuWorksAnnotationClass::SetFontPitchAndFamily(std::int16_t value) {
  LetNumber("FontPitchAndFamily", value);
}
std::int16_t DocuWorksAnnotationClass::FontCharSet() { return GetInt16("FontCharSet"); }
void DocuWorksAnnotationClass::SetFontCharSet(std::int16_t value) { LetNumber("FontCharSet", value); }
std::int32_t DocuWorksAnnotationClass::BackColor() { return GetInt32("BackColor"); }
void DocuWorksAnnotationClass::SetBackColor(std::int32_t value) { LetNumber("BackColor", value); }
std::string DocuWorksAnnotationClass::Caption() { return GetText("Caption"); }
void DocuWorksAnnotationClass::SetCaption(const std::string& value) { LetText("Caption", value); }
std::string DocuWorksAnnotationClass::Url() { return GetText("Url"); }
void DocuWorksAnnotationClass::SetUrl(const std::string& value) { LetText("Url", value); }
// Only the path's text is passed; nothing here opens the file or checks that it exists.
std::string DocuWorksAnnotationClass::XdwPath() { return GetText("XdwPath"); }
void DocuWorksAnnotationClass::SetXdwPath(const std::string& value) { LetText("XdwPath", value); }
// Passes as a 16-bit number, not as bool like the font flags: a get returns the stored number as
// it is, and a let sends the value unchecked.
std::int16_t DocuWorksAnnotationClass::ShowIcon() { return GetInt16("ShowIcon"); }
void DocuWorksAnnotationClass::SetShowIcon(std::int16_t value) { LetNumber("ShowIcon", value); }
std::int16_t DocuWorksAnnotationClass::LinkType() { return GetInt16("LinkType"); }
void DocuWorksAnnotationClass::SetLinkType(std::int16_t value) { LetNumber("LinkType", value); }
std::int16_t DocuWorksAnnotationClass::XdwPage() { return GetInt16("XdwPage"); }
void DocuWorksAnnotationClass::SetXdwPage(std::int16_t value) { LetNumber("XdwPage", value); }
std::int16_t DocuWorksAnnotationClass::BorderStyle() { return GetInt16("BorderStyle"); }
void DocuWorksAnnotationClass::SetBorderStyle(std::int16_t value) { LetNumber("BorderStyle", value); }
std::int16_t DocuWorksAnnotationClass::BorderWidth() { return GetInt16("BorderWidth"); }
void DocuWorksAnnotationClass::SetBorderWidth(std::int16_t value) { LetNumber("BorderWidth", value); }
std::int32_t DocuWorksAnnotationClass::BorderColor() { return GetInt32("BorderColor"); }
void DocuWorksAnnotationClass::SetBorderColor(std::int32_t value) { LetNumber("BorderColor", value); }
std::int16_t DocuWorksAnnotationClass::BorderTransparent() { return GetInt16("BorderTransparent"); }
void DocuWorksAnnotationClass::SetBorderTransparent(std::int16_t value) {
  LetNumber("BorderTransparent", value);
}
std::int16_t DocuWorksAnnotationClass::ArrowheadType() { return GetInt16("ArrowheadType"); }
void DocuWorksAnnotationClass::SetArrowheadType(std::int16_t value) {
  LetNumber("ArrowheadType", value);
}
std::int16_t DocuWorksAnnotationClass::ArrowheadStyle() { return GetInt16("ArrowheadStyle"); }
void DocuWorksAnnotationClass::SetArrowheadStyle(std::int16_t value) {
  LetNumber("ArrowheadStyle", value);
}
std::int16_t DocuWorksAnnotationClass::FillStyle() { return GetInt16("FillStyle"); }
void DocuWorksAnnotationClass::SetFillStyle(std::int16_t value) { LetNumber("FillStyle", value); }
std::int32_t DocuWorksAnnotationClass::FillColor() { return GetInt32("FillColor"); }
void DocuWorksAnnotationClass::SetFillColor(std::int32_t value) { LetNumber("FillColor", value); }
std::int16_t DocuWorksAnnotationClass::FillTransparent() { return GetInt16("FillTransparent"); }
void DocuWorksAnnotationClass::SetFillTransparent(std::int16_t value) {
  LetNumber("FillTransparent", value);
}
std::int16_t DocuWorksAnnotationClass::WordWrap() { return GetInt16("WordWrap"); }
void DocuWorksAnnotationClass::SetWordWrap(std::int16_t value) { LetNumber("WordWrap", value); }
std::int16_t DocuWorksAnnotationClass::AutoResize() { return GetInt16("AutoResize"); }
void DocuWorksAnnotationClass::SetAutoResize(std::int16_t value) { LetNumber("AutoResize", value); }
std::int16_t DocuWorksAnnotationClass::Invisible() { return GetInt16("Invisible"); }
void DocuWorksAnnotationClass::SetInvisible(std::int16_t value) { LetNumber("Invisible", value); }
std::int16_t DocuWorksAnnotationClass::PageFrom() { return GetInt16("PageFrom"); }
void DocuWorksAnnotationClass::SetPageFrom(std::int16_t value) { LetNumber("PageFrom", value); }
std::string DocuWorksAnnotationClass::XdwNameInXbd() { return GetText("XdwNameInXbd"); }
void DocuWorksAnnotationClass::SetXdwNameInXbd(const std::string& value) {
  LetText("XdwNameInXbd", value);
}
std::string DocuWorksAnnotationClass::TopField() { return GetText("TopField"); }
void DocuWorksAnnotationClass::SetTopField(const std::string& value) { LetText("TopField", value); }
std::string DocuWorksAnnotationClass::BottomField() { return GetText("BottomField"); }
void DocuWorksAnnotationClass::SetBottomField(const std::string& value) {
  LetText("BottomField", value);
}
std::int16_t DocuWorksAnnotationClass::DateStyle() { return GetInt16("DateStyle"); }
void DocuWorksAnnotationClass::SetDateStyle(std::int16_t value) { LetNumber("DateStyle", value); }
// The year, month and day fields are text, unlike BasisYear: "04" goes out with its leading zero,
// which LetNumber would drop.
std::string DocuWorksAnnotationClass::YearField() { return GetText("YearField"); }
void DocuWorksAnnotationClass::SetYearField(const std::string& value) { LetText("YearField", value); }
std::string DocuWorksAnnotationClass::MonthField() { return GetText("MonthField"); }
void DocuWorksAnnotationClass::SetMonthField(const std::string& value) {
  LetText("MonthField", value);
}
std::string DocuWorksAnnotationClass::DayField() { return GetText("DayField"); }
void DocuWorksAnnotationClass::SetDayField(const std::string& value) { LetText("DayField", value); }
std::int16_t DocuWorksAnnotationClass::BasisYearStyle() { return GetInt16("BasisYearStyle"); }
void DocuWorksAnnotationClass::SetBasisYearStyle(std::int16_t value) {
  LetNumber("BasisYearStyle", value);
}
std::int16_t DocuWorksAnnotationClass::BasisYear() { return GetInt16("BasisYear"); }
void DocuWorksAnnotationClass::SetBasisYear(std::int16_t value) { LetNumber("BasisYear", value); }
std::string DocuWorksAnnotationClass::DateField_FirstChar() { return GetText("DateField_FirstChar"); }
void DocuWorksAnnotationClass::SetDateField_FirstChar(const std::string& value) {
  LetText("DateField_FirstChar", value);
}
std::int16_t DocuWorksAnnotationClass::Alignment() { return GetInt16("Alignment"); }
void DocuWorksAnnotationClass::SetAlignment(std::int16_t value) { LetNumber("Alignment", value); }
// These two margins are attributes of their own; the four Text...Margin properties further down
// use other names and are not written here.
std::int16_t DocuWorksAnnotationClass::LeftRightMargin() { return GetInt16("LeftRightMargin"); }
void DocuWorksAnnotationClass::SetLeftRightMargin(std::int16_t value) {
  LetNumber("LeftRightMargin", value);
}
std::int16_t DocuWorksAnnotationClass::TopBottomMargin() { return GetInt16("TopBottomMargin"); }
void DocuWorksAnnotationClass::SetTopBottomMargin(std::int16_t value) {
  LetNumber("TopBottomMargin", value);
}
// An attribute in the document, with no tie to yPosition_: this let does not change what YPosition
// returns.
std::int16_t DocuWorksAnnotationClass::VerPosition() { return GetInt16("VerPosition"); }
void DocuWorksAnnotationClass::SetVerPosition(std::int16_t value) { LetNumber("VerPosition", value); }
std::int16_t DocuWorksAnnotationClass::StartingNumber() { return GetInt16("StartingNumber"); }
void DocuWorksAnnotationClass::SetStartingNumber(std::int16_t value) {
  LetNumber("StartingNumber", value);
}
std::int16_t DocuWorksAnnotationClass::Digit() { return GetInt16("Digit"); }
void DocuWorksAnnotationClass::SetDigit(std::int16_t value) { LetNumber("Digit", value); }
std::int16_t DocuWorksAnnotationClass::PageRange() { return GetInt16("PageRange"); }
void DocuWorksAnnotationClass::SetPageRange(std::int16_t value) { LetNumber("PageRange", value); }
// The beginning and the ending page are sent in separate calls and are not compared, so a caller
// that needs them in order must see to it.
std::int16_t DocuWorksAnnotationClass::BeginningPage() { return GetInt16("BeginningPage"); }
void DocuWorksAnnotationClass::SetBeginningPage(std::int16_t value) {
  LetNumber("BeginningPage", value);
}
std::int16_t DocuWorksAnnotationClass::EndingPage() { return GetInt16("EndingPage"); }
void DocuWorksAnnotationClass::SetEndingPage(std::int16_t value) { LetNumber("EndingPage", value); }
std::int16_t DocuWorksAnnotationClass::Zoom() { return GetInt16("Zoom"); }
void DocuWorksAnnotationClass::SetZoom(std::int16_t value) { LetNumber("Zoom", value); }
// Not the same as BitmapPath, which is only remembered in the object for the next AddAnnotation;
// this one reads and writes the document.
std::string DocuWorksAnnotationClass::ImageFile() { return GetText("ImageFile"); }
void DocuWorksAnnotationClass::SetImageFile(const std::string& value) { LetText("ImageFile", value); }
std::int16_t DocuWorksAnnotationClass::TextDirection() { return GetInt16("TextDirection"); }
void DocuWorksAnnotationClass::SetTextDirection(std::int16_t value) {
  LetNumber("TextDirection", value);
}
std::int16_t DocuWorksAnnotationClass::TextOrientation() { return GetInt16("TextOrientation"); }
void DocuWorksAnnotationClass::SetTextOrientation(std::int16_t value) {
  LetNumber("TextOrientation", value);
}
// Whole numbers only, while TextSpacing below carries one decimal place: 1.5 goes out as "15".
std::int16_t DocuWorksAnnotationClass::LineSpace() { return GetInt16("LineSpace"); }
void DocuWorksAnnotationClass::SetLineSpace(std::int16_t value) { LetNumber("LineSpace", value); }
double DocuWorksAnnotationClass::TextSpacing() { return GetScaled("TextSpacing"); }
void DocuWorksAnnotationClass::SetTextSpacing(double value) { LetScaled("TextSpacing", value); }
std::int16_t DocuWorksAnnotationClass::TextTopMargin() { return GetInt16("TextTopMargin"); }
void DocuWorksAnnotationClass::SetTextTopMargin(std::int16_t value) {
  LetNumber("TextTopMargin", value);
}
std::int16_t DocuWorksAnnotationClass::TextLeftMargin() { return GetInt16("TextLeftMargin"); }
void DocuWorksAnnotationClass::SetTextLeftMargin(std::int16_t value) {
  LetNumber("TextLeftMargin", value);
}
std::int16_t DocuWorksAnnotationClass::TextBottomMargin() { return GetInt16("TextBottomMargin"); }
void DocuWorksAnnotationClass::SetTextBottomMargin(std::int16_t value) {
  LetNumber("TextBottomMargin", value);
}
std::int16_t DocuWorksAnnotationClass::TextRightMargin() { return GetInt16("TextRightMargin"); }
void DocuWorksAnnotationClass::SetTextRightMargin(std::int16_t value) {
  LetNumber("TextRightMargin", value);
}
// Separate from AutoResize above: a let of one does not send the other.
std::int16_t DocuWorksAnnotationClass::TextAutoResizeHeight() {
  return GetInt16("TextAutoResizeHeight");
}
void DocuWorksAnnotationClass::SetTextAutoResizeHeight(std::int16_t value) {
  LetNumber("TextAutoResizeHeight", value);
}

}  // namespace veskolm::docuworks
