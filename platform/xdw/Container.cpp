// Schema, validation and byte form of the container.
#include "platform/xdw/Container.h"

#include <cstring>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Creates, checks and serialises the SQLite database behind a document or binder. A new container
// gets its schema and its single document_info row at once; one loaded from bytes passes header
// checks, is deserialised, and is then checked and normalised before the caller receives it. The
// accessors rely on that work: they expect the row with id 1 to exist and positions to run from 1
// without gaps. Changes stay in memory until the caller takes the bytes.
const char* const kSchema = R"sql(
CREATE TABLE document_info(
  id INTEGER PRIMARY KEY CHECK (id = 1),
  doc_type INTEGER NOT NULL,
  version INTEGER NOT NULL,
  show_annotations INTEGER NOT NULL,
  binder_color INTEGER NOT NULL,
  binder_size INTEGER NOT NULL);
CREATE TABLE protection(
  id INTEGER PRIMARY KEY CHECK (id = 1),
  permission INTEGER NOT NULL,
  comment TEXT NOT NULL,
  full_access_salt BLOB,
  full_access_iterations INTEGER,
  full_access_verifier BLOB);
CREATE TABLE page(
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  page_type INTEGER NOT NULL,
  hor_res INTEGER NOT NULL,
  ver_res INTEGER NOT NULL,
  compress_type INTEGER NOT NULL,
  degree INTEGER NOT NULL,
  org_width INTEGER NOT NULL,
  org_height INTEGER NOT NULL,
  org_hor_res INTEGER NOT NULL,
  org_ver_res INTEGER NOT NULL,
  color INTEGER NOT NULL,
  image_depth INTEGER NOT NULL,
  image_encoding TEXT,
  image_width INTEGER NOT NULL,
  image_height INTEGER NOT NULL,
  image BLOB);
CREATE INDEX page_position ON page(position);
CREATE TABLE page_text(
  page_id INTEGER PRIMARY KEY REFERENCES page(id) ON DELETE CASCADE,
  text TEXT NOT NULL);
CREATE TABLE page_word(
  page_id INTEGER NOT NULL REFERENCES page(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL,
  text TEXT NOT NULL,
  left INTEGER NOT NULL,
  top INTEGER NOT NULL,
  right INTEGER NOT NULL,
  bottom INTEGER NOT NULL,
  PRIMARY KEY (page_id, seq));
CREATE TABLE annotation(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  page_id INTEGER NOT NULL REFERENCES page(id) ON DELETE CASCADE,
  parent_id INTEGER REFERENCES annotation(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL,
  type INTEGER NOT NULL,
  hor_pos INTEGER NOT NULL,
  ver_pos INTEGER NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL);
CREATE INDEX annotation_page ON annotation(page_id, parent_id, seq);
CREATE TABLE annotation_attribute(
  annotation_id INTEGER NOT NULL REFERENCES annotation(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  value,
  PRIMARY KEY (annotation_id, name));
CREATE TABLE document_attribute(
  name TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  type INTEGER NOT NULL,
  value NOT NULL);
CREATE TABLE user_attribute(
  name TEXT PRIMARY KEY,
  value BLOB NOT NULL);
CREATE TABLE original_data(
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  date INTEGER NOT NULL,
  data BLOB NOT NULL);
CREATE TABLE binder_member(
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  pages INTEGER NOT NULL,
  data BLOB NOT NULL);
)sql";

// Each table with the columns the stand-in reads; a container that lacks one is damaged.
const char* const kColumnChecks[] = {
    "SELECT doc_type, version, show_annotations, binder_color, binder_size FROM document_info",
    "SELECT permission, comment, full_access_salt, full_access_iterations, full_access_verifier "
    "FROM protection",
    "SELECT id, position, width, height, page_type, hor_res, ver_res, compress_type, degree, "
    "org_width, org_height, org_hor_res, org_ver_res, color, image_depth, image_encoding, "
    "image_width, image_height, image FROM page",
    "SELECT page_id, text FROM page_text",
    "SELECT page_id, seq, text, left, top, right, bottom FROM page_word",
    "SELECT id, page_id, parent_id, seq, type, hor_pos, ver_pos, width, height FROM annotation",
    "SELECT annotation_id, name, type, value FROM annotation_attribute",
    "SELECT name, seq, type, value FROM document_attribute",
    "SELECT name, value FROM user_attribute",
    "SELECT id, position, name, date, data FROM original_data",
    "SELECT id, position, name, pages, data FROM binder_member",
};

void Configure(const Database& db) {
  // SQLite keeps this setting per connection and not in the file, so new and loaded containers
  // both need it. Without it the ON DELETE CASCADE clauses do nothing, and removing a page would
  // leave its text, words and annotations behind.
  db.Exec("PRAGMA foreign_keys = ON");
}

}  // namespace

std::unique_ptr<Container> Container::NewDocument() {
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<Container> c(new Container());
  c->CreateSchema(XDW_DT_DOCUMENT, 0, 0);
  return c;
}

std::unique_ptr<Container> Container::NewBinder(int binderColor, int binderSize) {
  std::unique_ptr<Container> c(new Container());
  c->CreateSchema(XDW_DT_BINDER, binderColor, binderSize);
  return c;
}

// The order matters: auto_vacuum can be switched on this simply only while the database has no
// tables, so it comes before the schema, and the information row comes after it.
void Container::CreateSchema(int docType, int binderColor, int binderSize) {
  // Freed pages go back at once, so a file shrinks when pages or data leave it.
  db_.Exec("PRAGMA auto_vacuum = FULL");
  Configure(db_);
  db_.Exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  db_.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  db_.Exec(kSchema);
  Statement insert(db_,
                   "INSERT INTO document_info(id, doc_type, version, show_annotations, "
                   "binder_color, binder_size) VALUES (1, ?, ?, 1, ?, ?)");
  insert.Bind(1, docType).Bind(2, kDocumentVersion).Bind(3, binderColor).Bind(4, binderSize).Run();
}

bool Container::LooksLikeDatabase(const std::string& bytes) {
  // The literal has 15 visible characters and its closing zero is the 16th byte compared, as in
  // SQLite's own header. The minimum of 100 bytes is the size of that header, so the reads at
  // offsets 60 and 68 stay inside the buffer.
  return bytes.size() >= 100 && std::memcmp(bytes.data(), "SQLite format 3", 16) == 0;
}

std::unique_ptr<Container> Container::FromBytes(const std::string& bytes) {
  if (!LooksLikeDatabase(bytes)) Fail(XDW_E_BAD_FORMAT);
  // The application id sits big-endian at offset 68 of the header, the user version at 60.
  auto headerInt = [&](size_t offset) {
    // Going through unsigned char keeps bytes of 0x80 and above from turning negative before the
    // shifts. The bytes 56 58 44 57 give 0x56584457, the value of kApplicationId.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
  };
  // The id is compared before the version, so a database of some other application is a bad format
  // and not a newer version. Both checks come before the bytes are deserialised.
  if (headerInt(68) != kApplicationId) Fail(XDW_E_BAD_FORMAT);
  if (headerInt(60) > kSchemaVersion) Fail(XDW_E_NEWER_VERSION);
  std::unique_ptr<Container> c(new Container());
  c->db_.Deserialize(bytes);
  Configure(c->db_);
  c->CheckAndNormalize();
  return c;
}

// Works from reading to changing: integrity and columns first, then removal of triggers and views,
// then the renumbering. The removal must precede the UPDATE statements, which could otherwise fire
// a stored trigger. Renumbering sorts by position and breaks ties by id, so positions 2, 2 and 7
// become 1, 2 and 3.
void Container::CheckAndNormalize() {
  try {
    // A damaged file shows here rather than in the middle of a change.
    if (QueryInt(db_, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'") != 0) {
      Fail(XDW_E_BAD_FORMAT);
    }
    for (const char* check : kColumnChecks) {
      // Preparing the query already fails when a table or column is missing; LIMIT 0 keeps it from
      // returning rows.
      Statement probe(db_, (std::string(check) + " LIMIT 0").c_str());
      probe.Run();
    }
    // Code stored in a foreign file never runs here.
    std::string drops;
    {
      // The drops are only collected here and run after this scope has closed the query, so the
      // schema does not change under the statement that reads it.
      Statement schema(db_, "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view')");
      while (schema.Step()) {
        std::string name = schema.Text(1);
        std::string quoted = "\"";
        // Doubling each quote keeps a name inside its identifier: a"b becomes "a""b", and no part
        // of the name can be read as further SQL.
        for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        quoted += "\"";
        // Dropping a view also drops the triggers attached to it, so a later drop in the list may
        // find its trigger gone; IF EXISTS lets that pass.
        drops += "DROP " + schema.Text(0) + " IF EXISTS " + quoted + ";";
      }
    }
    if (!drops.empty()) db_.Exec(drops.c_str());
    // Summary reads the row with id 1, so it must exist and carry one of the two accepted document
    // types.
    if (QueryInt(db_, "SELECT count(*) FROM document_info WHERE id = 1 AND doc_type IN (0, 1)") != 1) {
      Fail(XDW_E_BAD_FORMAT);
    }
    // Positions count 1..n in stored order whatever the file says, so that every later lookup
    // by position finds exactly one row.
    db_.Exec(
        "UPDATE page SET position = (SELECT n FROM (SELECT id, row_number() OVER "
        "(ORDER BY position, id) AS n FROM page) AS r WHERE r.id = page.id);"
        "UPDATE original_data SET position = (SELECT n FROM (SELECT id, row_number() OVER "
        "(ORDER BY position, id) AS n FROM original_data) AS r WHERE r.id = original_data.id);"
        "UPDATE binder_member SET position = (SELECT n FROM (SELECT id, row_number() OVER "
        "(ORDER BY position, id) AS n FROM binder_member) AS r WHERE r.id = binder_member.id);");
  } catch (const XdwError& e) {
    // Running out of memory says nothing about the file and keeps its own code. Every other
    // XdwError raised by these steps is reported as a bad format.
    if (e.Code() == XDW_E_OUTOFMEMORY) throw;
    Fail(XDW_E_BAD_FORMAT);
  }
}

std::string Container::ToBytes() const { return db_.Serialize(); }

DocumentSummary Container::Summary() const {
  Statement stmt(db_,
                 "SELECT doc_type, version, show_annotations, binder_color, binder_size "
                 "FROM document_info WHERE id = 1");
  if (!stmt.Step()) Fail(XDW_E_BAD_FORMAT);
  return DocumentSummary{stmt.Int(0), stmt.Int(1), stmt.Int(2), stmt.Int(3), stmt.Int(4)};
}

void Container::SetShowAnnotations(int show) {
  Statement(db_, "UPDATE document_info SET show_annotations = ? WHERE id = 1").Bind(1, show).Run();
}

std::optional<ProtectionRecord> Container::Protection() const {
  Statement stmt(db_,
                 "SELECT permission, comment, full_access_salt, full_access_iterations, "
                 "full_access_verifier FROM protection WHERE id = 1");
  if (!stmt.Step()) return std::nullopt;
  return ProtectionRecord{stmt.Int(0), stmt.Text(1), stmt.Blob(2), stmt.Int(3), stmt.Blob(4)};
}

void Container::SetProtection(const ProtectionRecord& p) {
  // The id is fixed at 1, so a second call replaces the first record instead of adding another.
  Statement stmt(db_,
                 "INSERT OR REPLACE INTO protection(id, permission, comment, full_access_salt, "
                 "full_access_iterations, full_access_verifier) VALUES (1, ?, ?, ?, ?, ?)");
  stmt.Bind(1, p.permission).BindText(2, p.comment);
  // The verifier alone decides whether there is a full-access password. When it is empty, the salt
  // and iteration count are stored as null too, even if the record has them set.
  if (p.fullAccessVerifier.empty()) {
    stmt.BindNull(3).BindNull(4).BindNull(5);
  } else {
    stmt.BindBlob(3, p.fullAccessSalt).Bind(4, p.fullAccessIterations).BindBlob(5, p.fullAccessVerifier);
  }
  stmt.Run();
}

int Container::PageCount() const { return static_cast<int>(QueryInt(db_, "SELECT count(*) FROM page")); }

int Container::OriginalDataCount() const {
  return static_cast<int>(QueryInt(db_, "SELECT count(*) FROM original_data"));
}

int Container::BinderMemberCount() const {
  return static_cast<int>(QueryInt(db_, "SELECT count(*) FROM binder_member"));
}

int Container::BinderPageTotal() const {
  // The inner max works on each row and counts a negative page count as 0, so members with 3, -1
  // and 4 pages give 7. Over no rows sum yields null, which coalesce turns into 0 for an empty
  // binder.
  return static_cast<int>(QueryInt(db_, "SELECT coalesce(sum(max(pages, 0)), 0) FROM binder_member"));
}

}  // namespace veskolm::platform::xdw
