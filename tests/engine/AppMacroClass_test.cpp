// The macro step, run by the engine over stand-in documents made by the document API stand-in:
// once per file or once per page with the document held open, saving after the last page when
// asked, the callback's rule B with the current file carried from call to call, keyword errors
// and cancelling.
#include <algorithm>
#include <filesystem>
#include <map>

#include "EngineTestSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/xdw/BlankDocument.h"
#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

const std::string kStep = "\\S\\P\\";

// An attribute of the document as stored in its file; empty when it has none.
std::string StoredAttribute(const std::string& path, const std::string& name) {
  docuworks::DocuWorksClass dw;
  return dw.OpenXdw(path, 0)->GetDocumentAttribute(name);
}

// Sets an attribute through the document of the keyword calls, page by page.
const std::string kMarkPage = "{%DW_SET_USER_ATTRIBUTE(mark,page {%PAGE_NO()})}";

// One setting "S" with the macro step "P" and, after it, a step that looks at the user data the
// macro left.
class MacroStepTest : public EngineTest {
 protected:
  MacroStepTest() {
    engine_->Msg()->RegisterControl("ProgressBar2", nullptr,
                                    common::MessageControlClass::TYPE_NULL);
    trees_.Set("S", "s").Step("S", "P", "8").Step("S", "Look", "10");
  }

  void Macro(const std::string& text, const std::string& pageMode = "0",
             const std::string& save = "0") {
    trees_.Text(kStep, "txtMacroSource", text)
        .Check(kStep, "chkMacroPageMode", pageMode)
        .Check(kStep, "chkMacroPageSave", save);
  }
  std::string Document(const std::string& name, int pages) {
    const std::string path = dir_.File(name);
    platform::xdw::CreateBlankDocument(path, pages);
    return path;
  }
  void Run(const std::string& path) {
    AddPath(path);
    Enter(trees_, {"S"});
    engine_->ExecProc();
  }
  // The entries of the user-data group as the next step found them.
  std::map<std::string, std::string> Group(const std::string& name) const {
    std::map<std::string, std::string> entries;
    if (look_.calls.size() != 1) {
      ADD_FAILURE() << "the next step ran " << look_.calls.size() << " times";
      return entries;
    }
    const auto& userData = look_.calls[0].userData;
    if (!userData->Exists(name)) return entries;
    const auto group = userData->Thread(name);
    for (const auto& key : group->RefDataKey()) entries[key] = group->DataValue(key);
    return entries;
  }
  std::vector<std::string> PageProgress() const {
    std::vector<std::string> events;
    for (const auto& event : recorder_->progress) {
      if (event.rfind("ProgressBar2", 0) == 0) events.push_back(event);
    }
    return events;
  }
  std::vector<std::string> EndMessages() const {
    return recorder_->TextsStartingWith("Msg1", "マクロ実行終了 (");
  }

  SettingsTrees trees_;
  FakeStepKind look_{"10"};
};

const std::string kRecordPage = "{%SET_USER_DATA(G,{%PAGE_NO()},{%FILE_NAME()})}";

TEST_F(MacroStepTest, WithoutPagesTheTextIsEvaluatedOnceForTheFile) {
  const struct {
    std::string name;
    std::string pageMode;
  } cases[] = {{"a.xdw", "0"}, {"a.pdf", "1"}, {"a.txt", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Macro(kRecordPage, c.pageMode, "1");
    const std::string path = dir_.Write(c.name, "x");
    recorder_->messages.clear();
    recorder_->progress.clear();
    look_.calls.clear();
    engine_->FileList()->Clear();
    Run(path);
    EXPECT_EQ(Group("G"), (std::map<std::string, std::string>{{"0", c.name}}));
    EXPECT_TRUE(PageProgress().empty());
    EXPECT_EQ(EndMessages(), std::vector<std::string>{"マクロ実行終了 (\\S\\P\\ )"});
    EXPECT_TRUE(recorder_->Texts("Msg2").empty());
  }
}

TEST_F(MacroStepTest, PageModeEvaluatesEveryPageWithTheDocumentHeldOpen) {
  const std::string path = Document("three.XDW", 3);
  // TOTAL_PAGE reads the document the step holds open.
  Macro("{%SET_USER_DATA(G,{%PAGE_NO()},{%TOTAL_PAGE()})}", "1");
  Run(path);
  EXPECT_EQ(Group("G"), (std::map<std::string, std::string>{{"1", "3"}, {"2", "3"}, {"3", "3"}}));
  EXPECT_EQ(PageProgress(), (std::vector<std::string>{"ProgressBar2 start 3", "ProgressBar2 next",
                                                      "ProgressBar2 next", "ProgressBar2 next"}));
  EXPECT_EQ(EndMessages().size(), 1u);
  EXPECT_TRUE(recorder_->Texts("Msg2", "ERR").empty());
}

TEST_F(MacroStepTest, TheDocumentIsSavedAfterTheLastPageOnlyWhenAsked) {
  for (const std::string save : {"0", "1"}) {
    SCOPED_TRACE(save);
    const std::string path = Document("doc" + save + ".xdw", 2);
    // The keyword changes the document the step holds and leaves saving to the step.
    Macro(kMarkPage + kRecordPage, "1", save);
    look_.calls.clear();
    engine_->FileList()->Clear();
    Run(path);
    EXPECT_EQ(Group("G").size(), 2u);
    EXPECT_EQ(StoredAttribute(path, "mark"), save == "1" ? "page 2" : "");
  }
}

TEST_F(MacroStepTest, AKeywordThatSavesTheDocumentTakesTheSaveOver) {
  const std::string path = Document("a.xdw", 2);
  // Page 1 saves and releases the held document; page 2 then changes the file by itself. A save
  // of the step's own, stale document afterwards would fail or undo page 2.
  Macro(kMarkPage + "{%IF({%PAGE_NO()}=1,{%DW_SAVE_DOCUMENT()},)}", "1", "1");
  Run(path);
  EXPECT_EQ(StoredAttribute(path, "mark"), "page 2");
  EXPECT_TRUE(recorder_->Texts("Msg2", "ERR").empty());
  EXPECT_EQ(EndMessages().size(), 1u);
}

TEST_F(MacroStepTest, KeywordErrorsAreReportedAndOnlyLeaveOutTheEndMessage) {
  const std::string path = Document("a.xdw", 3);
  Macro("{%IF({%PAGE_NO()}=2,{%ERROR_RAISE(二ページ目)},)}" + kMarkPage + kRecordPage, "1", "1");
  Run(path);
  EXPECT_EQ(Group("G").size(), 3u);
  const std::vector<std::string> error{"エラーマクロによるエラーが発生しました。 内容 = 二ページ目"};
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), error);
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), error);
  EXPECT_TRUE(EndMessages().empty());
  EXPECT_EQ(StoredAttribute(path, "mark"), "page 3");  // still saved
}

TEST_F(MacroStepTest, KeywordCallsFollowRuleBAndCarryTheCurrentFile) {
  const std::string path = dir_.Write("in.txt", "x");
  Macro(
      // A failure of status 1 stays in the text, any other leaves nothing.
      "{%SET_U(G,one,[{%GET_USER_DATA_BY_NUMBER(G,x)}])}"
      "{%SET_U(G,other,[{%ERROR_RAISE(e)}])}"
      // The file a keyword switches to is the next call's file, until it is put back.
      "{%CHANGE_FILE(" +
      dir_.File("other.xdw") +
      ")}{%SET_U(G,changed,{%FILE_FULL_PATH()})}"
      "{%PUT_BACK_FILE()}{%SET_U(G,back,{%FILE_FULL_PATH()})}");
  Run(path);
  const auto group = Group("G");
  ASSERT_EQ(group.size(), 4u);
  EXPECT_NE(group.at("one").find("GET_USER_DATA_BY_NUMBER(G,x)"), std::string::npos)
      << group.at("one");
  EXPECT_EQ(group.at("other"), "[]");
  EXPECT_EQ(group.at("changed"), dir_.File("other.xdw"));
  EXPECT_EQ(group.at("back"), path);
  // The next step works on the engine's file again.
  EXPECT_EQ(look_.calls[0].file, path);
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR").size(), 2u);
}

TEST_F(MacroStepTest, OnlyMacroStepsReachTheEnginesDatabases) {
  // One macro step opens a database, a later one of the same file uses it, a command step's
  // text cannot.
  Macro("{%DB_OPEN(seq," + dir_.File("seq.db") + ")}");
  trees_.proc->Thread("S")->DeleteData("Look");
  trees_.Step("S", "P2", "8")
      .Text("\\S\\P2\\", "txtMacroSource",
            "{%SET_U(G,a,{%GET_SEQ_NO_AND_COUNT_UP(seq)})}{%SET_U(G,b,{%GET_SEQ_NO(seq)})}");
  trees_.Step("S", "C", "6")
      .Text("\\S\\C\\", "txtCommandName", "/bin/sh -c \"exit {%GET_SEQ_NO(seq)}\"")
      .Check("\\S\\C\\", "chkCommandHide", "0");
  trees_.proc->Thread("S")->CreateThread("Look");
  Run(dir_.Write("in.txt", "x"));
  EXPECT_EQ(Group("G"), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  const auto errors = recorder_->Texts("Msg2", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("{%GET_SEQ_NO(seq)}"), std::string::npos) << errors[0];
  EXPECT_FALSE(look_.calls[0].userData->Exists("CommandExec"));
}

TEST_F(MacroStepTest, CancellingSkipsTheRemainingPagesAndStillSaves) {
  const std::string path = Document("a.xdw", 4);
  Macro(kMarkPage, "1", "1");
  // The front end's cancel command, handled after the second page.
  common::ThisThread().messagePump = [this] {
    const auto& events = recorder_->progress;
    if (std::count(events.begin(), events.end(), "ProgressBar2 next") == 2 &&
        !run::ThisRunThread().gCancelFlag) {
      engine_->SetCancelFlag(true);
    }
  };
  Run(path);
  EXPECT_EQ(PageProgress().size(), 3u);  // the start and two pages
  EXPECT_EQ(StoredAttribute(path, "mark"), "page 2");
  EXPECT_EQ(EndMessages().size(), 1u);
  EXPECT_TRUE(look_.calls.empty());  // the cancelled run went no further
}

TEST_F(MacroStepTest, AStepThatFailsLetsGoOfItsDocument) {
  const std::string path = Document("a.xdw", 3);
  Macro(kRecordPage, "1", "1");
  // The text is read for every page, so its absence fails inside the page loop.
  trees_.detail->Thread(kStep)->DeleteData("txtMacroSource");
  // A later step of the file opens the document for update.
  trees_.proc->Thread("S")->DeleteData("Look");
  trees_.Step("S", "C", "6")
      .Text("\\S\\C\\", "txtCommandName", "/bin/sh -c \"exit {%TOTAL_PAGE()}\"")
      .Check("\\S\\C\\", "chkCommandHide", "0");
  trees_.proc->Thread("S")->CreateThread("Look");
  Run(path);
  const auto errors = recorder_->Texts("Msg2", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ExecProcSub2 6000 : "), std::string::npos) << errors[0];
  ASSERT_EQ(look_.calls.size(), 1u);
  EXPECT_EQ(look_.calls[0].userData->Thread("CommandExec")->DataValue("ReturnCode"), "3");
}

}  // namespace
}  // namespace veskolm::engine::testing
