// Annotations of a document through the file object, on real stand-in documents: the seven
// adds, the annotation list, reading pages with groups and custom annotations expanded (order,
// depth, page positions, and a document that the read leaves as it was), attributes on real
// annotations, and annotation files.
#include <cstring>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "xdwapi.h"

namespace veskolm::docuworks::testing {
namespace {

// Builds annotation trees in a stand-in document with the stand-in's own functions, which add
// the kinds the layer only reads (groups, custom annotations).
class TreeBuilder {
 public:
  // The size in the first field of the mode has to be set before the call. The checks use EXPECT
  // because the fatal ASSERT forms cannot be used in a constructor.
  explicit TreeBuilder(const std::string& path) {
    XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_UPDATE};
    EXPECT_EQ(XDW_OpenDocumentHandle(platform::xdw::Utf8ToAnsi(path).c_str(), &h_, &mode), 0);
  }
  // The tree reaches the file only here. A builder must be gone before the document is opened
  // elsewhere, or the reader would miss the tree or meet a document that is still held.
  ~TreeBuilder() {
    EXPECT_EQ(XDW_SaveDocument(h_, nullptr), 0);
    XDW_CloseDocumentHandle(h_, nullptr);
  }
  XDW_ANNOTATION_HANDLE Add(int type, int page, int x, int y) {
    XDW_ANNOTATION_HANDLE added = 0;
    EXPECT_EQ(XDW_AddAnnotation(h_, type, page, x, y, nullptr, &added, nullptr), 0);
    return added;
  }
  // The position is relative to the parent, whereas Add takes a position on the page.
  XDW_ANNOTATION_HANDLE Child(XDW_ANNOTATION_HANDLE parent, int type, int x, int y) {
    XDW_ANNOTATION_HANDLE added = 0;
    EXPECT_EQ(XDW_AddAnnotationOnParentAnnotation(h_, parent, type, x, y, nullptr, &added, nullptr), 0);
    return added;
  }

 private:
  XDW_DOCUMENT_HANDLE h_ = 0;
};

// What the list holds: kind and page position of each object, in order.
struct Listed {
  std::string type;
  std::int32_t x, y;
  // Needed to compare whole vectors in one expectation; the stream operator below makes a mismatch
  // readable.
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> ListOf(const DocuWorksFileClass& file) {
  std::vector<Listed> listed;
  const auto& list = file.RefDwAnnotationData();
  // Entries are numbered from 1 up to and including Count().
  for (std::int16_t i = 1; i <= list->Count(); ++i) {
    auto a = list->DataReferenceOfNumber(i).As<DocuWorksAnnotationClass>();
    listed.push_back({a->AnnotationType(), a->XPosition(), a->YPosition()});
  }
  return listed;
}

std::ostream& operator<<(std::ostream& out, const Listed& l) {
  return out << l.type << "(" << l.x << "," << l.y << ")";
}

class FileAnnotationsTest : public StandInTest {
 protected:
  // Mode 1 opens for update, which the adds and saves need. The version is set by hand because no
  // service takes part.
  void Open(const std::string& path) {
    file_.OpenXdw(path, 1);
    file_.SetDocuWorksVersion("9.1.0");
  }

  // Page 1: a text; a group holding a rectangle and a custom annotation, which holds a group of
  // a group of a text; a custom annotation holding a group that holds a text.
  // Page 2: four nested groups around a text.
  std::string Trees() {
    std::string path = Document("trees.xdw", 2);
    TreeBuilder b(path);
    b.Add(XDW_AID_TEXT, 1, 100, 100);
    // Positions add up along the tree. The rectangle at 10,20 in this group lies at 1010,2020 on
    // the page, and the custom annotation at 30,40 lies at 1030,2040.
    XDW_ANNOTATION_HANDLE g = b.Add(XDW_AID_GROUP, 1, 1000, 2000);
    b.Child(g, XDW_AID_RECTANGLE, 10, 20);
    XDW_ANNOTATION_HANDLE c = b.Child(g, XDW_AID_CUSTOM, 30, 40);
    XDW_ANNOTATION_HANDLE g2 = b.Child(c, XDW_AID_GROUP, 1, 1);
    XDW_ANNOTATION_HANDLE g3 = b.Child(g2, XDW_AID_GROUP, 2, 2);
    // This text is four levels below its top-level group, one deeper than a read goes, so it
    // appears in none of the expected lists.
    b.Child(g3, XDW_AID_TEXT, 3, 3);
    XDW_ANNOTATION_HANDLE c0 = b.Add(XDW_AID_CUSTOM, 1, 5000, 5000);
    XDW_ANNOTATION_HANDLE gg = b.Child(c0, XDW_AID_GROUP, 7, 7);
    b.Child(gg, XDW_AID_TEXT, 1, 1);
    XDW_ANNOTATION_HANDLE n = b.Add(XDW_AID_GROUP, 2, 0, 0);
    // Each pass puts a group inside the one before, so the groups lie at 0, 10, 20 and 30 on the
    // page. The text that follows is again on the fourth level.
    for (int level = 1; level <= 3; ++level) n = b.Child(n, XDW_AID_GROUP, 10, 10);
    b.Child(n, XDW_AID_TEXT, 1, 1);
    // The builder is destroyed on the way out, so the caller receives the path of a document that
    // is already saved and closed.
    return path;
  }

  DocuWorksFileClass file_;
};

TEST_F(FileAnnotationsTest, GroupsAndCustomAnnotationsAreExpandedAsTheFlagsSay) {
  Open(Trees());
  struct Case {
    bool group, custom;
    std::vector<Listed> expected;
  };
  // A parent is listed before its children, and a kind that is not expanded still shows up itself.
  // With groups alone, the custom annotation at 1030,2040 is listed but not entered. With custom
  // annotations alone, it is not found, because the group around it stays closed.
  const Case cases[] = {
      {false, false, {{"TEXT", 100, 100}, {"GROUP", 1000, 2000}, {"CUSTOM", 5000, 5000}}},
      {true, false,
       {{"TEXT", 100, 100}, {"GROUP", 1000, 2000}, {"RECTANGLE", 1010, 2020},
        {"CUSTOM", 1030, 2040}, {"CUSTOM", 5000, 5000}}},
      {false, true,
       {{"TEXT", 100, 100}, {"GROUP", 1000, 2000}, {"CUSTOM", 5000, 5000}, {"GROUP", 5007, 5007}}},
      // Three levels below a top-level annotation, no deeper.
      {true, true,
       {{"TEXT", 100, 100}, {"GROUP", 1000, 2000}, {"RECTANGLE", 1010, 2020},
        {"CUSTOM", 1030, 2040}, {"GROUP", 1031, 2041}, {"GROUP", 1033, 2043},
        {"CUSTOM", 5000, 5000}, {"GROUP", 5007, 5007}, {"TEXT", 5008, 5008}}},
  };
  for (const Case& c : cases) {
    // A read appends to the list, so the list is emptied first to compare one row at a time.
    file_.ReleaseAllAnnotation();
    file_.GetAnnotation(1, c.group, c.custom);
    EXPECT_EQ(ListOf(file_), c.expected) << c.group << c.custom;
  }
  // Reading the same page again adds a second set; reading never moved anything in the
  // document, so the positions come out the same.
  file_.GetAnnotation(1, true, true);
  std::vector<Listed> twice = cases[3].expected;
  twice.insert(twice.end(), cases[3].expected.begin(), cases[3].expected.end());
  EXPECT_EQ(ListOf(file_), twice);

  file_.ReleaseAllAnnotation();
  // Four groups are listed and the text inside the last is not. It would lie at 31,31, beyond the
  // third level below the top.
  file_.GetAnnotation(2, true, false);
  EXPECT_EQ(ListOf(file_), (std::vector<Listed>{{"GROUP", 0, 0},
                                                 {"GROUP", 10, 10},
                                                 {"GROUP", 20, 20},
                                                 {"GROUP", 30, 30}}));
}

// Page positions are sums that exist only in the list objects. If an expanding read wrote them
// into the annotations, the save would make the shift permanent.
TEST_F(FileAnnotationsTest, AnExpandingReadLeavesTheSavedDocumentAsItWas) {
  std::string path = Trees();
  Open(path);
  file_.GetAnnotation(1, true, true);
  file_.SaveDocument();
  file_.CloseDocument();
  // The children still sit where they sat, relative to their parents.
  XDW_DOCUMENT_HANDLE h = 0;
  XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_READONLY};
  ASSERT_EQ(XDW_OpenDocumentHandle(platform::xdw::Utf8ToAnsi(path).c_str(), &h, &mode), 0);
  XDW_ANNOTATION_INFO info{};
  // The structure carries its own size, which has to be filled in before the call.
  info.nSize = sizeof info;
  // Parent 0 asks for annotations placed directly on the page, and number 2 there is the group,
  // after the text.
  ASSERT_EQ(XDW_GetAnnotationInformation(h, 1, 0, 2, &info, nullptr), 0);
  // The handle is passed by value, so it has been read before the call overwrites info with the
  // group's first child.
  ASSERT_EQ(XDW_GetAnnotationInformation(h, 1, info.handle, 1, &info, nullptr), 0);
  // The rectangle must still be at 10,20 within its group. 1010,2020 would mean that the page
  // position had been written back.
  EXPECT_EQ(info.nHorPos, 10);
  EXPECT_EQ(info.nVerPos, 20);
  XDW_CloseDocumentHandle(h, nullptr);
}

// The values are compared after a save and a fresh open, so they come from the file and not from
// the objects that made the adds.
TEST_F(FileAnnotationsTest, TheSevenAddsPutTheirKindIntoTheDocumentAndTheList) {
  std::string path = Document("adds.xdw", 2);
  std::string bmp = dir_.File("picture.bmp");
  platform::imaging::WriteBmpFile(platform::imaging::Image::Blank(96, 96, 1, 96, 96), bmp);
  Open(path);
  auto note = file_.AddFusenAnnotation(1, 1000, 1000, 8000, 6000, 0);
  // A parent handle other than 0 puts the text inside the note. It counts in the list of adds but
  // is not on the page itself.
  file_.AddTextAnnotation(1, 100, 200, note->annotationHandle())->SetText("付箋の中");
  file_.AddRectAnnotation(1, 2000, 2000, 3000, 1500, 0);
  file_.AddLinkAnnotation(1, 3000, 3000);
  file_.AddBitmapAnnotation(1, 4000, 4000, bmp, 0);
  // The last two lengths are a direction from the start point and may be negative; this line runs
  // to the left.
  file_.AddLineAnnotation(1, 5000, 5000, -1200, 800, 0);
  auto stamp = file_.AddDateStampAnnotation(2, 6000, 6000, 0);
  stamp->SetTopField("受付");
  stamp->SetForeColor(stamp->GetColorByName("赤"));
  EXPECT_EQ(file_.RefDwAnnotationData()->Count(), 7);
  file_.SaveDocument();
  file_.CloseDocument();

  DocuWorksFileClass reread;
  reread.OpenXdw(path, 0);
  reread.SetDocuWorksVersion("9.1.0");
  // Reads both pages without going into children. That gives six entries for seven adds, because
  // the text is seen only as the note's one child.
  reread.GetAllAnnotation();
  EXPECT_EQ(ListOf(reread), (std::vector<Listed>{{"FUSEN", 1000, 1000},
                                                 {"RECTANGLE", 2000, 2000},
                                                 {"LINK", 3000, 3000},
                                                 {"BITMAP", 4000, 4000},
                                                 {"STRAIGHTLINE", 5000, 5000},
                                                 {"STAMP", 6000, 6000}}));
  const auto& list = reread.RefDwAnnotationData();
  auto fusen = list->DataReferenceOfNumber(1).As<DocuWorksAnnotationClass>();
  EXPECT_EQ(fusen->Width(), 8000);
  EXPECT_EQ(fusen->ChildAnnotations(), 1);
  auto rect = list->DataReferenceOfNumber(2).As<DocuWorksAnnotationClass>();
  EXPECT_EQ(rect->Height(), 1500);
  auto bitmap = list->DataReferenceOfNumber(4).As<DocuWorksAnnotationClass>();
  // 96 pixels at 96 per inch are one inch, 25.4 mm, or 2540 in hundredths of a millimetre. The add
  // was given no size, so this one comes from the picture.
  EXPECT_EQ(bitmap->Width(), 2540);
  auto line = list->DataReferenceOfNumber(5).As<DocuWorksAnnotationClass>();
  EXPECT_EQ(line->HorVec(), -1200);
  EXPECT_EQ(line->VerVec(), 800);
  auto readStamp = list->DataReferenceOfNumber(6).As<DocuWorksAnnotationClass>();
  EXPECT_EQ(readStamp->TopField(), "受付");
  EXPECT_EQ(readStamp->GetColorName(readStamp->ForeColor()), "赤");
  EXPECT_EQ(DocuWorksAnnotationClass::Japanese(readStamp->AnnotationType()), "日付印");

  // The cursor walk of the callers.
  list->TopData();
  EXPECT_EQ(reread.RefDwAnnotation()->AnnotationType(), "FUSEN");
  // Empties the list but leaves the list object in place, so the reference taken earlier can still
  // be used.
  reread.ReleaseAllAnnotation();
  EXPECT_EQ(list->Count(), 0);
  // An object taken from the list lives on.
  EXPECT_EQ(fusen->AnnotationType(), "FUSEN");
}

TEST_F(FileAnnotationsTest, AttributesAndGeometryReachTheRealDocument) {
  Open(Document("attributes.xdw", 1));
  auto text = file_.AddTextAnnotation(1, 1000, 2000, 0);
  text->SetText("日本語のテキスト");
  text->SetFontName("IPAゴシック");
  text->SetFontSize(10.5);
  // 1.55 is read back as 1.5: one decimal is kept and the rest is cut off, not rounded up.
  text->SetTextSpacing(1.55);
  text->SetFontBold(true);
  text->SetFontUnderLine(true);
  // Taking bold away must leave the underline alone, which the reads below confirm.
  text->SetFontBold(false);
  text->SetBackColor(text->GetColorByName("背景色なし"));
  text->SetTextTopMargin(42);
  text->SetXPosition(5000);
  // Setting one coordinate must carry the other along; x has to stay at 5000.
  text->SetYPosition(6000);
  text->SetWidth(7000);

  // A second object on the same document handle has nothing stored from the setters, so what it
  // returns was read from the document.
  auto read = std::make_shared<DocuWorksAnnotationClass>();
  read->SetDocumentHandle(file_.DocumentHandle());
  read->GetAnnotation(1, 1, 0);
  EXPECT_EQ(read->annotationHandle(), text->annotationHandle());
  EXPECT_EQ(read->Text(), "日本語のテキスト");
  EXPECT_EQ(read->FontName(), "IPAゴシック");
  EXPECT_DOUBLE_EQ(read->FontSize(), 10.5);
  EXPECT_DOUBLE_EQ(read->TextSpacing(), 1.5);
  EXPECT_FALSE(read->FontBold());
  EXPECT_TRUE(read->FontUnderLine());
  EXPECT_FALSE(read->FontItalic());
  EXPECT_EQ(read->GetBackColorName(read->BackColor()), "背景色なし");
  EXPECT_EQ(read->TextTopMargin(), 42);
  EXPECT_EQ(read->XPosition(), 5000);
  EXPECT_EQ(read->YPosition(), 6000);
  // The added object knew no height, so its resize went out with height 0, which keeps the
  // annotation's height: the width it was given is the annotation's.
  EXPECT_EQ(text->Width(), 7000);
  EXPECT_EQ(read->Width(), 7000);
  EXPECT_GT(read->Height(), 0);
  // This object has read the real height, unlike the one that made the add. The width is then read
  // again to see the document's value instead of the one just set.
  read->SetWidth(8000);
  read->GetAnnotation(1, 1, 0);
  EXPECT_EQ(read->Width(), 8000);
  EXPECT_EQ(read->AnnotationType(), "TEXT");

  read->RemoveAnnotation();
  // The number of annotations belongs to the page information, so that has to be read again after
  // a removal.
  file_.GetPageInformation(1);
  EXPECT_EQ(file_.PageAnnotations(), 0);
}

// The object goes into the list before the API is asked to add, so three failed adds leave three
// entries while the page stays empty. A caller who goes on after an error must expect such
// entries.
TEST_F(FileAnnotationsTest, AFailedAddRaisesAndLeavesItsObjectInTheList) {
  Open(Document("failed.xdw", 1));
  // 99 is one below the smallest width accepted.
  RaisedError refused = Raised([&] { file_.AddRectAnnotation(1, 0, 0, 99, 100, 0); });
  EXPECT_EQ(refused.Description(), "AddAnnotation : 幅には100より小さい値を設定できません。");
  // The document has one page, so page 5 is outside it.
  RaisedError noPage = Raised([&] { file_.AddTextAnnotation(5, 0, 0, 0); });
  EXPECT_EQ(noPage.Number(), 6300);
  EXPECT_EQ(noPage.Description(), "AddAnnotation : 関数の引数に仕様外の値を渡しました。");
  RaisedError noParent = Raised([&] { file_.AddDateStampAnnotation(1, 0, 0, 12345); });
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // name differs because a parent was given, which uses another call of the API.
  EXPECT_EQ(noParent.Description().rfind("AddAnnotationOnParentAnnotation : ", 0), 0u);
  EXPECT_EQ(file_.RefDwAnnotationData()->Count(), 3);
  file_.GetPageInformation(1);
  EXPECT_EQ(file_.PageAnnotations(), 0);
}

TEST_F(FileAnnotationsTest, AnnotationsGoToTheirOwnDocumentWhicheverWasAddressedLast) {
  std::string first = Document("first.xdw", 1);
  std::string second = Document("second.xdw", 1);
  Open(first);
  DocuWorksFileClass other;
  other.OpenXdw(second, 1);
  other.SetDocuWorksVersion("9.1.0");
  // The other file was addressed last; the text still goes into this one.
  other.GetPageInformation(1);
  file_.AddTextAnnotation(1, 0, 0, 0);
  other.GetPageInformation(1);
  EXPECT_EQ(other.PageAnnotations(), 0);
  file_.GetPageInformation(1);
  EXPECT_EQ(file_.PageAnnotations(), 1);
}

TEST_F(FileAnnotationsTest, AnnotationFilesArePastedWithTheirSubtrees) {
  std::string tools = Document("tools.xct", 1);
  {
    // The inner block ends the builder, which saves and closes the tools file before it is pasted
    // from.
    TreeBuilder b(tools);
    XDW_ANNOTATION_HANDLE g = b.Add(XDW_AID_GROUP, 1, 0, 0);
    b.Child(g, XDW_AID_STAMP, 5, 5);
  }
  Open(Document("target.xdw", 1));
  auto pasted = file_.AddAnnotationFile(1, 700, 800, tools, 1, 0);
  EXPECT_EQ(pasted->XPosition(), 700);
  // Leaves the list empty, so that it then holds just what the read finds in the document.
  file_.ReleaseAllAnnotation();
  file_.GetAnnotation(1, true, false);
  // The group takes the position given for the paste, and its stamp keeps its offset of 5,5, which
  // gives 705,805.
  EXPECT_EQ(ListOf(file_), (std::vector<Listed>{{"GROUP", 700, 800}, {"STAMP", 705, 805}}));
  // The tools file has one page with one top-level annotation, so the number 2 finds nothing to
  // paste.
  EXPECT_EQ(Raised([&] { file_.AddAnnotationFile(1, 0, 0, tools, 2, 0); }).Description(),
            "AddAnnotationFile : 関数の引数に仕様外の値を渡しました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
