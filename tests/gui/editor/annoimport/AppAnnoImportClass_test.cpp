// The annotation import's text, read from stand-in documents made through the document layer:
// every kind with its set lines and paste line, the corner expressions, the sets shared by equal
// values, what is written for words the paste does not know, base names, names that are no
// document, errors shown in a box, and the rectangle list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnnoImportTestSupport.h"
#include "support/TempDir.h"

namespace veskolm::gui::editor::testing {
namespace {

// The lines of a text ending in CR LF.
Texts Lines(const std::string& vText) {
  // A lone LF does not end a line here, because a wrapped text keeps its own "\n" inside the paste
  // line. The CR LF at the very end adds no empty last entry: the start then equals the size and
  // the loop stops.
  Texts lines;
  std::size_t start = 0;
  while (start < vText.size()) {
    const std::size_t end = vText.find("\r\n", start);
    // Without a further CR LF, the length is npos minus the start, which substr cuts to the rest
    // of the text, so "a\r\nb" gives "a" and "b".
    lines.push_back(vText.substr(start, end - start));
    // Needed before the step by two: npos + 2 wraps round to 1, and the loop would run over the
    // same text again without end.
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// The lines that begin with vStart.
Texts LinesStartingWith(const std::string& vText, const std::string& vStart) {
  Texts found;
  for (const std::string& line : Lines(vText)) {
    // rfind with position 0 can match only at the beginning of the line, so a call nested in the
    // middle of a paste line is not counted.
    if (line.rfind(vStart, 0) == 0) found.push_back(line);
  }
  return found;
}

using AppAnnoImportClassTest = AnnoImportTest;

// Compares the whole text at once, so the order of blocks, the blank lines between them and the
// place of the set lines before the paste line that names them are all fixed. Eight annotations
// give seven blocks, as the sticky note adds not even a note line.
TEST_F(AppAnnoImportClassTest, EveryKindOfPageOneBecomesItsBlockInThePagesOrder) {
  const std::string path = SampleDocument();
  AppAnnoImportClass import;
  EXPECT_EQ(import.Import(path, "Import", "左上"),
            "{%DW_GET_PAGE_INFORMATION({%PAGE_NO})}\r\n"
            "\r\n"
            "#Import\r\n"
            "{%SET_USER_DATA(FontSet1,FontSize,10.5)}\r\n"
            "{%SET_USER_DATA(FontSet1,ForeColor,黒)}\r\n"
            "{%SET_USER_DATA(FontSet1,BackColor,なし)}\r\n"
            "{%SET_USER_DATA(FontSet1,FontName,ＭＳ ゴシック)}\r\n"
            "{%DW_PASTE_TEXT_ANNOTATION({%PAGE_NO},請求書,1000,2000,FontSet1)}\r\n"
            "\r\n"
            "#Import\r\n"
            "{%SET_USER_DATA(FontSet2,FontSize,12)}\r\n"
            "{%SET_USER_DATA(FontSet2,ForeColor,赤)}\r\n"
            "{%SET_USER_DATA(FontSet2,BackColor,黄)}\r\n"
            "{%SET_USER_DATA(FontSet2,FontName,ＭＳ 明朝)}\r\n"
            "{%SET_USER_DATA(FontSet2,WordWrap,折り返す)}\r\n"
            "{%SET_USER_DATA(FontSet2,Height,1500)}\r\n"
            "{%SET_USER_DATA(FontSet2,Width,6000)}\r\n"
            "{%DW_PASTE_TEXT_ANNOTATION({%PAGE_NO},一行目\n二行目,3000,4000,FontSet2)}\r\n"
            "\r\n"
            // The plain font's set again; the comma and the backslash are escaped, the call is
            // not, the part separator's "#" and the lone brace come from calls.
            "#Import\r\n"
            "{%DW_PASTE_TEXT_ANNOTATION({%PAGE_NO},No\\,5 C:\\\\data {%LEFT(ABCDEF,3)} "
            "{%STR_CONV(＃,8)}-- {%STR_CONV(｝,8)},1000,27000,FontSet1)}\r\n"
            "\r\n"
            "#Import\r\n"
            "{%SET_USER_DATA(RectSet1,BorderStyle,あり)}\r\n"
            "{%SET_USER_DATA(RectSet1,BorderWidth,2)}\r\n"
            "{%SET_USER_DATA(RectSet1,BorderColor,青)}\r\n"
            "{%SET_USER_DATA(RectSet1,FillColor,黄)}\r\n"
            "{%SET_USER_DATA(RectSet1,FillTransparent,する)}\r\n"
            "{%SET_USER_DATA(RectSet1,FillStyle,する)}\r\n"
            "{%DW_PASTE_RECT_ANNOTATION({%PAGE_NO},15000,3000,4000,2000,RectSet1)}\r\n"
            "\r\n"
            // The line's start 500 right and down, its vectors 1000 shorter.
            "#Import\r\n"
            "{%SET_USER_DATA(LineSet1,BorderWidth,3)}\r\n"
            "{%SET_USER_DATA(LineSet1,BorderColor,赤)}\r\n"
            "{%SET_USER_DATA(LineSet1,BorderTransparent,しない)}\r\n"
            "{%SET_USER_DATA(LineSet1,ArrowheadType,終点のみ)}\r\n"
            "{%SET_USER_DATA(LineSet1,ArrowheadStyle,かさ)}\r\n"
            "{%DW_PASTE_LINE_ANNOTATION({%PAGE_NO},2500,10500,5000,0,LineSet1)}\r\n"
            "\r\n"
            "#Import\r\n"
            "{%SET_USER_DATA(StampSet1,BorderColor,赤)}\r\n"
            "{%DW_PASTE_DATESTAMP_ANNOTATION({%PAGE_NO},受付\\,済,{%STR_CONV(｛,8)}山田"
            "{%STR_CONV(｝,8)},17000,25000,StampSet1,2000)}\r\n"
            "\r\n"
            "#Import\r\n"
            "#以下の「フルパスファイル名」にビットマップのファイル名をフルパスで記述してください。\r\n"
            "{%DW_PASTE_BITMAP_ANNOTATION({%PAGE_NO},フルパスファイル名,5000,15000)}\r\n"
            "\r\n");
  EXPECT_TRUE(ui_.Boxes().empty());
  // The name passed to Import stays in the object, which is what lets a later call with an empty
  // name fall back on it.
  EXPECT_EQ(import.ImportFileName(), path);
  // Nothing is saved: the document is as it was made.
  EXPECT_EQ(StoredDocument(path).Annotations(1).size(), 8u);
}

// Near edges are written as plain numbers, far edges as an expression that subtracts a fixed
// distance from the size of the page being pasted on. The rectangle at 25000,38000 on a page of
// 29700 by 42000 lies 4700 from the right and 4000 from the bottom, measured from its upper left
// point and not from its far side.
TEST_F(AppAnnoImportClassTest, EachCornerMeasuresFromItsEdgesOfPageOne) {
  // An A3 page: the line starts below 327 mm, beyond what 16 bits hold.
  const std::string path = dir_.File("a3.xdw");
  MakeDocument(path, kA3Width, kA3Height, [](File& file) {
    AddRect(file, 25000, 38000, 3000, 2000);
    AddLine(file, 1000, 40000, 6000, 1000, kRedArrow);
  });
  // Both prefixes leave the CALC call open; each expected line closes it with the distance and
  // ")}", as in w + "4700)}".
  const std::string w = "{%CALC({%GET_USER_DATA(PageInformation,PageWidth)}-";
  const std::string h = "{%CALC({%GET_USER_DATA(PageInformation,PageHeight)}-";
  const std::string rect = "{%DW_PASTE_RECT_ANNOTATION({%PAGE_NO},";
  // The line is measured after its start has moved: 1000,40000 becomes 1500,40500, so the
  // distances are 29700 - 1500 = 28200 from the right and 42000 - 40500 = 1500 from the bottom.
  const std::string line = "{%DW_PASTE_LINE_ANNOTATION({%PAGE_NO},";
  const struct {
    std::string corner;
    Texts pasteLines;
  } cases[] = {
      {"左上", {rect + "25000,38000,3000,2000,RectSet1)}", line + "1500,40500,5000,0,LineSet1)}"}},
      {"右上",
       {rect + w + "4700)},38000,3000,2000,RectSet1)}",
        line + w + "28200)},40500,5000,0,LineSet1)}"}},
      {"左下",
       {rect + "25000," + h + "4000)},3000,2000,RectSet1)}",
        line + "1500," + h + "1500)},5000,0,LineSet1)}"}},
      {"右下",
       {rect + w + "4700)}," + h + "4000)},3000,2000,RectSet1)}",
        line + w + "28200)}," + h + "1500)},5000,0,LineSet1)}"}},
      // No corner: the notes and the sets, no paste line.
      {"中央", {}},
  };
  // One object serves all the corners, and the names expected each time are RectSet1 and LineSet1,
  // so no numbering may carry over from one import to the next.
  AppAnnoImportClass import;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    const std::string text = import.Import(path, "", c.corner);
    EXPECT_EQ(LinesStartingWith(text, "{%DW_PASTE"), c.pasteLines);
    // One note line for each of the two annotations, whatever the corner.
    EXPECT_EQ(LinesStartingWith(text, "#").size(), 2u);
    // Six lines for the rectangle's set and five for the line's; the corner changes only the paste
    // lines.
    EXPECT_EQ(LinesStartingWith(text, "{%SET_USER_DATA(").size(), 11u);
  }
  EXPECT_TRUE(ui_.Boxes().empty());
}

// A set is shared only when the values that go into it are equal. What the paste line itself
// carries, such as a rectangle's size, plays no part in the comparison.
TEST_F(AppAnnoImportClassTest, EqualValuesShareASetAndEveryImportNumbersItsSetsAfresh) {
  const std::string path = dir_.File("sets.xdw");
  MakeDocument(path, kA4Width, kA4Height, [](File& file) {
    // Unwrapped texts that differ only in their size share a set; wrapped ones do not.
    AddText(file, 100, 100, "a", kPlainFont);
    AddText(file, 100, 1100, "b", kPlainFont)->SetWidth(5000);
    AddText(file, 100, 2100, "c", kWrappedFont);
    // The later SetWidth replaces the 6000 from the font, so this text needs a third set. The next
    // one is back at 6000 and must find FontSet2 again, which means that earlier sets are searched
    // and not just the latest.
    AddText(file, 100, 3100, "d", kWrappedFont)->SetWidth(7000);
    AddText(file, 100, 4100, "e", kWrappedFont);
    AddRect(file, 100, 5100, 1000, 1000);
    AddRect(file, 100, 6100, 2000, 500);
    // Same size as the first rectangle but another fill colour, so it gets a set of its own, while
    // the 2000 by 500 one before it shares RectSet1.
    AddRect(file, 100, 7100, 1000, 1000)->SetFillColor(kRed);
  });
  AppAnnoImportClass import;
  const std::string first = import.Import(path, "", "左上");
  Texts sets;
  for (const std::string& paste : LinesStartingWith(first, "{%DW_PASTE")) {
    // The set's name is the last argument of text and rectangle paste lines, so the part after the
    // last comma is the name with its closing ")}". A date stamp would not fit this, as an
    // argument follows its set.
    sets.push_back(paste.substr(paste.rfind(',') + 1));
  }
  EXPECT_EQ(sets, (Texts{"FontSet1)}", "FontSet1)}", "FontSet2)}", "FontSet3)}", "FontSet2)}",
                         "RectSet1)}", "RectSet1)}", "RectSet2)}"}));
  // Each set is written once, with its first user.
  EXPECT_EQ(LinesStartingWith(first, "{%SET_USER_DATA(FontSet3,").size(), 7u);
  EXPECT_EQ(LinesStartingWith(first, "{%SET_USER_DATA(RectSet2,FillColor,赤)}").size(), 1u);
  EXPECT_EQ(LinesStartingWith(first, "{%SET_USER_DATA(RectSet1,").size(), 6u);
  // A second import with the same object must give the identical text: sets remembered from the
  // first run would leave out the set lines or raise the numbers.
  EXPECT_EQ(import.Import(path, "", "左上"), first);
}

// Type 3 and style 2 have words; 4 and 3, like -1 and -1, have none and leave the value empty. The
// second and third line remain separate sets although their written values are alike, so sets are
// told apart by the stored numbers and not by the words.
TEST_F(AppAnnoImportClassTest, ArrowheadsWithoutAWordAreWrittenEmptySoThePasteKeepsItsOwn) {
  const std::string path = dir_.File("arrows.xdw");
  MakeDocument(path, kA4Width, kA4Height, [](File& file) {
    AddLine(file, 100, 100, 3000, 1000, {1, kBlack, 1, 3, 2});
    AddLine(file, 100, 2000, 3000, 1000, {1, kBlack, 1, 4, 3});
    AddLine(file, 100, 4000, 3000, 1000, {1, kBlack, 1, -1, -1});
  });
  AppAnnoImportClass import;
  const std::string text = import.Import(path, "", "左上");
  // The prefix stops before the set's number, so the lines of all three sets are caught in the
  // order they were written.
  EXPECT_EQ(LinesStartingWith(text, "{%SET_USER_DATA(LineSet"),
            (Texts{"{%SET_USER_DATA(LineSet1,BorderWidth,1)}",
                   "{%SET_USER_DATA(LineSet1,BorderColor,黒)}",
                   "{%SET_USER_DATA(LineSet1,BorderTransparent,する)}",
                   "{%SET_USER_DATA(LineSet1,ArrowheadType,両方)}",
                   "{%SET_USER_DATA(LineSet1,ArrowheadStyle,塗りつぶし)}",
                   "{%SET_USER_DATA(LineSet2,BorderWidth,1)}",
                   "{%SET_USER_DATA(LineSet2,BorderColor,黒)}",
                   "{%SET_USER_DATA(LineSet2,BorderTransparent,する)}",
                   "{%SET_USER_DATA(LineSet2,ArrowheadType,)}",
                   "{%SET_USER_DATA(LineSet2,ArrowheadStyle,)}",
                   "{%SET_USER_DATA(LineSet3,BorderWidth,1)}",
                   "{%SET_USER_DATA(LineSet3,BorderColor,黒)}",
                   "{%SET_USER_DATA(LineSet3,BorderTransparent,する)}",
                   "{%SET_USER_DATA(LineSet3,ArrowheadType,)}",
                   "{%SET_USER_DATA(LineSet3,ArrowheadStyle,)}"}));
}

// A name that is empty or only blanks becomes "Import", but a name with other characters keeps its
// outer blanks. The page holds a single date stamp because that gives exactly one line starting
// with "#"; a bitmap would add its hint line.
TEST_F(AppAnnoImportClassTest, TheNoteLinesCarryTheBaseNameAsTyped) {
  const std::string path = dir_.File("one.xdw");
  MakeDocument(path, kA4Width, kA4Height,
               [](File& file) { file.AddDateStampAnnotation(1, 100, 100, 0); });
  const struct {
    std::string baseName;
    std::string note;
  } cases[] = {{"", "#Import"}, {"   ", "#Import"}, {" 請求 ", "# 請求 "}};
  AppAnnoImportClass import;
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.baseName + "]");
    EXPECT_EQ(LinesStartingWith(import.Import(path, c.baseName, "左上"), "#"), Texts{c.note});
  }
}

// The page information line depends on the page having annotations at all, not on their kind: a
// sticky note and a link still bring it, while a blank page gives an empty text.
TEST_F(AppAnnoImportClassTest, PagesWithoutAnnotationsOfTheFiveKindsGiveLittleOrNothing) {
  const std::string empty = dir_.File("empty.xdw");
  MakeDocument(empty, kA4Width, kA4Height, [](File&) {});
  const std::string others = dir_.File("others.xdw");
  MakeDocument(others, kA4Width, kA4Height, [](File& file) {
    file.AddFusenAnnotation(1, 100, 100, 3000, 3000, 0);
    file.AddLinkAnnotation(1, 5000, 5000);
  });
  // Only page 1 counts.
  const std::string later = dir_.File("later.xdw");
  MakeDocument(later, kA4Width, kA4Height, [](File& file) {
    file.AddRectAnnotation(2, 100, 100, 1000, 1000, 0);
  }, 2);
  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      {empty, ""},
      {later, ""},
      {others, "{%DW_GET_PAGE_INFORMATION({%PAGE_NO})}\r\n\r\n"},
  };
  AppAnnoImportClass import;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(import.Import(c.path, "", "左上"), c.text);
    // An empty text that is no failure.
    EXPECT_FALSE(import.Failed());
  }
  EXPECT_TRUE(ui_.Boxes().empty());
}

// The PDF file exists, yet it is passed over without an error, and its name is stored all the
// same.
TEST_F(AppAnnoImportClassTest, ANameThatIsNoDocumentGivesNothingWithoutABox) {
  const std::string path = dir_.File("Upper.XdW");
  MakeDocument(path, kA4Width, kA4Height,
               [](File& file) { file.AddRectAnnotation(1, 1234, 5678, 999, 1050, 0); });
  const std::string pdf = dir_.Write("scan.pdf", "%PDF");
  AppAnnoImportClass import;
  EXPECT_EQ(import.Import(pdf, "", "左上"), "");
  EXPECT_EQ(import.ImportFileName(), pdf);
  EXPECT_EQ(import.Import("   ", "", "左上"), "");
  import.ImportRect(pdf);
  EXPECT_TRUE(import.RectList().empty());
  EXPECT_TRUE(ui_.Boxes().empty());
  // An empty name reuses the name stored last; letter case does not matter.
  import.SetImportFileName(path);
  EXPECT_EQ(LinesStartingWith(import.Import("", "", "左上"), "{%DW_PASTE").size(), 1u);
  import.ImportRect("");
  // Positions are in hundredths of a millimetre and are cut, not rounded: 1234, 5678, 999 and 1050
  // become 12, 56, 9 and 10.
  EXPECT_EQ(import.RectList(), Texts{"12,56,9,10"});
}

// The missing file's message is known in full and stands in the start, with an empty end that
// matches anything. For the broken file only the beginning and the file name at the end are fixed.
TEST_F(AppAnnoImportClassTest, AnErrorIsShownInAPlainBoxAndGivesNothing) {
  const std::string missing = dir_.File("missing.xdw");
  const std::string broken = dir_.Write("broken.xdw", "no document");
  const struct {
    std::string path;
    std::string start;
    std::string end;
  } cases[] = {
      {missing, "6300 : OpenXdw : " + missing + "が見つかりません。", ""},
      {broken, "6300 : OpenXdw : ", " [File=" + broken + "]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The recorded boxes belong to the fixture and pile up over the cases, so each case counts
    // from where the one before it stopped.
    const std::size_t before = ui_.Boxes().size();
    AppAnnoImportClass import;
    EXPECT_EQ(import.Import(c.path, "", "左上"), "");
    EXPECT_TRUE(import.Failed());
    import.ImportRect(c.path);
    EXPECT_TRUE(import.RectList().empty());
    EXPECT_TRUE(import.Failed());
    // One box comes from Import and one from ImportRect. The assertion ends the test on a wrong
    // count, before the loop looks at the boxes.
    ASSERT_EQ(ui_.Boxes().size(), before + 2);
    for (std::size_t i = before; i < ui_.Boxes().size(); ++i) {
      const auto& box = ui_.Boxes()[i];
      EXPECT_EQ(box.caption, "Veskolm");
      EXPECT_EQ(box.style, common::msgbox::kOkOnly);
      EXPECT_TRUE(box.message.starts_with(c.start)) << box.message;
      EXPECT_TRUE(box.message.ends_with(c.end)) << box.message;
    }
  }
}

// Texts and sticky notes between the rectangles leave no gap in the list, and the order is that of
// the page.
TEST_F(AppAnnoImportClassTest, TheRectangleListHoldsWholeMillimetresOfTheTopLevelRectangles) {
  const std::string path = dir_.File("rects.xdw");
  MakeDocument(path, kA4Width, kA4Height, [](File& file) {
    file.AddRectAnnotation(1, 1234, 5678, 999, 1050, 0);
    file.AddTextAnnotation(1, 3000, 3000, 0);
    // Nothing is clipped to the page: the height of 50000 exceeds the A4 height of 29700 and is
    // still listed as 500. The 99 shows that less than a millimetre becomes 0.
    file.AddRectAnnotation(1, 0, 99, 399, 50000, 0);
    // Left of the page: truncated toward zero.
    file.AddRectAnnotation(1, -150, 250, 300, 301, 0);
    file.AddFusenAnnotation(1, 2000, 2000, 3000, 3000, 0);
  });
  AppAnnoImportClass import;
  import.ImportRect(path);
  // For the third rectangle -150 gives -1, where rounding down would give -2; 300 and 301 both
  // give 3.
  EXPECT_EQ(import.RectList(), (Texts{"12,56,9,10", "0,0,3,500", "-1,2,3,3"}));
  // The next list replaces it.
  const std::string none = dir_.File("none.xdw");
  MakeDocument(none, kA4Width, kA4Height, [](File&) {});
  import.ImportRect(none);
  // The object still held three entries from the page before, so an empty list here shows that it
  // is cleared even when nothing new is found.
  EXPECT_TRUE(import.RectList().empty());
  EXPECT_TRUE(ui_.Boxes().empty());
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
