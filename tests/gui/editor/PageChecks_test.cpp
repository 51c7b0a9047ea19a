// The checks of the pages before they are left: each case sets some boxes of one node's page,
// runs the page's check, and looks at the answer, the box shown, the tab
// brought forward and the box that has the focus.
#include <QTabBar>
#include <functional>

#include "StepPageTestSupport.h"
#include "gui/editor/PageChecks.h"

namespace veskolm::gui::editor::testing {
namespace {

// Checks what the editor's pages accept, and what happens to the window when one refuses. The
// first test opens one window with a step for each kind of step page and walks kCases: it makes
// the row's node current, resets the page, lets the row fill its boxes, calls Check and compares
// the outcome. The helpers ending in Valid lay down values that pass, after which a row spoils the
// one it is about, so they must run first in a row. The second test goes through the window's own
// operations and looks at whether a bad page holds them back. Both need a shown, active window,
// since they read the keyboard focus.
constexpr char kSetting[] = "\\設定1\\";

// The setters are public because the free functions and the lambdas of kCases call them from
// outside the class. The two readers stay protected, as the test bodies, which derive from this
// class, are their callers.
class PageCheckTest : public StepPageTest {
 public:
  // Builds 設定1 with nine steps named after their pages, so that a row's node text is also the last
  // part of the tree key: COPY is found under \設定1\COPY\.
  void OpenSteps() {
    SettingsTrees trees;
    trees.Set("設定1", "整理");
    // Pairs of a step's name and its type number, the latter as text because Step takes it that
    // way.
    const char* const steps[][2] = {{"QR", "2"},     {"OCR", "3"},   {"COPY", "4"},   {"MOVE", "5"},
                                    {"COMMAND", "6"}, {"Script", "7"}, {"Macro", "8"}, {"ANNO", "9"},
                                    {"CreateDw", "10"}};
    for (const auto& step : steps) trees.Step("設定1", step[0], step[1]);
    OpenOn(trees);
    Window().show();
    // QApplication::focusWidget reports a widget only while one of the program's windows is
    // active, so without this the focus comparisons would see an empty name.
    QApplication::setActiveWindow(&Window());
  }
  void Text(const char* name, const char* text) {
    // Tries a single-line box first and falls back to a multi-line one, so rows need not know
    // which kind a name stands for. A name that fits neither makes Control throw, which fails the
    // test rather than skipping the value.
    if (auto* line = Window().findChild<QLineEdit*>(name)) {
      line->setText(QString::fromUtf8(text));
    } else {
      Control<QPlainTextEdit>(name).setPlainText(QString::fromUtf8(text));
    }
  }
  // A text longer than the box lets one type: what the check makes of it, should it get there.
  void LongText(const char* name, const char* text) {
    // QLineEdit::setText cuts the text at the maximum length, so the limit has to be raised before
    // the text is set. The new limit stays on the box for the rest of the test, as the rows share
    // one window.
    Control<QLineEdit>(name).setMaxLength(32767);
    Text(name, text);
  }
  // QAbstractButton is the common base of check boxes and radio buttons, so one helper serves both
  // the chk and the opt names.
  void Tick(const char* name, bool on = true) { Control<QAbstractButton>(name).setChecked(on); }
  // Sets the state directly, without going through other controls, so a row can bring a single
  // split or retry box into the check.
  void Enable(const char* name, bool on) { Control<QWidget>(name).setEnabled(on); }
  // Replaces the list's entries with placeholders: a count of 2 gives item0 and item1, and 0
  // leaves the list empty, which is what the rows for a missing folder or time need.
  void Items(const char* name, int count) {
    auto& list = Control<QListWidget>(name);
    list.clear();
    for (int i = 0; i < count; ++i) list.addItem(QString("item%1").arg(i));
  }
 protected:
  // Gives an empty text when nothing has the focus, so a lost focus shows up as a mismatch instead
  // of a null dereference.
  std::string FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : "";
  }
  // Reads the key stored as the tab's data, so the comparison depends neither on the tab's caption
  // nor on its position.
  std::string TabKey() {
    auto& tabs = Control<QTabWidget>("TabBase");
    return tabs.tabBar()->tabData(tabs.currentIndex()).toString().toStdString();
  }
};

// One row of the table. The message decides how the outcome is judged: when it is empty, the page
// must pass and focus and tab are not looked at. Rows that leave out the last value get an empty
// tab, which switches off the tab comparison.
struct CheckCase {
  const char* node;  // the step's key, or "" for the setting
  std::function<void(PageCheckTest&)> set;
  const char* message;  // "" when the page passes
  const char* focus;
  const char* tab = "";  // the tab key chosen on the setting page
};

// The QR page's values that pass, so that a case changes what it tests.
void QrValid(PageCheckTest& t) {
  // 300 lies within the accepted 200 to 600, and the limit of 20 below within 1 to 100.
  t.Text("txtQrDpi", "300");
  t.Text("txtQRLimit", "20");
  // With this option the page number is looked at. The row that chooses optQrPage_1 expects an
  // empty page number to pass.
  t.Tick("optQrPage_0");
  t.Text("txtQrPageNo", "1");
  // With the clip off the coordinates are not judged, which is why the row that only empties
  // txtQrXStart expects a pass. Rows about coordinates tick it again afterwards.
  t.Tick("chkQrClip", false);
}
// Serves both pages, with the flag choosing the folder and rename boxes of the one under test.
void CopyValid(PageCheckTest& t, bool move = false) {
  t.Text(move ? "txtMoveFolder" : "txtCopyFolder", "/tmp/out");
  t.Tick(move ? "chkMoveFileRename" : "chkCopyFileRename", false);
  for (const char* box : {"txtCopySplitAfterPage", "txtCopySplitCondition", "txtCopyRetrySec",
                          "txtMoveSplitAfterPage", "txtMoveSplitCondition", "txtMoveRetrySec"}) {
    // Disabled boxes are left out of the check, so their contents do not matter here. All six are
    // switched off whichever page is tested; a row then enables the one it is about, which has to
    // happen after this call.
    t.Enable(box, false);
  }
}
// A setting with monitoring at an interval of ten seconds over one folder, log and mail off.
void ScheduleValid(PageCheckTest& t) {
  // Only monitoring is on, so a failure in a row built on this comes from the monitoring values
  // unless the row itself turns on log or mail.
  t.Tick("chkProcScheduleSw");
  t.Tick("chkProcLogSw", false);
  t.Tick("chkProcMailSw", false);
  t.Tick("optScheduleSetting_0");
  t.Text("txtScheduleIntervalHour", "0");
  t.Text("txtScheduleIntervalMinute", "0");
  // 0 hours, 0 minutes and 10 seconds is the shortest interval the table expects to pass; 9
  // seconds is refused in a row below.
  t.Text("txtScheduleIntervalSecond", "10");
  t.Items("lstScheduleFolder", 1);
  // With both checks off, the retry values beside them are not judged. A row that tests one ticks
  // its box first.
  t.Tick("chkScheduleSizeCheck", false);
  t.Tick("chkScheduleOpenCheck", false);
}
void MailValid(PageCheckTest& t) {
  // Monitoring and log are checked before mail, so they are turned off here to let the check reach
  // the mail values.
  t.Tick("chkProcScheduleSw", false);
  t.Tick("chkProcLogSw", false);
  t.Tick("chkProcMailSw");
  t.Text("txtProcMailSmtpServer", "smtp.example.jp");
  t.Text("txtProcMailSmtpPort", "25");
  // Ticking this drops the demand for addresses and subject, as a row below shows, so it must be
  // off for a row that expects the subject to be missed.
  t.Tick("chkProcServerSettingOnly", false);
  t.Text("txtProcMailTo", "to@example.jp");
  t.Text("txtProcMailFrom", "from@example.jp");
  t.Text("txtProcMailSubject", "件名");
  // User name and password are asked for only with authentication on, so they need no values here.
  t.Tick("chkProcMailAuthFlag", false);
}
// ScheduleValid writes the three interval boxes too, so it has to come first or it would overwrite
// the values given.
void Interval(PageCheckTest& t, const char* h, const char* m, const char* s) {
  ScheduleValid(t);
  t.Text("txtScheduleIntervalHour", h);
  t.Text("txtScheduleIntervalMinute", m);
  t.Text("txtScheduleIntervalSecond", s);
}

// Many rows sit on an edge of what a check accepts. In the resolution list a space after the comma
// is fine, but "300," leaves an empty last piece that is not a number, and "300,99999" fails on
// its second piece. "9E9" reads as a number, so it gets the range message and not the one about
// digits. A page of "1.5" passes while "0.4" becomes 0 and falls below 1. For an interval of 24
// hours the minutes must be 00, yet 30 seconds pass.
const CheckCase kCases[] = {
    // QR: the resolution list piece by piece, the limit, the page, the clip region.
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "300,400"); }, "", ""},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "300, 400"); }, "", ""},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "300,"); }, "出力解像度は数字で入力してください。", "txtQrDpi"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "  "); }, "出力解像度を入力してください。", "txtQrDpi"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "150"); },
     "出力解像度は200～600の範囲で入力できます。推奨値は300dpiです。", "txtQrDpi"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrDpi", "300,99999"); },
     "出力解像度は200～600の範囲で入力できます。推奨値は300dpiです。", "txtQrDpi"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQRLimit", ""); }, "最大検出個数を入力してください。", "txtQRLimit"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQRLimit", "x"); }, "最大検出個数は数字で入力してください。", "txtQRLimit"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQRLimit", "9E9"); }, "最大検出個数は1～100の範囲で入力できます。", "txtQRLimit"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrPageNo", "1.5"); }, "", ""},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrPageNo", "0.4"); }, "ページは1以上を入力してください。", "txtQrPageNo"},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrPageNo", "一"); }, "ページは数値で入力してください。", "txtQrPageNo"},
    {"QR", [](auto& t) { QrValid(t); t.Tick("optQrPage_1"); t.Text("txtQrPageNo", ""); }, "", ""},
    {"QR", [](auto& t) { QrValid(t); t.Text("txtQrXStart", ""); }, "", ""},
    {"QR", [](auto& t) { QrValid(t); t.Tick("chkQrClip"); t.Text("txtQrXStart", "100"); t.Text("txtQrXEnd", "100"); },
     "X座標(開始)はX座標(終了)より小さい値で入力してください。", "txtQrXStart"},
    {"QR", [](auto& t) { QrValid(t); t.Tick("chkQrClip"); t.Text("txtQrXEnd", "101"); },
     "X座標(終了)は0～100の範囲で入力してください。", "txtQrXEnd"},
    {"QR", [](auto& t) { QrValid(t); t.Tick("chkQrClip"); t.Text("txtQrXStart", "0"); t.Text("txtQrXEnd", "100");
                          // The X pair is given its full range of 0 to 100, so the empty Y start
                          // is the first bad value the check meets.
                          t.Text("txtQrYStart", ""); },
     "Y座標(開始)を入力してください。", "txtQrYStart"},
    {"QR", [](auto& t) { QrValid(t); t.Tick("chkQrClip"); t.Text("txtQrYEnd", "y"); },
     "Y座標(終了)は数字で入力してください。", "txtQrYEnd"},
    {"OCR", [](auto& t) { t.Tick("optOcrPage_0"); t.Text("txtOcrPageNo", ""); }, "ページを入力してください。", "txtOcrPageNo"},
    {"OCR", [](auto& t) { t.Tick("optOcrPage_1"); t.Text("txtOcrPageNo", ""); }, "", ""},
    // A value beyond the 16-bit whole numbers fails the row that converts it, with its message.
    {"OCR", [](auto& t) { t.Tick("optOcrPage_0"); t.Text("txtOcrPageNo", "9E99"); }, "ページは1以上を入力してください。", "txtOcrPageNo"},
    {"COPY", [](auto& t) { CopyValid(t); t.Enable("txtCopySplitAfterPage", true); t.Text("txtCopySplitAfterPage", "9E99"); },
     "分割後ページ数は1以上を入力してください。", "txtCopySplitAfterPage"},
    {"ANNO", [](auto& t) { t.Text("txtAnnoRegExp", " "); }, "正規表現を入力してください。", "txtAnnoRegExp"},
    {"ANNO", [](auto& t) { t.Text("txtAnnoRegExp", "."); t.Tick("optAnnoPage_0"); t.Text("txtAnnoPageNo", "abc"); }, "", ""},
    {"ANNO", [](auto& t) { t.Text("txtAnnoRegExp", "."); t.Tick("optAnnoPage_0"); t.Text("txtAnnoPageNo", ""); },
     "ページを入力してください。", "txtAnnoPageNo"},
    // Copy and move: only the enabled split and retry boxes are looked at.
    {"COPY", [](auto& t) { CopyValid(t); t.Text("txtCopyFolder", ""); }, "コピー先フォルダを入力してください。", "txtCopyFolder"},
    {"MOVE", [](auto& t) { CopyValid(t, true); t.Text("txtMoveFolder", ""); }, "移動先フォルダを入力してください。", "txtMoveFolder"},
    {"COPY", [](auto& t) { CopyValid(t); t.Tick("chkCopyFileRename"); t.Text("txtCopyFileRename", ""); },
     "ファイル名を入力してください。", "txtCopyFileRename"},
    {"COPY", [](auto& t) { CopyValid(t); t.Text("txtCopySplitAfterPage", ""); }, "", ""},
    {"COPY", [](auto& t) { CopyValid(t); t.Enable("txtCopySplitAfterPage", true); t.Text("txtCopySplitAfterPage", ""); },
     "分割後ページ数を入力してください。", "txtCopySplitAfterPage"},
    {"MOVE", [](auto& t) { CopyValid(t, true); t.Enable("txtMoveSplitAfterPage", true); t.Text("txtMoveSplitAfterPage", "0"); },
     "分割後ページ数は1以上を入力してください。", "txtMoveSplitAfterPage"},
    {"COPY", [](auto& t) { CopyValid(t); t.Enable("txtCopySplitCondition", true); t.Text("txtCopySplitCondition", ""); },
     "分割条件を入力してください。", "txtCopySplitCondition"},
    {"COPY", [](auto& t) { CopyValid(t); t.Enable("txtCopyRetrySec", true); t.Text("txtCopyRetrySec", "100"); }, "", ""},
    {"COPY", [](auto& t) { CopyValid(t); t.Enable("txtCopyRetrySec", true); t.Text("txtCopyRetrySec", "0.5"); }, "", ""},
    {"MOVE", [](auto& t) { CopyValid(t, true); t.Enable("txtMoveRetrySec", true); t.LongText("txtMoveRetrySec", "100.5"); },
     "秒数は0～100の範囲で入力してください。", "txtMoveRetrySec"},
    {"MOVE", [](auto& t) { CopyValid(t, true); t.Enable("txtMoveRetrySec", true); t.Text("txtMoveRetrySec", "101"); },
     "秒数は0～100の範囲で入力してください。", "txtMoveRetrySec"},
    {"MOVE", [](auto& t) { CopyValid(t, true); t.Enable("txtMoveRetrySec", true); t.Text("txtMoveRetrySec", "s"); },
     "秒数は数値で入力してください。", "txtMoveRetrySec"},
    {"COMMAND", [](auto& t) { t.Text("txtCommandName", ""); }, "コマンドを入力してください。", "txtCommandName"},
    {"Script", [](auto& t) { t.Text("txtScriptSource", ""); }, "スクリプトを入力してください。", "txtScriptSource"},
    {"Script", [](auto& t) { t.Text("txtScriptSource", "x"); t.Text("txtScriptCommand", "/bin/sh"); t.Text("txtScriptExtention", "sh"); }, "", ""},
    {"Script", [](auto& t) { t.Text("txtScriptSource", "x"); t.Text("txtScriptCommand", "/bin/sh -e"); },
     "スクリプトエンジンがインストールされていません。", "txtScriptCommand"},
    {"Script", [](auto& t) { t.Text("txtScriptSource", "x"); t.Text("txtScriptCommand", "/tmp"); },
     "スクリプトエンジンがインストールされていません。", "txtScriptCommand"},
    {"Script", [](auto& t) { t.Text("txtScriptSource", "x"); t.Text("txtScriptCommand", "/bin/sh"); t.Text("txtScriptExtention", ""); },
     "スクリプト拡張子を入力してください。", "txtScriptExtention"},
    {"Macro", [](auto& t) { t.Text("txtMacroSource", "  "); }, "マクロを入力してください。", "txtMacroSource"},
    {"CreateDw", [](auto& t) { t.Text("txtCreateDwOutputFolder", ""); }, "変換先フォルダを入力してください。", "txtCreateDwOutputFolder"},
    {"CreateDw", [](auto& t) { t.Text("txtCreateDwOutputFolder", "/o"); t.Tick("chkCreateDwFileRename"); t.Text("txtCreateDwFileRename", "a.XDW"); }, "", ""},
    {"CreateDw", [](auto& t) { t.Text("txtCreateDwOutputFolder", "/o"); t.Tick("chkCreateDwFileRename"); t.Text("txtCreateDwFileRename", "a.xdw "); },
     "拡張子は.xdwを入力してください。例) Test.xdw", "txtCreateDwFileRename"},
    // The setting page: monitoring, then log, then mail; each failure brings its tab forward.
    {"", [](auto& t) { ScheduleValid(t); }, "", ""},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("optScheduleSetting_1"); t.Items("lstScheduleTime", 0);
                        // The hour is bad as well, but with times chosen instead of an interval it
                        // is not looked at. The focus goes to the box where a time is typed, not
                        // to the empty list.
                        t.Text("txtScheduleIntervalHour", "x"); },
     "時刻をリストに追加してください。\r\n時刻を入力して追加ボタンを押します。(HH:MMの形式)\r\n例 15:05",
     "txtScheduleTimeIn", "Schedule"},
    {"", [](auto& t) { Interval(t, "0", "0", "9"); }, "10秒以上の値を入力してください。", "txtScheduleIntervalSecond", "Schedule"},
    {"", [](auto& t) { Interval(t, "00", "00", "10"); }, "", ""},
    {"", [](auto& t) { Interval(t, "24", "05", "00"); }, "時間が24の場合、分は00を入力してください。", "txtScheduleIntervalMinute", "Schedule"},
    {"", [](auto& t) { Interval(t, "24", "00", "30"); }, "", ""},
    {"", [](auto& t) { Interval(t, "25", "0", "0"); }, "0～24の値を入力してください。", "txtScheduleIntervalHour", "Schedule"},
    {"", [](auto& t) { Interval(t, "0", "m", "0"); }, "数字で値を入力してください。", "txtScheduleIntervalMinute", "Schedule"},
    {"", [](auto& t) { Interval(t, "0", "1", "99999"); }, "0～59の値を入力してください。", "txtScheduleIntervalSecond", "Schedule"},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkScheduleSizeCheck"); t.Text("txtScheduleSizeCheckCount", "61"); },
     "サイズチェック回数は2～60の範囲で入力してください。", "txtScheduleSizeCheckCount", "Schedule"},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkScheduleSizeCheck"); t.Text("txtScheduleSizeCheckCount", "2"); }, "", ""},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkScheduleOpenCheck"); t.Text("txtScheduleRetryMinute", "0"); },
     "リトライ秒数は1～60の範囲で入力してください。", "txtScheduleRetryMinute", "Schedule"},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkScheduleOpenCheck"); t.Text("txtScheduleRetryMinute", "60"); }, "", ""},
    {"", [](auto& t) { ScheduleValid(t); t.Items("lstScheduleFolder", 0); t.Tick("chkProcLogSw"); t.Text("txtLogFileName", ""); },
     "監視フォルダが一件も入力されていません。", "txtScheduleFolder", "Schedule"},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkProcLogSw"); t.Text("txtLogFileName", "a.log");
                        // Both file names are filled in because they are checked as well; what
                        // remains to fail is the line limit of 0, which optLogMode_0 brings into
                        // the check.
                        t.Text("txtErrorLogFileName", "e.log"); t.Tick("optLogMode_0"); t.Text("txtLogMaxLine", "0"); },
     "最大行数は1以上を入力してください。", "txtLogMaxLine", "Log"},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkProcLogSw"); t.Text("txtLogFileName", "a.log");
                        // The same limit of 0 passes under the other mode, where it is not used.
                        t.Text("txtErrorLogFileName", "e.log"); t.Tick("optLogMode_1"); t.Text("txtLogMaxLine", "0"); }, "", ""},
    {"", [](auto& t) { ScheduleValid(t); t.Tick("chkProcLogSw"); t.Text("txtLogFileName", "a.log"); t.Text("txtErrorLogFileName", " "); },
     "エラーログファイル名を入力してください。", "txtErrorLogFileName", "Log"},
    {"", [](auto& t) { MailValid(t); t.Text("txtProcMailSmtpPort", " 25 "); }, "", ""},
    {"", [](auto& t) { MailValid(t); t.Text("txtProcMailSmtpPort", "25a"); }, "ポートは数字で入力してください。", "txtProcMailSmtpPort", "Mail"},
    {"", [](auto& t) { MailValid(t); t.Text("txtProcMailSmtpServer", ""); }, "SMTPサーバを入力してください。", "txtProcMailSmtpServer", "Mail"},
    {"", [](auto& t) { MailValid(t); t.Text("txtProcMailSubject", ""); }, "件名を入力してください。", "txtProcMailSubject", "Mail"},
    {"", [](auto& t) { MailValid(t); t.Tick("chkProcServerSettingOnly"); t.Text("txtProcMailTo", ""); t.Text("txtProcMailFrom", "");
                        // Three empty boxes pass together here. The next row shows that the user
                        // name is still asked for when authentication is on.
                        t.Text("txtProcMailSubject", ""); }, "", ""},
    {"", [](auto& t) { MailValid(t); t.Tick("chkProcServerSettingOnly"); t.Tick("chkProcMailAuthFlag"); t.Text("txtProcMailUser", ""); },
     "ユーザ名を入力してください。", "txtProcMailUser", "Mail"},
    {"", [](auto& t) { MailValid(t); t.Tick("chkProcMailAuthFlag"); t.Text("txtProcMailUser", "u"); t.Text("txtProcMailPassword", ""); },
     "パスワードを入力してください。", "txtProcMailPassword", "Mail"},
};

// All rows run in one window, so the state left by a row has to be cleared before the next one:
// first the current node, then the page's values, then the tab and the focus.
TEST_F(PageCheckTest, EachPageStopsAtItsFirstBadValueWithItsMessageTabAndFocus) {
  OpenSteps();
  for (const CheckCase& c : kCases) {
    const std::string key = std::string(kSetting) + (*c.node != '\0' ? std::string(c.node) + "\\" : "");
    // The page of the case before may hold a bad value: the node is made current without a store.
    Tree().setCurrentItem(nullptr);
    Window().SetCurrentNode(NodeOf(key));
    // The frame's index is one less than the node's image number, while PageOf below takes the
    // image number as it is.
    Window().ShowFrame("fraSet", Window().ImageOf(NodeOf(key)) - 1);
    Window().ShowPage();
    QApplication::processEvents();
    // Ends the whole test on a mismatch, since the rows that follow would otherwise be judged on
    // the wrong page.
    ASSERT_EQ(Window().CurrentNode(), NodeOf(key)) << key;
    const int image = Window().ImageOf(NodeOf(key));
    // Rows set only the boxes they need and rely on the defaults for the others. The row with an X
    // end of 101, for instance, sets no X start, so that box must hold a passing value for the
    // expected message to come up.
    Window().PageOf(image)->SetDefault();
    // Starting from the first tab and with the focus on the tree means that the right tab or focus
    // afterwards was brought about by the check and is not a leftover of the row before.
    Control<QTabWidget>("TabBase").setCurrentIndex(0);
    Tree().setFocus();
    c.set(*this);
    // The UI services keep the boxes of the whole test, so the count taken here marks where this
    // row's own boxes begin.
    const std::size_t before = Boxes().size();
    const bool valid = Window().PageOf(image)->Check();
    const Texts boxes = Boxes();
    const Texts shown(boxes.begin() + static_cast<long>(before), boxes.end());
    const std::string label = key + " " + c.message;
    // A passing page must also be silent: a box shown along with a true answer fails the row.
    if (*c.message == '\0') {
      EXPECT_TRUE(valid) << label << (shown.empty() ? "" : shown.front());
      EXPECT_TRUE(shown.empty()) << label;
      continue;
    }
    EXPECT_FALSE(valid) << label;
    // Comparing the whole list demands exactly one box, so a check that carried on past the first
    // bad value and reported a second would fail here.
    EXPECT_EQ(shown, Texts{c.message}) << label;
    EXPECT_EQ(ui_.Boxes().back().caption, "エラーメッセージ") << label;
    EXPECT_EQ(FocusName(), c.focus) << label;
    // Step rows name no tab and skip this. In the setting's failing rows it tells whether the tab
    // that holds the bad box was brought forward.
    if (*c.tab != '\0') {
      EXPECT_EQ(TabKey(), c.tab) << label;
    }
  }
}

// The node cycle, the operations that store the page first and the save all stop at a page with
// a bad value, say why once and leave everything as it was; a delete stores it unchecked.
TEST_F(PageCheckTest, APageWithABadValueIsNeitherLeftNorStoredAndStopsWhatWouldStoreIt) {
  SettingsTrees trees;
  // The step 移動 is given no folder, so its page is bad as soon as it is shown. QR is there as a
  // node to click on, and 設定2 serves the part about the setting page.
  trees.Set("設定1", "整理").Step("設定1", "移動", "5").Step("設定1", "QR", "2").Set("設定2", "控え");
  WriteSettings(trees);
  // Taken before the window opens, to be compared with the file after the refused save.
  const std::string file = veskolm::testing::TempDir::Read(UserIni());
  Open();
  Window().show();
  QApplication::setActiveWindow(&Window());
  const std::string move = "\\設定1\\移動\\";
  Select(move);
  // Run after each refused operation. It looks at the last box, the focus, and the current node as
  // both the window and the tree see it, since a click moves the tree's selection before the page
  // can refuse.
  const auto refused = [&](const std::string& what, const char* message, const char* focus, const std::string& node) {
    const Texts boxes = Boxes();
    ASSERT_FALSE(boxes.empty()) << what;
    EXPECT_EQ(boxes.back(), message) << what;
    EXPECT_EQ(FocusName(), focus) << what;
    EXPECT_EQ(Window().CurrentNode(), NodeOf(node)) << what;
    EXPECT_EQ(Tree().currentItem(), NodeOf(node)) << what;
    // A ProcType among the node's details would mean that the page had been stored.
    EXPECT_FALSE(Window().DetailSet()->Thread(node)->Exists("ProcType")) << what;
  };
  const char* const kFolder = "移動先フォルダを入力してください。";
  // Two settings and the two steps of 設定1 make 4. The count is compared again after the add, copy
  // and new operations to see that none of them left a node behind.
  const std::size_t nodes = static_cast<std::size_t>(Tree().topLevelItemCount() + NodeOf("\\設定1\\")->childCount());

  ASSERT_EQ(Window().CurrentNode(), NodeOf(move));
  // Showing a bad page raises no box by itself; the check comes when the page is about to be left
  // or stored.
  ASSERT_TRUE(Boxes().empty());
  Select("\\設定1\\QR\\");
  refused("click", kFolder, "txtMoveFolder", move);
  Window().cmdAddProc_Click();
  refused("add step", kFolder, "txtMoveFolder", move);
  Window().ProcCopy();
  refused("copy", kFolder, "txtMoveFolder", move);
  Window().ProcAddNew();
  refused("new", kFolder, "txtMoveFolder", move);
  EXPECT_EQ(static_cast<std::size_t>(Tree().topLevelItemCount() + NodeOf("\\設定1\\")->childCount()), nodes);
  Window().cmdOK_Click();
  refused("save", kFolder, "txtMoveFolder", move);
  EXPECT_NE(Window().result(), QDialog::Accepted);
  EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), file);
  // Click, add, copy, new and save make five attempts with one box each, so none of them reported
  // the same fault twice.
  EXPECT_EQ(Boxes().size(), 5u);

  // The setting page names the tab of its bad box; a copy of the setting stops there too.
  Text("txtMoveFolder", "/srv/書庫");
  // With the folder filled in, the move page can be left, and the click gets through to the other
  // setting.
  Select("\\設定2\\");
  // Turning on the log while its file name is empty is what makes this page bad.
  Tick("chkProcLogSw");
  Window().SetCopy();
  refused("copy of a setting", "実行ログファイル名を入力してください。", "txtLogFileName", "\\設定2\\");
  EXPECT_EQ(TabKey(), "Log");
  // A copy that had gone through despite the message would show up as a further setting in the
  // tree.
  EXPECT_EQ(NodeOf("\\設定3\\"), nullptr);

  // A delete asks nothing of the page it stores.
  Select(move);
  // The click on the move step was refused too, because the log file name is still missing. That
  // is the seventh box.
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定2\\"));
  // Turning the log off makes the setting page valid again, so the next click does reach the move
  // step.
  Tick("chkProcLogSw", false);
  Select(move);
  // Restores the bad value that held back the five operations above, so the delete meets the same
  // page.
  Text("txtMoveFolder", "");
  Window().ProcDelete();
  EXPECT_EQ(NodeOf(move), nullptr);
  // Five boxes from the move page, one from the refused copy and one from the refused click make
  // 7, so the delete added none.
  EXPECT_EQ(Boxes().size(), 7u);
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
