// The pages of a container: reading one page's record, adding, removing and rotating pages,
// and copying pages (with their text and annotations) from another container. Positions count
// from 1; a position outside the document is XDW_E_INVALIDARG.
#pragma once

#include <string>

#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

struct PageRecord {
  int width = 0;   // 1/100 mm, as shown
  int height = 0;
  int pageType = XDW_PGT_NULL;
  int horRes = 0;  // dpi
  int verRes = 0;
  int compressType = 0;
  int degree = 0;  // 0, 90, 180, 270
  int orgWidth = 0;
  int orgHeight = 0;
  int orgHorRes = 0;
  int orgVerRes = 0;
  int color = 0;  // 0 monochrome, 1 colour, 2 greyscale
  int imageDepth = 0;
  // The page image as stored; an empty encoding for a page without one.
  std::string imageEncoding;
  int imageWidth = 0;
  int imageHeight = 0;
  std::string image;
};

// A blank page of the given size in 1/100 mm at the given resolution.
PageRecord BlankPage(int width, int height, int resolution);

PageRecord ReadPage(const Container& container, int position);
// Inserts before `position` (1..count+1).
void InsertPage(Container& container, int position, const PageRecord& page);
void DeletePage(Container& container, int position);
// Turns a page clockwise by 90, 180 or 270 degrees.
void RotatePage(Container& container, int position, int degree);
// The number of annotations on a page that have no parent.
int TopLevelAnnotationCount(const Container& container, int position);

// Copies `count` pages of `source` from `first` on, with their text and annotations, before
// position `insertBefore` of `target`.
void CopyPages(Container& target, int insertBefore, const Container& source, int first, int count);
// Copies the annotations of each page of `source` onto the page of `target` at the same
// position (after the page's own), as far as `target` has pages.
void CopyAnnotationsByPosition(Container& target, const Container& source);

// Throws XDW_E_INVALIDARG unless 1 <= position <= last.
void CheckPosition(int position, int last);

}  // namespace veskolm::platform::xdw
