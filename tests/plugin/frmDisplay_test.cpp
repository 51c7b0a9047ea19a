// The plug-in's result window as the desk opens it: the real library through the desk stand-in's
// core, on real widgets offscreen, over stand-in documents. A driver looks at the window each
// time the run lets events in and acts as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "gui/editorkit/Twips.h"
#include "platform/desk/DeskPluginLibrary.h"
#include "platform/desk/VeskDesk.h"
#include "settings/DataSaveLoadClass.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::plugin {
namespace {

using gui::editorkit::TwipsToPixels;
using platform::desk::DeskPluginLibrary;
using platform::desk::VeskDesk;
using testing::Box;
using testing::BoxWatcher;
using testing::PluginLibrary;
using testing::Texts;
using testing::WaitCursorShown;

const char kRunning[] = "処理が実行中です。処理が終了するか、キャンセルするまで終了できません。";
const char kInformationTitle[] = "情報メッセージ";
// Section of the plug-in settings file that keeps the window places as plain keys, such as
// PluginDisplayfrmDisplayTop. Loading and saving in the fixture share the name, so both look at
// the same entries.
const char kStatusSection[] = "システム状態保存";

// The result window while it is shown, else none.
QDialog* ResultWindow() {
  // Hidden windows are top-level widgets too, so the visibility test is what makes this return
  // null once the window has closed.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmDisplay" && widget->isVisible()) {
      return qobject_cast<QDialog*>(widget);
    }
  }
  return nullptr;
}

QPushButton* Control(QDialog* window, const char* name) {
  return window->findChild<QPushButton*>(name);
}

// The rows of the message list, top first: kind and message.
Texts Rows(QDialog* window) {
  Texts rows;
  const auto* list = window->findChild<QTreeWidget*>("livMessage");
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows.push_back(item->text(0).toStdString() + " " + item->text(3).toStdString() +
                   (item->icon(0).isNull() ? "" : " [icon]"));
  }
  return rows;
}

// Calls the step with the shown result window every time the run or the window lets events in,
// until the step returns true (it has done its part) or the driver ends.
class Driver {
 public:
  explicit Driver(std::function<bool(QDialog&)> step) : step_(std::move(step)) {
    // A zero interval makes the timer fire on each pass of the event loop, so the step runs inside
    // the plug-in's own event handling while the test is blocked in RunButton or ExecuteProc.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QDialog* window = ResultWindow();
      // A step may click or close something that raises a box with its own event loop, in which
      // the timer could fire again. The flag drops such inner calls, so a step never starts while
      // it is still running.
      if (window == nullptr || busy_) return;
      busy_ = true;
      if (step_(*window)) timer_.stop();
      busy_ = false;
    });
    timer_.start();
  }

 private:
  std::function<bool(QDialog&)> step_;
  QTimer timer_;
  bool busy_ = false;
};

class ResultWindowTest : public testing::PluginTest {
 protected:
  // A button that runs its setting in the result window, with the window's own options.
  void ResultButton(const std::string& id, const std::string& setting, const std::string& autoClose,
                    const std::string& wait) {
    Button(id, "デフォルト設定", setting, false);
    // Button has to come first, as it makes the thread looked up here. The check box keeps its
    // state under Value, the text box under Text.
    const auto options = pluginSet_->ThreadOfPath("\\PluginSetting\\" + id + "\\自動保存項目\\");
    options->Thread("chkPluginProcResultAutoClose")->SetDataValue("Value", autoClose);
    options->Thread("txtPluginProcResultDispWait")->SetDataValue("Text", wait);
  }

  // The button exists only in the tree until SavePluginSettings writes it, so that call stays
  // last. The defaults leave the window open after the run, and a test using them needs a step
  // that closes it.
  void Files(const std::string& autoClose = "0", const std::string& wait = "1") {
    SaveMainSettings();
    ResultButton("VeskolmPlugin-1", "設定1", autoClose, wait);
    SavePluginSettings();
  }

  // The section of remembered places in the plug-in settings file.
  common::StructuredDataPtr StatusSection() const {
    const auto tree = common::StructuredDataClass::Create();
    settings::DataSaveLoadClass loader;
    loader.SetData(tree);
    loader.Load(PluginSettingsFile(), kStatusSection);
    return tree;
  }

  void SaveStatusSection(const std::vector<std::pair<std::string, std::string>>& entries) {
    const auto tree = common::StructuredDataClass::Create();
    // AddData takes the value before the key, the reverse of the pairs: {"Top", "1440"} is added
    // as AddData("1440", "Top").
    for (const auto& [key, value] : entries) tree->AddData(value, key);
    settings::DataSaveLoadClass saver;
    saver.SetData(tree);
    saver.Save(PluginSettingsFile(), kStatusSection);
  }
};

TEST_F(ResultWindowTest, TheRunShowsItsRowsNewestFirstAndClosesWhenTheUserSaysSo) {
  // With auto-close off the wait is never read, whatever its text.
  Files("0", "しばらく");
  // An entry of another window is put in first, to show that saving this window's place adds to
  // the section and does not replace it.
  SaveStatusSection({{"PluginfrmSelectArrangeListTop", "700"}});
  const std::string a = Document("in/a.xdw");
  const std::string b = Document("in/b.xdw");
  BoxWatcher watcher;
  bool seenRunning = false;
  Texts rows;
  int bar1 = -1;
  bool cancelEnabled = true;
  bool hourglassAfter = true;
  std::string title;
  Driver driver([&](QDialog& window) {
    // The close button is disabled while the run lasts, which is how the steps in these tests tell
    // running from ended. The wait cursor need be seen in just one of these calls, hence the or.
    if (!Control(&window, "cmdClose")->isEnabled()) {
      seenRunning = seenRunning || WaitCursorShown();
      return false;
    }
    // Everything is read before the click, since the click ends the window. With auto-close off it
    // is this click that lets RunButton return.
    title = window.windowTitle().toStdString();
    rows = Rows(&window);
    bar1 = window.findChild<QProgressBar*>("ProgressBar1")->value();
    cancelEnabled = Control(&window, "cmdCancel")->isEnabled();
    hourglassAfter = WaitCursorShown();
    Control(&window, "cmdClose")->click();
    return true;
  });
  VeskDesk desk(PluginLibrary());
  EXPECT_EQ(desk.RunButton("VeskolmPlugin-1", {a, b}), Texts{});

  EXPECT_EQ(title, "処理結果");
  EXPECT_TRUE(seenRunning);
  EXPECT_FALSE(cancelEnabled);
  EXPECT_FALSE(hourglassAfter);
  EXPECT_EQ(bar1, 2);
  ASSERT_GE(rows.size(), 4u);
  // Newest first puts the end message on top and the start message at the bottom; the rows between
  // them are checked only by the least count above.
  EXPECT_EQ(rows.front(), "情報 実行終了(書類の整理=\\設定1\\) [icon]");
  EXPECT_EQ(rows.back(), "情報 実行開始(書類の整理=\\設定1\\) [icon]");
  EXPECT_EQ(FilesIn("out1"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
  EXPECT_EQ(ResultWindow(), nullptr);
  // The window's place is remembered beside the other window's, and the buttons stay.
  const auto status = StatusSection();
  Texts keys;
  for (const std::string& key : status->RefDataKey()) keys.push_back(key);
  EXPECT_EQ(keys, (Texts{"PluginfrmSelectArrangeListTop", "PluginDisplayfrmDisplayTop",
                         "PluginDisplayfrmDisplayLeft", "PluginDisplayfrmDisplayWidth",
                         "PluginDisplayfrmDisplayHeight"}));
  EXPECT_EQ(status->DataValue("PluginfrmSelectArrangeListTop"), "700");
  // At least the designed inside of the window, with whatever frame the window system adds.
  EXPECT_GE(std::stol(status->DataValue("PluginDisplayfrmDisplayWidth")), 6750);
  // Sizes are stored in twips, 1440 to the inch: at 96 dots per inch 6750 by 3495 twips are 450 by
  // 233 pixels.
  EXPECT_GE(std::stol(status->DataValue("PluginDisplayfrmDisplayHeight")), 3495);
  const auto pluginSet = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(pluginSet);
  loader.Load(PluginSettingsFile(), "PluginSet");
  EXPECT_TRUE(pluginSet->ExistsOfPath("\\PluginSetting\\VeskolmPlugin-1\\"));
}

TEST_F(ResultWindowTest, WithAutoCloseAndNoWaitTheWindowClosesByItself) {
  Files("1", "0");
  const std::string a = Document("in/a.xdw");
  BoxWatcher watcher;
  std::size_t rowsSeen = 0;
  Driver driver([&](QDialog& window) {
    // The step never returns true, so it keeps looking until the window has gone. The largest
    // count is kept, which proves that the window was shown with rows before it closed by itself.
    rowsSeen = std::max(rowsSeen, Rows(&window).size());
    return false;
  });
  VeskDesk desk(PluginLibrary());
  desk.RunButton("VeskolmPlugin-1", {a});
  EXPECT_GT(rowsSeen, 0u);
  EXPECT_EQ(ResultWindow(), nullptr);
  EXPECT_EQ(FilesIn("out1"), Texts{"a.xdw"});
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(ResultWindowTest, ClosingDuringTheAutoCloseWaitEndsIt) {
  // 30 seconds lie beyond the 0 to 10 that the settings dialog accepts, but are written straight
  // to the file here. They leave ample time for the step to close the window within the wait.
  Files("1", "30");
  BoxWatcher watcher;
  bool hiddenAtOnce = false;
  Driver driver([&](QDialog& window) {
    if (!Control(&window, "cmdClose")->isEnabled()) return false;
    window.close();
    // Read straight after close(), before the plug-in gets control back, so it shows that the
    // window hides at once and not when the wait is over.
    hiddenAtOnce = !window.isVisible();
    return true;
  });
  VeskDesk desk(PluginLibrary());
  desk.RunButton("VeskolmPlugin-1", {Document("in/a.xdw")});
  EXPECT_TRUE(hiddenAtOnce);
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(ResultWindowTest, ClosingDuringTheRunIsRefusedAndCancelStopsTheRun) {
  Files();
  Texts documents;
  for (const char* name : {"in/a.xdw", "in/b.xdw", "in/c.xdw", "in/d.xdw"}) {
    documents.push_back(Document(name));
  }
  BoxWatcher watcher;
  bool stayedOpen = false;
  bool cancelled = false;
  Texts rowsAfter;
  bool cancelEnabledAfter = true;
  Driver driver([&](QDialog& window) {
    if (!cancelled) {
      // The first message stands in the list: the run is under way.
      if (Rows(&window).empty()) return false;
      // Both ways of closing are tried before the cancel, while the run still refuses them; each
      // raises one box, which the watcher records.
      window.close();
      QTest::keyClick(&window, Qt::Key_Escape);
      stayedOpen = window.isVisible();
      Control(&window, "cmdCancel")->click();
      // From here on the calls take the second half of the step. The run may need time to stop
      // after the click, so the rows are read only once the close button is enabled.
      cancelled = true;
      return false;
    }
    if (!Control(&window, "cmdClose")->isEnabled()) return false;
    rowsAfter = Rows(&window);
    cancelEnabledAfter = Control(&window, "cmdCancel")->isEnabled();
    // Escape closes the window once the run has ended.
    QTest::keyClick(&window, Qt::Key_Escape);
    return true;
  });
  VeskDesk desk(PluginLibrary());
  desk.RunButton("VeskolmPlugin-1", documents);

  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(watcher.boxes, (std::vector<Box>{{kInformationTitle, kRunning},
                                             {kInformationTitle, kRunning}}));
  EXPECT_FALSE(cancelEnabledAfter);
  EXPECT_NE(std::find(rowsAfter.begin(), rowsAfter.end(), "情報 ユーザによりキャンセルされました。 [icon]"),
            rowsAfter.end())
      << ::testing::PrintToString(rowsAfter);
  // How many documents were filed before the cancel depends on timing, so any number below four
  // passes.
  EXPECT_LT(FilesIn("out1").size(), documents.size());
  EXPECT_EQ(ResultWindow(), nullptr);
}

TEST_F(ResultWindowTest, ARunThatFailsEndsWithItsErrorRowAndCloseEnabled) {
  // 百 cannot be read as a number for this limit, which leads to the type mismatch row expected
  // below. It must be set before Files, which writes the trees out.
  trees_.basic->CreateThread("オプション設定")->CreateThread("txtMessageMaxLine")->AddData("百", "Text");
  Files();
  BoxWatcher watcher;
  Texts rows;
  bool cancelEnabled = true;
  bool hourglass = true;
  int bar1Max = 0;
  int bar1 = 0;
  Driver driver([&](QDialog& window) {
    if (!Control(&window, "cmdClose")->isEnabled()) return false;
    rows = Rows(&window);
    cancelEnabled = Control(&window, "cmdCancel")->isEnabled();
    hourglass = WaitCursorShown();
    bar1Max = window.findChild<QProgressBar*>("ProgressBar1")->maximum();
    bar1 = window.findChild<QProgressBar*>("ProgressBar1")->value();
    // Enter presses the button that has the focus.
    QPushButton* close = Control(&window, "cmdClose");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    return true;
  });
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  plugin->ExecuteProc("VeskolmPlugin-1");

  // The error row stands alone, without the usual start row: the run failed before it reported its
  // start, and the document has stayed in its folder.
  EXPECT_EQ(rows, Texts{"エラー 13 : 型が一致しません。 [icon]"});
  EXPECT_FALSE(cancelEnabled);
  EXPECT_FALSE(hourglass);
  EXPECT_EQ(bar1Max, 1);
  EXPECT_EQ(bar1, 1);
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
  EXPECT_EQ(ResultWindow(), nullptr);
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
}

TEST_F(ResultWindowTest, TheSameObjectRunsHiddenAfterTheWindowHasGone) {
  SaveMainSettings();
  ResultButton("VeskolmPlugin-1", "設定1", "1", "0");
  // The second button runs without a result window and the first closes its own, with auto-close
  // on and no wait, so this test needs no driver to end either run.
  Button("VeskolmPlugin-2", "デフォルト設定", "設定2");
  SavePluginSettings();
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  BoxWatcher watcher;
  plugin->ExecuteProc("VeskolmPlugin-1");
  // Only b is added for the second run. Finding b alone in out2 shows that a is not filed again
  // from the first run.
  plugin->AddFile(Document("in/b.xdw"));
  plugin->ExecuteProc("VeskolmPlugin-2");
  EXPECT_EQ(FilesIn("out1"), Texts{"a.xdw"});
  EXPECT_EQ(FilesIn("out2"), Texts{"b.xdw"});
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(ResultWindowTest, TheWindowOpensWhereItWasAndStaysWithinReach) {
  Files();
  const std::string a = Document("in/a.xdw");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  const int dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  // The stored places are twips, so a point 100 pixels past the edge is converted: with a bottom
  // of 599 at 96 dots per inch, 699 pixels become 10485 twips.
  const int beyondBottom = static_cast<int>((screen.bottom() + 100) * 1440.0 / dpiY);
  const int beyondRight = static_cast<int>((screen.right() + 100) * 1440.0 / dpiX);
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> stored;
    // In pixels; a place left of or above the screen is only checked to stay there, as the
    // window system may keep a frame's edge in reach.
    QRect frame;
    std::vector<Box> boxes;
  };
  const auto px = [](int twips, int dpi) { return TwipsToPixels(twips, dpi); };
  // At 96 dots per inch the first case gives left 192, top 96, width 600 and height 334. A top
  // below the screen or a left past its right edge is replaced by 50 twips, while the other
  // measures are kept, even negative ones. With width and height lacking, a box reports the type
  // mismatch and no frame is compared.
  const std::vector<Case> cases = {
      {"as stored",
       {{"Top", "1440"}, {"Left", "2880"}, {"Width", "9000"}, {"Height", "5010"}},
       QRect(px(2880, dpiX), px(1440, dpiY), px(9000, dpiX), px(5010, dpiY)),
       {}},
      {"below the screen's bottom",
       {{"Top", std::to_string(beyondBottom)}, {"Left", "-500"}, {"Width", "6750"}, {"Height", "3495"}},
       QRect(px(-500, dpiX), px(50, dpiY), px(6750, dpiX), px(3495, dpiY)),
       {}},
      {"beyond the right edge",
       {{"Top", "-300"}, {"Left", std::to_string(beyondRight)}, {"Width", "6750"}, {"Height", "3495"}},
       QRect(px(50, dpiX), px(-300, dpiY), px(6750, dpiX), px(3495, dpiY)),
       {}},
      {"a top without the other measures",
       {{"Top", "1440"}, {"Left", "2880"}},
       QRect(),
       {{"VeskolmPlugin", "Form_Load型が一致しません。"}}},
  };
  VeskDesk desk(PluginLibrary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> stored;
    for (const auto& [measure, value] : c.stored) {
      stored.push_back({"PluginDisplayfrmDisplay" + measure, value});
    }
    SaveStatusSection(stored);
    BoxWatcher watcher;
    QRect frame;
    Driver driver([&](QDialog& window) {
      if (!Control(&window, "cmdClose")->isEnabled()) return false;
      // The outer frame is what gets stored, not the inside of the window, and it has to be read
      // before the click closes it.
      frame = window.frameGeometry();
      Control(&window, "cmdClose")->click();
      return true;
    });
    desk.RunButton("VeskolmPlugin-1", {Document("in/a.xdw")});
    EXPECT_EQ(watcher.boxes, c.boxes);
    if (!c.frame.isNull()) {
      EXPECT_EQ(frame.size(), c.frame.size());
      for (const auto& [got, wanted] : {std::pair{frame.left(), c.frame.left()}, {frame.top(), c.frame.top()}}) {
        if (wanted < 0) {
          EXPECT_LT(got, 0);
        } else {
          EXPECT_EQ(got, wanted);
        }
      }
    }
    // What was closed is what the file now holds.
    const auto status = StatusSection();
    // Pixels go back to twips by the reverse conversion: a left of 192 at 96 dots per inch gives
    // 2880. The frame really seen is compared, so this holds in the last case too, where no place
    // is expected beforehand.
    EXPECT_EQ(status->DataValue("PluginDisplayfrmDisplayLeft"),
              std::to_string(std::lround(frame.left() * 1440.0 / dpiX)));
    EXPECT_EQ(status->DataValue("PluginDisplayfrmDisplayHeight"),
              std::to_string(std::lround(frame.height() * 1440.0 / dpiY)));
  }
}

}  // namespace
}  // namespace veskolm::plugin
