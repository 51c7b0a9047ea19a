// The annotation-reading step, run by the engine over stand-in documents whose annotations the
// tests add through the document layer: the text it writes for each kind, the separator, the
// children of groups, the expression, the pages it reads with its page text, and a split whose
// parts are named by what it read.
#include "engine/steps/AppReadAnnoClass.h"

#include <filesystem>
#include <functional>

#include "EngineTestSupport.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/BlankDocument.h"
#include "run/RunThreadState.h"
#include "xdwapi.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;
using docuworks::DocuWorksAnnotationClass;
using docuworks::DocuWorksFileClass;

const std::string kStep = "\\S\\ANNO\\";
// The whole page text as one string, to look at the text itself.
const std::string kWholeText = R"(/[\s\S]+/k)";

// The settings of an annotation-reading step "ANNO" of setting "S", as the settings editor
// stores them, starting as: every page, text annotations, entries on lines of their own, the
// whole page text as one string.
class AnnoSettings : public SettingsTrees {
 public:
  // The calls below write every setting the step needs, so a test changes just what it is about.
  // Assigning a new AnnoSettings to trees_ brings this state back after a test has deleted
  // settings.
  AnnoSettings() {
    Set("S", "s").Step("S", "ANNO", "9");
    detail->Thread(kStep)->AddData("ANNO", "ProcType");
    Pages("1", "");
    Target(0);
    Separator(0);
    Check(kStep, "chkAnnoChild", "0").Check(kStep, "chkCustomAnnoChild", "0");
    // The class [\s\S] also takes line breaks, so a page text such as "A\r\nC" comes back as one
    // string.
    RegExp(kWholeText, false);
  }
  // Option vChosen of a group of vCount on (-1: none).
  AnnoSettings& Group(const std::string& group, int count, int chosen) {
    // Every option of the group is written, the ones not chosen as "False", so a call replaces an
    // earlier choice completely. With -1 the options still exist; a test that needs one to be
    // absent has to delete it afterwards.
    for (int i = 0; i < count; ++i) {
      Option(kStep, group, std::to_string(i), i == chosen ? "True" : "False");
    }
    return *this;
  }
  // Option "0" with a page text, "1" every page, "" neither.
  AnnoSettings& Pages(const std::string& option, const std::string& pageNo) {
    // The empty string is turned into -1 before the conversion, because std::stoi throws on it.
    Group("optAnnoPage", 2, option.empty() ? -1 : std::stoi(option));
    Text(kStep, "txtAnnoPageNo", pageNo);
    return *this;
  }
  // 0 text, 1 date stamp, 2 rectangle, 3 text with position, 4 sticky note.
  AnnoSettings& Target(int option) { return Group("optAnnoTarget", 5, option); }
  // 0 CR LF, 1 TAB, -1 nothing.
  AnnoSettings& Separator(int option) { return Group("optAnnoSeparator", 2, option); }
  // Capture mode is option "0" and stores the bracketed groups of a match; option "1" stores the
  // whole matches. An expression without groups therefore yields nothing in capture mode.
  AnnoSettings& RegExp(const std::string& pattern, bool captureGroups) {
    Text(kStep, "txtAnnoRegExp", pattern);
    return Group("optAnnoRegExpMode", 2, captureGroups ? 0 : 1);
  }
};

class AnnoStep : public EngineTest {
 protected:
  AnnoStep() {
    engine_->Msg()->RegisterControl("ProgressBar2", nullptr,
                                    common::MessageControlClass::TYPE_NULL);
  }

  // A document of blank pages with the annotations the function adds, saved.
  std::string Document(int pages, const std::function<void(DocuWorksFileClass&)>& annotate,
                       const std::string& name = "annotated.xdw") {
    // The blank file must exist before the layer can open it for updating. The annotations live in
    // the open document until SaveDocument writes them, and the engine later reads the file from
    // disk, so saving comes last.
    const std::string path = dir_.File(name);
    platform::xdw::CreateBlankDocument(path, pages);
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 1);
    annotate(*file);
    file->SaveDocument();
    return path;
  }

  void Run(const std::string& path) { RunOver(path, trees_, {"S"}); }
  // The short forms with one argument hide the base class's functions of the same name, so the
  // calls inside them must name EngineTest.
  bool HasStepNode(const std::string& path) const { return EngineTest::HasStepNode(path, kStep); }
  StructuredDataPtr StepNode(const std::string& path) const {
    return EngineTest::StepNode(path, kStep);
  }
  // The strings stored for a page, "(none)" when the page has no node.
  std::vector<std::string> PageStrings(const std::string& path, const std::string& page) const {
    // A page without a match has no node at all, which "(none)" keeps apart from a node whose list
    // of strings is empty.
    const auto pageView = StepNode(path)->Thread("PageView");
    if (!pageView->Exists(page)) return {"(none)"};
    return Values(pageView->Thread(page)->Thread("PlainData"));
  }
  // Covers all runs since recorder_->messages was last cleared, so a test that counts the errors
  // of a single run has to clear it first.
  std::vector<std::string> Errors() const { return recorder_->Texts("Msg1", "ERR"); }

  AnnoSettings trees_;
};

TEST_F(AnnoStep, TextAnnotationsOfAPageAreOneTextJoinedByTheSeparator) {
  // The last argument is the handle of the parent, 0 for an annotation directly on the page. The
  // empty text and the rectangle lie between "A" and "C" to show that neither leaves a trace or an
  // extra separator.
  const std::string path = Document(2, [](DocuWorksFileClass& file) {
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("A");
    file.AddTextAnnotation(1, 1000, 3000, 0)->SetText("");
    file.AddRectAnnotation(1, 5000, 5000, 1000, 1000, 0);
    file.AddTextAnnotation(1, 1000, 5000, 0)->SetText("C");
  });
  struct Case {
    int separator;
    std::string text;
  };
  // The empty annotation adds no second separator: the result is "A\r\nC", not "A\r\n\r\nC". Page
  // 2 has no annotations and so gets no node with any of the separators.
  for (const Case& c : {Case{0, "A\r\nC"}, Case{1, "A\tC"}, Case{-1, "AC"}}) {
    SCOPED_TRACE(c.separator);
    trees_.Separator(c.separator);
    Run(path);
    EXPECT_EQ(PageStrings(path, "1"), std::vector<std::string>{c.text});
    EXPECT_EQ(PageStrings(path, "2"), std::vector<std::string>{"(none)"});
  }

  const auto step = StepNode(path);
  EXPECT_EQ(Keys(step), (std::vector<std::string>{"PageView", "DataView", "Pages"}));
  EXPECT_EQ(step->DataValue("Pages"), "2");
  // DataView lists the stored strings of the whole document. The page's texts were joined and
  // matched as one string, so there is a single entry, for page 1.
  EXPECT_EQ(Values(step->Thread("DataView")->Thread("Page")), std::vector<std::string>{"1"});
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const std::string end = "アノテーション読み取り処理終了 (" + kStep + ") FileName = " + path;
  EXPECT_EQ(recorder_->Texts("Msg2", "OK").back(), end);
}

TEST_F(AnnoStep, EachKindHasItsOwnTaggedText) {
  // Each kind sits directly on one page: stamp and rectangle on 1, text on 2, notes on 3. The text
  // and the rectangle inside the notes must not count as kinds of page 3, since reading children
  // is off.
  const std::string path = Document(3, [](DocuWorksFileClass& file) {
    auto text = file.AddTextAnnotation(2, 1000, 2000, 0);
    text->SetText("abc");
    text->SetWidth(3000);
    text->SetHeight(400);

    auto stamp = file.AddDateStampAnnotation(1, 6000, 7000, 0);
    stamp->SetTopField("受付");
    stamp->SetBottomField("山田");
    // The date is put together from the parts: "R" and "6", then "4" and "15" with dots between
    // them, giving "R6.4.15".
    stamp->SetDateField_FirstChar("R");
    stamp->SetYearField("6");
    stamp->SetMonthField("4");
    stamp->SetDayField("15");

    auto rect = file.AddRectAnnotation(1, 2000, 2500, 3000, 1500, 0);
    // Colours are set through their names because the step writes the name back where there is
    // one, as the expected text 赤 shows.
    rect->SetBorderColor(rect->GetColorByName("赤"));
    rect->SetBorderWidth(3);
    rect->SetBorderStyle(1);
    rect->SetFillStyle(1);
    rect->SetFillColor(rect->GetColorByName("黄"));
    rect->SetFillTransparent(1);

    auto note = file.AddFusenAnnotation(3, 1000, 1000, 8000, 6000, 0);
    note->SetFillColor(note->GetColorByName("付箋青"));
    // Passing the note's handle makes the text its child. The note's own entry then carries this
    // child's text, colour, font size and font name, while the position and size are those of the
    // note.
    auto inside = file.AddTextAnnotation(3, 100, 200, note->annotationHandle());
    inside->SetText("付箋の中");
    inside->SetForeColor(inside->GetColorByName("紺"));
    inside->SetFontSize(10.5);
    inside->SetFontName("IPAゴシック");
    // A note whose colour has no name, with a rectangle as its first child.
    auto plain = file.AddFusenAnnotation(3, 10000, 12000, 5000, 5000, 0);
    // With no name for this colour the step writes the number itself. The first child is a
    // rectangle, so the entry has no text or font elements, just as for the last note, which has
    // no child.
    plain->SetFillColor(1234567);
    file.AddRectAnnotation(3, 100, 100, 1000, 1000, plain->annotationHandle());
    file.AddFusenAnnotation(3, 15000, 20000, 5000, 600, 0)->SetFillColor(note->GetColorByName("付箋黄"));
  });

  struct Case {
    int target;
    std::string page;
    std::string text;
  };
  // The order of the elements is fixed for each kind, and just the text with position also names
  // its page and index. The three notes of page 3 form one string, joined by the CR LF chosen in
  // the settings.
  const Case cases[] = {
      {3, "2",
       "<Text>abc</Text><XPosition>1000</XPosition><YPosition>2000</YPosition><Width>3000</Width>"
       "<Height>400</Height><Page>2</Page><Index>1</Index>"},
      {1, "1",
       "<Top>受付</Top><Bottom>山田</Bottom><Date>R6.4.15</Date><XPosition>6000</XPosition>"
       "<YPosition>7000</YPosition>"},
      {2, "1",
       "<XPosition>2000</XPosition><YPosition>2500</YPosition><Width>3000</Width><Height>1500</Height>"
       "<BorderStyle>1</BorderStyle><BorderWidth>3</BorderWidth><BorderColor>赤</BorderColor>"
       "<FillStyle>1</FillStyle><FillColor>黄</FillColor><FillTransparent>1</FillTransparent>"},
      {4, "3",
       "<FillColor>付箋青</FillColor><Text>付箋の中</Text><FontForeColor>紺</FontForeColor>"
       "<FontSize>10.5</FontSize><FontName>IPAゴシック</FontName><XPosition>1000</XPosition>"
       "<YPosition>1000</YPosition><Width>8000</Width><Height>6000</Height>\r\n"
       "<FillColor>1234567</FillColor><XPosition>10000</XPosition><YPosition>12000</YPosition>"
       "<Width>5000</Width><Height>5000</Height>\r\n"
       "<FillColor>付箋黄</FillColor><XPosition>15000</XPosition><YPosition>20000</YPosition>"
       "<Width>5000</Width><Height>600</Height>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    trees_.Target(c.target);
    Run(path);
    EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), std::vector<std::string>{c.page});
    EXPECT_EQ(PageStrings(path, c.page), std::vector<std::string>{c.text});
  }

  // A kind a page does not have gives an empty text, which the expression never sees: one that
  // takes an empty text stores nothing for the pages without rectangles.
  trees_.Target(2).RegExp("/^$/k", false);
  // Page 1 does have a rectangle, but its text is not empty, so the expression fails there; pages
  // 2 and 3 are dropped before matching. No page is left, and that is no error.
  Run(path);
  EXPECT_EQ(StepNode(path)->Thread("PageView")->Count(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(AnnoStep, TheChosenKindDecides) {
  const std::string path = Document(1, [&](DocuWorksFileClass& file) {
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("top");
    file.AddDateStampAnnotation(1, 6000, 6000, 0)->SetTopField("T");
  });
  struct Case {
    std::function<void()> set;
    std::vector<std::string> found;
  };
  // The cases run in this order on the same trees_, each starting from what the one before left.
  // The second therefore calls Target(0), which writes back the group that the first one deleted.
  const Case cases[] = {
      // Without the group the kind is the text.
      {[&] { trees_.detail->Thread(kStep)->DeleteData("optAnnoTarget"); }, {"top"}},
      // Options 2 to 4 are looked at only where they exist; the highest chosen one wins.
      {[&] {
         // Target turns the other options off, so option "1" is set afterwards to have two chosen
         // at once. The date stamp then wins over the text.
         trees_.Target(0);
         trees_.Option(kStep, "optAnnoTarget", "1", "True");
       },
       {"<Top>T</Top>"}},
      {[&] {
         // Target(-1) first writes all five options, so that 2 to 4 can be deleted and 0 alone
         // chosen. The step must cope with a group that ends after option 1.
         trees_.Target(-1);
         for (const char* later : {"2", "3", "4"}) {
           trees_.detail->Thread(kStep)->Thread("optAnnoTarget")->DeleteData(later);
         }
         trees_.Option(kStep, "optAnnoTarget", "0", "True");
       },
       {"top"}},
      {[&] { trees_.Target(-1); }, {"(none)"}},
  };
  // One expression serves all cases: a text annotation can match just the first branch and the
  // stamp's tagged text just the second, so the string found tells which kind was read.
  trees_.RegExp(R"(/^top$|<Top>T<\/Top>/gk)", false);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    cases[i].set();
    Run(path);
    EXPECT_EQ(PageStrings(path, "1"), cases[i].found);
  }
}

TEST_F(AnnoStep, ChildrenOfGroupsOnlyWhenAsked) {
  const std::string path = Document(1, [](DocuWorksFileClass& file) {
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("top");
  });
  // A group holding a text; groups are made through the stand-in's own call, the layer adds none.
  XDW_DOCUMENT_HANDLE h = 0;
  XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_UPDATE};
  // The interface takes the path in the ANSI code page, while the tests hold it in UTF-8.
  ASSERT_EQ(XDW_OpenDocumentHandle(platform::xdw::Utf8ToAnsi(path).c_str(), &h, &mode), 0);
  XDW_ANNOTATION_HANDLE added = 0;
  ASSERT_EQ(XDW_AddAnnotation(h, XDW_AID_GROUP, 1, 2000, 3000, nullptr, &added, nullptr), 0);
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  // The document is closed before the layer opens the same file again to add the child.
  XDW_CloseDocumentHandle(h, nullptr);
  {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 1);
    // Annotations are numbered from 1 in the order they were added, so number 2 on page 1 is the
    // group, after "top". The child's position, 100 and 200, is relative to the group.
    file->AddTextAnnotation(1, 100, 200, file->GetAnnotationHandleFromNo(1, 2))->SetText("grouped");
    file->SaveDocument();
  }
  trees_.Target(3).Separator(-1);
  // Keeps just the text and the X position of each entry. The group stands at 2000 and its child
  // at 100 within it, so the expected 2100 shows that positions are given relative to the page,
  // not the group.
  trees_.RegExp(R"(/<Text>[^<]*<\/Text><XPosition>\d+/gk)", false);
  for (const char* child : {"0", "1"}) {
    SCOPED_TRACE(child);
    trees_.Check(kStep, "chkAnnoChild", child);
    Run(path);
    const std::vector<std::string> expected =
        std::string(child) == "1"
            ? std::vector<std::string>{"<Text>top</Text><XPosition>1000",
                                       "<Text>grouped</Text><XPosition>2100"}
            : std::vector<std::string>{"<Text>top</Text><XPosition>1000"};
    EXPECT_EQ(PageStrings(path, "1"), expected);
  }
}

TEST_F(AnnoStep, TheExpressionPicksTheStrings) {
  const std::string path = Document(1, [](DocuWorksFileClass& file) {
    // The two annotations become one page text with CR LF between them, and the expression runs
    // over that text, not over each annotation. \S+ ends at the line break, so 山田 is taken without
    // the next line.
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("No.12 担当:山田");
    file.AddTextAnnotation(1, 1000, 3000, 0)->SetText("No.34 担当:佐藤");
  });
  struct Case {
    std::string pattern;
    bool captureGroups;
    std::vector<std::string> found;
  };
  // Without the g flag just the first match counts, so the groups are those of No.12 alone; with
  // it both numbers are found. A pattern without groups stores nothing in capture mode although it
  // matches.
  const Case cases[] = {
      {R"(/No\.(\d+) 担当:(\S+)/k)", true, {"12", "山田"}},
      {R"(/No\.\d+/gk)", false, {"No.12", "No.34"}},
      {R"(/\d+/k)", true, {"(none)"}},
      {R"(/XYZ/gk)", false, {"(none)"}},
      // An empty expression is handed on as it stands and matches nothing.
      {"", false, {"(none)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    trees_.RegExp(c.pattern, c.captureGroups);
    Run(path);
    EXPECT_EQ(PageStrings(path, "1"), c.found);
  }
}

TEST_F(AnnoStep, ThePageTextIsAMacroTextThatMustBeANumber) {
  const std::string path = Document(5, [](DocuWorksFileClass& file) {
    for (std::int16_t page = 1; page <= 5; ++page) {
      file.AddTextAnnotation(page, 1000, 1000, 0)->SetText("p" + std::to_string(page));
    }
  });
  // The text is evaluated on every page: each evaluation adds one user-data entry, which a
  // later step sees.
  trees_.Pages("0", "{%SET_U(evaluated,,x)}2");
  // Stands in for a step of type "8" and records what the step is called with. It has to exist
  // before the run so that the engine can reach it.
  FakeStepKind later("8");
  trees_.Step("S", "LATER", "8");
  Run(path);
  ASSERT_EQ(later.calls.size(), 1u);
  // Five entries for five pages show that the macro is evaluated again for each page, also for
  // those that are then not read. The macro itself leaves no text behind, so the page text is "2".
  EXPECT_EQ(later.calls[0].userData->Thread("evaluated")->Count(), 5);
  EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), std::vector<std::string>{"2"});
  EXPECT_EQ(PageStrings(path, "2"), std::vector<std::string>{"p2"});
  EXPECT_EQ(std::count(recorder_->progress.begin(), recorder_->progress.end(), "ProgressBar2 next"), 5);

  struct Case {
    std::string pageNo;
    std::vector<std::string> pages;
    bool error;
  };
  // The text must be a number but is then compared as text. "01" and " 3" pass the first check and
  // match no page, the calculated "4" matches page 4, and "abc" and the empty text are errors.
  const Case cases[] = {{"01", {}, false}, {" 3", {}, false}, {"{%CALC(2+2)}", {"4"}, false},
                        {"abc", {}, true}, {"", {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageNo);
    recorder_->messages.clear();
    recorder_->progress.clear();
    trees_.Pages("0", c.pageNo);
    Run(path);
    EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), c.pages);
    if (!c.error) {
      EXPECT_EQ(Errors(), std::vector<std::string>{});
      continue;
    }
    const std::string error =
        "アノテーション読み取りでエラー 内容 = 指定されたページが数値ではありません。Page=\"" + c.pageNo +
        "\"";
    EXPECT_EQ(Errors(), std::vector<std::string>{error});
    // The error goes to "Msg1" alone, and the step still reports its end on "Msg2", so a wrong
    // page text does not look like a step that broke off.
    EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), std::vector<std::string>{});
    // The loop ends on the first page, before its progress.
    EXPECT_EQ(std::count(recorder_->progress.begin(), recorder_->progress.end(), "ProgressBar2 next"), 0);
    EXPECT_EQ(recorder_->Texts("Msg2", "OK").back(),
              "アノテーション読み取り処理終了 (" + kStep + ") FileName = " + path);
  }
}

TEST_F(AnnoStep, ConditionMissingSettingsAndCancelling) {
  const std::string path = Document(2, [](DocuWorksFileClass& file) {
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("p1");
    file.AddTextAnnotation(2, 1000, 1000, 0)->SetText("p2");
  });
  trees_.Check(kStep, "chkAnnoCondition", "1").Text(kStep, "txtAnnoCondition", "no");
  Run(path);
  // An unmet condition leaves no node behind, so later steps can't mistake it for a reading that
  // found nothing.
  EXPECT_FALSE(HasStepNode(path));
  EXPECT_EQ(recorder_->Texts("Msg2").front(),
            "条件が合致しないためアノテーション読み取りは行いません。結果 = no");

  for (const char* control : {"optAnnoSeparator", "txtAnnoRegExp", "optAnnoRegExpMode"}) {
    SCOPED_TRACE(control);
    // Starts from full settings each time, so that exactly one control is missing, and also
    // removes the condition set above, which would keep the step from running at all.
    trees_ = AnnoSettings();
    trees_.detail->Thread(kStep)->DeleteData(control);
    recorder_->messages.clear();
    Run(path);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("ExecProcSub2 6000 : "), std::string::npos) << Errors()[0];
  }

  trees_ = AnnoSettings();
  // The flag is set once the step lets messages through, after page 1 has been stored; that result
  // is kept and page 2 is not read. The pump is removed after the run because it belongs to the
  // thread.
  common::ThisThread().messagePump = [] { run::ThisRunThread().gCancelFlag = true; };
  Run(path);
  common::ThisThread().messagePump = nullptr;
  EXPECT_EQ(Keys(StepNode(path)->Thread("PageView")), std::vector<std::string>{"1"});
}

TEST_F(AnnoStep, WhatWasReadNamesThePartsOfASplit) {
  const std::string path = Document(3, [](DocuWorksFileClass& file) {
    file.AddTextAnnotation(1, 1000, 1000, 0)->SetText("取引先:A社");
    file.AddTextAnnotation(3, 1000, 1000, 0)->SetText("取引先:B社");
  });
  // The strings found are A社 on page 1 and B社 on page 3; page 2 gives none. In capture mode the
  // group alone is stored, which leaves the label out of the file names.
  trees_.RegExp(R"(/取引先:(\S+)/k)", true);
  const std::string move = "\\S\\MOVE\\";
  trees_.Step("S", "MOVE", "5");
  trees_.Check(move, "chkMoveRetrySec", "0").Check(move, "chkMoveSplitXdw", "1");
  trees_.Text(move, "txtMoveFolder", dir_.File("filed"));
  // The macro takes the first string that step ANNO stored for the part being named, so each part
  // gets the name read from its own page.
  trees_.Check(move, "chkMoveFileRename", "1").Text(move, "txtMoveFileRename", "{%P_DATA(ANNO.1)}.xdw");
  trees_.Control(move, "cboMoveFileNameOption", "ListIndex", "0");
  trees_.Control(move, "cboMoveSplitProcName", "ListIndex", "0");
  trees_.Check(move, "chkMoveSplitAfterPageCheck", "0").Text(move, "txtMoveSplitAfterPage", "");
  Run(path);

  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // The source file is gone after the move, although it was split into two new files.
  EXPECT_FALSE(fs::exists(path));
  std::vector<std::int16_t> pages;
  for (const char* part : {"filed/A社.xdw", "filed/B社.xdw"}) {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(dir_.File(part), 0);
    file->GetDocumentInformation();
    pages.push_back(file->Pages());
  }
  // A new part starts at each page with a string, and a page without one stays with the part
  // before it: pages 1 and 2 go to A社, page 3 to B社.
  EXPECT_EQ(pages, (std::vector<std::int16_t>{2, 1}));
}

}  // namespace
}  // namespace veskolm::engine::testing
