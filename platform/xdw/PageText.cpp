// Page text in the container's page_text and page_word tables.
#include "platform/xdw/PageText.h"

#include <algorithm>

#include "platform/xdw/PageImage.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Stores and reads a page's text and word boxes, keyed by the page's id rather than its position,
// so they stay attached when pages are renumbered. WritePageText turns boxes from the shown to the
// stored orientation, and ReadSearchBoxes turns them by the page's current degree and numbers the
// lines.
std::int64_t PageId(const Container& container, int position) {
  CheckPosition(position, container.PageCount());
  Statement stmt(container.Db(), "SELECT id FROM page WHERE position = ?");
  stmt.Bind(1, position);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  return stmt.Int64(0);
}

// Negative when the ranges are apart: 0 to 10 and 15 to 20 give -5, while 0 to 10 and 6 to 20 give
// 4.
int Overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

// Whether `next` continues the line (or, for vertical text, the column) that `previous` is in:
// beside it, with more than half of the smaller box level with the other; or, in a column,
// right below it, closer than half a character.
bool ContinuesLine(const imaging::TextRect& previous, const imaging::TextRect& next) {
  const int height = std::min(previous.bottom - previous.top, next.bottom - next.top);
  const int width = std::min(previous.right - previous.left, next.right - next.left);
  // For heights 10 and 20 the shared part must be at least 6. The left-edge test starts a new line
  // when a box lies further left than the previous one.
  if (height > 0 && 2 * Overlap(previous.top, previous.bottom, next.top, next.bottom) > height &&
      next.left >= previous.left) {
    return true;
  }
  // The gap is negative when the boxes overlap. For two boxes of 40 x 40 it may run from -40 to
  // 19.
  const int gap = next.top - previous.bottom;
  return width > 0 && 2 * Overlap(previous.left, previous.right, next.left, next.right) > width && gap >= -height &&
         2 * gap < std::min(width, height);
}

}  // namespace

std::string ReadPageText(const Container& container, int position) {
  Statement stmt(container.Db(), "SELECT text FROM page_text WHERE page_id = ?");
  stmt.Bind(1, PageId(container, position));
  return stmt.Step() ? stmt.Text(0) : std::string();
}

void WritePageText(Container& container, int position, const std::string& text,
                   const std::vector<PageTextBox>& boxes) {
  const PageRecord page = ReadPage(container, position);
  const std::int64_t id = PageId(container, position);
  const Database& db = container.Db();
  Savepoint change(db);
  Statement(db, "DELETE FROM page_word WHERE page_id = ?").Bind(1, id).Run();
  Statement(db, "DELETE FROM page_text WHERE page_id = ?").Bind(1, id).Run();
  // Empty text leaves no row, which ReadPageText reports as an empty string.
  if (!text.empty()) Statement(db, "INSERT INTO page_text(page_id, text) VALUES (?, ?)").Bind(1, id).BindText(2, text).Run();
  Statement insert(db, "INSERT INTO page_word(page_id, seq, text, left, top, right, bottom) VALUES (?, ?, ?, ?, ?, ?, ?)");
  int seq = 0;
  // The turn back uses the shown size as its frame: a page at 90 degrees has its boxes turned by
  // 270, and one at 0 by 360, which changes nothing.
  for (const PageTextBox& box : boxes) {
    // Back to the stored orientation: the shown frame turned the other way.
    const imaging::TextRect stored = TurnRect(box.rect, 360 - page.degree, page.width, page.height);
    insert.Reset();
    insert.Bind(1, id).Bind(2, ++seq).BindText(3, box.text);
    insert.Bind(4, stored.left).Bind(5, stored.top).Bind(6, stored.right).Bind(7, stored.bottom).Run();
  }
  change.Commit();
}

std::vector<imaging::SearchBox> ReadSearchBoxes(const Container& container, int position) {
  const PageRecord page = ReadPage(container, position);
  Statement stmt(container.Db(),
                 "SELECT text, left, top, right, bottom FROM page_word WHERE page_id = ? ORDER BY seq");
  stmt.Bind(1, PageId(container, position));
  std::vector<imaging::SearchBox> boxes;
  int line = 0;
  while (stmt.Step()) {
    imaging::SearchBox box;
    box.text = stmt.Text(0);
    // The boxes are in the stored orientation, so the frame is the unturned size.
    box.rect = TurnRect({stmt.Int(1), stmt.Int(2), stmt.Int(3), stmt.Int(4)}, page.degree, page.orgWidth,
                        page.orgHeight);
    if (!boxes.empty() && !ContinuesLine(boxes.back().rect, box.rect)) ++line;
    box.line = line;
    boxes.push_back(std::move(box));
  }
  return boxes;
}

}  // namespace veskolm::platform::xdw
