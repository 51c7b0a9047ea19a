// The thread seams replace sleep, clock, pump and the UI services.
#include "common/base/ThreadSeams.h"

#include <gtest/gtest.h>

#include "common/base/UiServices.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::common {
namespace {

TEST(ThreadSeamsTest, SeamsReplaceSleepClockAndPump) {
  long slept = 0;
  int pumped = 0;
  auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
  ThisThread().sleeper = [&](std::chrono::milliseconds ms) {
    slept += static_cast<long>(ms.count());
  };
  ThisThread().messagePump = [&] { ++pumped; };
  ThisThread().clock = [&] { return fixed; };
  SleepMilliseconds(100);
  // A negative wait must not reach the sleeper as it is: 100 - 5 would leave 95.
  SleepMilliseconds(-5);
  PumpMessages();
  EXPECT_EQ(slept, 100);
  EXPECT_EQ(pumped, 1);
  EXPECT_EQ(Now(), fixed);
  ThisThread() = ThreadSeams{};
  PumpMessages();  // no pump installed: nothing happens
}

TEST(UiServicesTest, HeadlessAnswersWithTheDefaultButtonUnlessScripted) {
  struct Case {
    int style;
    int answer;
  };
  const Case cases[] = {
      {msgbox::kOkOnly, msgbox::kAnswerOk},
      {msgbox::kYesNo | msgbox::kQuestion, msgbox::kAnswerYes},
      {msgbox::kYesNo | msgbox::kDefaultButton2, msgbox::kAnswerNo},
      {msgbox::kYesNoCancel | msgbox::kDefaultButton3, msgbox::kAnswerCancel},
      {msgbox::kRetryCancel, msgbox::kAnswerRetry},
  };
  veskolm::testing::HeadlessUiServices ui;
  for (const auto& c : cases) EXPECT_EQ(ui.MessageBox("m", "c", c.style), c.answer) << c.style;
  ui.QueueAnswer(msgbox::kAnswerNo);
  EXPECT_EQ(ui.MessageBox("m", "c", msgbox::kYesNo), msgbox::kAnswerNo);
  // Five table rows and the scripted call make six; scripted boxes are recorded too.
  EXPECT_EQ(ui.Boxes().size(), 6u);

  // With nothing queued the input counts as cancelled, and the default text d is not returned.
  EXPECT_EQ(ui.InputBox("p", "c", "d"), std::nullopt);
  ui.QueueInput("answer");
  EXPECT_EQ(ui.InputBox("p", "c", "d"), "answer");
}

TEST(UiServicesTest, ThreadUsesInstalledServices) {
  veskolm::testing::HeadlessUiServices mine;
  ThisThread().ui = &mine;
  Ui().SetClipboardText("x");
  EXPECT_EQ(mine.ClipboardText(), "x");
  ThisThread().ui = nullptr;
  EXPECT_NE(&Ui(), &mine);
}

}  // namespace
}  // namespace veskolm::common
