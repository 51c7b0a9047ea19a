// The insertion menu of the editor's macro text boxes: each box's families as the menu shows
// them, the presses that open it and those that do not, the one menu object, the trees it holds
// while it is up, and the chosen template at the caret.
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTimer>
#include <array>
#include <functional>

#include "EditorTestSupport.h"
#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/MenuPopup.h"

namespace veskolm::gui::editor::testing {
namespace {

// The families as the menu's top level shows them (key and caption), in its own order.
const Texts kMacroSourceMenu = {
    "107 日付書式",       "108 ファイル名書式",   "109 制御書式",         "110 文字列書式",
    "111 数学書式",       "112 読み取りデータ書式", "113 ユーザデータ書式", "114 グローバルデータ書式",
    "115 プラグインデータ書式", "116 配信先取得書式", "117 処理結果書式", "118 実行書式",
    "122 データベース書式", "120 DocuWorksAPI書式", "121 ブラウザフォーム書式"};
const Texts kStepTextMenu = {
    "107 日付書式",       "108 ファイル名書式",   "109 制御書式",         "110 文字列書式",
    "111 数学書式",       "112 読み取りデータ書式", "113 ユーザデータ書式", "114 グローバルデータ書式",
    "115 プラグインデータ書式", "116 配信先取得書式", "117 処理結果書式"};
const Texts kOutputTextMenu = {
    "107 日付書式",       "108 ファイル名書式",   "109 制御書式",         "110 文字列書式",
    "111 数学書式",       "112 読み取りデータ書式", "113 ユーザデータ書式", "114 グローバルデータ書式",
    "115 プラグインデータ書式"};
// The reduced execution family shows the caption of the full one.
const Texts kSettingTextMenu = {"107 日付書式",   "109 制御書式", "110 文字列書式",
                                "111 数学書式",   "114 グローバルデータ書式", "119 実行書式"};

struct BoxFamilies {
  const char* box;
  const Texts* menu;
};
const BoxFamilies kBoxes[] = {
    {"txtMacroSource", &kMacroSourceMenu},
    {"txtQrCondition", &kStepTextMenu},
    {"txtOcrCondition", &kStepTextMenu},
    {"txtAnnoCondition", &kStepTextMenu},
    {"txtAnnoPageNo", &kStepTextMenu},
    {"txtCopyCondition", &kStepTextMenu},
    {"txtCopySplitCondition", &kStepTextMenu},
    {"txtMoveCondition", &kStepTextMenu},
    {"txtMoveSplitCondition", &kStepTextMenu},
    {"txtCommandCondition", &kStepTextMenu},
    {"txtCommandName", &kStepTextMenu},
    {"txtScriptCondition", &kStepTextMenu},
    {"txtScriptSource", &kStepTextMenu},
    {"txtMacroCondition", &kStepTextMenu},
    {"txtCreateDwCondition", &kStepTextMenu},
    {"txtCopyFolder", &kOutputTextMenu},
    {"txtCopyFileRename", &kOutputTextMenu},
    {"txtMoveFolder", &kOutputTextMenu},
    {"txtMoveFileRename", &kOutputTextMenu},
    {"txtCreateDwOutputFolder", &kOutputTextMenu},
    {"txtCreateDwFileRename", &kOutputTextMenu},
    {"txtCreateDwPaperSize", &kOutputTextMenu},
    {"txtScheduleCondition", &kSettingTextMenu},
    {"txtScheduleFolder", &kSettingTextMenu},
    {"txtLogFileName", &kSettingTextMenu},
    {"txtErrorLogFileName", &kSettingTextMenu},
};

// What the user sees of each menu shown: the families after the edit commands, and how many
// hold each tree (the program's BasicSet, the window's ProcSet, DetailSet, ProcPropertySet)
// while it is up.
class RecordingPopup : public editorkit::MenuPopup {
 public:
  using Uses = std::array<long, 4>;
  explicit RecordingPopup(std::function<Uses()> uses) : uses_(std::move(uses)) {
    editorkit::ThisGuiThread().popup = this;
  }
  ~RecordingPopup() override { editorkit::ThisGuiThread().popup = nullptr; }
  QAction* Exec(QMenu& vMenu, const QPoint& vPosition) override {
    Texts families;
    bool pastEditCommands = false;
    for (const QAction* item : vMenu.actions()) {
      const auto info = editorkit::GetMenuItemInfo(*item);
      if (pastEditCommands) families.push_back(std::to_string(info.wID) + " " + info.text);
      pastEditCommands = pastEditCommands || info.wID == kFamilySeparator;
    }
    shown.push_back(families);
    uses.push_back(uses_());
    return scripted.Exec(vMenu, vPosition);
  }

  static constexpr std::int32_t kFamilySeparator = 106;
  editorkit::ScriptedMenuPopup scripted;
  std::vector<Texts> shown;
  std::vector<Uses> uses;

 private:
  std::function<Uses()> uses_;
};

class InsertionMenusTest : public EditorTest {
 protected:
  void SetUp() override {
    SettingsTrees trees;
    trees.Set("設定1", "A");
    WriteSettings(trees);
    Open();
  }

  RecordingPopup::Uses Uses() const {
    return {main::ThisProgram().gcBasicSet.use_count(), window_->ProcSet().use_count(),
            window_->DetailSet().use_count(), window_->ProcPropertySet().use_count()};
  }
  // Where the box's presses arrive.
  static QWidget& PressTarget(QWidget& box) {
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(&box);
    return scrolling != nullptr ? *scrolling->viewport() : box;
  }
  static void Press(QWidget& box, Qt::MouseButton button, Qt::MouseButtons held = Qt::NoButton) {
    QWidget& target = PressTarget(box);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), button, held | button,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target.mapToGlobal(at), button, held,
                        Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
  }
  // Whether the box's own context menu shows on a context-menu request.
  static bool OwnMenuShows(QWidget& box) {
    bool shows = false;
    QTimer::singleShot(0, [&shows] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        shows = true;
        menu->close();
      }
    });
    QWidget& target = PressTarget(box);
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), target.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&target, &context);
    QApplication::processEvents();
    return shows;
  }
};

TEST_F(InsertionMenusTest, EachBoxOffersItsFamiliesAndNeverItsOwnMenu) {
  RecordingPopup popup([this] { return Uses(); });
  const RecordingPopup::Uses before = Uses();
  for (const BoxFamilies& row : kBoxes) {
    SCOPED_TRACE(row.box);
    QWidget& box = Control<QWidget>(row.box);
    const std::size_t shown = popup.shown.size();
    Press(box, Qt::RightButton);
    ASSERT_EQ(popup.shown.size(), shown + 1);
    EXPECT_EQ(popup.shown.back(), *row.menu);
    // The menu object held every tree while it was up; once it closed, the program's BasicSet
    // alone: one object, whichever box was clicked before.
    EXPECT_EQ(popup.uses.back(), (RecordingPopup::Uses{before[0] + 1, before[1] + 1, before[2] + 1,
                                                       before[3] + 1}));
    EXPECT_EQ(Uses(), (RecordingPopup::Uses{before[0] + 1, before[1], before[2], before[3]}));
    EXPECT_EQ(box.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(OwnMenuShows(box));
    EXPECT_EQ(popup.shown.size(), shown + 1);
  }
}

TEST_F(InsertionMenusTest, OnlyTheRightButtonAloneOpensTheMenu) {
  RecordingPopup popup([this] { return Uses(); });
  QLineEdit& box = Control<QLineEdit>("txtLogFileName");
  Press(box, Qt::LeftButton);
  Press(box, Qt::MiddleButton);
  Press(box, Qt::RightButton, Qt::LeftButton);
  EXPECT_TRUE(popup.shown.empty());
  EXPECT_EQ(Window().AppMenu(), nullptr);

  Press(box, Qt::RightButton);
  EXPECT_EQ(popup.shown.size(), 1u);
  EXPECT_NE(Window().AppMenu(), nullptr);
}

TEST_F(InsertionMenusTest, AChosenTemplateLandsAtTheCaretOfThatBox) {
  RecordingPopup popup([this] { return Uses(); });
  QLineEdit& folder = Control<QLineEdit>("txtScheduleFolder");
  folder.setText("/scan/");
  folder.setCursorPosition(6);
  popup.scripted.QueueKey(608);  // the folder check of the reduced execution family
  Press(folder, Qt::RightButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(folder.text(), QString("/scan/{%EXISTS_FOLDER(フォルダ名)}"));

  // An entry of the full execution family is not in the setting's set: nothing lands.
  QLineEdit& log = Control<QLineEdit>("txtLogFileName");
  log.setText("log.txt");
  popup.scripted.QueueKey(621);
  Press(log, Qt::RightButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(log.text(), QString("log.txt"));

  // A multi-line box: at the caret, between its lines.
  QPlainTextEdit& source = Control<QPlainTextEdit>("txtMacroSource");
  source.setPlainText("前\n後");
  QTextCursor caret = source.textCursor();
  caret.setPosition(2);
  source.setTextCursor(caret);
  popup.scripted.QueueKey(954);
  Press(source, Qt::RightButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(source.toPlainText(), QString("前\n{%MOD(数値,数値)}後"));
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
