// Page rows and the copying of pages between containers: rows move with their text, words and
// annotations under new ids of the target.
#include "platform/xdw/Pages.h"

#include <map>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Keeps the page table in step with positions that run from 1 without gaps, and copies pages or
// annotations from one container to another. Inserting, deleting and copying shift later positions
// inside a savepoint, committed once the rows are in place. Copying first records which target id
// each source page received, then uses that map to attach text, words and annotations. The order
// of this column list is shared by the reads and inserts below, which address columns by number.
constexpr const char* kPageColumns =
    "width, height, page_type, hor_res, ver_res, compress_type, degree, org_width, org_height, "
    "org_hor_res, org_ver_res, color, image_depth, image_encoding, image_width, image_height, image";

// Copies the annotations of the mapped pages (source page id to target page id) with their
// attributes; parents come before their children. Top-level annotations get `seqOffset` added
// to their order number.
void CopyAnnotations(const Database& target, const Database& source,
                     const std::map<std::int64_t, std::int64_t>& pages, std::int64_t seqOffset) {
  // Source annotation id to target id, filled as rows are inserted, so a child can look up its
  // parent's new id.
  std::map<std::int64_t, std::int64_t> annotations;
  // Top-level annotations have depth 0 and children one more than their parent; sorting by depth
  // puts parents first. Nesting below depth 64 is not followed.
  Statement read(source,
                 "WITH RECURSIVE tree(id, depth) AS ("
                 " SELECT id, 0 FROM annotation WHERE parent_id IS NULL"
                 " UNION ALL SELECT c.id, tree.depth + 1 FROM annotation c JOIN tree"
                 " ON c.parent_id = tree.id WHERE tree.depth < 64) "
                 "SELECT a.id, a.page_id, a.parent_id, a.seq, a.type, a.hor_pos, a.ver_pos, "
                 "a.width, a.height FROM tree JOIN annotation a ON a.id = tree.id "
                 "ORDER BY tree.depth, a.page_id, a.seq, a.id");
  Statement insert(target,
                   "INSERT INTO annotation(page_id, parent_id, seq, type, hor_pos, ver_pos, "
                   "width, height) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  while (read.Step()) {
    auto page = pages.find(read.Int64(1));
    if (page == pages.end()) continue;
    bool topLevel = read.IsNull(2);
    insert.Reset();
    insert.Bind(1, page->second);
    if (topLevel) {
      insert.BindNull(2);
    } else {
      auto parent = annotations.find(read.Int64(2));
      // A child is left out when its parent was not copied, for instance because the parent lies
      // on an unmapped page.
      if (parent == annotations.end()) continue;
      insert.Bind(2, parent->second);
    }
    // Children keep their own order numbers; only top-level ones are shifted.
    insert.Bind(3, read.Int64(3) + (topLevel ? seqOffset : 0));
    // Column and parameter numbers coincide: columns count from 0 but start with the extra id,
    // while parameters count from 1.
    for (int column = 4; column <= 8; ++column) insert.Bind(column, read.Int64(column));
    insert.Run();
    // The new id must be fetched before another insert on this connection replaces it.
    annotations.emplace(read.Int64(0), sqlite3_last_insert_rowid(target.Handle()));
  }
  Statement readAttribute(source,
                          "SELECT name, type, value FROM annotation_attribute "
                          "WHERE annotation_id = ?");
  Statement insertAttribute(target,
                            "INSERT INTO annotation_attribute(annotation_id, name, type, value) "
                            "VALUES (?, ?, ?, ?)");
  for (const auto& [from, to] : annotations) {
    readAttribute.Reset();
    readAttribute.Bind(1, from);
    while (readAttribute.Step()) {
      insertAttribute.Reset();
      insertAttribute.Bind(1, to).BindText(2, readAttribute.Text(0)).Bind(3, readAttribute.Int64(1));
      insertAttribute.BindValue(4, readAttribute, 2).Run();
    }
  }
}

}  // namespace

// The image encoding stays empty, so InsertPage stores the page without an image and
// ShownPageImage draws a blank sheet for it.
PageRecord BlankPage(int width, int height, int resolution) {
  PageRecord page;
  page.width = page.orgWidth = width;
  page.height = page.orgHeight = height;
  page.pageType = XDW_PGT_NULL;
  page.horRes = page.verRes = page.orgHorRes = page.orgVerRes = resolution;
  page.color = 0;
  page.imageDepth = 1;
  return page;
}

// Callers pass the count to address an existing row, or the count plus one to allow appending.
// With a `last` of 0 no position passes.
void CheckPosition(int position, int last) {
  if (position < 1 || position > last) Fail(XDW_E_INVALIDARG);
}

// The numbers below follow kPageColumns from 0, so a column added to that list must be added here
// and in InsertPage at the same place.
PageRecord ReadPage(const Container& container, int position) {
  Statement stmt(container.Db(),
                 (std::string("SELECT ") + kPageColumns + " FROM page WHERE position = ?").c_str());
  stmt.Bind(1, position);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  PageRecord p;
  p.width = stmt.Int(0);
  p.height = stmt.Int(1);
  p.pageType = stmt.Int(2);
  p.horRes = stmt.Int(3);
  p.verRes = stmt.Int(4);
  p.compressType = stmt.Int(5);
  p.degree = stmt.Int(6);
  p.orgWidth = stmt.Int(7);
  p.orgHeight = stmt.Int(8);
  p.orgHorRes = stmt.Int(9);
  p.orgVerRes = stmt.Int(10);
  p.color = stmt.Int(11);
  p.imageDepth = stmt.Int(12);
  p.imageEncoding = stmt.Text(13);
  p.imageWidth = stmt.Int(14);
  p.imageHeight = stmt.Int(15);
  p.image = stmt.Blob(16);
  return p;
}

void InsertPage(Container& container, int position, const PageRecord& p) {
  CheckPosition(position, container.PageCount() + 1);
  const Database& db = container.Db();
  Savepoint change(db);
  // Makes room first: inserting at 2 among three pages moves 2 and 3 to 3 and 4. At position 4
  // nothing moves and the page is appended.
  Statement(db, "UPDATE page SET position = position + 1 WHERE position >= ?").Bind(1, position).Run();
  Statement insert(db, (std::string("INSERT INTO page(position, ") + kPageColumns +
                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .c_str());
  insert.Bind(1, position).Bind(2, p.width).Bind(3, p.height).Bind(4, p.pageType);
  insert.Bind(5, p.horRes).Bind(6, p.verRes).Bind(7, p.compressType).Bind(8, p.degree);
  insert.Bind(9, p.orgWidth).Bind(10, p.orgHeight).Bind(11, p.orgHorRes).Bind(12, p.orgVerRes);
  insert.Bind(13, p.color).Bind(14, p.imageDepth);
  // The encoding name decides whether there is an image; without one, the record's image bytes and
  // pixel size are not stored.
  if (p.imageEncoding.empty()) {
    insert.BindNull(15).Bind(16, 0).Bind(17, 0).BindNull(18);
  } else {
    insert.BindText(15, p.imageEncoding).Bind(16, p.imageWidth).Bind(17, p.imageHeight);
    insert.BindBlob(18, p.image);
  }
  insert.Run();
  change.Commit();
}

void DeletePage(Container& container, int position) {
  CheckPosition(position, container.PageCount());
  const Database& db = container.Db();
  Savepoint change(db);
  Statement(db, "DELETE FROM page WHERE position = ?").Bind(1, position).Run();
  // Closes the gap: after deleting page 2 of five, pages 3 to 5 become 2 to 4.
  Statement(db, "UPDATE page SET position = position - 1 WHERE position > ?").Bind(1, position).Run();
  change.Commit();
}

void RotatePage(Container& container, int position, int degree) {
  if (degree != 90 && degree != 180 && degree != 270) Fail(XDW_E_INVALIDARG);
  CheckPosition(position, container.PageCount());
  // The stored image is untouched. SQL evaluates the right-hand sides on the old row, so width and
  // height swap without a temporary. Turning a page at 270 by 180 gives 450, stored as 90.
  Statement stmt(container.Db(),
                 "UPDATE page SET degree = (((degree + ?1) % 360) + 360) % 360, "
                 "width = CASE WHEN ?1 = 180 THEN width ELSE height END, "
                 "height = CASE WHEN ?1 = 180 THEN height ELSE width END WHERE position = ?2");
  stmt.Bind(1, degree).Bind(2, position).Run();
}

int TopLevelAnnotationCount(const Container& container, int position) {
  Statement stmt(container.Db(),
                 "SELECT count(*) FROM annotation a JOIN page p ON p.id = a.page_id "
                 "WHERE p.position = ? AND a.parent_id IS NULL");
  stmt.Bind(1, position);
  return stmt.Step() ? stmt.Int(0) : 0;
}

void CopyPages(Container& target, int insertBefore, const Container& source, int first, int count) {
  // A zero or negative count does nothing, and returns before the positions are checked.
  if (count <= 0) return;
  CheckPosition(insertBefore, target.PageCount() + 1);
  CheckPosition(first, source.PageCount());
  // With the first page checked above, checking the last one covers the whole range.
  CheckPosition(first + count - 1, source.PageCount());
  const Database& db = target.Db();
  Savepoint change(db);
  // Opens a gap of `count` positions: two pages inserted before 3 move the old 3 and 4 to 5 and 6.
  Statement(db, "UPDATE page SET position = position + ? WHERE position >= ?")
      .Bind(1, count)
      .Bind(2, insertBefore)
      .Run();
  std::map<std::int64_t, std::int64_t> pages;
  Statement read(source.Db(), (std::string("SELECT id, position, ") + kPageColumns +
                               " FROM page WHERE position BETWEEN ? AND ? ORDER BY position")
                                  .c_str());
  read.Bind(1, first).Bind(2, first + count - 1);
  Statement insert(db, (std::string("INSERT INTO page(position, ") + kPageColumns +
                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .c_str());
  while (read.Step()) {
    insert.Reset();
    // Keeps the pages in sequence from the insertion point: with `first` 4 and `insertBefore` 2,
    // source page 5 lands at 3.
    insert.Bind(1, read.Int64(1) - first + insertBefore);
    // The id and position read ahead of kPageColumns make each column's number equal its
    // parameter's number.
    for (int column = 2; column <= 18; ++column) insert.BindValue(column, read, column);
    insert.Run();
    pages.emplace(read.Int64(0), sqlite3_last_insert_rowid(db.Handle()));
  }
  Statement readText(source.Db(), "SELECT text FROM page_text WHERE page_id = ?");
  Statement insertText(db, "INSERT INTO page_text(page_id, text) VALUES (?, ?)");
  Statement readWords(source.Db(),
                      "SELECT seq, text, left, top, right, bottom FROM page_word WHERE page_id = ?");
  Statement insertWord(db,
                       "INSERT INTO page_word(page_id, seq, text, left, top, right, bottom) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
  // Text and words can be copied only now, as they need the target ids gathered in `pages`. A page
  // without text gets no text row.
  for (const auto& [from, to] : pages) {
    readText.Reset();
    readText.Bind(1, from);
    if (readText.Step()) {
      insertText.Reset();
      insertText.Bind(1, to).BindText(2, readText.Text(0)).Run();
    }
    readWords.Reset();
    readWords.Bind(1, from);
    while (readWords.Step()) {
      insertWord.Reset();
      insertWord.Bind(1, to);
      // Shifted by two because parameters count from 1 and the first holds the new page id. The
      // sequence number is copied too, so the reading order is kept.
      for (int column = 0; column < 6; ++column) insertWord.BindValue(column + 2, readWords, column);
      insertWord.Run();
    }
  }
  // The target pages are new and have no annotations yet, so the order numbers need no offset.
  CopyAnnotations(db, source.Db(), pages, 0);
  change.Commit();
}

void CopyAnnotationsByPosition(Container& target, const Container& source) {
  const Database& db = target.Db();
  Savepoint change(db);
  std::map<std::int64_t, std::int64_t> pages;
  Statement targetPages(db, "SELECT id FROM page WHERE position = ?");
  Statement sourcePages(source.Db(), "SELECT id, position FROM page");
  while (sourcePages.Step()) {
    targetPages.Reset();
    targetPages.Bind(1, sourcePages.Int64(1));
    // A source page whose position does not exist in the target stays out of the map, and its
    // annotations are not copied.
    if (targetPages.Step()) pages.emplace(sourcePages.Int64(0), targetPages.Int64(0));
  }
  // Copied annotations follow the page's own: their order numbers start above every present one.
  std::int64_t seqOffset = QueryInt(db, "SELECT coalesce(max(seq), 0) + 1 FROM annotation") -
                           QueryInt(source.Db(), "SELECT coalesce(min(seq), 0) FROM annotation");
  // With a highest number of 7 in the target and a lowest of 3 in the source, the offset is 5, so
  // source number 3 becomes 8 and the spacing between copied ones is kept.
  CopyAnnotations(db, source.Db(), pages, seqOffset);
  change.Commit();
}

}  // namespace veskolm::platform::xdw
