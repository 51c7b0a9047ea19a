// The annotations of a container: a tree per page (rows of the annotation table with a parent
// and an order among siblings), added, looked up by number, moved, resized, removed, and
// pasted with everything below them from another container.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

// Levels of annotations below a top-level one, at most (the page copies follow this deep).
inline constexpr int kDeepestAnnotationLevel = 63;

struct AnnotationRow {
  std::int64_t id = 0;
  std::int64_t pageId = 0;
  std::optional<std::int64_t> parentId;
  int type = 0;
  int horPos = 0;  // a child's relative to its parent
  int verPos = 0;
  int width = 0;
  int height = 0;
};

// Whether `type` is an annotation kind of the API.
bool IsAnnotationType(int type);

// The row of an annotation; nullopt when it is not (or no longer) there.
std::optional<AnnotationRow> FindAnnotation(const Container& c, std::int64_t id);

// The id of annotation `index` (from 1) of page `page`, or of the children of `parent`;
// XDW_E_INVALIDARG when there is none.
std::int64_t NthTopLevelAnnotation(const Container& c, int page, int index);
std::int64_t NthChildAnnotation(const Container& c, std::int64_t parent, int index);

int ChildAnnotationCount(const Container& c, std::int64_t id);
// 0 for a top-level annotation, 1 for its children, ...
int AnnotationLevel(const Container& c, std::int64_t id);

// Adds an annotation after the others of its page, or after the other children of `parent`
// (whose page it shares; `page` is then not used). Returns its id.
std::int64_t InsertAnnotation(Container& c, int page, std::optional<std::int64_t> parent,
                              int type, int horPos, int verPos, int width, int height);

void MoveAnnotation(Container& c, std::int64_t id, int horPos, int verPos);
void ResizeAnnotation(Container& c, std::int64_t id, int width, int height);
// Removes the annotation with its descendants and their attributes.
void DeleteAnnotation(Container& c, std::int64_t id);

// The id of top-level annotation `index` (from 1) of `source`, counted over its pages in order;
// XDW_E_INVALIDARG when there is none.
std::int64_t NthAnnotationOfFile(const Container& source, int index);
// Copies annotation `sourceId` of `source` with its descendants and all their attributes into
// `target`, placed as InsertAnnotation places a new one, at (horPos, verPos). Returns its id.
// XDW_E_INVALIDARG when the copy would nest deeper than kDeepestAnnotationLevel.
std::int64_t PasteAnnotation(Container& target, int page, std::optional<std::int64_t> parent,
                             int horPos, int verPos, const Container& source,
                             std::int64_t sourceId);

}  // namespace veskolm::platform::xdw
