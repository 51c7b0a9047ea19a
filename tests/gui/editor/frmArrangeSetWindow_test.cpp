// The settings editor window: its registration, opening on an empty and on a filled settings
// file, the node icons and keys, the layout's limits, the keys and the focus on activation, and
// the tooltips and input lengths of the setting page.
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include "EditorTestSupport.h"
#include "gui/editor/EditorWindows.h"
#include "gui/main/SettingsWindows.h"

namespace veskolm::gui::editor::testing {
namespace {

TEST_F(EditorTest, TheRegistrationGivesTheMainWindowTheEditor) {
  // A null entry for the editor makes the window unavailable, whatever was registered earlier in
  // the process. The positive check below then proves that RegisterEditorWindows() did the work.
  const main::ScopedSettingsWindow none(main::SettingsWindow::frmArrangeSet, nullptr);
  EXPECT_FALSE(main::SettingsWindowAvailable(main::SettingsWindow::frmArrangeSet));
  RegisterEditorWindows();
  ASSERT_TRUE(main::SettingsWindowAvailable(main::SettingsWindow::frmArrangeSet));
  auto window = main::LoadSettingsWindow(main::SettingsWindow::frmArrangeSet, nullptr);
  ASSERT_NE(dynamic_cast<frmArrangeSet*>(window.get()), nullptr);
  EXPECT_EQ(window->windowTitle(), QString("処理設定"));
  // While it lives it is the thread's editor, which the tree menu calls.
  EXPECT_EQ(editorkit::ThisGuiThread().frmArrangeSet, dynamic_cast<frmArrangeSet*>(window.get()));
  // Destroying the window has to clear the thread's pointer, or the tree menu would call into a
  // deleted editor.
  window.reset();
  EXPECT_EQ(editorkit::ThisGuiThread().frmArrangeSet, nullptr);
}

TEST_F(EditorTest, AnEmptySettingsFileShowsNoPageUntilANewSettingIsMade) {
  frmArrangeSet& window = Open();
  EXPECT_EQ(Tree().topLevelItemCount(), 0);
  EXPECT_TRUE(Control<QFrame>("fraSet_0").isHidden());
  // The chooser and its button add a step to a setting, so they stay disabled while there is none.
  // The chooser still shows a text.
  for (const char* control : {"lblTitle_1", "cmbProcName", "cmdAddProc"}) {
    EXPECT_FALSE(Control<QWidget>(control).isEnabled()) << control;
  }
  EXPECT_EQ(Control<QComboBox>("cmbProcName").currentText(), QString("QRコード読み取り"));
  EXPECT_TRUE(Control<QPushButton>("cmdOK").isEnabled());
  EXPECT_TRUE(Boxes().empty());

  Control<QPushButton>("cmdNewSet").click();
  ASSERT_EQ(Tree().topLevelItemCount(), 1);
  QTreeWidgetItem* node = Tree().topLevelItem(0);
  EXPECT_EQ(editorkit::QtTreeView::KeyOf(*node), "\\設定1\\");
  EXPECT_EQ(node->text(0), QString("設定1"));
  EXPECT_FALSE(node->icon(0).isNull());
  EXPECT_EQ(window.CurrentNode(), node);
  EXPECT_EQ(Tree().currentItem(), node);
  EXPECT_FALSE(Control<QFrame>("fraSet_0").isHidden());
  EXPECT_EQ(Control<QTabWidget>("TabBase").currentIndex(), 0);
  EXPECT_TRUE(Control<QWidget>("cmdAddProc").isEnabled());
  // The page shows the defaults; it is stored when the node is left.
  EXPECT_EQ(Control<QLineEdit>("txtProcMailSmtpPort").text(), QString("587"));
  EXPECT_FALSE(window.DetailSet()->Exists("\\設定1\\"));
  // The new setting is in ProcSet at once, but its page lives only in the controls until SavePage
  // copies them into the DetailSet tree. Code that reads DetailSet before that finds no entry for
  // the node.
  ASSERT_TRUE(window.SavePage(true));
  EXPECT_EQ(window.DetailSet()->Thread("\\設定1\\")->DataValue("ProcType"), "BASIC");

  // The next new setting takes the next free number.
  Control<QPushButton>("cmdNewSet").click();
  ASSERT_EQ(Tree().topLevelItemCount(), 2);
  EXPECT_EQ(editorkit::QtTreeView::KeyOf(*Tree().topLevelItem(1)), "\\設定2\\");
  // Creating a setting appends its key, so the list follows the order of creation.
  EXPECT_EQ(window.ProcSet()->GetAllDataKey(","), "設定1,設定2");
}

TEST_F(EditorTest, OpeningShowsTheFirstSettingWithItsStoredValues) {
  SettingsTrees trees;
  // 設定7 is stored before 設定2, so the checks below fail if the tree sorts by number instead of
  // keeping the stored order. The two log paths differ, so showing the wrong setting's page would
  // be noticed too.
  trees.Set("設定7", "請求書の整理").Step("設定7", "移動", "5").Set("設定2", "スキャン取り込み");
  trees.Check("\\設定7\\", "chkProcLogSw", "1").Text("\\設定7\\", "txtLogFileName", "/var/log/a.txt");
  trees.Text("\\設定2\\", "txtLogFileName", "/var/log/b.txt");
  WriteSettings(trees);

  frmArrangeSet& window = Open();
  ASSERT_EQ(Tree().topLevelItemCount(), 2);
  QTreeWidgetItem* first = Tree().topLevelItem(0);
  // Nodes are keyed by the setting keys and show the display names.
  EXPECT_EQ(editorkit::QtTreeView::KeyOf(*first), "\\設定7\\");
  EXPECT_EQ(first->text(0), QString("請求書の整理"));
  ASSERT_EQ(first->childCount(), 1);
  EXPECT_EQ(editorkit::QtTreeView::KeyOf(*first->child(0)), "\\設定7\\移動\\");
  EXPECT_FALSE(first->child(0)->icon(0).isNull());
  EXPECT_EQ(window.CurrentNode(), first);
  EXPECT_EQ(Tree().currentItem(), first);
  EXPECT_FALSE(Control<QFrame>("fraSet_0").isHidden());
  EXPECT_TRUE(Control<QCheckBox>("chkProcLogSw").isChecked());
  EXPECT_EQ(Control<QLineEdit>("txtLogFileName").text(), QString("/var/log/a.txt"));
  EXPECT_EQ(Control<QComboBox>("cmbProcName").currentIndex(), 0);
  EXPECT_TRUE(Control<QWidget>("cmbProcName").isEnabled());
  // The working trees hold the steps' nodes too; the program's trees do not.
  EXPECT_TRUE(window.DetailSet()->Exists("\\設定7\\移動\\"));
  EXPECT_FALSE(main::ThisProgram().gcDetailSet->Exists("\\設定7\\移動\\"));
}

TEST_F(EditorTest, SettingsThatCannotBeReadWholeAreNeverSaved) {
  struct Case {
    const char* what;
    std::string detailSet;  // lines added to the DetailSet section, the file's last
    bool propertiesOfSecondSetting;
    std::string message;
  };
  const Case cases[] = {
      {"a malformed line", "lonely\r\n", true,
       "設定の読み込みでエラーが発生しました。設定ファイルが破損しています。"},
      {"a node the properties lack", "", false, "ツリービューの表示でエラーが発生しました。 : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsTrees trees;
    trees.Set("設定1", "A").Set("設定2", "B");
    // ProcSet still lists 設定2 while its properties are gone, so the file parses but the tree
    // cannot be filled.
    if (!c.propertiesOfSecondSetting) trees.property->DeleteData("\\設定2\\");
    WriteSettings(trees);
    if (!c.detailSet.empty()) {
      std::string text = veskolm::testing::TempDir::Read(UserIni());
      // The broken line is appended to the file's text because it has no key and value that a tree
      // could hold.
      text += c.detailSet;
      dir_.Write("user/Dravelin/Veskolm/Veskolm.ini", text);
    }
    const std::string before = veskolm::testing::TempDir::Read(UserIni());
    // The recorded boxes are not cleared between the cases, so the check counts from here.
    const std::size_t shown = ui_.Boxes().size();

    Open();
    ASSERT_EQ(ui_.Boxes().size(), shown + 1);
    // Only the start of the message is compared, since the second case's message goes on after its
    // colon.
    EXPECT_EQ(ui_.Boxes().back().message.rfind(c.message, 0), 0u) << ui_.Boxes().back().message;
    EXPECT_FALSE(Control<QPushButton>("cmdOK").isEnabled());
    // Calling the handler directly passes by the disabled button, so the handler itself has to
    // refuse. Otherwise a partly read file would be overwritten with what was left of it.
    Window().cmdOK_Click();
    EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), before);
    window_.reset();
  }
}

TEST_F(EditorTest, TheTreeTakesTheExtraRoomAndTheWindowKeepsItsSmallestSize) {
  frmArrangeSet& window = Open();
  window.show();
  const QSize smallest = window.size();
  // The opening size is also the minimum, so the request for 100 by 100 below is raised back to
  // it.
  EXPECT_EQ(window.minimumSize(), smallest);
  window.resize(100, 100);
  EXPECT_EQ(window.size(), smallest);

  QWidget& pages = Control<QWidget>("pageArea");
  const int treeWidth = Tree().width();
  const int pagesLeft = pages.x();
  const QSize pagesSize = pages.size();
  const QPoint save = Control<QPushButton>("cmdOK").pos();
  window.resize(smallest.width() + 120, smallest.height() + 80);
  // Pending resize and layout events have to be handled before the positions are read.
  QApplication::processEvents();
  // Of the extra 120 by 80 pixels, the tree takes the whole width. The page area only moves right
  // by 120 and keeps its size, and 保存 follows the lower right corner by both amounts.
  EXPECT_EQ(Tree().width(), treeWidth + 120);
  EXPECT_EQ(pages.x(), pagesLeft + 120);
  EXPECT_EQ(pages.size(), pagesSize);
  EXPECT_EQ(Control<QPushButton>("cmdOK").pos(), save + QPoint(120, 80));
}

// The focus chain from the tree on: the tree, its buttons, the chooser, the page, then 保存 and
// ｷｬﾝｾﾙ.
TEST_F(EditorTest, TheTabKeyRunsFromTheTreeThroughThePageToSaveAndCancel) {
  Open();
  Texts chain;
  QWidget* widget = &Tree();
  // Qt's focus chain is a ring, so the walk starts at the tree and ends when it comes back to it.
  // The do loop is needed because start and end are the same widget.
  do {
    // Widgets that Tab skips, unnamed ones and Qt's internal children named qt_ are left out, so
    // the chain holds only the window's own controls.
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
        !widget->objectName().startsWith("qt_")) {
      chain.push_back(widget->objectName().toStdString());
    }
    widget = widget->nextInFocusChain();
  } while (widget != &Tree());
  const auto at = [&chain](const char* name) {
    // A missing name gives the chain's length. It passes as the later of a pair but fails as the
    // earlier: without cmdOK, TabBase before cmdOK holds and cmdOK before cmdCancel does not. The
    // last name has no following pair, so the check of chain.back() covers it.
    return std::find(chain.begin(), chain.end(), name) - chain.begin();
  };
  const char* order[] = {"trvSetView", "cmdNewSet", "cmdDelSet", "cmdUpSet", "cmdDownSet",
                         "cmbProcName", "cmdAddProc", "TabBase", "chkProcScheduleSw", "cmdOK",
                         "cmdCancel"};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    EXPECT_LT(at(order[i - 1]), at(order[i]))
        << order[i - 1] << " before " << order[i] << ::testing::PrintToString(chain);
  }
  EXPECT_EQ(chain.back(), "cmdCancel");
}

TEST_F(EditorTest, EnterNeverSavesAndCtrlASelectsTheWholeTextOfABox) {
  SettingsTrees trees;
  trees.Set("設定1", "A");
  WriteSettings(trees);
  const std::string before = veskolm::testing::TempDir::Read(UserIni());
  frmArrangeSet& window = Open();
  window.show();
  // Focus and key handling need an active window, which show() alone does not guarantee in a test.
  QApplication::setActiveWindow(&window);
  // In a QDialog, Enter presses the default button, and push buttons are autoDefault unless told
  // otherwise. Both flags have to be off on each button, including ones added later, or Enter in a
  // text box could save.
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
  }
  auto& box = Control<QLineEdit>("txtProcMailSubject");
  // The subject box is on the fourth tab, and a widget on a hidden tab cannot take the focus.
  Control<QTabWidget>("TabBase").setCurrentIndex(3);
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Enter);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.result(), 0);
  EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), before);

  // Placing the caret at 2 clears any selection, so the selection checked below comes from the
  // key.
  box.setCursorPosition(2);
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box.selectedText(), box.text());
  EXPECT_EQ(box.text(), QString("[Veskolm] 処理結果通知"));
  auto& body = Control<QPlainTextEdit>("txtProcMailBody");
  body.setFocus();
  QTest::keyClick(&body, Qt::Key_A, Qt::ControlModifier);
  // selectedText() gives U+2029 for a line break while toPlainText() gives a newline, so this
  // comparison works only as long as the body is a single line.
  EXPECT_EQ(body.textCursor().selectedText(), body.toPlainText());
  // Elsewhere the key is the control's own.
  Tree().setFocus();
  QTest::keyClick(&Tree(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));
}

TEST_F(EditorTest, ActivatingTheWindowFocusesTheTreeExceptAfterABox) {
  frmArrangeSet& window = Open();
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(Tree().hasFocus());

  auto& box = Control<QPushButton>("cmdNewSet");
  // Makes the other window active and then returns to the editor, as happens when a box or dialog
  // closes.
  const auto activateAfter = [&window](QWidget& other) {
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&window);
    other.hide();
  };
  QMessageBox message(&window);
  QDialog dialog(&window);
  window.show();
  // The focus is put on a button first. Coming back from a message box has to leave it there,
  // while coming back from an ordinary dialog moves it to the tree, so the two calls need this
  // order.
  box.setFocus();
  activateAfter(message);
  EXPECT_EQ(QApplication::focusWidget(), &box)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  activateAfter(dialog);
  EXPECT_TRUE(Tree().hasFocus());
}

TEST_F(EditorTest, TheSettingPageCarriesItsTooltipsAndInputLengths) {
  Open();
  const std::string condition =
      "右クリックメニューでマクロ等が入力できます。IF書式、名前存在チェック書式等を使用してTrue又は"
      "Falseを設定します。";
  const std::string time = "「18:15」のように入力し、追加ボタンを押します。";
  const std::string list = "リストを選択し、削除ボタンで削除できます。";
  const std::pair<const char*, std::string> tips[] = {
      {"txtScheduleCondition", condition},
      {"txtScheduleTargetExt", "「*.xdw;*.pdf」のように入力します。"},
      {"txtScheduleTimeIn", time},
      {"txtScheduleIntervalNoExecStart", time},
      {"txtScheduleIntervalNoExecEnd", time},
      {"lstScheduleTime", list},
      {"lstScheduleIntervalNoExec", list},
      {"optLogMode_0", "ひとつのファイルに巡回的にログを出力します。"},
      {"optLogMode_1", "日付単位にファイルを分けて出力します。 ex) Log20010801.txt"},
  };
  for (const auto& [control, tip] : tips) {
    EXPECT_EQ(Control<QWidget>(control).toolTip().toStdString(), tip) << control;
  }
  // The limits follow the form of the input: a time such as 18:15 has 5 characters, a port up to
  // 65535 has 5 digits, and the interval's hour, minute and second have 2 each.
  const std::pair<const char*, int> lengths[] = {
      {"txtScheduleIntervalHour", 2}, {"txtScheduleIntervalMinute", 2},
      {"txtScheduleIntervalSecond", 2}, {"txtScheduleSizeCheckCount", 2},
      {"txtScheduleRetryMinute", 2}, {"txtLogMaxLine", 3}, {"txtProcMailSmtpPort", 5},
      {"txtScheduleTimeIn", 5}, {"txtScheduleIntervalNoExecStart", 5},
      {"txtScheduleIntervalNoExecEnd", 5},
  };
  for (const auto& [control, length] : lengths) {
    EXPECT_EQ(Control<QLineEdit>(control).maxLength(), length) << control;
  }
  EXPECT_EQ(Control<QLineEdit>("txtProcMailPassword").echoMode(), QLineEdit::Password);
  // The tabs carry their keys.
  auto& tabs = Control<QTabWidget>("TabBase");
  const char* keys[][2] = {{"Basic", "基本設定"}, {"Schedule", "監視設定"}, {"Log", "ログ設定"},
                           {"Mail", "メール設定"}};
  ASSERT_EQ(tabs.count(), 4);
  for (int i = 0; i < 4; ++i) {
    // The key is kept as tab data, separate from the Japanese caption, and the frame of tab i is
    // named fraBase_i. Moving a tab therefore means keeping all three in step.
    EXPECT_EQ(tabs.tabBar()->tabData(i).toString(), QString(keys[i][0]));
    EXPECT_EQ(tabs.tabText(i), QString(keys[i][1]));
    EXPECT_EQ(tabs.widget(i)->objectName(), QString("fraBase_%1").arg(i));
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
