// The table of annotation attribute names and their typed storage.
#include "platform/xdw/AnnotationAttributes.h"

#include <string_view>

#include "platform/xdw/XdwError.h"
#include "xdwapi_annotation.h"

namespace veskolm::platform::xdw {
namespace {

// Decides which annotation attribute names are known and whether each holds a text or a number,
// and reads and writes the values as rows of annotation_attribute, looked up by annotation and
// name. The two name tables drive this: a get or a set first passes the name through IsText, which
// refuses an unknown one before a statement is prepared. A bitmap's image shares the table but
// enters through SetBitmapImage, without that lookup, since its name is in neither list.
constexpr std::string_view kTextAttributes[] = {
    "%Text",      "%FontName",  "%Caption",  "%Url",    "%XdwPath",
    "%XdwNameInXbd", "%TopField", "%BottomField", "%YearField", "%MonthField",
    "%DayField",  "%DateFieldFirstChar", "%ImageFile",
};

// Keep each name in just one of the two tables. The text table is searched first, so a name in
// both would count as a text.
constexpr std::string_view kNumberAttributes[] = {
    "%FontStyle",       "%FontSize",        "%ForeColor",      "%FontPitchAndFamily",
    "%FontCharSet",     "%BackColor",       "%ShowIcon",       "%LinkType",
    "%XdwPage",         "%BorderStyle",     "%BorderWidth",    "%BorderColor",
    "%BorderTransparent", "%ArrowheadType", "%ArrowheadStyle", "%FillStyle",
    "%FillColor",       "%FillTransparent", "%WordWrap",       "%TextDirection",
    "%TextOrientation", "%LineSpace",       "%Spacing",        "%TopMargin",
    "%LeftMargin",      "%BottomMargin",    "%RightMargin",    "%AutoResizeHeight",
    "%AutoResize",      "%Invisible",       "%PageFrom",       "%DateStyle",
    "%BasisYearStyle",  "%BasisYear",       "%Alignment",      "%LeftRightMargin",
    "%TopBottomMargin", "%VerPosition",     "%StartingNumber", "%Digit",
    "%PageRange",       "%BeginningPage",   "%EndingPage",     "%Zoom",
};

bool IsText(const std::string& name) {
  std::optional<bool> text = AnnotationAttributeIsText(name);
  if (!text) Fail(XDW_E_INVALIDARG);
  return *text;
}

}  // namespace

std::optional<bool> AnnotationAttributeIsText(const std::string& name) {
  for (std::string_view known : kTextAttributes) {
    if (name == known) return true;
  }
  for (std::string_view known : kNumberAttributes) {
    if (name == known) return false;
  }
  return std::nullopt;
}

AnnotationAttributeValue GetAnnotationAttribute(const Container& c, std::int64_t id,
                                                const std::string& name) {
  AnnotationAttributeValue value;
  value.isText = IsText(name);
  Statement stmt(c.Db(),
                 "SELECT value FROM annotation_attribute WHERE annotation_id = ? AND name = ?");
  stmt.Bind(1, id).BindText(2, name);
  // The fresh value already holds 0 and the empty text, so a missing row only needs isText set
  // beforehand: an unset "%FontSize" comes back as a number, 0.
  if (!stmt.Step()) return value;
  if (value.isText) {
    value.text = stmt.Text(0);
  } else {
    value.number = static_cast<std::int32_t>(stmt.Int64(0));
  }
  return value;
}

void SetAnnotationAttribute(Container& c, std::int64_t id, const std::string& name,
                            const AnnotationAttributeValue& value) {
  // Refusing a mismatch here keeps the stored type in step with the name tables, which
  // GetAnnotationAttribute relies on when it picks the column accessor from the name alone.
  if (IsText(name) != value.isText) Fail(XDW_E_INVALIDARG);
  Statement stmt(c.Db(),
                 "INSERT OR REPLACE INTO annotation_attribute(annotation_id, name, type, value) "
                 "VALUES (?, ?, ?, ?)");
  stmt.Bind(1, id).BindText(2, name);
  if (value.isText) {
    stmt.Bind(3, XDW_ATYPE_ANNOTATION_TEXT).BindText(4, value.text);
  } else {
    stmt.Bind(3, XDW_ATYPE_ANNOTATION_NUMBER).Bind(4, value.number);
  }
  stmt.Run();
}

void SetBitmapImage(Container& c, std::int64_t id, const std::string& bytes) {
  Statement stmt(c.Db(),
                 "INSERT OR REPLACE INTO annotation_attribute(annotation_id, name, type, value) "
                 "VALUES (?, ?, 2, ?)");
  // The bytes are bound as a blob, so zero bytes inside the image do not end it as they could a
  // text.
  stmt.Bind(1, id).BindText(2, kBitmapImageAttribute).BindBlob(3, bytes).Run();
}

}  // namespace veskolm::platform::xdw
