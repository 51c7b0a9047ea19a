// The dialog and clipboard keywords: what they show through the UI services, what they answer,
// the owner and caption of the message box, and service mode, in which nothing is touched.
#include <gtest/gtest.h>

#include <string>

#include "KeywordTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "run/RunThreadState.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::macro {
namespace {

using testing::Evaluate;

// Puts a headless UI service in this thread's seam for the length of each test, so that keywords
// evaluated on the same thread record their boxes and prompts in ui_ and open no window.
class DialogKeywordsTest : public ::testing::Test {
 protected:
  void SetUp() override { common::ThisThread().ui = &ui_; }
  // Both values are per-thread state that outlives the fixture: the pointer would dangle once ui_
  // is destroyed, and a desk handle left set would give the next test's boxes an owner and the
  // other caption.
  void TearDown() override {
    common::ThisThread().ui = nullptr;
    run::ThisRunThread().gDeskHandle = 0;
  }

  veskolm::testing::HeadlessUiServices ui_;
};

TEST_F(DialogKeywordsTest, MessageBoxShowsTheWholeMessageAndVanishes) {
  EXPECT_EQ(Evaluate("<{%MSGBOX(a, (b), c)}>"), "<>");
  EXPECT_EQ(Evaluate("<{%MSGBOX()}>"), "<>");
  ASSERT_EQ(ui_.Boxes().size(), 2u);
  // The whole argument is one message: its commas do not split it, and the inner parentheses do
  // not end the call.
  EXPECT_EQ(ui_.Boxes()[0].message, "a, (b), c");
  EXPECT_EQ(ui_.Boxes()[0].caption, "VeskolmMacro");
  EXPECT_EQ(ui_.Boxes()[0].style, common::msgbox::kOkOnly);
  EXPECT_EQ(ui_.Boxes()[0].owner, 0);
  EXPECT_EQ(ui_.Boxes()[1].message, "");
}

TEST_F(DialogKeywordsTest, MessageBoxOverTheDeskWindowHasTheCaptionWithAFullStop) {
  run::ThisRunThread().gDeskHandle = 4711;
  EXPECT_EQ(Evaluate("{%MSGBOX(hello\nworld)}"), "");
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].caption, "VeskolmMacro.");
  EXPECT_EQ(ui_.Boxes()[0].owner, 4711);
  EXPECT_EQ(ui_.Boxes()[0].message, "hello\nworld");
}

TEST_F(DialogKeywordsTest, InputBoxAsksAndAnswers) {
  // Answers are handed out in the order queued, so this order must follow the calls below; nullopt
  // stands for a cancelled prompt.
  ui_.QueueInput(std::string("typed"));
  ui_.QueueInput(std::nullopt);
  ui_.QueueInput(std::string("here"));
  ui_.QueueInput(std::string("there"));
  EXPECT_EQ(Evaluate("[{%INPUTBOX(Name?,default)}]"), "[typed]");
  EXPECT_EQ(Evaluate("[{%INPUTBOX(Prompt,)}]"), "[]");  // cancelled
  EXPECT_EQ(Evaluate("{%INPUTBOX(x,y,1440,2880)}"), "here");
  EXPECT_EQ(Evaluate("{%INPUTBOX(x,y,1440)}"), "there");
  // Without a comma the call does not match and comes back as its text; no prompt is shown, hence
  // four inputs for five calls.
  EXPECT_EQ(Evaluate("{%INPUTBOX(no comma)}"), "%INPUTBOX(no comma)");
  ASSERT_EQ(ui_.Inputs().size(), 4u);
  EXPECT_EQ(ui_.Inputs()[0].prompt, "Name?");
  EXPECT_EQ(ui_.Inputs()[0].defaultText, "default");
  EXPECT_EQ(ui_.Inputs()[0].caption, "VeskolmMacro");
  EXPECT_FALSE(ui_.Inputs()[0].positionTwips);
  EXPECT_EQ(ui_.Inputs()[1].defaultText, "");
  ASSERT_TRUE(ui_.Inputs()[2].positionTwips);
  EXPECT_EQ(*ui_.Inputs()[2].positionTwips, std::make_pair(1440, 2880));
  EXPECT_FALSE(ui_.Inputs()[3].positionTwips);  // one position alone: the default place
}

TEST_F(DialogKeywordsTest, ClipboardRoundTrip) {
  EXPECT_EQ(Evaluate("{%SET_CLIPBOARD_TEXT(a,b (c))}/{%GET_CLIPBOARD_TEXT()}"), "a,b (c)/a,b (c)");
  EXPECT_EQ(ui_.ClipboardText(), "a,b (c)");
  EXPECT_EQ(Evaluate("{%GET_CLIPBOARD_TEXT}|{%GET_CLIPBOARD_TEXT(whatever)}"), "a,b (c)|a,b (c)");
}

TEST_F(DialogKeywordsTest, ServiceModeTouchesNothing) {
  ui_.SetClipboardText("kept");
  // Would turn up in the result below if the prompt were asked after all.
  ui_.QueueInput(std::string("never"));
  EXPECT_EQ(Evaluate("{%MSGBOX(hi)}|{%INPUTBOX(p,d)}|{%SET_CLIPBOARD_TEXT(new)}|"
                     "[{%GET_CLIPBOARD_TEXT()}]",
                     true),
            "%MSGBOX(hi)|%INPUTBOX(p,d)|%SET_CLIPBOARD_TEXT(new)|[]");
  EXPECT_TRUE(ui_.Boxes().empty());
  EXPECT_TRUE(ui_.Inputs().empty());
  EXPECT_EQ(ui_.ClipboardText(), "kept");
}

}  // namespace
}  // namespace veskolm::macro
