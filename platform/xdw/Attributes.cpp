// Attribute rows of the container.
#include "platform/xdw/Attributes.h"

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Reads and writes the two attribute tables of a container by name. A document attribute's type
// decides where its value travels: integers, dates and booleans in the number, strings in the
// text, and the same split governs both reading and writing. Copying between containers goes
// through the same getter and setter, so each copied value passes their type checks.
bool IsNumberType(int type) {
  return type == XDW_ATYPE_INT || type == XDW_ATYPE_DATE || type == XDW_ATYPE_BOOL;
}

}  // namespace

std::optional<DocumentAttribute> GetDocumentAttribute(const Container& c, const std::string& name) {
  Statement stmt(c.Db(), "SELECT type, value FROM document_attribute WHERE name = ?");
  stmt.BindText(1, name);
  if (!stmt.Step()) return std::nullopt;
  DocumentAttribute value;
  value.type = stmt.Int(0);
  if (IsNumberType(value.type)) {
    value.number = static_cast<std::int32_t>(stmt.Int64(1));
  } else if (value.type == XDW_ATYPE_STRING) {
    value.text = stmt.Text(1);
  } else {
    // A stored type that is neither a number type nor a string is a format error, not a value
    // returned half filled.
    Fail(XDW_E_BAD_FORMAT);
  }
  return value;
}

void SetDocumentAttribute(Container& c, const std::string& name, const DocumentAttribute& value) {
  if (!IsNumberType(value.type) && value.type != XDW_ATYPE_STRING) Fail(XDW_E_INVALIDARG);
  // A new name gets the highest seq plus one: 1 in an empty table, 6 after 1, 2 and 5. The
  // conflict branch leaves seq out, so an existing attribute keeps its place.
  Statement stmt(c.Db(),
                 "INSERT INTO document_attribute(name, seq, type, value) VALUES (?1, "
                 "(SELECT coalesce(max(seq), 0) + 1 FROM document_attribute), ?2, ?3) "
                 "ON CONFLICT(name) DO UPDATE SET type = excluded.type, value = excluded.value");
  stmt.BindText(1, name).Bind(2, value.type);
  if (value.type == XDW_ATYPE_STRING) stmt.BindText(3, value.text);
  else stmt.Bind(3, static_cast<std::int64_t>(value.number));
  stmt.Run();
}

void DeleteDocumentAttribute(Container& c, const std::string& name) {
  Statement(c.Db(), "DELETE FROM document_attribute WHERE name = ?").BindText(1, name).Run();
}

std::optional<std::string> GetUserAttribute(const Container& c, const std::string& name) {
  Statement stmt(c.Db(), "SELECT value FROM user_attribute WHERE name = ?");
  stmt.BindText(1, name);
  if (!stmt.Step()) return std::nullopt;
  return stmt.Blob(0);
}

void SetUserAttribute(Container& c, const std::string& name, const std::string& value) {
  // User attributes have no order column, so replacing the whole row loses nothing.
  Statement(c.Db(), "INSERT OR REPLACE INTO user_attribute(name, value) VALUES (?, ?)")
      .BindText(1, name)
      .BindBlob(2, value)
      .Run();
}

void DeleteUserAttribute(Container& c, const std::string& name) {
  Statement(c.Db(), "DELETE FROM user_attribute WHERE name = ?").BindText(1, name).Run();
}

void CopyDocumentAttributes(Container& target, const Container& source, bool properties,
                            bool userDefined) {
  Savepoint change(target.Db());
  // Reading in seq order makes names new to the target follow one another as in the source; names
  // it already has stay where they are.
  Statement names(source.Db(), "SELECT name FROM document_attribute ORDER BY seq, name");
  while (names.Step()) {
    std::string name = names.Text(0);
    // "%a" follows the properties flag and "a" the userDefined flag; an empty name counts as
    // user-defined.
    bool property = !name.empty() && name[0] == '%';
    if (property ? !properties : !userDefined) continue;
    if (auto value = GetDocumentAttribute(source, name)) SetDocumentAttribute(target, name, *value);
  }
  change.Commit();
}

}  // namespace veskolm::platform::xdw
