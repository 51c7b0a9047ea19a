// Annotations of stand-in documents: every kind, trees of groups and custom annotations, typed
// attributes, handles, annotation files, and what survives saving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StandInSupport.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "support/TempDir.h"

namespace veskolm::platform::xdw {
namespace {

using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// Reads one annotation by its place: index counts from 1 among the siblings, and parent 0 means
// the top level of the page. Without rc a failed read fails the test; with rc the code goes to the
// caller, for tests that expect a refusal.
XDW_ANNOTATION_INFO Info(XDW_DOCUMENT_HANDLE h, int page, XDW_ANNOTATION_HANDLE parent, int index,
                         int* rc = nullptr) {
  XDW_ANNOTATION_INFO info{};
  // The record states its own size before the call, as the API's versioned structures require.
  info.nSize = sizeof info;
  int result = XDW_GetAnnotationInformation(h, page, parent, index, &info, nullptr);
  if (rc) {
    *rc = result;
  } else {
    EXPECT_EQ(result, 0) << "page " << page << " index " << index;
  }
  return info;
}

// Adds at the top level of a page and returns the new handle. data is the initial record of the
// kind, or null for its default size. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
XDW_ANNOTATION_HANDLE Add(XDW_DOCUMENT_HANDLE h, int type, int page, int x, int y,
                          void* data = nullptr) {
  XDW_ANNOTATION_HANDLE added = 0;
  EXPECT_EQ(XDW_AddAnnotation(h, type, page, x, y, data, &added, nullptr), 0) << type;
  return added;
}

// Adds below a group or custom annotation. The position is relative to the parent, and no page is
// given because the parent settles it.
XDW_ANNOTATION_HANDLE AddChild(XDW_DOCUMENT_HANDLE h, XDW_ANNOTATION_HANDLE parent, int type,
                               int x, int y) {
  XDW_ANNOTATION_HANDLE added = 0;
  EXPECT_EQ(XDW_AddAnnotationOnParentAnnotation(h, parent, type, x, y, nullptr, &added, nullptr), 0);
  return added;
}

// An attribute read by the two-call protocol: a number as decimal text, a text as it stands
// (ANSI bytes); "error <code>" for a failed read.
std::string Attribute(XDW_ANNOTATION_HANDLE a, const char* name) {
  // The first call passes no buffer and gets the size in bytes, including the NUL of a text; a
  // negative result is an error code. The second call must then report the same size.
  int size = XDW_GetAnnotationAttribute(a, name, nullptr, 0, nullptr);
  if (size < 0) return "error " + std::to_string(size);
  std::vector<char> buffer(static_cast<size_t>(size));
  EXPECT_EQ(XDW_GetAnnotationAttribute(a, name, buffer.data(), size, nullptr), size);
  // The attribute's type is decided by this list of names. Any other attribute is taken for a
  // 32-bit number, so a test that reads another text attribute has to add its name here.
  if (name == std::string("%Text") || name == std::string("%FontName") ||
      name == std::string("%Url")) {
    return std::string(buffer.data());
  }
  std::int32_t number = 0;
  // The bytes are copied out because a char buffer need not be aligned for an integer.
  std::memcpy(&number, buffer.data(), sizeof number);
  return std::to_string(number);
}

// The API takes a value of either type through a char pointer. The number is a by-value parameter,
// so its address stays good for the whole call.
int SetNumber(XDW_DOCUMENT_HANDLE h, XDW_ANNOTATION_HANDLE a, const char* name, std::int32_t value) {
  return XDW_SetAnnotationAttribute(h, a, name, XDW_ATYPE_ANNOTATION_NUMBER,
                                    reinterpret_cast<char*>(&value), 0, nullptr);
}

int SetText(XDW_DOCUMENT_HANDLE h, XDW_ANNOTATION_HANDLE a, const char* name, const std::string& ansi) {
  // The API wants a pointer to non-const characters, so it gets the buffer of a local copy, which
  // also ends in a NUL.
  std::string value = ansi;
  return XDW_SetAnnotationAttribute(h, a, name, XDW_ATYPE_ANNOTATION_TEXT, value.data(), 0, nullptr);
}

// Gives each test a fresh document of two blank pages, already open in h_. The handle is closed in
// TearDown, before the members and with them the temporary folder are destroyed. A test that
// closes h_ itself must put an open handle back.
class AnnotationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("doc.xdw");
    CreateBlankDocument(path_, 2);
    h_ = OpenOrFail(path_);
  }
  void TearDown() override {
    if (h_) XDW_CloseDocumentHandle(h_, nullptr);
  }
  // Saves, closes and opens again, so that what follows is read from the file. Annotation handles
  // end with the closing; callers must fetch them again by index. A failed ASSERT leaves this
  // method but not the test that called it.
  void Reopen() {
    ASSERT_EQ(XDW_SaveDocument(h_, nullptr), 0);
    ASSERT_EQ(XDW_CloseDocumentHandle(h_, nullptr), 0);
    h_ = OpenOrFail(path_);
  }
  std::string Bitmap(const std::string& name, int width, int height) {
    std::string path = dir_.File(name);
    // The resolution matters as much as the pixels, because the annotation's size is derived from
    // both: 96 pixels at 96 dpi are one inch.
    imaging::WriteBmpFile(imaging::Image::Blank(width, height, 1, 96, 96), path);
    return path;
  }

  TempDir dir_;
  std::string path_;
  XDW_DOCUMENT_HANDLE h_ = 0;
};

TEST_F(AnnotationsTest, EveryKindIsAddedAndReadBackInOrder) {
  // The bitmap kind is left out because it cannot be added without initial data naming an image.
  const int kinds[] = {XDW_AID_TEXT,      XDW_AID_FUSEN,   XDW_AID_MARKER,    XDW_AID_OLE,
                       XDW_AID_PAGEFORM,  XDW_AID_STAMP,   XDW_AID_STRAIGHTLINE, XDW_AID_RECTANGLE,
                       XDW_AID_ARC,       XDW_AID_POLYGON, XDW_AID_CUSTOM,    XDW_AID_TITLE,
                       XDW_AID_GROUP,     XDW_AID_LINK};
  int x = 100;
  // x grows before it is passed, so the first annotation stands at 200 and the one at array place
  // i at 200 + 100 * i. The distinct positions and kinds show that reading follows the order of
  // adding.
  for (int kind : kinds) Add(h_, kind, 2, x += 100, 500);
  EXPECT_EQ(PageInfo(h_, 2).nAnnotations, 14);
  EXPECT_EQ(PageInfo(h_, 1).nAnnotations, 0);
  for (int i = 0; i < 14; ++i) {
    XDW_ANNOTATION_INFO info = Info(h_, 2, 0, i + 1);
    EXPECT_EQ(info.nAnnotationType, kinds[i]);
    EXPECT_EQ(info.nHorPos, 200 + 100 * i);
    EXPECT_EQ(info.nVerPos, 500);
    EXPECT_EQ(info.nChildAnnotations, 0);
  }
  int rc = 0;
  // Valid indexes run from 1 to 14 here, so both neighbours, 15 and 0, are refused, and so is page
  // 3 of a two-page document.
  Info(h_, 2, 0, 15, &rc);
  EXPECT_EQ(rc, XDW_E_INVALIDARG);
  Info(h_, 2, 0, 0, &rc);
  EXPECT_EQ(rc, XDW_E_INVALIDARG);
  Info(h_, 3, 0, 1, &rc);
  EXPECT_EQ(rc, XDW_E_INVALIDARG);
  XDW_ANNOTATION_HANDLE added = 0;
  // An unknown kind, a page past the end and a missing place for the new handle are each refused,
  // and a refused call leaves the handle at 0.
  EXPECT_EQ(XDW_AddAnnotation(h_, 12345, 1, 0, 0, nullptr, &added, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_AddAnnotation(h_, XDW_AID_TEXT, 3, 0, 0, nullptr, &added, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_AddAnnotation(h_, XDW_AID_TEXT, 1, 0, 0, nullptr, nullptr, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(added, 0);
}

TEST_F(AnnotationsTest, InitialDataSetsSizesAndIsCheckedForItsKind) {
  // The inner braces are the common header, which starts with the record's size and kind; the
  // library checks it against the kind being added. The sizes follow it.
  XDW_AA_RECT_INITIAL_DATA rect{{sizeof rect, XDW_AID_RECTANGLE, 0, 0}, 3000, 4000};
  XDW_AA_FUSEN_INITIAL_DATA fusen{{sizeof fusen, XDW_AID_FUSEN, 0, 0}, 6000, 7000};
  XDW_AA_STRAIGHTLINE_INITIAL_DATA line{{sizeof line, XDW_AID_STRAIGHTLINE, 0, 0}, -2000, 500};
  XDW_AA_BITMAP_INITIAL_DATA bitmap{{sizeof bitmap, XDW_AID_BITMAP, 0, 0}, {}};
  std::strcpy(bitmap.szImagePath, Bitmap("one-inch.bmp", 96, 48).c_str());
  Add(h_, XDW_AID_RECTANGLE, 1, 0, 0, &rect);
  Add(h_, XDW_AID_FUSEN, 1, 0, 0, &fusen);
  Add(h_, XDW_AID_STRAIGHTLINE, 1, 0, 0, &line);
  Add(h_, XDW_AID_BITMAP, 1, 0, 0, &bitmap);
  struct Size {
    int width, height;
  };
  // Sizes are in hundredths of a millimetre, 2540 to the inch. The bitmap of 96 by 48 pixels at 96
  // dpi is 1 by 0.5 inch, hence 2540 by 1270. The line keeps its negative width, as that gives its
  // direction.
  const Size expected[] = {{3000, 4000}, {6000, 7000}, {-2000, 500}, {2540, 1270}};
  for (int i = 0; i < 4; ++i) {
    XDW_ANNOTATION_INFO info = Info(h_, 1, 0, i + 1);
    EXPECT_EQ(info.nWidth, expected[i].width) << i;
    EXPECT_EQ(info.nHeight, expected[i].height) << i;
  }

  XDW_ANNOTATION_HANDLE added = 0;
  auto addResult = [&](int type, void* data) {
    return XDW_AddAnnotation(h_, type, 1, 0, 0, data, &added, nullptr);
  };
  // An all-zero record has neither a size nor a kind in its header, so it is refused before its
  // measures could matter.
  XDW_AA_RECT_INITIAL_DATA zero{};
  EXPECT_EQ(addResult(XDW_AID_RECTANGLE, &zero), XDW_E_INVALIDARG);
  EXPECT_EQ(addResult(XDW_AID_FUSEN, &rect), XDW_E_INVALIDARG);  // a record of another kind
  EXPECT_EQ(addResult(XDW_AID_TEXT, &rect), XDW_E_INVALIDARG);   // a kind without one
  // The header is still right here; the zero width alone makes the record invalid.
  rect.nWidth = 0;
  EXPECT_EQ(addResult(XDW_AID_RECTANGLE, &rect), XDW_E_INVALIDARG);
  EXPECT_EQ(addResult(XDW_AID_BITMAP, nullptr), XDW_E_INVALIDARG);
  bitmap.szImagePath[0] = '\0';
  EXPECT_EQ(addResult(XDW_AID_BITMAP, &bitmap), XDW_E_INVALIDARG);
  std::strcpy(bitmap.szImagePath, dir_.File("none.bmp").c_str());
  // A path that leads nowhere has its own code, distinct from the empty path above, which counts
  // as a bad argument.
  EXPECT_EQ(addResult(XDW_AID_BITMAP, &bitmap), XDW_E_FILE_NOT_FOUND);
  std::strcpy(bitmap.szImagePath, path_.c_str());  // not an image
  // The exact code is left open here; what counts is that a file that is no image is refused.
  EXPECT_NE(addResult(XDW_AID_BITMAP, &bitmap), 0);
  std::string jpeg = dir_.File("image.jpg");
  imaging::WriteJpegFile(imaging::Image::Blank(10, 10, 8, 96, 96), jpeg, 80);
  std::strcpy(bitmap.szImagePath, jpeg.c_str());  // an image, but no bitmap
  EXPECT_EQ(addResult(XDW_AID_BITMAP, &bitmap), XDW_E_INVALIDARG);
  // None of the refused calls above may leave a half-made annotation: the page still has the four
  // added at the start.
  EXPECT_EQ(PageInfo(h_, 1).nAnnotations, 4);
  // Without initial data the kinds take their default sizes.
  Add(h_, XDW_AID_RECTANGLE, 1, 0, 0);
  EXPECT_GT(Info(h_, 1, 0, 5).nWidth, 0);
}

TEST_F(AnnotationsTest, GroupsAndCustomAnnotationsHoldChildrenWithRelativePositions) {
  // The tree built here is a text and a group on the page, a rectangle and a custom annotation in
  // the group, and a text in the custom annotation. The small offsets of the children show that
  // positions are kept relative to the parent.
  XDW_ANNOTATION_HANDLE text = Add(h_, XDW_AID_TEXT, 1, 100, 100);
  XDW_ANNOTATION_HANDLE group = Add(h_, XDW_AID_GROUP, 1, 1000, 2000);
  XDW_ANNOTATION_HANDLE child1 = AddChild(h_, group, XDW_AID_RECTANGLE, 10, 20);
  XDW_ANNOTATION_HANDLE custom = AddChild(h_, group, XDW_AID_CUSTOM, 30, 40);
  XDW_ANNOTATION_HANDLE inner = AddChild(h_, custom, XDW_AID_TEXT, 5, 6);

  // Only top-level annotations count on the page.
  EXPECT_EQ(PageInfo(h_, 1).nAnnotations, 2);
  XDW_ANNOTATION_INFO top = Info(h_, 1, 0, 2);
  EXPECT_EQ(top.handle, group);
  EXPECT_EQ(top.nAnnotationType, XDW_AID_GROUP);
  EXPECT_EQ(top.nChildAnnotations, 2);
  XDW_ANNOTATION_INFO first = Info(h_, 1, group, 1);
  EXPECT_EQ(first.handle, child1);
  EXPECT_EQ(first.nHorPos, 10);
  EXPECT_EQ(first.nVerPos, 20);
  XDW_ANNOTATION_INFO second = Info(h_, 99, group, 2);  // the page is not used for children
  EXPECT_EQ(second.handle, custom);
  EXPECT_EQ(second.nChildAnnotations, 1);
  XDW_ANNOTATION_INFO third = Info(h_, 1, custom, 1);
  EXPECT_EQ(third.handle, inner);
  EXPECT_EQ(third.nHorPos, 5);
  // An annotation keeps its handle however often it is read.
  EXPECT_EQ(Info(h_, 1, 0, 1).handle, text);
  EXPECT_EQ(Info(h_, 1, 0, 1).handle, text);
  int rc = 0;
  // Index 3 is one past the group's two children, and the limit is the parent's own count, not the
  // page's.
  Info(h_, 1, group, 3, &rc);
  EXPECT_EQ(rc, XDW_E_INVALIDARG);
  XDW_ANNOTATION_HANDLE added = 0;
  // Parent 0 stands for the page when reading, but it is not accepted as a parent for adding;
  // top-level annotations go through XDW_AddAnnotation.
  EXPECT_EQ(XDW_AddAnnotationOnParentAnnotation(h_, 0, XDW_AID_TEXT, 0, 0, nullptr, &added, nullptr),
            XDW_E_INVALIDARG);

  // Moving the group moves nothing below it; removing it takes its subtree along.
  ASSERT_EQ(XDW_SetAnnotationPosition(h_, group, 3000, 4000, nullptr), 0);
  EXPECT_EQ(Info(h_, 1, group, 1).nHorPos, 10);
  Reopen();
  // Reopening ended the old handles, so the group is fetched again by its place.
  group = Info(h_, 1, 0, 2).handle;
  EXPECT_EQ(Info(h_, 1, 0, 2).nHorPos, 3000);
  // The group's second child is the custom annotation, and its only child is the text, so the tree
  // kept its shape in the file.
  EXPECT_EQ(Info(h_, 1, Info(h_, 1, group, 2).handle, 1).nAnnotationType, XDW_AID_TEXT);
  ASSERT_EQ(XDW_RemoveAnnotation(h_, group, nullptr), 0);
  // The group counted as one on the page, so removing it leaves one, the text that was added
  // first.
  EXPECT_EQ(PageInfo(h_, 1).nAnnotations, 1);
  EXPECT_EQ(Info(h_, 1, 0, 1).nAnnotationType, XDW_AID_TEXT);
}

TEST_F(AnnotationsTest, NestingStopsAtItsDeepestLevel) {
  XDW_ANNOTATION_HANDLE parent = Add(h_, XDW_AID_GROUP, 1, 0, 0);
  // The top group and 63 below it make 64 levels. The text added next would be the 65th and is
  // refused.
  for (int level = 1; level <= 63; ++level) parent = AddChild(h_, parent, XDW_AID_GROUP, 1, 1);
  XDW_ANNOTATION_HANDLE added = 0;
  EXPECT_EQ(XDW_AddAnnotationOnParentAnnotation(h_, parent, XDW_AID_TEXT, 0, 0, nullptr, &added,
                                                nullptr),
            XDW_E_INVALIDARG);
  // Page copies carry the whole depth along.
  std::string page = dir_.File("page.xdw");
  ASSERT_EQ(XDW_GetPage(h_, 1, page.c_str(), nullptr), 0);
  XDW_DOCUMENT_HANDLE copy = OpenOrFail(page, XDW_OPEN_READONLY);
  XDW_ANNOTATION_HANDLE walk = 0;
  int depth = 0;
  // Starts at the top level with parent 0 and steps into the first child each time. depth counts
  // the steps down, not the groups, so 64 nested groups give 63.
  for (;; ++depth) {
    XDW_ANNOTATION_INFO info = Info(copy, 1, walk, 1);
    walk = info.handle;
    if (info.nChildAnnotations == 0) break;
  }
  EXPECT_EQ(depth, 63);
  XDW_CloseDocumentHandle(copy, nullptr);
}

TEST_F(AnnotationsTest, AttributesAreTypedAndReadInTwoCalls) {
  XDW_ANNOTATION_HANDLE a = Add(h_, XDW_AID_TEXT, 1, 0, 0);
  // Never set: 0 and the empty text.
  EXPECT_EQ(Attribute(a, "%ForeColor"), "0");
  // The size of an empty text is 1, for its NUL, so a caller can always allocate what the first
  // call reports.
  EXPECT_EQ(XDW_GetAnnotationAttribute(a, "%Text", nullptr, 0, nullptr), 1);
  const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語 in CP932
  ASSERT_EQ(SetText(h_, a, "%Text", japanese), 0);
  ASSERT_EQ(SetNumber(h_, a, "%ForeColor", 255), 0);
  ASSERT_EQ(SetNumber(h_, a, "%FontSize", -105), 0);
  ASSERT_EQ(SetText(h_, a, "%Url", ""), 0);
  EXPECT_EQ(Attribute(a, "%Text"), japanese);
  EXPECT_EQ(Attribute(a, "%ForeColor"), "255");
  EXPECT_EQ(Attribute(a, "%FontSize"), "-105");
  EXPECT_EQ(Attribute(a, "%Url"), "");
  char small[3];
  // The text needs 6 bytes and a NUL, 7 in all. With room for 3 the call fails with its own code
  // instead of returning a shortened text.
  EXPECT_EQ(XDW_GetAnnotationAttribute(a, "%Text", small, sizeof small, nullptr),
            XDW_E_INSUFFICIENT_BUFFER);

  // A value of the other type, a name that is no attribute (the plain names included), or none.
  EXPECT_EQ(SetNumber(h_, a, "%Text", 1), XDW_E_INVALIDARG);
  EXPECT_EQ(SetText(h_, a, "%ForeColor", "1"), XDW_E_INVALIDARG);
  EXPECT_EQ(SetNumber(h_, a, "ForeColor", 1), XDW_E_INVALIDARG);
  EXPECT_EQ(SetNumber(h_, a, "", 1), XDW_E_INVALIDARG);
  EXPECT_EQ(Attribute(a, "TextTopMargin"), "error " + std::to_string(XDW_E_INVALIDARG));
  EXPECT_EQ(Attribute(a, ""), "error " + std::to_string(XDW_E_INVALIDARG));
  // Two more refusals: a value type the library does not know, where small merely serves as a
  // pointer that is not null, and a null value.
  EXPECT_EQ(XDW_SetAnnotationAttribute(h_, a, "%ForeColor", 7, small, 0, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SetAnnotationAttribute(h_, a, "%ForeColor", 0, nullptr, 0, nullptr), XDW_E_INVALIDARG);

  Reopen();
  // The old handle ended with the closing, so the attributes are read through a new one; the same
  // values show that they were saved.
  a = Info(h_, 1, 0, 1).handle;
  EXPECT_EQ(Attribute(a, "%Text"), japanese);
  EXPECT_EQ(Attribute(a, "%ForeColor"), "255");
}

TEST_F(AnnotationsTest, HandlesAreCheckedAgainstTheirDocumentAndNeverNameAnotherAnnotation) {
  XDW_ANNOTATION_HANDLE first = Add(h_, XDW_AID_TEXT, 1, 0, 0);
  XDW_ANNOTATION_HANDLE last = Add(h_, XDW_AID_TEXT, 1, 0, 0);
  std::string otherPath = dir_.File("other.xdw");
  CreateBlankDocument(otherPath, 1);
  XDW_DOCUMENT_HANDLE other = OpenOrFail(otherPath);
  // An annotation handle of one document is no annotation of another.
  EXPECT_EQ(XDW_SetAnnotationPosition(other, first, 1, 1, nullptr), XDW_E_INVALID_HANDLE);
  XDW_ANNOTATION_HANDLE added = 0;
  EXPECT_EQ(XDW_AddAnnotationOnParentAnnotation(other, first, XDW_AID_TEXT, 0, 0, nullptr, &added,
                                                nullptr),
            XDW_E_INVALID_HANDLE);
  EXPECT_EQ(XDW_RemoveAnnotation(h_, 0, nullptr), XDW_E_INVALID_HANDLE);
  // A document handle is given where an annotation handle belongs; it must not be taken for one.
  EXPECT_EQ(XDW_RemoveAnnotation(h_, other, nullptr), XDW_E_INVALID_HANDLE);

  // The removed last annotation's handle stays dead when a new annotation comes.
  ASSERT_EQ(XDW_RemoveAnnotation(h_, last, nullptr), 0);
  XDW_ANNOTATION_HANDLE next = Add(h_, XDW_AID_TEXT, 1, 0, 0);
  // A number used again would let the old handle act on the new annotation without any error.
  EXPECT_NE(next, last);
  EXPECT_EQ(XDW_SetAnnotationPosition(h_, last, 1, 1, nullptr), XDW_E_INVALID_HANDLE);
  EXPECT_EQ(Attribute(last, "%Text"), "error " + std::to_string(XDW_E_INVALID_HANDLE));

  // Closing the document ends its handles.
  ASSERT_EQ(XDW_CloseDocumentHandle(h_, nullptr), 0);
  EXPECT_EQ(Attribute(first, "%Text"), "error " + std::to_string(XDW_E_INVALID_HANDLE));
  // The same file opened again is a new document to the handles: the old one stays invalid, and
  // the next annotation gets another number. Setting h_ also gives TearDown an open handle.
  h_ = OpenOrFail(path_);
  EXPECT_EQ(XDW_SetAnnotationPosition(h_, first, 1, 1, nullptr), XDW_E_INVALID_HANDLE);
  EXPECT_NE(Add(h_, XDW_AID_TEXT, 1, 0, 0), first);
  // TearDown closes h_ alone, so a test closes whatever else it opened.
  XDW_CloseDocumentHandle(other, nullptr);
}

TEST_F(AnnotationsTest, GeometryChangesAndTheirLimits) {
  XDW_ANNOTATION_HANDLE rect = Add(h_, XDW_AID_RECTANGLE, 1, 0, 0);
  XDW_ANNOTATION_HANDLE line = Add(h_, XDW_AID_STRAIGHTLINE, 1, 0, 0);
  // A position may be negative, which puts the annotation's corner outside the page; a negative
  // side of a rectangle is refused below.
  ASSERT_EQ(XDW_SetAnnotationPosition(h_, rect, -500, 700, nullptr), 0);
  ASSERT_EQ(XDW_SetAnnotationSize(h_, rect, 900, 3400, nullptr), 0);
  EXPECT_EQ(XDW_SetAnnotationSize(h_, rect, -1, 3400, nullptr), XDW_E_INVALIDARG);
  // A side given as 0 keeps its size.
  ASSERT_EQ(XDW_SetAnnotationSize(h_, rect, 1200, 0, nullptr), 0);
  // A line's size is its vector.
  ASSERT_EQ(XDW_SetAnnotationSize(h_, line, -100, -200, nullptr), 0);
  XDW_ANNOTATION_INFO info = Info(h_, 1, 0, 1);
  EXPECT_EQ(info.nHorPos, -500);
  EXPECT_EQ(info.nVerPos, 700);
  // The sides went from 900 by 3400 to 1200 by 3400: the refused -1 changed nothing, and the 0
  // left the height alone.
  EXPECT_EQ(info.nWidth, 1200);
  EXPECT_EQ(info.nHeight, 3400);
  EXPECT_EQ(Info(h_, 1, 0, 2).nHeight, -200);
}

TEST_F(AnnotationsTest, ShowOrHideIsKeptWithTheDocument) {
  ASSERT_EQ(XDW_ShowOrHideAnnotations(h_, XDW_HIDE_ANNOTATIONS, nullptr), 0);
  // The refused value must not disturb the setting: after reopening, the annotations are still
  // hidden.
  EXPECT_EQ(XDW_ShowOrHideAnnotations(h_, 2, nullptr), XDW_E_INVALIDARG);
  Reopen();
  EXPECT_EQ(DocumentInfo(h_).nShowAnnotations, 0);
  ASSERT_EQ(XDW_ShowOrHideAnnotations(h_, XDW_SHOW_ANNOTATIONS, nullptr), 0);
  EXPECT_EQ(DocumentInfo(h_).nShowAnnotations, 1);
}

TEST_F(AnnotationsTest, AnnotationFilesPasteWholeSubtreesWithTheirAttributes) {
  // An annotation file: a document whose annotations are numbered over its pages.
  std::string annPath = dir_.File("tools.xct");
  CreateBlankDocument(annPath, 2);
  XDW_DOCUMENT_HANDLE ann = OpenOrFail(annPath);
  XDW_ANNOTATION_HANDLE stamp = Add(ann, XDW_AID_STAMP, 1, 10, 10);
  ASSERT_EQ(SetText(ann, stamp, "%TopField", "top"), 0);
  XDW_ANNOTATION_HANDLE group = Add(ann, XDW_AID_GROUP, 2, 20, 20);
  XDW_ANNOTATION_HANDLE child = AddChild(ann, group, XDW_AID_TEXT, 7, 8);
  ASSERT_EQ(SetText(ann, child, "%Text", "inside"), 0);
  // Pasting reads the annotation file by its path, so the file has to be saved before it is used.
  ASSERT_EQ(XDW_SaveDocument(ann, nullptr), 0);
  ASSERT_EQ(XDW_CloseDocumentHandle(ann, nullptr), 0);

  XDW_ANNOTATION_HANDLE pasted = 0;
  // The arguments after the path are the index in the file, the target page, the parent and the
  // position. The numbering runs on over the pages and counts top-level annotations: the stamp on
  // page 1 is 1, the group on page 2 is 2.
  ASSERT_EQ(XDW_AddAnnotationFromAnnFile(h_, annPath.c_str(), 2, 1, 0, 500, 600, &pasted, nullptr), 0);
  XDW_ANNOTATION_INFO info = Info(h_, 1, 0, 1);
  EXPECT_EQ(info.handle, pasted);
  EXPECT_EQ(info.nAnnotationType, XDW_AID_GROUP);
  // The pasted annotation takes the position given in the call, not its 20 from the file, while
  // its child keeps the relative 7.
  EXPECT_EQ(info.nHorPos, 500);
  EXPECT_EQ(info.nChildAnnotations, 1);
  XDW_ANNOTATION_INFO inner = Info(h_, 1, pasted, 1);
  EXPECT_EQ(inner.nHorPos, 7);
  EXPECT_EQ(Attribute(inner.handle, "%Text"), "inside");

  // Index 1 is the first page's annotation; pasted under a parent it becomes a child.
  XDW_ANNOTATION_HANDLE underGroup = 0;
  // Page 2 is passed along with a parent on page 1. The parent decides, so page 2 stays empty.
  ASSERT_EQ(XDW_AddAnnotationFromAnnFile(h_, annPath.c_str(), 1, 2, pasted, 1, 2, &underGroup,
                                         nullptr),
            0);
  EXPECT_EQ(Info(h_, 1, pasted, 2).handle, underGroup);
  EXPECT_EQ(PageInfo(h_, 2).nAnnotations, 0);

  XDW_ANNOTATION_HANDLE none = 0;
  // The file has two top-level annotations. The text inside the group has no number of its own, so
  // 3 is already out of range, as is 0.
  EXPECT_EQ(XDW_AddAnnotationFromAnnFile(h_, annPath.c_str(), 3, 1, 0, 0, 0, &none, nullptr),
            XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_AddAnnotationFromAnnFile(h_, annPath.c_str(), 0, 1, 0, 0, 0, &none, nullptr),
            XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_AddAnnotationFromAnnFile(h_, dir_.File("none.xct").c_str(), 1, 1, 0, 0, 0, &none,
                                         nullptr),
            XDW_E_FILE_NOT_FOUND);
  EXPECT_EQ(none, 0);
}

TEST_F(AnnotationsTest, EditingNeedsTheAnnotationPermissionAndReadingDoesNot) {
  XDW_ANNOTATION_HANDLE a = Add(h_, XDW_AID_TEXT, 1, 0, 0);
  ASSERT_EQ(SetText(h_, a, "%Text", "kept"), 0);
  // Protection works from the file on disk, so the annotation has to be saved first.
  Reopen();
  XDW_PROTECT_OPTION option{};
  option.nSize = sizeof option;
  // Printing is the one right granted, which leaves out editing annotations.
  option.nPermission = XDW_PERM_PRINT;
  option.lpszComment = const_cast<char*>("");
  std::string locked = dir_.File("locked.xdw");
  ASSERT_EQ(XDW_ProtectDocument(path_.c_str(), locked.c_str(), XDW_PROTECT_PSWD, &option, nullptr), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(locked);
  XDW_ANNOTATION_INFO info = Info(h, 1, 0, 1);
  EXPECT_EQ(Attribute(info.handle, "%Text"), "kept");
  XDW_ANNOTATION_HANDLE added = 0;
  // Adding, changing an attribute, moving and removing are each checked, because each call has to
  // ask for the permission itself.
  EXPECT_EQ(XDW_AddAnnotation(h, XDW_AID_TEXT, 1, 0, 0, nullptr, &added, nullptr),
            XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(SetText(h, info.handle, "%Text", "changed"), XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(XDW_SetAnnotationPosition(h, info.handle, 1, 1, nullptr), XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(XDW_RemoveAnnotation(h, info.handle, nullptr), XDW_E_ACCESSDENIED_PROTECTED);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(AnnotationsTest, PageCopiesAndSuccessionCarryTreesWithTheirAttributes) {
  XDW_ANNOTATION_HANDLE group = Add(h_, XDW_AID_GROUP, 2, 100, 100);
  XDW_ANNOTATION_HANDLE text = AddChild(h_, group, XDW_AID_TEXT, 1, 2);
  ASSERT_EQ(SetText(h_, text, "%Text", "copied"), 0);
  // Succession and insertion both read the source by its path, so the group must be in the file by
  // then.
  Reopen();

  std::string target = dir_.File("target.xdw");
  CreateBlankDocument(target, 2);
  XDW_DOCUMENT_HANDLE t = OpenOrFail(target);
  Add(t, XDW_AID_STAMP, 2, 0, 0);
  // The source's page 2 annotations go to the target's page 2, which already has a stamp. The
  // insertion then puts the source's two pages in front, so the target's old page 2 becomes page
  // 4.
  ASSERT_EQ(XDW_SucceedAttribute(t, path_.c_str(), 1, XDW_SUCCEED_ANNOTATION, nullptr), 0);
  ASSERT_EQ(XDW_InsertDocument(t, 1, path_.c_str(), nullptr), 0);
  // Succession puts the copies after the page's own annotations.
  EXPECT_EQ(Info(t, 4, 0, 1).nAnnotationType, XDW_AID_STAMP);
  for (int page : {2, 4}) {
    // Page 2 came over whole with the insertion and has the group first. On page 4 the stamp comes
    // first, so the copied group is second.
    int index = page == 4 ? 2 : 1;
    XDW_ANNOTATION_INFO copy = Info(t, page, 0, index);
    EXPECT_EQ(copy.nAnnotationType, XDW_AID_GROUP) << page;
    EXPECT_EQ(copy.nChildAnnotations, 1) << page;
    EXPECT_EQ(Attribute(Info(t, page, copy.handle, 1).handle, "%Text"), "copied") << page;
  }
  XDW_CloseDocumentHandle(t, nullptr);
}

TEST_F(AnnotationsTest, BinderHasNoAnnotationsOfItsOwn) {
  std::string binder = dir_.File("b.xbd");
  XDW_BINDER_INITIAL_DATA data{sizeof data, 0, 0};
  ASSERT_EQ(XDW_CreateBinder(binder.c_str(), &data, nullptr), 0);
  XDW_DOCUMENT_HANDLE b = OpenOrFail(binder);
  XDW_ANNOTATION_HANDLE added = 0;
  // The new binder has no page 1 either, yet the answer is an invalid operation and not a bad
  // argument: it is the kind of document that is refused.
  EXPECT_EQ(XDW_AddAnnotation(b, XDW_AID_TEXT, 1, 0, 0, nullptr, &added, nullptr),
            XDW_E_INVALID_OPERATION);
  XDW_CloseDocumentHandle(b, nullptr);
}

}  // namespace
}  // namespace veskolm::platform::xdw
