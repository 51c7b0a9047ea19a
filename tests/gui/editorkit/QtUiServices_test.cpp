// The Qt UI services: the boxes built for each message-box style, the answers of their buttons,
// the input box placed in twips, the clipboard, and one real box answered by the user.
#include "gui/editorkit/QtUiServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <sys/stat.h>

#include "common/base/ThreadSeams.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::editorkit {
namespace {

namespace mb = common::msgbox;

TEST(QtUiServicesTest, EveryStyleGetsItsButtonsDefaultAndIcon) {
  using SB = QMessageBox;
  // Each style is a button set combined by OR with an optional icon and an optional default
  // button. Without a default flag the first button is expected, and without an icon flag no icon.
  const struct {
    int style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
  } cases[] = {
      {mb::kOkOnly, SB::Ok, SB::Ok, SB::NoIcon},
      {mb::kOkCancel | mb::kExclamation, SB::Ok | SB::Cancel, SB::Ok, SB::Warning},
      // A default button the set does not have falls back to the first.
      {mb::kOkCancel | mb::kDefaultButton3, SB::Ok | SB::Cancel, SB::Ok, SB::NoIcon},
      {mb::kAbortRetryIgnore | mb::kCritical | mb::kDefaultButton2,
       SB::Abort | SB::Retry | SB::Ignore, SB::Retry, SB::Critical},
      {mb::kYesNoCancel | mb::kDefaultButton3, SB::Yes | SB::No | SB::Cancel, SB::Cancel,
       SB::NoIcon},
      {mb::kYesNo | mb::kQuestion | mb::kDefaultButton2, SB::Yes | SB::No, SB::No, SB::Question},
      {mb::kRetryCancel | mb::kInformation, SB::Retry | SB::Cancel, SB::Retry, SB::Information},
  };
  for (const auto& c : cases) {
    const auto box = BuildMessageBox("本文", "題", c.style, nullptr);
    EXPECT_EQ(box->standardButtons(), c.buttons) << c.style;
    // The box hands out its default button as a widget, so it is mapped back to the standard
    // button it stands for. A box without a default would give NoButton here and fail.
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.style;
    EXPECT_EQ(box->icon(), c.icon) << c.style;
    EXPECT_EQ(box->text(), QString("本文"));
    EXPECT_EQ(box->windowTitle(), QString("題"));
  }
}

TEST(QtUiServicesTest, ButtonsAnswerWithTheSystemsCodes) {
  // The box is never shown. The answer is worked out from the button passed in, so the codes can
  // be checked without running an event loop.
  const auto box = BuildMessageBox("", "", mb::kAbortRetryIgnore, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Abort)), mb::kAnswerAbort);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Retry)), mb::kAnswerRetry);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Ignore)), mb::kAnswerIgnore);
  // No button at all, as when a box is closed without a click, answers Cancel, even though this
  // set has no Cancel button.
  EXPECT_EQ(MessageBoxAnswer(*box, nullptr), mb::kAnswerCancel);
  const auto yesNo = BuildMessageBox("", "", mb::kYesNoCancel, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::Yes)), mb::kAnswerYes);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::No)), mb::kAnswerNo);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::Cancel)), mb::kAnswerCancel);
  const auto ok = BuildMessageBox("", "", mb::kOkOnly, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*ok, ok->button(QMessageBox::Ok)), mb::kAnswerOk);
}

// How tall the text stands when laid out at the width, broken where a line may break and, in a
// piece too wide for any line, anywhere; and whether it was broken anywhere but at a line end.
struct TextLayoutAt {
  int height = 0;
  // Counted over all paragraphs of the text, so a total above the number of paragraphs means that
  // at least one of them was wrapped.
  int lines = 0;
};
TextLayoutAt LayOut(const QString& text, const QFont& font, int width) {
  TextLayoutAt result;
  const QFontMetrics metrics(font);
  // Dropping the carriage returns first makes a CR LF pair one break: "a\r\nb" gives the two
  // paragraphs "a" and "b".
  for (const QString& paragraph : QString(text).remove('\r').split('\n')) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // A run such as 300 times W has no word boundary. This mode breaks it between characters;
    // wrapping at words only would leave it a single line wider than the label and count too few
    // lines.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line must get its width before the next one is created, because the width decides how
    // much text the line takes and where the following one starts. An invalid line marks the end
    // of the paragraph.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++result.lines;
    }
    layout.endLayout();
  }
  result.height = result.lines * metrics.lineSpacing();
  return result;
}

TEST(QtUiServicesTest, EveryLineOfABoxIsWholeWhereItFitsAndAlwaysVisible) {
  const std::string sentence =
      "その場合は、製品Webサイトのダウンロードページから設定ファイルユーティリティを"
      "ダウンロードして、";
  const std::string path =
      "/home/利用者/書類/スキャン/2024年度/請求書/取引先別/株式会社サンプル商事/第3四半期/"
      "未処理/請求書_0001_株式会社サンプル商事_2024年10月分_再発行.xdw";
  struct Case {
    std::string name;
    std::string text;
    bool oneLineEach;  // every line fits the box whole
  };
  const Case cases[] = {
      {"a sentence longer than Qt's half screen", sentence + "\r\nダウンロードして使用してください。",
       true},
      {"the code-page error with a long path",
       "システムのコードページに変換できない文字が含まれています。\r\nファイル名 = " + path + path,
       false},
      {"a piece no line may break", std::string(300, 'W'), false},
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = BuildMessageBox(c.text, "エラーメッセージ", mb::kOkOnly | mb::kCritical, nullptr);
    // The label gets its final geometry only when the box is shown and its events are processed,
    // so both must come before anything is measured.
    box->show();
    QApplication::processEvents();
    // Found by the object name that Qt gives the text label of a message box. The assertion stops
    // the test before a missing label is used.
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // The text stands inside the box, and the box on the screen.
    EXPECT_TRUE(box->rect().contains(label->geometry())) << label->geometry().right() << " > "
                                                         << box->width();
    EXPECT_LE(box->width(), screen.width());
    // Measures the text as the label holds it, while the paragraphs below are counted in the text
    // of the case. A line break added while building the box would therefore show up as an extra
    // line.
    const TextLayoutAt laid = LayOut(label->text(), label->font(), label->contentsRect().width());
    EXPECT_LE(laid.height, label->contentsRect().height());
    // One more than the line feeds: the sentence case has one and must stand on exactly 2 lines,
    // the run of W has none and must take more than 1.
    const int paragraphs = static_cast<int>(QString::fromStdString(c.text).count('\n')) + 1;
    if (c.oneLineEach) {
      EXPECT_EQ(laid.lines, paragraphs);
      // Qt would have wrapped it at half the screen, at most 500 pixels.
      EXPECT_GT(label->width(), std::min(500, screen.width() / 2));
    } else {
      EXPECT_GT(laid.lines, paragraphs);
    }
    box->hide();
  }
}

TEST(QtUiServicesTest, TheInputBoxStandsWhereTheTwipsSay) {
  // A position of 1440 twips is one inch and 720 is half an inch. At 96 dots per inch the box is
  // expected at pixel (96, 48).
  const auto box = BuildInputBox("入力してください", "VeskolmMacro", "既定", std::make_pair(1440, 720),
                                 nullptr);
  // The resolution is read from the screen instead of being assumed, so the expected position
  // holds on any platform the test runs on.
  const double dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_EQ(box->pos(), QPoint(static_cast<int>(dpiX), static_cast<int>(dpiY / 2)));
  EXPECT_EQ(box->labelText(), QString("入力してください"));
  EXPECT_EQ(box->windowTitle(), QString("VeskolmMacro"));
  EXPECT_EQ(box->textValue(), QString("既定"));
}

TEST(QtUiServicesTest, TheFolderChoiceOffersFoldersOnlyAndStaysBelowItsRoot) {
  // An empty start folder means the home folder, as the last check of this group shows.
  const auto atHome = BuildFolderDialog("フォルダを選択してください", "", nullptr);
  EXPECT_EQ(atHome->windowTitle(), QString("フォルダを選択してください"));
  EXPECT_EQ(atHome->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(atHome->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(atHome->directory().absolutePath(), QDir::homePath());

  const QString root = QDir::tempPath();
  // The slash at the end of the root must not matter: the dialog's folder is compared with the
  // path without it.
  const auto below = BuildFolderDialog("題", root.toStdString() + "/", nullptr);
  EXPECT_EQ(below->directory().absolutePath(), root);
  below->setDirectory(QStringLiteral("/"));
  // Qt sends this signal when a user steps into a folder. Sending it by hand after moving to "/"
  // stands for that step, and the dialog must then be back at its root.
  emit below->directoryEntered(QStringLiteral("/"));
  EXPECT_EQ(below->directory().absolutePath(), root);
}

TEST(QtUiServicesTest, TheFileChoicesOfferTheFiltersKindsAndStartInTheFolder) {
  const QString folder = QDir::tempPath();
  // The filter is a list of captions and patterns in turn, parted by bars, so these four pieces
  // make two kinds. Both captions already name their pattern and stay as they are; the first kind
  // is the one selected.
  const auto save = BuildFileDialog("名前を付けて保存", folder.toStdString(),
                                    "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*", true, nullptr);
  EXPECT_EQ(save->windowTitle(), QString("名前を付けて保存"));
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->fileMode(), QFileDialog::AnyFile);
  // With this option the dialog itself does not ask before an existing file name is accepted.
  EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(save->nameFilters(), QStringList({"ﾃｷｽﾄﾌｧｲﾙ (*.txt)", "すべてのﾌｧｲﾙ (*.*)"}));
  EXPECT_EQ(save->selectedNameFilter(), QString("ﾃｷｽﾄﾌｧｲﾙ (*.txt)"));
  EXPECT_EQ(save->directory().absolutePath(), folder);

  // A caption without its patterns gets them; an empty folder is the home folder.
  const auto open = BuildFileDialog("開く", "", "マクロ|*.txt;*.mac", false, nullptr);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  // The semicolon between the patterns becomes a blank, which is how Qt separates the patterns
  // inside one filter's parentheses.
  EXPECT_EQ(open->nameFilters(), QStringList({"マクロ (*.txt *.mac)"}));
  EXPECT_EQ(open->directory().absolutePath(), QDir::homePath());

  veskolm::testing::HeadlessUiServices headless;
  // One queued file answers one call. The second call finds the queue empty and gets no file, yet
  // both calls are recorded with their kind, folder and filter.
  headless.QueueFile("/tmp/a.txt");
  EXPECT_EQ(headless.GetSaveFileName("t", "/f", "x|*.x"), "/tmp/a.txt");
  EXPECT_EQ(headless.GetOpenFileName("u", "/g", "y|*.y"), std::nullopt);
  ASSERT_EQ(headless.Files().size(), 2u);
  EXPECT_TRUE(headless.Files()[0].save);
  EXPECT_EQ(headless.Files()[0].folder, "/f");
  EXPECT_FALSE(headless.Files()[1].save);
  EXPECT_EQ(headless.Files()[1].filter, "y|*.y");
}

TEST(QtUiServicesTest, TheClipboardIsTheDesktops) {
  QtUiServices ui;
  // The line break must reach the desktop as CR LF, with neither character dropped. The lines
  // after it check the other direction, from the desktop to the service.
  ui.SetClipboardText("クリップ\r\nボード");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("クリップ\r\nボード"));
  QGuiApplication::clipboard()->setText("戻り");
  EXPECT_EQ(ui.ClipboardText(), "戻り");
}

TEST(QtUiServicesTest, APathTheDesktopCannotOpenIsNamedInAnErrorBox) {
  veskolm::testing::TempDir dir;
  veskolm::testing::HeadlessUiServices shown;
  // Error boxes raised while opening a document go to the UI service installed on the thread. With
  // the headless one there they are recorded in order and nothing waits for a click.
  common::ThisThread().ui = &shown;
  QtUiServices ui;
  const std::string document = "/data/請求書 1.xdw";

  {
    // The search path names only a folder that does not exist, so no opener can be started. The
    // call reports that at once with false and brings the first box.
    const veskolm::testing::ScopedEnv path("PATH", dir.File("nothing-here"));
    EXPECT_FALSE(ui.ShellExecute("open", document));
  }
  // Openers that end with their own codes: found no program; a path that is not there; done.
  const std::string opener = dir.File("bin/xdg-open");
  std::filesystem::create_directories(dir.File("bin"));
  const veskolm::testing::ScopedEnv path("PATH", dir.File("bin"));
  // The box counts are running totals that include the one from the missing program: exit code 3
  // brings the second box, 2 the third, and 0 leaves the count at three.
  const std::pair<int, std::size_t> openers[] = {{3, 2}, {2, 3}, {0, 3}};  // exit code, boxes then
  for (const auto& [exitCode, boxes] : openers) {
    dir.Write("bin/xdg-open", "#!/bin/sh\nexit " + std::to_string(exitCode) + "\n");
    ::chmod(opener.c_str(), 0700);
    // True means only that the opener was started. Its exit code comes later, so even a failing
    // opener returns true here and reports its error in a box afterwards.
    EXPECT_TRUE(ui.ShellExecute("explore", document));
    // Keeps events running until the box has arrived, for at most 5 seconds. For exit code 0 the
    // count is already reached and this returns immediately, so it cannot show that no further box
    // follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.Boxes().size() == boxes; }, 5000));
  }
  // Time for a box the successful opener must not bring.
  QTest::qWait(500);
  // Must be taken out before the end of the test, as the thread would otherwise keep a pointer to
  // a local object that is gone.
  common::ThisThread().ui = nullptr;

  std::vector<std::string> messages;
  for (const auto& box : shown.Boxes()) {
    EXPECT_EQ(box.caption, "エラーメッセージ");
    EXPECT_EQ(box.style, mb::kOkOnly | mb::kCritical);
    messages.push_back(box.message);
  }
  const std::string head = "次のファイルまたはフォルダを開けませんでした。\r\n" + document + "\r\n";
  // The order matters: no opener found, then exit code 3, then exit code 2. Each message names the
  // document in full, with its blank and its Japanese characters.
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                head + "デスクトップで開くためのプログラム xdg-open がありません。(パッケージ xdg-utils)",
                head + "開くためのプログラムが見つかりません。",
                head + "ファイルまたはフォルダがありません。"}));
}

TEST(QtUiServicesTest, ARealBoxOverItsOwnerReturnsThePressedButton) {
  QWidget owner;
  owner.show();
  QtUiServices ui;
  QWidget* shownOver = nullptr;
  // The call that shows the box blocks until it is answered, so the click is arranged beforehand.
  // A timer of 0 fires as soon as the box's own event loop runs.
  QTimer::singleShot(0, [&shownOver] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed assertion leaves only this lambda, not the test, and the box would stay open; the
    // longer timer below then closes it.
    ASSERT_NE(box, nullptr);
    // Noted while the box is open, since the box is not available to the test once the call has
    // returned. The owner outlives it and can be compared later.
    shownOver = box->parentWidget();
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  // Should the click go astray, the box still closes.
  QTimer::singleShot(5000, [] {
    // This timer is not cancelled when the click succeeds and may fire during a later box or after
    // the test. It therefore captures nothing and checks that there is a modal widget at all.
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  // The owner travels as a plain window number, and the service has to find the widget again from
  // it; the comparison after the call proves that it did.
  EXPECT_EQ(ui.MessageBox("続けますか", "確認", mb::kYesNo | mb::kQuestion,
                          static_cast<std::intptr_t>(owner.winId())),
            mb::kAnswerNo);
  EXPECT_EQ(shownOver, &owner);

  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Sets the text and accepts in one step, as typing and pressing OK would. The call below then
    // returns the text entered.
    box->setTextValue("答え");
    box->accept();
  });
  EXPECT_EQ(ui.InputBox("名前", "VeskolmMacro", ""), "答え");
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) static_cast<QDialog*>(box)->reject();
  });
  // Cancelling gives no value, not the default text offered in the box, so a caller can tell it
  // from a default that was accepted unchanged.
  EXPECT_EQ(ui.InputBox("名前", "VeskolmMacro", "既定"), std::nullopt);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
