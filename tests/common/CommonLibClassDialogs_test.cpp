// CommonLibClass: message boxes and desktop opening through the thread's UI services, and the
// form, text box and status bar it fills through their interfaces; the desktop opener started
// without a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/base/WindowParts.h"
#include "common/process/DesktopOpen.h"
#include "common/process/DesktopUiServices.h"
#include "support/HeadlessUiServices.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

// Installs recording UI services on the thread for one test.
class RecordingUi {
 public:
  // The services object is a member, so the pointer on the thread stays valid for as long as this
  // object lives. Declare it in a test before the first call that shows a box or opens something.
  RecordingUi() { ThisThread().ui = &services; }
  // Sets the pointer to null instead of putting back an earlier one, so two of these must not be
  // nested on one thread.
  ~RecordingUi() { ThisThread().ui = nullptr; }
  veskolm::testing::HeadlessUiServices services;
};

TEST(CommonLibClassDialogsTest, BoxesCarryTheirIconButtonsAndCaptions) {
  RecordingUi ui;
  const CommonLibClass lib;
  lib.ErrMsgBox("e1");
  lib.ErrMsgBox("e2", "独自");
  // An empty caption counts as none given: the table below expects the default warning caption for
  // it.
  lib.WorningMsgBox("w1", "");
  lib.InformationMsgBox("i1");
  lib.InformationMsgBox("i2", "題");
  struct Expected {
    std::string message;
    std::string caption;
    int style;
  };
  // In the order of the calls above, since the loop pairs recorded boxes and rows by index.
  const Expected expected[] = {
      {"e1", "エラーメッセージ", msgbox::kOkOnly | msgbox::kCritical},
      {"e2", "独自", msgbox::kOkOnly | msgbox::kCritical},
      {"w1", "警告メッセージ", msgbox::kOkOnly | msgbox::kExclamation},
      {"i1", "情報メッセージ", msgbox::kOkOnly | msgbox::kInformation},
      {"i2", "題", msgbox::kOkOnly | msgbox::kInformation},
  };
  const auto& boxes = ui.services.Boxes();
  // Has to stop the test on a mismatch: the loop runs to the number of boxes and would read past
  // the table if there were more of them than rows.
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].message, expected[i].message);
    EXPECT_EQ(boxes[i].caption, expected[i].caption);
    EXPECT_EQ(boxes[i].style, expected[i].style);
  }
}

TEST(CommonLibClassDialogsTest, QuestionBoxDefaultButtonFollowsTheFlag) {
  RecordingUi ui;
  const CommonLibClass lib;
  // Unanswered boxes take their default button, as Enter pressed at once would.
  EXPECT_FALSE(lib.QuestionBox("続けますか？", false));
  EXPECT_TRUE(lib.QuestionBox("続けますか？", true));
  // A queued answer wins over the default button. Yes is queued while the flag makes No the
  // default, then the other way round, so a result taken from the flag would fail both checks.
  ui.services.QueueAnswer(msgbox::kAnswerYes);
  EXPECT_TRUE(lib.QuestionBox("q", false));
  ui.services.QueueAnswer(msgbox::kAnswerNo);
  EXPECT_FALSE(lib.QuestionBox("q", true));
  const auto& boxes = ui.services.Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "確認");
  // The flag picks the default button: false gives the second one, No, and true gives the first
  // one, Yes. The unanswered calls above returned false and true for that reason.
  EXPECT_EQ(boxes[0].style, msgbox::kYesNo | msgbox::kQuestion | msgbox::kDefaultButton2);
  EXPECT_EQ(boxes[1].style, msgbox::kYesNo | msgbox::kQuestion | msgbox::kDefaultButton1);
}

TEST(CommonLibClassDialogsTest, OpeningGoesToTheUiServicesWithItsVerb) {
  RecordingUi ui;
  const CommonLibClass lib;
  // The blank in the path has to arrive as it is; quoting or splitting it here would show in the
  // recorded request.
  lib.QuickOpen("/data/a b.xdw");
  lib.ExploreOpen("/data/");
  using Request = std::pair<std::string, std::string>;
  EXPECT_EQ(ui.services.Opened(),
            (std::vector<Request>{{"open", "/data/a b.xdw"}, {"explore", "/data/"}}));
}

class FakeForm : public PositionedForm {
 public:
  double Width() const override { return 3000; }
  double Height() const override { return 2001; }
  void SetLeft(double value) override { left = value; }
  void SetTop(double value) override { top = value; }
  double ScreenWidth() const override { return 19200; }
  double ScreenHeight() const override { return 10800; }
  // Both positions start at -1, a value that centering on this screen doesn't give, so a setter
  // that was not called shows up.
  double left = -1;
  double top = -1;
};

class FakeTextBox : public SelectableTextBox {
 public:
  // Mixes a one-byte letter with wider characters: six characters but more than six bytes, so a
  // length taken in bytes would be noticed.
  std::string Text() const override { return "設定aの名前"; }
  void SetSelStart(std::int32_t value) override { start = value; }
  void SetSelLength(std::int32_t value) override { length = value; }
  std::int32_t start = -1;
  std::int32_t length = -1;
};

class FakeStatusBar : public PanelStatusBar {
 public:
  explicit FakeStatusBar(std::int16_t style) : style_(style) {}
  std::int16_t Style() const override { return style_; }
  void SetPanelText(std::int16_t panel, const std::string& text) override {
    calls.push_back("panel " + std::to_string(panel) + ": " + text);
  }
  void SetSimpleText(const std::string& text) override { calls.push_back("simple: " + text); }
  void Refresh() override { calls.push_back("refresh"); }
  // Text and refresh calls share one list, which lets the test check their order as well as their
  // content.
  std::vector<std::string> calls;

 private:
  std::int16_t style_;
};

TEST(CommonLibClassDialogsTest, FormTextBoxAndStatusBar) {
  const CommonLibClass lib;
  FakeForm form;
  lib.CenteringForm(form);
  // Half of what the form leaves free: (19200 - 3000) / 2 = 8100 across and (10800 - 2001) / 2 =
  // 4399.5 down. The odd height shows that the half is kept and not rounded away.
  EXPECT_DOUBLE_EQ(form.left, 8100);
  EXPECT_DOUBLE_EQ(form.top, 4399.5);

  FakeTextBox box;
  lib.SelectText(box);
  EXPECT_EQ(box.start, 0);
  EXPECT_EQ(box.length, 6);  // characters, not bytes

  using Calls = std::vector<std::string>;
  FakeStatusBar panels(PanelStatusBar::kStyleNormal);
  lib.PanelTextOut("処理中", panels, 2);
  EXPECT_EQ(panels.calls, (Calls{"panel 2: 処理中", "refresh"}));
  // In the simple style the panel number 1 passed below has no effect; the text goes to the single
  // simple text.
  FakeStatusBar simple(PanelStatusBar::kStyleSimple);
  lib.PanelTextOut("完了", simple, 1);
  EXPECT_EQ(simple.calls, (Calls{"simple: 完了", "refresh"}));
  // A style that is neither normal nor simple gets no text at all, yet the bar is still refreshed.
  FakeStatusBar other(5);
  lib.PanelTextOut("x", other, 1);
  EXPECT_EQ(other.calls, (Calls{"refresh"}));
}

// Runs the opener to its end (a real child process, so this waits for real, briefly).
int WaitForExit(SpawnedProcess& process) {
  int error = 0;
  // At most 500 tries with 10 ms between them, so a child that hangs costs about five seconds. The
  // -1 after that differs from the 0 the caller expects and fails its check.
  for (int i = 0; i < 500; ++i) {
    if (auto code = process.TryWait(error)) return *code;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(DesktopOpenTest, HandsThePathOverAsOneArgumentWithoutAShell) {
  testing::TempDir dir;
  const std::string record = dir.File("args.txt");
  // The script writes one bracketed line per argument, so a path split at its blank would give
  // several lines. Its > starts the record afresh on every run, which keeps the cases apart.
  const std::string opener = dir.Write(
      "opener", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + record + "'\n");
  ::chmod(opener.c_str(), 0755);

  struct Case {
    std::string path;
    std::string recorded;
  };
  // The first path would be changed by a shell: split at the blank, cut at the semicolon, its
  // command run and its star expanded. The second begins with a dash and gets ./ in front, so that
  // the opener can't take it for an option.
  const Case cases[] = {
      {"/data/a b;$(touch x)*.xdw", "[/data/a b;$(touch x)*.xdw]\n"},
      {"-x.xdw", "[./-x.xdw]\n"},
  };
  for (const Case& c : cases) {
    auto process = StartDesktopOpener(opener, c.path);
    ASSERT_TRUE(process.has_value());
    // The record is written by the child, so it may be read only after the child has ended.
    EXPECT_EQ(WaitForExit(*process), 0);
    EXPECT_EQ(testing::TempDir::Read(record), c.recorded);
  }
  // An empty path, an empty opener and an opener that doesn't exist each give no process, so
  // callers must test the result before they use it.
  EXPECT_FALSE(StartDesktopOpener(opener, "").has_value());
  EXPECT_FALSE(StartDesktopOpener("", "/data/a.xdw").has_value());
  EXPECT_FALSE(StartDesktopOpener(dir.File("missing"), "/data/a.xdw").has_value());
}

TEST(DesktopOpenTest, OpenerIsLookedUpInAbsolutePathFoldersOnly) {
  testing::TempDir dir;
  ::chmod(dir.Write("bin/xdg-open", "#!/bin/sh\n").c_str(), 0755);
  ::chmod(dir.Write("cwd/xdg-open", "#!/bin/sh\n").c_str(), 0755);
  // The current folder belongs to the whole process; it is put back at the end so that later tests
  // don't run inside a deleted folder.
  const std::string cwd = std::filesystem::current_path();
  // This folder holds an xdg-open of its own, which a lookup through an empty or "." entry of PATH
  // would find.
  std::filesystem::current_path(dir.File("cwd"));
  {
    // An empty entry, "." and a relative name stand before the absolute folder; all three are
    // passed over although the first two lead to an opener.
    testing::ScopedEnv path("PATH", ":.:relative:" + dir.File("bin"));
    EXPECT_EQ(DesktopOpenerProgram(), dir.File("bin") + "/xdg-open");
  }
  {
    // The one absolute folder here was not created, so the result is empty, a value that
    // StartDesktopOpener answers with no process.
    testing::ScopedEnv path("PATH", ":.:" + dir.File("none"));
    EXPECT_EQ(DesktopOpenerProgram(), "");
  }
  std::filesystem::current_path(cwd);
}

// The services desktop programs install: QuickOpen and ExploreOpen reach the desktop's opener
// on PATH, each path as one argument; boxes answer with their default button.
TEST(DesktopUiServicesTest, QuickOpenAndExploreOpenStartTheDesktopOpener) {
  testing::TempDir dir;
  // The script appends to this file, because two openers are started and the second must not wipe
  // out the line of the first.
  const std::string record = dir.File("opened.txt");
  ::chmod(dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> '" + record + "'\n").c_str(),
          0755);
  testing::ScopedEnv path("PATH", dir.File("bin"));
  struct InstalledDesktop {
    InstalledDesktop() { ThisThread().ui = &services; }
    ~InstalledDesktop() { ThisThread().ui = nullptr; }
    DesktopUiServices services;
  } desktop;
  const CommonLibClass lib;
  lib.QuickOpen("/data/a b;$(touch x).xdw");
  lib.ExploreOpen("/data/");
  std::vector<std::string> lines;
  // QuickOpen and ExploreOpen hand back no process to wait for, so the record is polled until it
  // holds two lines, for about five seconds at most.
  for (int i = 0; i < 500 && lines.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lines.clear();
    std::string text = testing::TempDir::Read(record);
    // Takes finished lines only; a line whose newline is not written yet is left for the next
    // pass, which reads the file again from its start.
    for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1)) {
      lines.push_back(text.substr(0, at));
    }
  }
  // The two children may write in either order. Sorted, "[/data/]" comes first because "]" is
  // below "a" in byte order.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"[/data/]", "[/data/a b;$(touch x).xdw]"}));
  EXPECT_FALSE(lib.QuestionBox("続けますか？", false));
  EXPECT_TRUE(lib.QuestionBox("続けますか？", true));
}

}  // namespace
}  // namespace veskolm::common
