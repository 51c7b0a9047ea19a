// The browser-form keywords against a fake form: the frame (not loaded, pattern, trapped
// failures and which of them release the form), what each keyword hands the form, the show's
// wait with the clicks it runs as global texts, and the callers that never get a form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "appmacro/AppMacroThreadState.h"
#include "run/RunThreadState.h"
#include "support/FakeVeskoltBrowser.h"
#include "support/FakeWaits.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using veskolm::testing::FakeVeskoltBrowser;
using Texts = std::vector<std::string>;

// The prefix ends in a blank, and callers append the detail directly.
std::string MacroError(const std::string& detail) {
  return "マクロでエラー発生が発生しました。 " + detail;
}
// The call is passed without its braces, which are added here. The sentence ends in a half-width
// ｡, unlike the other messages, and the comparison is exact.
std::string NotLoaded(const std::string& call) {
  return MacroError("ブラウザフォームがロードされていません｡ マクロ = {" + call + "}");
}
// The message for a call whose arguments do not fit the pattern. It has no macro error prefix, and
// the call stays in the text under either rule.
std::string NotObtained(const std::string& call) {
  return "文書からキーワードを取得できませんでした。マクロ = {" + call + "}";
}

// The fake forms stay in forms_.created after the keywords have let go of them, so a test can
// still read their calls once the thread holds no form. Created() therefore tells what was made,
// and Loaded() what the thread still keeps.
class AppBrowserKeywordsTest : public AppMacroTest {
 protected:
  void TearDown() override {
    // The form hangs on the thread and not on the fixture. Without this release the next test
    // would start with a loaded form, and its load would change nothing.
    appmacro::ThisAppMacroThread().gcBrowser.reset();
    AppMacroTest::TearDown();
  }

  std::vector<std::shared_ptr<FakeVeskoltBrowser>>& Created() { return forms_.created; }
  // at() raises when no form was created, where an index would read out of bounds.
  FakeVeskoltBrowser& Form() { return *forms_.created.at(0); }
  static bool Loaded() { return appmacro::ThisAppMacroThread().gcBrowser != nullptr; }

  veskolm::testing::FakeVeskoltBrowsers forms_;
  // Counts sleeps and event pumps. Its onSleep gets the running number of the sleep, and there the
  // tests play the user during a show.
  veskolm::testing::FakeWaits waits_;
};

TEST_F(AppBrowserKeywordsTest, WithoutALoadedFormEveryKeywordButTheLoadIsReplacedByNothing) {
  const Texts calls = {"%SHOW_BROWSER_FORM",
                       "%CLOSE_BROWSER_FORM",
                       "%SET_BROWSER_POSITION(1,2,3,4)",
                       "%SET_BROWSER_TEXT(t)",
                       "%SET_BROWSER_TEXT()",  // the form is asked for before the pattern
                       "%NAVIGATE_BROWSER(/tmp/a.html)",
                       "%SET_BROWSER_ELEMENT(a,value,v)",
                       "%GET_BROWSER_ELEMENT(a,value)",
                       "%SET_BROWSER_ELEMENT_BY_ID(a,value,v)",
                       "%GET_BROWSER_ELEMENT_BY_ID(a,value)",
                       "%SET_BROWSER_ELEMENT_CLICK_HANDLER(a)"};
  // A missing form gives the empty text under both rules. A call that fails on a loaded form
  // differs: kRuleA keeps it in the text.
  for (const auto rule : {kRuleA, kRuleB}) {
    for (const std::string& call : calls) {
      SCOPED_TRACE(call);
      messages_.Clear();
      EXPECT_EQ(Evaluate("[{" + call + "}]", rule), "[]");
      EXPECT_EQ(messages_.Texts("Msg1"), Texts{NotLoaded(call)});
      EXPECT_EQ(messages_.Texts("Msg2"), Texts{NotLoaded(call)});
    }
  }
  // No keyword but the load creates a form on demand.
  EXPECT_TRUE(Created().empty());
  EXPECT_FALSE(Loaded());
}

// Each row runs on a freshly loaded form; `calls` leaves out its LoadForm.
TEST_F(AppBrowserKeywordsTest, WhatEachKeywordHandsTheFormAndHowItFails) {
  struct Case {
    std::string text;
    std::string failing;  // the member of the form that raises
    std::string result;
    Texts calls;
    Texts msg1;
    // False only in the rows where the close, the show or its wait fails; a failure of another
    // member leaves the form loaded.
    bool loadedAfter = true;
  };
  const std::string failed = FakeVeskoltBrowser::kFailure;
  // Halves are rounded to the even neighbour: 1.5 and 2.5 both give 2, and -3.5 gives -4. A
  // backslash before a comma keeps the comma inside one argument, while the click handler takes
  // its whole list with the commas. The fake records a call only when it succeeds, so a failing
  // ShowForm leaves no entry, but a failure in the wait leaves ShowForm in the list.
  const std::vector<Case> cases = {
      // Each value has a member of its own; empty and non-numeric ones leave theirs alone.
      {"{%SET_BROWSER_POSITION(10,20,300,400)}", "", "",
       {"Left=10", "Top=20", "Width=300", "Height=400"}, {}},
      {"{%SET_BROWSER_POSITION(10,,200,abc)}", "", "", {"Left=10", "Width=200"}, {}},
      {"{%SET_BROWSER_POSITION(1.5,2.5,-3.5,)}", "", "", {"Left=2", "Top=2", "Width=-4"}, {}},
      {"{%SET_BROWSER_POSITION(,,,)}", "", "", {}, {}},
      // Beyond 16 bits: the members before it are written, the form stays.
      {"{%SET_BROWSER_POSITION(10,40000,1,1)}", "", "", {"Left=10"},
       {MacroError("オーバーフローしました。 マクロ = {%SET_BROWSER_POSITION(10,40000,1,1)}")}},
      {"{%SET_BROWSER_POSITION(1,2,3)}", "", "{%SET_BROWSER_POSITION(1,2,3)}", {},
       {NotObtained("%SET_BROWSER_POSITION(1,2,3)")}},
      {"{%SET_BROWSER_TEXT(受付 フォーム)}", "", "", {"Title=受付 フォーム"}, {}},
      {"{%SET_BROWSER_TEXT()}", "", "{%SET_BROWSER_TEXT()}", {},
       {NotObtained("%SET_BROWSER_TEXT()")}},
      {"{%SET_BROWSER_TEXT(x)}", "Title", "", {},
       {MacroError(failed + " マクロ = {%SET_BROWSER_TEXT(x)}")}},
      {"{%NAVIGATE_BROWSER(/tmp/a\\,b.html)}", "", "", {"Navigate=/tmp/a,b.html"}, {}},
      {"{%NAVIGATE_BROWSER(x)}", "Navigate", "", {},
       {MacroError(failed + " マクロ = {%NAVIGATE_BROWSER(x)}")}},
      {"{%SET_BROWSER_ELEMENT(txtName,value,)}", "", "", {"SetElement(txtName,value)="}, {}},
      {"{%SET_BROWSER_ELEMENT_BY_ID(txtName,value,山田\\, 太郎)}", "", "",
       {"SetElement(txtName,value)=山田, 太郎"}, {}},
      // Both reads give what the form has, unchanged and also when it is empty.
      {"{%SET_BROWSER_ELEMENT(a,value,x)}[{%GET_BROWSER_ELEMENT(a,value)}|"
       "{%GET_BROWSER_ELEMENT_BY_ID(a,value)}|{%GET_BROWSER_ELEMENT(b,checked)}]",
       "", "[x|x|]",
       {"SetElement(a,value)=x", "Element(a,value)", "Element(a,value)", "Element(b,checked)"},
       {}},
      {"[{%GET_BROWSER_ELEMENT(a,value)}]", "Element", "[]", {},
       {MacroError(failed + " マクロ = {%GET_BROWSER_ELEMENT(a,value)}")}},
      {"{%GET_BROWSER_ELEMENT(a)}", "", "{%GET_BROWSER_ELEMENT(a)}", {},
       {NotObtained("%GET_BROWSER_ELEMENT(a)")}},
      {"{%SET_BROWSER_ELEMENT_CLICK_HANDLER(btnOk,btnCancel)}", "", "",
       {"ElementClickHandler=btnOk,btnCancel"}, {}},
      // Closing outside a show keeps the form; a second load changes nothing.
      {"{%CLOSE_BROWSER_FORM}{%LOAD_BROWSER_FORM(again)}", "", "", {"CloseForm"}, {}},
      // A failing close, show or wait releases the form.
      {"{%CLOSE_BROWSER_FORM}", "CloseForm", "", {},
       {MacroError(failed + " マクロ = {%CLOSE_BROWSER_FORM}")}, false},
      {"{%SHOW_BROWSER_FORM}", "ShowForm", "", {},
       {MacroError(failed + " マクロ = {%SHOW_BROWSER_FORM}")}, false},
      {"{%SHOW_BROWSER_FORM}", "FormClosed", "", {"ShowForm"},
       {MacroError(failed + " マクロ = {%SHOW_BROWSER_FORM}")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " failing: " + c.failing);
    // Both resets are needed: a load on a form still held would do nothing, and Form() always
    // reads the first form created.
    appmacro::ThisAppMacroThread().gcBrowser.reset();
    Created().clear();
    ASSERT_EQ(Evaluate("{%LOAD_BROWSER_FORM}", kRuleB), "");
    ASSERT_EQ(Created().size(), 1u);
    Form().calls.clear();
    // Set after the load, so that only the keyword of the row meets the failure.
    Form().failing = c.failing;
    messages_.Clear();

    // Even under kRuleB a call that does not fit its pattern stays in the text; only one that fits
    // and then fails is replaced by nothing.
    EXPECT_EQ(Evaluate(c.text, kRuleB), c.result);
    EXPECT_EQ(Form().calls, c.calls);
    EXPECT_EQ(messages_.Texts("Msg1"), c.msg1);
    EXPECT_EQ(Loaded(), c.loadedAfter);
    // Still one, also after the row that loads a second time.
    EXPECT_EQ(Created().size(), 1u);
  }
}

TEST_F(AppBrowserKeywordsTest, AFailingKeywordStaysInTheTextOfTheOtherSteps) {
  Evaluate("{%LOAD_BROWSER_FORM}");
  Form().failing = "Element";
  EXPECT_EQ(Evaluate("[{%GET_BROWSER_ELEMENT(a,value)}]", kRuleA),
            "[{%GET_BROWSER_ELEMENT(a,value)}]");
  EXPECT_EQ(MacroErrorDetail(), std::string(FakeVeskoltBrowser::kFailure) +
                                    " マクロ = {%GET_BROWSER_ELEMENT(a,value)}");
}

TEST_F(AppBrowserKeywordsTest, TheShowWaitsUntilAClickTextReadsTheFormAndClosesIt) {
  // The text for a click is found by the element's name with _click added, whatever the case: a
  // click on BTNOK finds btnOk_CLICK.
  context_ = ContextBuilder()
                 .File("/in/a.xdw")
                 .GlobalData("btnOk_CLICK",
                             "{%SET_U(Form,Name,{%GET_BROWSER_ELEMENT(txtName,value)})}"
                             "{%SET_U(Form,File,{%FILE_NAME})}{%CLOSE_BROWSER_FORM}")
                 .GlobalData("btnBad_click", "{%GET_U(x)}");
  // Neither cancel flag ends the wait.
  run::ThisRunThread().gCancelFlag = true;
  run::ThisRunThread().gCancelFileFlag = true;
  // The clicks arrive while the show waits. The value changes at sleep 40, so the text that runs
  // at sleep 50 reads 山田 and no longer 初期値.
  waits_.onSleep = [this](int sleeps) {
    if (sleeps == 2) Form().Click("btnOther");  // no text for it: nothing happens
    if (sleeps == 3) Form().Click("btnBad");    // its failing keyword is reported, the show goes on
    if (sleeps == 40) Form().elements[{"txtName", "value"}] = "山田";
    if (sleeps == 50) Form().Click("BTNOK");
  };
  // The word after the show proves that the evaluation goes on once the form is closed.
  EXPECT_EQ(Evaluate("{%LOAD_BROWSER_FORM}{%SET_BROWSER_ELEMENT(txtName,value,初期値)}"
                     "{%SET_BROWSER_ELEMENT_CLICK_HANDLER(btnOk)}{%SHOW_BROWSER_FORM}after",
                     kRuleB),
            "after");

  // The file name comes from the path of the evaluation that shows the form, so the click text
  // runs in the context of the show.
  EXPECT_EQ(Table(context_.UserData, "Form"), (TableEntries{{"Name", "山田"}, {"File", "a.xdw"}}));
  // The Element call stands between ShowForm and CloseForm: the click text read the form while the
  // show was still waiting.
  EXPECT_EQ(Form().calls, (Texts{"LoadForm", "SetElement(txtName,value)=初期値",
                                 "ElementClickHandler=btnOk", "ShowForm", "Element(txtName,value)",
                                 "CloseForm"}));
  // Every 100 ms the thread's events, then a look at the form: the close is seen at the next.
  EXPECT_EQ(waits_.sleeps, 50);
  EXPECT_EQ(waits_.sleptMs, 5000);
  EXPECT_EQ(waits_.pumps, 50);
  // One look more than there are sleeps: the first comes before any sleep, then one follows each
  // of the 50.
  EXPECT_EQ(Form().formClosedReads, 51);
  // Only btnBad left a message; the click without a text was passed over silently.
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{NotObtained("%GET_U(x)")});
  // The show's end releases the form, and nothing listens to it any more.
  EXPECT_FALSE(Loaded());
  // The one reference left is the fake's own list. An event connection or thread state still
  // holding the form would raise the count.
  EXPECT_EQ(Created().at(0).use_count(), 1);
  messages_.Clear();
  EXPECT_TRUE(Form().Click("btnOk"));
  EXPECT_EQ(Table(context_.UserData, "Form").size(), 2u);
  EXPECT_EQ(Evaluate("[{%GET_BROWSER_ELEMENT(txtName,value)}]", kRuleB), "[]");
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{NotLoaded("%GET_BROWSER_ELEMENT(txtName,value)")});
}

TEST_F(AppBrowserKeywordsTest, AClickTextWhoseCloseFailsEndsTheWaitInsteadOfHangingOn) {
  // The failing close releases the form from inside the show, whose next look then has no object
  // to ask.
  context_ = ContextBuilder().GlobalData("btnOk_click", "{%CLOSE_BROWSER_FORM}");
  waits_.onSleep = [this](int sleeps) {
    if (sleeps == 1) Form().Click("btnOk");
  };
  Evaluate("{%LOAD_BROWSER_FORM}");
  // Set after the load and before the show, so that the form opens normally and only the close
  // raises.
  Form().failing = "CloseForm";
  EXPECT_EQ(Evaluate("{%SHOW_BROWSER_FORM}", kRuleB), "");
  // Two messages in this order: first the close in the click text, then the show that lost its
  // form.
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{MacroError(std::string(FakeVeskoltBrowser::kFailure) +
                              " マクロ = {%CLOSE_BROWSER_FORM}"),
                   MacroError("オブジェクト変数または With ブロック変数が設定されていません。"
                              " マクロ = {%SHOW_BROWSER_FORM}")}));
  EXPECT_EQ(waits_.sleeps, 1);
  EXPECT_FALSE(Loaded());
}

TEST_F(AppBrowserKeywordsTest, ClicksOutsideTheShowRunNothingAndAClosedFormIsShownAgain) {
  context_ = ContextBuilder().GlobalData("btn_click", "{%SET_U(Clicks,btn,x)}");
  // A close outside a show keeps the form loaded, so the later load finds it and creates no second
  // one.
  Evaluate("{%LOAD_BROWSER_FORM}{%CLOSE_BROWSER_FORM}");
  Form().Click("btn");
  EXPECT_TRUE(Table(context_.UserData, "Clicks").empty());
  EXPECT_TRUE(Loaded());
  // The same form again: shown anew, closed by the user after two looks.
  waits_.onSleep = [this](int sleeps) {
    // The same click now runs its text, because the show listens to the form while it waits.
    // Setting closed at the second sleep stands for the user closing the window, which makes no
    // CloseForm call.
    if (sleeps == 1) Form().Click("btn");
    if (sleeps == 2) Form().closed = true;
  };
  EXPECT_EQ(Evaluate("{%LOAD_BROWSER_FORM}{%SHOW_BROWSER_FORM}", kRuleB), "");
  EXPECT_EQ(Created().size(), 1u);
  // There is no second LoadForm, and the show waited although the form had been closed before.
  EXPECT_EQ(Form().calls, (Texts{"LoadForm", "CloseForm", "ShowForm"}));
  // The one entry comes from the click during the show; the table was still empty after the
  // earlier click.
  EXPECT_EQ(Table(context_.UserData, "Clicks").size(), 1u);
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppBrowserKeywordsTest, ACallerWithoutADesktopLoadsNothingAndItsShowFindsNoForm) {
  for (const char* caller : {"Veskolm Command", "Veskolm Service"}) {
    SCOPED_TRACE(caller);
    // For these callers the load does nothing and reports nothing. Only the show that follows
    // gives a message, since it finds no form.
    run::ThisRunThread().gCallProgramName = caller;
    messages_.Clear();
    EXPECT_EQ(Evaluate("[{%LOAD_BROWSER_FORM}][{%SHOW_BROWSER_FORM}]"), "[][]");
    EXPECT_EQ(messages_.Texts("Msg1"), Texts{NotLoaded("%SHOW_BROWSER_FORM")});
  }
  EXPECT_TRUE(Created().empty());
  // The caller names are compared exactly.
  run::ThisRunThread().gCallProgramName = "veskolm command";
  // In lower case the name is not taken for such a caller, so the form is created.
  Evaluate("{%LOAD_BROWSER_FORM}");
  EXPECT_EQ(Created().size(), 1u);
}

TEST_F(AppBrowserKeywordsTest, AProgramThatRegisteredNoFormCannotCreateOne) {
  // Takes the place of the fixture's registration for the rest of the scope, so the load has
  // nothing to create a form with.
  ScopedVeskoltBrowserRegistration none(nullptr);
  EXPECT_EQ(Evaluate("[{%LOAD_BROWSER_FORM}]", kRuleB), "[]");
  EXPECT_EQ(MacroErrorDetail(),
            "ActiveX コンポーネントはオブジェクトを作成できません。 マクロ = {%LOAD_BROWSER_FORM}");
  EXPECT_FALSE(Loaded());
  // A form that fails to load is not kept either.
  ScopedVeskoltBrowserRegistration failing([] {
    auto form = std::make_shared<FakeVeskoltBrowser>();
    // Creating the form works here and loading it raises, so the message carries the fake's text
    // and not the one about creating an object.
    form->failing = "LoadForm";
    return form;
  });
  messages_.Clear();
  Evaluate("{%LOAD_BROWSER_FORM}");
  EXPECT_EQ(MacroErrorDetail(),
            std::string(FakeVeskoltBrowser::kFailure) + " マクロ = {%LOAD_BROWSER_FORM}");
  EXPECT_FALSE(Loaded());
}

TEST_F(AppBrowserKeywordsTest, AReceiverThatRaisesFailsOnlyItsOwnEvent) {
  Evaluate("{%LOAD_BROWSER_FORM}");
  int received = 0;
  VeskoltBrowserEventConnection connection;
  // The test listens to the form directly, without a show, to see how one event is handled by
  // itself.
  connection.Connect(appmacro::ThisAppMacroThread().gcBrowser, [&](const std::string& name) {
    ++received;
    // The count goes up before the raise, so the failing event is counted too.
    if (name == "bad") common::Raise(6000, "test", "raised");
  });
  // The error does not reach whoever clicks; Click gives false instead. The connection survives
  // it, and the next event is still delivered.
  EXPECT_FALSE(Form().Click("bad"));
  EXPECT_TRUE(Form().Click("good"));
  EXPECT_EQ(received, 2);
  connection.Reset();
  // Without a receiver nothing can fail, so Click gives true while the count stays at 2.
  EXPECT_TRUE(Form().Click("good"));
  EXPECT_EQ(received, 2);
}

}  // namespace
}  // namespace veskolm::appmacro
