// DocuWorksAnnotationClass: the document layer's object for one annotation of a document. It
// keeps the handles by which the document API addresses the annotation and where the annotation
// sits; every attribute property reads or writes the document at once through the thread's one
// DwApi object. Members are declared in the class's interface order; adding, reading and
// removing are in DocuWorksAnnotationClassAdd.cpp, the colour table and the name functions in
// DocuWorksAnnotationClassColors.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::docuworks {

class DocuWorksAnnotationClass {
 public:
  DocuWorksAnnotationClass();
  // Empties and releases the colour table.
  ~DocuWorksAnnotationClass();
  DocuWorksAnnotationClass(const DocuWorksAnnotationClass&) = delete;
  DocuWorksAnnotationClass& operator=(const DocuWorksAnnotationClass&) = delete;

  // Where the annotation is numbered among its page's annotations, or its parent's children.
  std::int16_t Index() const { return index_; }
  void SetIndex(std::int16_t value) { index_ = value; }
  // The document the accessors address; its creator sets it.
  std::int32_t DocumentHandle() const { return documentHandle_; }
  void SetDocumentHandle(std::int32_t value) { documentHandle_ = value; }
  // 0 until the annotation is added or read.
  std::int32_t annotationHandle() const { return annotationHandle_; }
  // The object's own colour table (threads "色", "基本色", "背景色なし", "色文字列",
  // "背景色文字列"), not a copy.
  const common::StructuredDataPtr& ColorName();
  std::int16_t Page() const { return page_; }
  void SetPage(std::int16_t value) { page_ = value; }

  // The lets of the position and the size store the value and send it to the document with
  // the other coordinate as the object last knew it. Nothing reads their result.
  std::int32_t XPosition() const { return xPosition_; }
  void SetXPosition(std::int32_t value);
  std::int32_t YPosition() const { return yPosition_; }
  void SetYPosition(std::int32_t value);
  std::int32_t Width() const { return width_; }
  void SetWidth(std::int32_t value);
  std::int32_t Height() const { return height_; }
  void SetHeight(std::int32_t value);
  // A straight line's vector, and a bitmap's file, for the next AddAnnotation.
  std::int32_t HorVec() const { return horVec_; }
  void SetHorVec(std::int32_t value) { horVec_ = value; }
  std::int32_t VerVec() const { return verVec_; }
  void SetVerVec(std::int32_t value) { verVec_ = value; }
  const std::string& BitmapPath() const { return bitmapPath_; }
  void SetBitmapPath(const std::string& value) { bitmapPath_ = value; }

  // The attributes. Every get reads the document and every let writes it; a number get whose
  // text is no number of its type raises 13 or 6. The four font flags are bits of the
  // "FontStyle" attribute; FontSize and TextSpacing are kept as ten times their value.
  std::string Text();
  void SetText(const std::string& value);
  std::string FontName();
  void SetFontName(const std::string& value);
  bool FontItalic();
  void SetFontItalic(bool value);
  bool FontBold();
  void SetFontBold(bool value);
  bool FontUnderLine();
  void SetFontUnderLine(bool value);
  bool FontStrikeOut();
  void SetFontStrikeOut(bool value);
  double FontSize();
  void SetFontSize(double value);
  std::int32_t ForeColor();
  void SetForeColor(std::int32_t value);
  std::int16_t FontPitchAndFamily();
  void SetFontPitchAndFamily(std::int16_t value);
  std::int16_t FontCharSet();
  void SetFontCharSet(std::int16_t value);
  std::int32_t BackColor();
  void SetBackColor(std::int32_t value);
  std::string Caption();
  void SetCaption(const std::string& value);
  std::string Url();
  void SetUrl(const std::string& value);
  std::string XdwPath();
  void SetXdwPath(const std::string& value);
  std::int16_t ShowIcon();
  void SetShowIcon(std::int16_t value);
  std::int16_t LinkType();
  void SetLinkType(std::int16_t value);
  std::int16_t XdwPage();
  void SetXdwPage(std::int16_t value);
  std::int16_t BorderStyle();
  void SetBorderStyle(std::int16_t value);
  std::int16_t BorderWidth();
  void SetBorderWidth(std::int16_t value);
  std::int32_t BorderColor();
  void SetBorderColor(std::int32_t value);
  std::int16_t BorderTransparent();
  void SetBorderTransparent(std::int16_t value);
  std::int16_t ArrowheadType();
  void SetArrowheadType(std::int16_t value);
  std::int16_t ArrowheadStyle();
  void SetArrowheadStyle(std::int16_t value);
  std::int16_t FillStyle();
  void SetFillStyle(std::int16_t value);
  std::int32_t FillColor();
  void SetFillColor(std::int32_t value);
  std::int16_t FillTransparent();
  void SetFillTransparent(std::int16_t value);
  std::int16_t WordWrap();
  void SetWordWrap(std::int16_t value);
  std::int16_t AutoResize();
  void SetAutoResize(std::int16_t value);
  std::int16_t Invisible();
  void SetInvisible(std::int16_t value);
  std::int16_t PageFrom();
  void SetPageFrom(std::int16_t value);
  std::string XdwNameInXbd();
  void SetXdwNameInXbd(const std::string& value);
  std::string TopField();
  void SetTopField(const std::string& value);
  std::string BottomField();
  void SetBottomField(const std::string& value);
  std::int16_t DateStyle();
  void SetDateStyle(std::int16_t value);
  std::string YearField();
  void SetYearField(const std::string& value);
  std::string MonthField();
  void SetMonthField(const std::string& value);
  std::string DayField();
  void SetDayField(const std::string& value);
  std::int16_t BasisYearStyle();
  void SetBasisYearStyle(std::int16_t value);
  std::int16_t BasisYear();
  void SetBasisYear(std::int16_t value);
  std::string DateField_FirstChar();
  void SetDateField_FirstChar(const std::string& value);
  std::int16_t Alignment();
  void SetAlignment(std::int16_t value);
  std::int16_t LeftRightMargin();
  void SetLeftRightMargin(std::int16_t value);
  std::int16_t TopBottomMargin();
  void SetTopBottomMargin(std::int16_t value);
  std::int16_t VerPosition();
  void SetVerPosition(std::int16_t value);
  std::int16_t StartingNumber();
  void SetStartingNumber(std::int16_t value);
  std::int16_t Digit();
  void SetDigit(std::int16_t value);
  std::int16_t PageRange();
  void SetPageRange(std::int16_t value);
  std::int16_t BeginningPage();
  void SetBeginningPage(std::int16_t value);
  std::int16_t EndingPage();
  void SetEndingPage(std::int16_t value);
  std::int16_t Zoom();
  void SetZoom(std::int16_t value);
  std::string ImageFile();
  void SetImageFile(const std::string& value);
  std::int16_t TextDirection();
  void SetTextDirection(std::int16_t value);
  std::int16_t TextOrientation();
  void SetTextOrientation(std::int16_t value);
  std::int16_t LineSpace();
  void SetLineSpace(std::int16_t value);
  double TextSpacing();
  void SetTextSpacing(double value);
  std::int16_t TextTopMargin();
  void SetTextTopMargin(std::int16_t value);
  std::int16_t TextLeftMargin();
  void SetTextLeftMargin(std::int16_t value);
  std::int16_t TextBottomMargin();
  void SetTextBottomMargin(std::int16_t value);
  std::int16_t TextRightMargin();
  void SetTextRightMargin(std::int16_t value);
  std::int16_t TextAutoResizeHeight();
  void SetTextAutoResizeHeight(std::int16_t value);
  std::int32_t ChildAnnotations() const { return childAnnotations_; }
  // The kind's keyword ("TEXT", "GROUP" ...) after GetAnnotation; empty otherwise.
  const std::string& AnnotationType() const { return annotationType_; }

  // Adds an annotation of type code vAnnotationTypeCode (1 text, 2 rectangle, 3 link, 4 bitmap,
  // 5 straight line, 6 date stamp, 7 sticky note) at (vX, vY) on page vPage, or as a child of
  // vParentHandle when that is not 0, after checking the position and the kind's initial data
  // (Width and Height, HorVec and VerVec, BitmapPath). Raises 6300.
  void AddAnnotation(std::int16_t vAnnotationTypeCode, std::int16_t vPage, std::int32_t vX,
                     std::int32_t vY, std::int32_t vParentHandle);
  // Pastes annotation vIndex of the annotation tool file vPath. Raises 6300.
  void AddAnnotationFile(std::int16_t vPage, std::int32_t vX, std::int32_t vY,
                         const std::string& vPath, std::int16_t vIndex,
                         std::int32_t vParentHandle);
  // Reads annotation vIndex (from 1) of page vPage, or child vIndex of vParentHandle, into the
  // object. Raises 6300.
  void GetAnnotation(std::int16_t vPage, std::int16_t vIndex, std::int32_t vParentHandle);
  // Removes the annotation from its document; reports nothing.
  void RemoveAnnotation();

  // The Japanese label of a kind keyword ("GROUP" gives "グループ"); empty for another text.
  static std::string Japanese(const std::string& vKeyword);
  // The name of a colour value (its low 24 bits); empty for a value without one.
  std::string GetColorName(std::int32_t vColor);
  // The same, naming 65793 "背景色なし" rather than "なし".
  std::string GetBackColorName(std::int32_t vColor);
  // The value of a colour name; 13 for a name that is none.
  std::int32_t GetColorByName(const std::string& vName);

  // Added by the port: moves the remembered position by (vX, vY) without moving the annotation
  // in the document (a child's position read relative to its parent becomes a page position).
  // Raises 6 when a sum leaves 32 bits.
  void ShiftKnownPosition(std::int32_t vX, std::int32_t vY);

 private:
  // Makes the thread's DwApi object address this annotation.
  void Address();
  std::string GetText(const char* vName);
  void LetText(const char* vName, const std::string& value);
  std::int16_t GetInt16(const char* vName);
  std::int32_t GetInt32(const char* vName);
  void LetNumber(const char* vName, std::int32_t value);
  double GetScaled(const char* vName);
  void LetScaled(const char* vName, double value);
  std::int16_t FontStyle();
  void SetFontStyle(std::int16_t value);
  bool FontFlag(std::int16_t bit);
  void SetFontFlag(std::int16_t bit, bool value);

  common::StructuredDataPtr colorName_;
  std::int16_t index_ = 0;
  std::int32_t documentHandle_ = 0;
  std::int32_t annotationHandle_ = 0;
  std::int16_t page_ = 0;
  std::int32_t xPosition_ = 0;
  std::int32_t yPosition_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t horVec_ = 0;
  std::int32_t verVec_ = 0;
  std::string bitmapPath_;
  std::int32_t childAnnotations_ = 0;
  std::string annotationType_;
};

}  // namespace veskolm::docuworks
