// Annotation rows of a container and the trees they form.
#include "platform/xdw/Annotations.h"

#include <vector>

#include "platform/xdw/XdwError.h"
#include "xdwapi_annotation.h"

namespace veskolm::platform::xdw {
namespace {

// Stores annotations as rows that point to their parent, and answers questions about the resulting
// trees with SQL. Siblings are ordered by seq, then id, and the lookups by number count in that
// order. InsertAnnotation is the one place that adds rows, so pasting goes through it for each
// node and gets the same numbering and depth check as a single add. Deleting and pasting take
// several statements, which a savepoint groups into one change.
constexpr const char* kRowColumns =
    "id, page_id, parent_id, type, hor_pos, ver_pos, width, height";

// Reads columns by position, so the order here must match kRowColumns. A null parent_id leaves
// parentId empty, which marks a top-level annotation.
AnnotationRow RowOf(const Statement& stmt) {
  AnnotationRow row;
  row.id = stmt.Int64(0);
  row.pageId = stmt.Int64(1);
  if (!stmt.IsNull(2)) row.parentId = stmt.Int64(2);
  row.type = stmt.Int(3);
  row.horPos = stmt.Int(4);
  row.verPos = stmt.Int(5);
  row.width = stmt.Int(6);
  row.height = stmt.Int(7);
  return row;
}

AnnotationRow RequireAnnotation(const Container& c, std::int64_t id) {
  std::optional<AnnotationRow> row = FindAnnotation(c, id);
  if (!row) Fail(XDW_E_INVALIDARG);
  return *row;
}

// The levels below `id` in its subtree: 0 for an annotation without children.
int SubtreeDepth(const Container& c, std::int64_t id) {
  // The query starts from a row for `id` itself at depth 0, then adds one depth per generation.
  // Rows deeper than 64 are not expanded, so the result stops at 65; that is still above
  // kDeepestAnnotationLevel, so a paste is refused, and parent links forming a loop cannot run
  // forever.
  Statement stmt(c.Db(),
                 "WITH RECURSIVE sub(id, depth) AS (SELECT ?, 0 UNION ALL "
                 "SELECT a.id, sub.depth + 1 FROM annotation a JOIN sub ON a.parent_id = sub.id "
                 "WHERE sub.depth <= 64) SELECT max(depth) FROM sub");
  stmt.Bind(1, id);
  return stmt.Step() ? stmt.Int(0) : 0;
}

// The ids are collected before any child is handled, so no query stays open on each level while
// CopySubtree recurses.
std::vector<std::int64_t> ChildrenInOrder(const Container& c, std::int64_t id) {
  std::vector<std::int64_t> children;
  Statement stmt(c.Db(), "SELECT id FROM annotation WHERE parent_id = ? ORDER BY seq, id");
  stmt.Bind(1, id);
  while (stmt.Step()) children.push_back(stmt.Int64(0));
  return children;
}

std::int64_t CopySubtree(Container& target, int page, std::optional<std::int64_t> parent,
                         int horPos, int verPos, const Container& source, std::int64_t sourceId) {
  // The row supplies type and size only; the position comes from the caller, since the root of a
  // paste gets a new place while its descendants keep theirs.
  AnnotationRow row = RequireAnnotation(source, sourceId);
  std::int64_t id =
      InsertAnnotation(target, page, parent, row.type, horPos, verPos, row.width, row.height);
  Statement read(source.Db(),
                 "SELECT name, type, value FROM annotation_attribute WHERE annotation_id = ?");
  read.Bind(1, sourceId);
  Statement insert(target.Db(),
                   "INSERT INTO annotation_attribute(annotation_id, name, type, value) "
                   "VALUES (?, ?, ?, ?)");
  while (read.Step()) {
    insert.Reset();
    // The attribute is copied as stored, without the name check of SetAnnotationAttribute. That
    // lets a bitmap's image, whose name the check would refuse, travel with the others.
    insert.Bind(1, id).BindText(2, read.Text(0)).Bind(3, read.Int64(1)).BindValue(4, read, 2).Run();
  }
  for (std::int64_t child : ChildrenInOrder(source, sourceId)) {
    AnnotationRow childRow = RequireAnnotation(source, child);
    // The new id becomes the parent, and the child's position is passed unchanged because it is
    // relative to that parent. Visiting children in sibling order makes InsertAnnotation number
    // the copies in the same order.
    CopySubtree(target, page, id, childRow.horPos, childRow.verPos, source, child);
  }
  return id;
}

}  // namespace

bool IsAnnotationType(int type) {
  switch (type) {
    case XDW_AID_TEXT:
    case XDW_AID_FUSEN:
    case XDW_AID_MARKER:
    case XDW_AID_OLE:
    case XDW_AID_PAGEFORM:
    case XDW_AID_STAMP:
    case XDW_AID_STRAIGHTLINE:
    case XDW_AID_RECTANGLE:
    case XDW_AID_ARC:
    case XDW_AID_BITMAP:
    case XDW_AID_POLYGON:
    case XDW_AID_CUSTOM:
    case XDW_AID_TITLE:
    case XDW_AID_GROUP:
    case XDW_AID_LINK:
      return true;
    default:
      return false;
  }
}

std::optional<AnnotationRow> FindAnnotation(const Container& c, std::int64_t id) {
  Statement stmt(c.Db(), (std::string("SELECT ") + kRowColumns + " FROM annotation WHERE id = ?").c_str());
  stmt.Bind(1, id);
  if (!stmt.Step()) return std::nullopt;
  return RowOf(stmt);
}

std::int64_t NthTopLevelAnnotation(const Container& c, int page, int index) {
  if (index < 1) Fail(XDW_E_INVALIDARG);
  Statement stmt(c.Db(),
                 "SELECT a.id FROM annotation a JOIN page p ON p.id = a.page_id "
                 "WHERE p.position = ? AND a.parent_id IS NULL ORDER BY a.seq, a.id "
                 "LIMIT 1 OFFSET ?");
  // Callers count from 1 and OFFSET from 0, so index 1 skips no rows. An index past the last
  // annotation, or a page that does not exist, yields no row and is refused below.
  stmt.Bind(1, page).Bind(2, index - 1);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  return stmt.Int64(0);
}

std::int64_t NthChildAnnotation(const Container& c, std::int64_t parent, int index) {
  if (index < 1) Fail(XDW_E_INVALIDARG);
  Statement stmt(c.Db(),
                 "SELECT id FROM annotation WHERE parent_id = ? ORDER BY seq, id LIMIT 1 OFFSET ?");
  stmt.Bind(1, parent).Bind(2, index - 1);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  return stmt.Int64(0);
}

int ChildAnnotationCount(const Container& c, std::int64_t id) {
  Statement stmt(c.Db(), "SELECT count(*) FROM annotation WHERE parent_id = ?");
  stmt.Bind(1, id);
  return stmt.Step() ? stmt.Int(0) : 0;
}

// Walks up the parent links and counts the ancestors found. For a grandchild the steps give its
// parent, its grandparent and then null; the null is left out, so the level is 2. An id without a
// row gives 0, the same as a top-level annotation.
int AnnotationLevel(const Container& c, std::int64_t id) {
  Statement stmt(c.Db(),
                 "WITH RECURSIVE up(id, level) AS (SELECT parent_id, 0 FROM annotation WHERE id = ? "
                 "UNION ALL SELECT a.parent_id, up.level + 1 FROM annotation a JOIN up "
                 "ON a.id = up.id WHERE up.level <= 64) "
                 "SELECT count(*) FROM up WHERE id IS NOT NULL");
  stmt.Bind(1, id);
  return stmt.Step() ? stmt.Int(0) : 0;
}

std::int64_t InsertAnnotation(Container& c, int page, std::optional<std::int64_t> parent,
                              int type, int horPos, int verPos, int width, int height) {
  const Database& db = c.Db();
  std::int64_t pageId = 0;
  if (parent) {
    AnnotationRow parentRow = RequireAnnotation(c, *parent);
    // A parent at level 62 may still take a child at 63; a parent at level 63 is refused.
    if (AnnotationLevel(c, *parent) + 1 > kDeepestAnnotationLevel) Fail(XDW_E_INVALIDARG);
    pageId = parentRow.pageId;
  } else {
    Statement find(db, "SELECT id FROM page WHERE position = ?");
    find.Bind(1, page);
    if (!find.Step()) Fail(XDW_E_INVALIDARG);
    pageId = find.Int64(0);
  }
  // The new annotation goes after the highest seq among its siblings: 1, 2 and 4 give 5, and no
  // siblings give 1. Gaps left by deletions are not filled. Top-level rows are numbered per page.
  Statement next(db,
                 parent ? "SELECT coalesce(max(seq), 0) + 1 FROM annotation WHERE parent_id = ?"
                        : "SELECT coalesce(max(seq), 0) + 1 FROM annotation "
                          "WHERE page_id = ? AND parent_id IS NULL");
  next.Bind(1, parent ? *parent : pageId);
  next.Step();
  std::int64_t seq = next.Int64(0);
  Statement insert(db,
                   "INSERT INTO annotation(page_id, parent_id, seq, type, hor_pos, ver_pos, width, "
                   "height) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, pageId);
  if (parent) {
    insert.Bind(2, *parent);
  } else {
    insert.BindNull(2);
  }
  insert.Bind(3, seq).Bind(4, type).Bind(5, horPos).Bind(6, verPos).Bind(7, width).Bind(8, height);
  insert.Run();
  return sqlite3_last_insert_rowid(db.Handle());
}

void MoveAnnotation(Container& c, std::int64_t id, int horPos, int verPos) {
  Statement stmt(c.Db(), "UPDATE annotation SET hor_pos = ?, ver_pos = ? WHERE id = ?");
  stmt.Bind(1, horPos).Bind(2, verPos).Bind(3, id).Run();
}

void ResizeAnnotation(Container& c, std::int64_t id, int width, int height) {
  Statement stmt(c.Db(), "UPDATE annotation SET width = ?, height = ? WHERE id = ?");
  stmt.Bind(1, width).Bind(2, height).Bind(3, id).Run();
}

void DeleteAnnotation(Container& c, std::int64_t id) {
  const Database& db = c.Db();
  Savepoint change(db);
  // The subtree goes explicitly, whatever the file's foreign-key settings.
  const char* const kSubtree =
      "WITH RECURSIVE sub(id, depth) AS (SELECT ?1, 0 UNION ALL SELECT a.id, sub.depth + 1 "
      "FROM annotation a JOIN sub ON a.parent_id = sub.id WHERE sub.depth <= 64) ";
  // Attributes go first. Both statements find the subtree through the annotation rows, so once
  // those are gone the descendants could no longer be traced.
  Statement(db, (std::string(kSubtree) +
                 "DELETE FROM annotation_attribute WHERE annotation_id IN (SELECT id FROM sub)")
                    .c_str())
      .Bind(1, id)
      .Run();
  Statement(db, (std::string(kSubtree) + "DELETE FROM annotation WHERE id IN (SELECT id FROM sub)")
                    .c_str())
      .Bind(1, id)
      .Run();
  change.Commit();
}

std::int64_t NthAnnotationOfFile(const Container& source, int index) {
  if (index < 1) Fail(XDW_E_INVALIDARG);
  Statement stmt(source.Db(),
                 "SELECT a.id FROM annotation a JOIN page p ON p.id = a.page_id "
                 "WHERE a.parent_id IS NULL ORDER BY p.position, a.seq, a.id LIMIT 1 OFFSET ?");
  // Counting runs on across pages: with two top-level annotations on the first page and three on
  // the second, index 4 skips three rows and gives the second annotation of the second page.
  stmt.Bind(1, index - 1);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  return stmt.Int64(0);
}

std::int64_t PasteAnnotation(Container& target, int page, std::optional<std::int64_t> parent,
                             int horPos, int verPos, const Container& source,
                             std::int64_t sourceId) {
  int level = parent ? AnnotationLevel(target, *parent) + 1 : 0;
  // Checks the whole subtree before anything is written. Under a parent at level 60 the copy's
  // root lands at 61, so a source with two levels below it just fits at 63, and one with three is
  // refused.
  if (level + SubtreeDepth(source, sourceId) > kDeepestAnnotationLevel) Fail(XDW_E_INVALIDARG);
  Savepoint change(target.Db());
  std::int64_t id = CopySubtree(target, page, parent, horPos, verPos, source, sourceId);
  change.Commit();
  return id;
}

}  // namespace veskolm::platform::xdw
