// The global-data dialog: the rows in stored order, add, change and delete with their refusals
// and the file after each, the two layouts of the text box, the keys, and the insertion menu of
// the text box over the program's trees.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <array>

#include "DialogTestSupport.h"
#include "gui/editor/frmGlobalData.h"
#include "gui/editorkit/InsertionEntries.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/Twips.h"

namespace veskolm::gui::editor::testing {
namespace {

// Name of the thread inside BasicSet that holds the entries. The fixture both writes and reads
// under it.
constexpr char kThread[] = "グローバルデータ";

// Fixture that compares an entry list in three places: the rows of the window, the program's
// BasicSet and the file. All three come back as ordered pairs of name and text, so one expected
// list checks contents and order together. A test calls StartWith first and Open second, and
// Activate as well when it depends on the focus.
class GlobalDataTest : public DialogTest {
 protected:
  // The settings file with one setting and these global data, read by the program.
  void StartWith(const std::vector<std::pair<std::string, std::string>>& entries) {
    SettingsTrees trees;
    trees.Set("設定1", "書類の整理");
    trees.basic->CreateThread("オプション設定")->CreateThread("txtMessageMaxLine")->AddData("500", "Text");
    // With no entries the thread is not created at all, so a test can see the first add create it.
    if (!entries.empty()) {
      auto data = trees.basic->CreateThread(kThread);
      // AddData takes the value first and the key second, the reverse of the pair.
      for (const auto& [name, text] : entries) data->AddData(text, name);
    }
    Start(trees);
    // Taken after the settings are loaded, as the baseline that shows a save of global data leaves
    // ProcSet alone.
    procSet_ = SectionText("ProcSet");
  }
  frmGlobalData& Open() {
    data_ = std::make_unique<frmGlobalData>();
    return *data_;
  }
  template <class Widget>
  Widget& Get(const char* name) {
    // Looks the control up by its object name in the current window, so Open() has to come first.
    return ChildOf<Widget>(*data_, name);
  }
  QTreeWidget& List() { return Get<QTreeWidget>("livStringList"); }
  QLineEdit& Name() { return Get<QLineEdit>("txtName"); }
  QPlainTextEdit& Text() { return Get<QPlainTextEdit>("txtString"); }
  QCheckBox& MultiLine() { return Get<QCheckBox>("chkMultiLine"); }

  using Entries = std::vector<std::pair<std::string, std::string>>;
  // The rows: name and stored text.
  Entries Rows() {
    Entries rows;
    for (int i = 0; i < List().topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = List().topLevelItem(i);
      // The second column shows a shortened single line; the full text with its line breaks is
      // kept in the item's UserRole data. Reading the visible text here would hide a lost break.
      rows.emplace_back(row->text(0).toStdString(), row->data(1, Qt::UserRole).toString().toStdString());
    }
    return rows;
  }
  static Entries EntriesOf(const StructuredDataPtr& basicSet) {
    Entries entries;
    const auto data = basicSet->FindThread(kThread);
    // A missing thread and an empty one both give an empty list. A test that cares about the
    // difference has to check the keys of BasicSet.
    if (!data) return entries;
    for (const auto& key : data->RefDataKey()) entries.emplace_back(key, data->DataValue(key));
    return entries;
  }
  static Entries Stored() { return EntriesOf(main::ThisProgram().gcBasicSet); }
  Entries InFile() { return EntriesOf(Section("BasicSet")); }
  // The file holds the program's BasicSet, the settings untouched, readable by its owner alone.
  void ExpectSaved() {
    // The file is compared with the program's tree, not with an expected list, so a test still has
    // to check the entries themselves.
    EXPECT_EQ(SectionText("BasicSet"), BasicSetText());
    EXPECT_EQ(SectionText("ProcSet"), procSet_);
    EXPECT_EQ(ModeOf(UserIni()), 0600u);
  }
  // Sets the boxes directly, without key events, so the handling of Enter is not exercised here.
  void Type(const std::string& name, const std::string& text) {
    Name().setText(QString::fromStdString(name));
    Text().setPlainText(QString::fromStdString(text));
  }
  void Choose(int row) {
    // Selecting a row overwrites both boxes, so a test that edits a listed entry has to choose
    // first and type afterwards.
    List().setCurrentItem(List().topLevelItem(row));
    QApplication::processEvents();
  }

  std::unique_ptr<frmGlobalData> data_;
  std::string procSet_;
};

TEST_F(GlobalDataTest, TheRowsShowTheStoredEntriesInTheirOrder) {
  StartWith({{"保存先", "/srv/書庫"}, {"会社名", "株式会社ドラベリン"}, {"署名", "営業部\r\n山田"}});
  Open();
  EXPECT_EQ(Rows(), (Entries{{"保存先", "/srv/書庫"}, {"会社名", "株式会社ドラベリン"}, {"署名", "営業部\r\n山田"}}));
  // A text of several lines shows on one line.
  EXPECT_EQ(List().topLevelItem(2)->text(1), QString("営業部↵山田"));
  EXPECT_EQ(List().headerItem()->text(0), QString("名前"));
  EXPECT_EQ(List().headerItem()->text(1), QString("文字列"));
  EXPECT_EQ(List().selectedItems().size(), 0);
  EXPECT_TRUE(Name().text().isEmpty());
  for (const auto& [control, caption] : {std::pair{"cmdAdd", "追加"}, {"cmdUpdate", "変更"},
                                         {"cmdDelete", "削除"}, {"cmdClose", "閉じる"}}) {
    EXPECT_EQ(Get<QPushButton>(control).text().toStdString(), caption);
  }
  EXPECT_EQ(MultiLine().text(), QString("複数行表示"));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(GlobalDataTest, TheFirstAddMakesTheThreadAtTheEndAndSavesIt) {
  StartWith({});
  frmGlobalData& window = Open();
  EXPECT_EQ(List().topLevelItemCount(), 0);
  Type("  保存先 ", "/srv/書庫/{%DATE(yyyy)}");
  window.cmdAdd_Click();
  EXPECT_TRUE(Shown().empty());
  // Names and texts as typed, blanks included; the boxes keep them.
  const Entries expected = {{"  保存先 ", "/srv/書庫/{%DATE(yyyy)}"}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(Stored(), expected);
  // The new thread goes after the existing options thread, and that thread is kept.
  EXPECT_EQ(Keys(main::ThisProgram().gcBasicSet), (Texts{"オプション設定", kThread}));
  EXPECT_EQ(InFile(), expected);
  ExpectSaved();
  EXPECT_EQ(Name().text(), QString("  保存先 "));
  EXPECT_EQ(Text().toPlainText(), QString("/srv/書庫/{%DATE(yyyy)}"));
  // The all-users copy is off: none is made.
  EXPECT_FALSE(fs::exists(AllUsersIni()));
}

TEST_F(GlobalDataTest, AddRefusesBlanksAndANameTakenInAnyLetterCase) {
  StartWith({{"Company", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}});
  const std::string file = Bytes(UserIni());
  struct Case {
    const char* name;
    const char* text;
    const char* message;
    const char* focus;
  };
  // The stored name is Company, and the last two cases differ from it only in letter case. A blank
  // name is refused before the text matters, and a new name with a blank text gets the message
  // about the text.
  const Case cases[] = {
      {"", "x", "名前を入力してください。", "txtName"},
      {"   ", "x", "名前を入力してください。", "txtName"},
      {"新しい名前", "  ", "文字列を入力してください。", "txtString"},
      {"Company", "x", "重複する名前は設定できません。", "txtName"},
      {"保存先", "x", "重複する名前は設定できません。", "txtName"},
      {"COMPANY", "x", "重複する名前は設定できません。", "txtName"},
      {"company", "x", "重複する名前は設定できません。", "txtName"},
  };
  frmGlobalData& window = Open();
  Activate(window);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh service object drops the boxes recorded and the answers queued by the previous case.
    ui_ = veskolm::testing::HeadlessUiServices();
    // The focus starts on the list, so finding it on a box afterwards shows that the refusal moved
    // it there.
    List().setFocus();
    Type(test.name, test.text);
    window.cmdAdd_Click();
    EXPECT_EQ(Shown(), (BoxList{{test.message, "エラーメッセージ"}}));
    EXPECT_EQ(FocusName(), test.focus);
  }
  const Entries unchanged = {{"Company", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}};
  EXPECT_EQ(Rows(), unchanged);
  EXPECT_EQ(Stored(), unchanged);
  // Comparing bytes also rules out a rewrite that would change the file without changing its
  // entries.
  EXPECT_EQ(Bytes(UserIni()), file);
}

TEST_F(GlobalDataTest, ChangeKeepsThePlaceAndRefusesANameNotListed) {
  StartWith({{"会社名", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}, {"署名", "山田"}});
  frmGlobalData& window = Open();
  Activate(window);
  // 保存先2 is not listed. Change looks the entry up by the name in the box, so a new name is refused
  // with a hint to use 追加 instead of renaming a row.
  Type("保存先2", "/srv/別");
  window.cmdUpdate_Click();
  EXPECT_EQ(Shown(), (BoxList{{"名前を変更した場合は、追加ボタンを押してください。", "エラーメッセージ"}}));
  EXPECT_EQ(FocusName(), "txtName");
  EXPECT_EQ(Stored(), (Entries{{"会社名", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}, {"署名", "山田"}}));

  ui_ = veskolm::testing::HeadlessUiServices();
  // Choosing the row puts 保存先 into the name box, which is the name the change below goes by.
  Choose(1);
  MultiLine().click();
  // The box works with a bare newline while the store uses CR LF. "/srv/書庫", newline,
  // "{%DATE(yyyy)}" is therefore saved with \r\n, and the row shows ↵ in its place.
  Text().setPlainText("/srv/書庫\n{%DATE(yyyy)}");
  window.cmdUpdate_Click();
  EXPECT_TRUE(Shown().empty());
  const Entries changed = {{"会社名", "株式会社ドラベリン"}, {"保存先", "/srv/書庫\r\n{%DATE(yyyy)}"}, {"署名", "山田"}};
  EXPECT_EQ(Rows(), changed);
  EXPECT_EQ(Stored(), changed);
  EXPECT_EQ(InFile(), changed);
  EXPECT_EQ(List().topLevelItem(1)->text(1), QString("/srv/書庫↵{%DATE(yyyy)}"));
  ExpectSaved();
}

TEST_F(GlobalDataTest, DeleteAsksFirstAndTheDeleteKeyDoesTheSame) {
  StartWith({{"会社名", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}, {"署名", "山田"}});
  frmGlobalData& window = Open();
  Activate(window);
  // Nothing selected.
  Name().setFocus();
  window.cmdDelete_Click();
  EXPECT_EQ(Shown(), (BoxList{{"削除する設定をリストから選択してください。", "エラーメッセージ"}}));
  EXPECT_EQ(FocusName(), "livStringList");

  // No keeps it.
  ui_ = veskolm::testing::HeadlessUiServices();
  Choose(1);
  // The answer has to be queued before the click, because the question is put and answered inside
  // the handler.
  ui_.QueueAnswer(common::msgbox::kAnswerNo);
  Get<QPushButton>("cmdDelete").click();
  EXPECT_EQ(Shown(), (BoxList{{"保存先を削除してもよろしいですか？", "確認"}}));
  // The mask keeps only the default-button bits of the style, so icon and button flags do not
  // matter here.
  EXPECT_EQ(ui_.Boxes().front().style & common::msgbox::kDefaultButtonMask, common::msgbox::kDefaultButton1);
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Name().text(), QString("保存先"));

  // Yes, by the Delete key on the list.
  ui_ = veskolm::testing::HeadlessUiServices();
  // Row 1 is still selected after the No, so the key acts on 保存先 without choosing again.
  ui_.QueueAnswer(common::msgbox::kAnswerYes);
  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(Shown(), (BoxList{{"保存先を削除してもよろしいですか？", "確認"}}));
  const Entries left = {{"会社名", "株式会社ドラベリン"}, {"署名", "山田"}};
  EXPECT_EQ(Rows(), left);
  EXPECT_EQ(Stored(), left);
  EXPECT_EQ(InFile(), left);
  ExpectSaved();
  EXPECT_TRUE(Name().text().isEmpty());
  EXPECT_TRUE(Text().toPlainText().isEmpty());
  // Nothing is selected after a delete, so a second key press deletes nothing.
  ui_ = veskolm::testing::HeadlessUiServices();
  // No answer is queued this time, since the handler has to stop before it asks.
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(Shown(), (BoxList{{"削除する設定をリストから選択してください。", "エラーメッセージ"}}));
  EXPECT_EQ(Rows(), left);

  // An empty list.
  for (int i = 0; i < 2; ++i) {
    // Two rows are left. Row 0 is chosen in both rounds because the remaining row moves up after
    // the first delete.
    ui_ = veskolm::testing::HeadlessUiServices();
    ui_.QueueAnswer(common::msgbox::kAnswerYes);
    Choose(0);
    window.cmdDelete_Click();
  }
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(InFile().empty());
  ui_ = veskolm::testing::HeadlessUiServices();
  QTest::keyClick(&List(), Qt::Key_Delete);
  // An empty list has its own message, different from the one for a list with nothing selected.
  EXPECT_EQ(Shown(), (BoxList{{"削除する設定がありません。", "エラーメッセージ"}}));
}

TEST_F(GlobalDataTest, ChoosingARowFillsTheBoxesAndPicksTheLayout) {
  StartWith({{"会社名", "株式会社ドラベリン"}, {"署名", "営業部\r\n山田 太郎"}});
  frmGlobalData& window = Open();
  const int dpi = window.logicalDpiY();
  // A twip is 1/1440 inch. At 96 dpi 3495 twips are 3495 * 96 / 1440 = 233 pixels, and the same
  // sum at the window's own dpi keeps the test independent of the screen.
  const auto twips = [dpi](int value) { return editorkit::TwipsToPixels(value, dpi); };
  const auto expectLayout = [&](int listHeight, int nameTop, int stringTop, int stringHeight) {
    EXPECT_EQ(List().height(), twips(listHeight));
    EXPECT_EQ(Name().y(), twips(nameTop));
    EXPECT_EQ(Get<QLabel>("lblName").y() >= twips(nameTop), true);
    EXPECT_EQ(Text().y(), twips(stringTop));
    // The height is a lower bound, so the box may be taller than designed. The two checks after it
    // make sure the buttons still lie below it and inside the window.
    EXPECT_GE(Text().height(), twips(stringHeight));
    EXPECT_GT(Get<QPushButton>("cmdAdd").y(), Text().geometry().bottom());
    EXPECT_LE(Get<QPushButton>("cmdAdd").geometry().bottom(), window.height());
  };
  // The design layout is the one-line one.
  expectLayout(3495, 3960, 4320, 270);
  const int oneLineHeight = Text().height();

  Choose(1);
  EXPECT_EQ(Name().text(), QString("署名"));
  EXPECT_EQ(Text().toPlainText(), QString("営業部\n山田 太郎"));
  EXPECT_TRUE(MultiLine().isChecked());
  // Compared with the one-line layout, the list gives up 720 twips (3495 - 2775), the name and
  // text boxes move up by 720, and the text box grows by 720 (990 - 270). Its designed lower edge
  // stays at 4590 in both layouts.
  expectLayout(2775, 3240, 3600, 990);
  EXPECT_GT(Text().height(), oneLineHeight);

  Choose(0);
  EXPECT_FALSE(MultiLine().isChecked());
  expectLayout(3495, 3960, 4320, 270);

  // Unchecking joins the lines in the box; the store follows only a change.
  Choose(1);
  // The row turned the check box on, so this click turns it off. The break is removed without a
  // blank in its place: 営業部 and 山田 太郎 become 営業部山田 太郎.
  MultiLine().click();
  EXPECT_EQ(Text().toPlainText(), QString("営業部山田 太郎"));
  // The stored text still has its break, so unchecking by mistake loses nothing until 変更 is
  // pressed.
  EXPECT_EQ(Stored()[1].second, "営業部\r\n山田 太郎");
  window.cmdUpdate_Click();
  EXPECT_EQ(Stored()[1].second, "営業部山田 太郎");
  EXPECT_EQ(InFile()[1].second, "営業部山田 太郎");
  // The boxes show the text as typed, in a fixed-pitch font.
  EXPECT_TRUE(QFontInfo(Text().font()).fixedPitch() || QFontInfo(Text().font()).family().contains("Gothic"));
}

TEST_F(GlobalDataTest, TheKeysOfTheWindow) {
  StartWith({{"会社名", "株式会社ドラベリン"}});
  frmGlobalData& window = Open();
  Activate(window);
  // One line stays one line.
  Text().setFocus();
  QTest::keyClicks(&Text(), "ab");
  QTest::keyClick(&Text(), Qt::Key_Return);
  // Qt reports the main Return key and the keypad's Enter as different keys, so both have to be
  // swallowed while the box holds one line.
  QTest::keyClick(&Text(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClicks(&Text(), "c");
  EXPECT_EQ(Text().toPlainText(), QString("abc"));
  MultiLine().setChecked(true);
  Text().setFocus();
  QTest::keyClick(&Text(), Qt::Key_Return);
  QTest::keyClicks(&Text(), "d");
  EXPECT_EQ(Text().toPlainText(), QString("abc\nd"));

  // Ctrl+A selects a box's whole text and types nothing.
  Text().moveCursor(QTextCursor::Start);
  // The caret was moved to the start without a selection, so the whole selection comes from this
  // key.
  QTest::keyClick(&Text(), Qt::Key_A, Qt::ControlModifier);
  // QTextCursor::selectedText() returns U+2029 where the text has a line break, hence the
  // separator in the expected string.
  EXPECT_EQ(Text().textCursor().selectedText(), QString("abc") + QChar::ParagraphSeparator + "d");
  // The name is one already listed. If Enter pressed 追加, the duplicate message would appear and
  // the check for no boxes would fail.
  Name().setText("会社名");
  Name().setFocus();
  Name().setCursorPosition(1);
  QTest::keyClick(&Name(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Name().selectedText(), QString("会社名"));

  // Enter in the name box presses no button; Enter on a button presses it.
  QTest::keyClick(&Name(), Qt::Key_Return);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(window.isVisible());
  Get<QPushButton>("cmdUpdate").setFocus();
  QTest::keyClick(&Get<QPushButton>("cmdUpdate"), Qt::Key_Return);
  // The button saves what the boxes hold by now, so the text typed above arrives with its newline
  // turned into CR LF.
  EXPECT_EQ(Stored(), (Entries{{"会社名", "abc\r\nd"}}));

  // The tab order runs from the list through the boxes to the buttons.
  List().setFocus();
  Texts order = {FocusName()};
  // Seven steps from the list visit the remaining seven controls. The step out of txtString also
  // shows that Tab moves on there instead of being typed into the text.
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(FocusName());
  }
  EXPECT_EQ(order, (Texts{"livStringList", "txtName", "txtString", "chkMultiLine", "cmdAdd",
                          "cmdUpdate", "cmdDelete", "cmdClose"}));

  // Escape closes.
  QTest::keyClick(&List(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(GlobalDataTest, ChangesAreCopiedForAllUsersAndAFailedWriteIsSaid) {
  StartWith({{"会社名", "株式会社ドラベリン"}});
  // The option is set in the loaded tree, not in the file, so it reaches the file only with the
  // first save. That same save already has to obey it.
  main::ThisProgram().gcBasicSet->Thread("オプション設定")->CreateThread("chkCopyIniFileToAllUsers")->AddData("1", "Value");
  frmGlobalData& window = Open();
  Type("保存先", "/srv/書庫");
  window.cmdAdd_Click();
  ASSERT_TRUE(fs::exists(AllUsersIni()));
  EXPECT_EQ(Bytes(AllUsersIni()), Bytes(UserIni()));

  // The per-user file's place is taken by a folder.
  fs::remove(UserIni());
  // A directory under the file's own name makes writing there fail. The file has to be removed
  // first, or the directory could not be created.
  fs::create_directories(UserIni());
  const std::string allUsers = Bytes(AllUsersIni());
  // The steps build on each other: 署名 is added, then changed, then row 0, 会社名, is deleted. The
  // order matters for the rows expected at the end.
  const std::function<void()> changes[] = {
      [&] { Type("署名", "山田"); window.cmdAdd_Click(); },
      [&] { Type("署名", "山田 太郎"); window.cmdUpdate_Click(); },
      [&] {
        // Queued inside the step because the loop replaces the service object just before calling
        // it.
        ui_.QueueAnswer(common::msgbox::kAnswerYes);
        Choose(0);
        window.cmdDelete_Click();
      },
  };
  for (const auto& change : changes) {
    ui_ = veskolm::testing::HeadlessUiServices();
    change();
    const BoxList shown = Shown();
    ASSERT_FALSE(shown.empty());
    // The delete shows its question before the error, so the error is looked for at the end of the
    // list and not at the front.
    EXPECT_EQ(shown.back().second, "エラーメッセージ");
    EXPECT_FALSE(shown.back().first.empty());
  }
  // The changes stay in the window and the tree; the all-users copy is not touched.
  EXPECT_EQ(Rows(), (Entries{{"保存先", "/srv/書庫"}, {"署名", "山田 太郎"}}));
  // A failed write does not roll the tree back, so window and program stay equal while the file
  // lags behind.
  EXPECT_EQ(Stored(), Rows());
  EXPECT_EQ(Bytes(AllUsersIni()), allUsers);
}

// The menu of the string box, as a user would see it: the captions of the top level, and the
// trees the menu object holds while it is up.
class RecordingPopup : public editorkit::MenuPopup {
 public:
  // Installs itself as the thread's popup for its lifetime, so it has to be created before the
  // first right-click. The destructor sets the pointer to null and does not restore an earlier
  // popup.
  RecordingPopup() { editorkit::ThisGuiThread().popup = this; }
  ~RecordingPopup() override { editorkit::ThisGuiThread().popup = nullptr; }
  // Runs while the menu object is alive, which is the only moment its hold on the trees can be
  // seen. It records captions and reference counts, then lets the scripted popup decide which
  // entry is chosen.
  QAction* Exec(QMenu& vMenu, const QPoint& vPosition) override {
    Texts captions;
    for (const QAction* item : vMenu.actions()) {
      // Only entries with a submenu are families; separators and plain commands are passed over.
      if (item->menu() != nullptr) captions.push_back(item->text().toStdString());
    }
    families.push_back(captions);
    const auto& program = main::ThisProgram();
    uses.push_back({program.gcBasicSet.use_count(), program.gcProcSet.use_count(),
                    program.gcDetailSet.use_count(), program.gcProcPropertySet.use_count()});
    return scripted.Exec(vMenu, vPosition);
  }

  editorkit::ScriptedMenuPopup scripted;
  std::vector<Texts> families;
  std::vector<std::array<long, 4>> uses;
};

TEST_F(GlobalDataTest, ARightClickInTheTextBoxOpensTheGlobalDataFamilies) {
  StartWith({{"会社名", "株式会社ドラベリン"}, {"保存先", "/srv/書庫"}});
  RecordingPopup popup;
  frmGlobalData& window = Open();
  Activate(window);
  QWidget* viewport = Text().viewport();
  const auto& program = main::ThisProgram();
  // Taken after the window is open, so references it may hold itself are already counted and only
  // the menu's own show as a difference.
  const std::array<long, 4> before = {program.gcBasicSet.use_count(), program.gcProcSet.use_count(),
                                      program.gcDetailSet.use_count(), program.gcProcPropertySet.use_count()};
  // The events go to the viewport, where a QPlainTextEdit receives its mouse input. As in real
  // input, the press reports the button among those held and the release no longer does.
  const auto press = [&](Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                      button, held | button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                        button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
  };
  // Left, middle, and right with the left held show nothing.
  press(Qt::LeftButton, Qt::NoButton);
  press(Qt::MiddleButton, Qt::NoButton);
  press(Qt::RightButton, Qt::LeftButton);
  EXPECT_TRUE(popup.families.empty());
  EXPECT_EQ(window.AppMenu(), nullptr);

  // The focus is moved away first, so the later check proves that the right-click itself brings it
  // to the text box.
  Name().setFocus();
  press(Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(popup.families.size(), 1u);
  EXPECT_EQ(popup.families[0],
            (Texts{"日付書式", "ファイル名書式", "制御書式", "文字列書式", "数学書式",
                   "ユーザデータ書式", "グローバルデータ書式", "プラグインデータ書式", "実行書式",
                   "データベース書式", "DocuWorksAPI書式", "ブラウザフォーム書式"}));
  EXPECT_EQ(FocusName(), "txtString");
  // The object held all four trees while the menu was up, and none once it closed.
  EXPECT_EQ(popup.uses[0], (std::array<long, 4>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1}));
  const std::array<long, 4> after = {program.gcBasicSet.use_count(), program.gcProcSet.use_count(),
                                     program.gcDetailSet.use_count(), program.gcProcPropertySet.use_count()};
  EXPECT_EQ(after, before);
  const editorkit::AppMenuClass* first = window.AppMenu();
  ASSERT_NE(first, nullptr);

  // A second right-click makes a new object in its place; a chosen global name lands at the caret.
  Text().setPlainText("先頭:");
  Text().moveCursor(QTextCursor::End);
  // The names are numbered from 1 after the base in stored order, so 2 stands for 保存先 and 1 would
  // be 会社名.
  popup.scripted.QueueKey(editorkit::kGlobalDataNameKeyBase + 2);
  press(Qt::RightButton, Qt::NoButton);
  // Delivers whatever was posted while the menu was up, so the inserted text is in the box before
  // it is read.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(popup.families.size(), 2u);
  EXPECT_EQ(Text().toPlainText(), QString("先頭:{%GET_GLOBAL_DATA(保存先)}"));
  EXPECT_NE(window.AppMenu(), nullptr);

  // The box's own context menu never shows.
  EXPECT_EQ(Text().contextMenuPolicy(), Qt::NoContextMenu);
  bool ownMenu = false;
  // A context menu would run its own event loop and block the test inside sendEvent. The timer
  // fires within that loop, notes the menu and closes it.
  QTimer::singleShot(0, [&ownMenu] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      ownMenu = true;
      menu->close();
    }
  });
  QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(viewport, &context);
  // If no menu opened, the timer is still pending. Running it here, while ownMenu is in scope,
  // completes the check and keeps the captured reference valid.
  QApplication::processEvents();
  EXPECT_FALSE(ownMenu);
  EXPECT_EQ(popup.families.size(), 2u);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
