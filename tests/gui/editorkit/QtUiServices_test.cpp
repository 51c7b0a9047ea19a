// The Qt UI services: the boxes built for each message-box style, the answers of their buttons,
// the input box placed in twips, the clipboard, and one real box answered by the user.
#include "gui/editorkit/QtUiServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace veskolm::gui::editorkit {
namespace {

namespace mb = common::msgbox;

TEST(QtUiServicesTest, EveryStyleGetsItsButtonsDefaultAndIcon) {
  using SB = QMessageBox;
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
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.style;
    EXPECT_EQ(box->icon(), c.icon) << c.style;
    EXPECT_EQ(box->text(), QString("本文"));
    EXPECT_EQ(box->windowTitle(), QString("題"));
  }
}

TEST(QtUiServicesTest, ButtonsAnswerWithTheSystemsCodes) {
  const auto box = BuildMessageBox("", "", mb::kAbortRetryIgnore, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Abort)), mb::kAnswerAbort);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Retry)), mb::kAnswerRetry);
  EXPECT_EQ(MessageBoxAnswer(*box, box->button(QMessageBox::Ignore)), mb::kAnswerIgnore);
  EXPECT_EQ(MessageBoxAnswer(*box, nullptr), mb::kAnswerCancel);
  const auto yesNo = BuildMessageBox("", "", mb::kYesNoCancel, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::Yes)), mb::kAnswerYes);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::No)), mb::kAnswerNo);
  EXPECT_EQ(MessageBoxAnswer(*yesNo, yesNo->button(QMessageBox::Cancel)), mb::kAnswerCancel);
  const auto ok = BuildMessageBox("", "", mb::kOkOnly, nullptr);
  EXPECT_EQ(MessageBoxAnswer(*ok, ok->button(QMessageBox::Ok)), mb::kAnswerOk);
}

TEST(QtUiServicesTest, LongLinesOfABoxAreKeptWholeUpToMostOfTheScreen) {
  const QString line = "その場合は、製品Webサイトのダウンロードページから設定ファイルユーティリティを";
  const auto box = BuildMessageBox(line.toStdString() + "\r\nダウンロードして使用してください。",
                                   "", mb::kOkOnly, nullptr);
  const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  ASSERT_NE(label, nullptr);
  const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
  const int lineWidth = QFontMetrics(label->font()).horizontalAdvance(line);
  ASSERT_LT(lineWidth, screenWidth * 3 / 4);
  EXPECT_GE(label->minimumWidth(), lineWidth);
  // Qt would have wrapped it at half the screen, at most 500 pixels.
  EXPECT_GT(label->minimumWidth(), std::min(500, screenWidth / 2));

  const auto wide = BuildMessageBox(std::string(400, 'W'), "", mb::kOkOnly, nullptr);
  EXPECT_EQ(wide->findChild<QLabel*>("qt_msgbox_label")->minimumWidth(), screenWidth * 3 / 4);
}

TEST(QtUiServicesTest, TheInputBoxStandsWhereTheTwipsSay) {
  const auto box = BuildInputBox("入力してください", "VeskolmMacro", "既定", std::make_pair(1440, 720),
                                 nullptr);
  const double dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_EQ(box->pos(), QPoint(static_cast<int>(dpiX), static_cast<int>(dpiY / 2)));
  EXPECT_EQ(box->labelText(), QString("入力してください"));
  EXPECT_EQ(box->windowTitle(), QString("VeskolmMacro"));
  EXPECT_EQ(box->textValue(), QString("既定"));
}

TEST(QtUiServicesTest, TheFolderChoiceOffersFoldersOnlyAndStaysBelowItsRoot) {
  const auto atHome = BuildFolderDialog("フォルダを選択してください", "", nullptr);
  EXPECT_EQ(atHome->windowTitle(), QString("フォルダを選択してください"));
  EXPECT_EQ(atHome->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(atHome->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(atHome->directory().absolutePath(), QDir::homePath());

  const QString root = QDir::tempPath();
  const auto below = BuildFolderDialog("題", root.toStdString() + "/", nullptr);
  EXPECT_EQ(below->directory().absolutePath(), root);
  below->setDirectory(QStringLiteral("/"));
  emit below->directoryEntered(QStringLiteral("/"));
  EXPECT_EQ(below->directory().absolutePath(), root);
}

TEST(QtUiServicesTest, TheClipboardIsTheDesktops) {
  QtUiServices ui;
  ui.SetClipboardText("クリップ\r\nボード");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("クリップ\r\nボード"));
  QGuiApplication::clipboard()->setText("戻り");
  EXPECT_EQ(ui.ClipboardText(), "戻り");
}

TEST(QtUiServicesTest, ARealBoxOverItsOwnerReturnsThePressedButton) {
  QWidget owner;
  owner.show();
  QtUiServices ui;
  QWidget* shownOver = nullptr;
  QTimer::singleShot(0, [&shownOver] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownOver = box->parentWidget();
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  // Should the click go astray, the box still closes.
  QTimer::singleShot(5000, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_EQ(ui.MessageBox("続けますか", "確認", mb::kYesNo | mb::kQuestion,
                          static_cast<std::intptr_t>(owner.winId())),
            mb::kAnswerNo);
  EXPECT_EQ(shownOver, &owner);

  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->setTextValue("答え");
    box->accept();
  });
  EXPECT_EQ(ui.InputBox("名前", "VeskolmMacro", ""), "答え");
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) static_cast<QDialog*>(box)->reject();
  });
  EXPECT_EQ(ui.InputBox("名前", "VeskolmMacro", "既定"), std::nullopt);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
