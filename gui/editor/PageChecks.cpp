// The pages' checks.
#include "gui/editor/PageChecks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"

namespace veskolm::gui::editor {
namespace {

// The page's controls by name, and the report of a failed row.
class PageCheck {
 public:
  // vTab is the tab bar data of the tab that holds the checked boxes, or null when Fail has no tab
  // to bring forward. Only the pointer is kept, so the text must outlive this object; the callers
  // pass string literals.
  explicit PageCheck(QWidget& vPage, const char* vTab = nullptr) : page_(vPage), tab_(vTab) {}

  // The search covers nested children, so boxes inside frames and tabs are found. A name the form
  // lacks throws instead of letting the row pass unnoticed, so renaming a control means renaming
  // it here too.
  QWidget& Control(const std::string& vName) const {
    auto* control = page_.findChild<QWidget*>(QString::fromStdString(vName));
    if (control == nullptr) throw std::logic_error("no control " + vName);
    return *control;
  }
  std::string Text(const std::string& vName) const {
    QWidget& control = Control(vName);
    if (auto* line = qobject_cast<QLineEdit*>(&control)) return line->text().toStdString();
    if (auto* box = qobject_cast<QPlainTextEdit*>(&control)) return box->toPlainText().toStdString();
    // A control of another kind reads as empty text, which makes a Required row on it fail.
    return {};
  }
  bool Ticked(const std::string& vName) const {
    auto* button = qobject_cast<QAbstractButton*>(&Control(vName));
    return button != nullptr && button->isChecked();
  }
  bool Enabled(const std::string& vName) const { return Control(vName).isEnabled(); }
  bool EmptyList(const std::string& vName) const {
    auto* list = qobject_cast<QListWidget*>(&Control(vName));
    return list == nullptr || list->count() == 0;
  }

  // Shows the message, brings the tab of the box forward, puts the focus into it; false.
  bool Fail(const std::string& vMessage, const std::string& vFocus) const {
    common::CommonLibClass().ErrMsgBox(vMessage);
    if (tab_ != nullptr) {
      if (auto* tabs = page_.findChild<QTabWidget*>("TabBase")) {
        for (int i = 0; i < tabs->count(); ++i) {
          // Tabs are matched by their data and not by title or position, so they can be retitled
          // or moved as long as the data stays.
          if (tabs->tabBar()->tabData(i).toString() == QLatin1String(tab_)) tabs->setCurrentIndex(i);
        }
      }
    }
    // Comes after the tab switch because a box on a hidden tab cannot take the keyboard focus.
    Control(vFocus).setFocus(Qt::OtherFocusReason);
    // The constant result lets a failing row report and leave in one statement, "return
    // vCheck.Fail(...)".
    return false;
  }

 private:
  QWidget& page_;
  const char* tab_;
};

// Only the ordinary space counts as blank; a tab, a line break or a full-width space is content.
bool Blank(const std::string& vText) { return vText.find_first_not_of(' ') == std::string::npos; }

// The text's signed 16-bit whole value, halves to the even neighbour; nothing when it does not
// fit, which fails the row that converts it.
std::optional<int> WholeValue(const std::string& vText) {
  try {
    return common::CInt(vText);
  } catch (const common::RaisedError&) {
    return std::nullopt;
  }
}
// Both limits belong to the range. Text without a 16-bit value counts as outside, so "40000" gets
// the ordinary range message. Rounding comes first: against a lower limit of 1, "0.5" becomes 0
// and fails, while "1.5" becomes 2 and passes.
bool WholeOutside(const std::string& vText, int vLow, int vHigh) {
  const auto value = WholeValue(vText);
  return !value || *value < vLow || *value > vHigh;
}
// Compares without rounding, unlike WholeOutside: "100.4" is outside 0 to 100 here, although its
// whole value would be 100.
bool RealOutside(const std::string& vText, double vLow, double vHigh) {
  const auto value = common::ParseDouble(vText);
  return !value || *value < vLow || *value > vHigh;
}

bool PageNumber(const PageCheck& vCheck, const std::string& vBox) {
  const std::string text = vCheck.Text(vBox);
  if (Blank(text)) return vCheck.Fail("ページを入力してください。", vBox);
  if (!common::IsNumeric(text)) return vCheck.Fail("ページは数値で入力してください。", vBox);
  // 32767 is the largest value the conversion can give, so above the lower limit only an overflow
  // fails this row.
  if (WholeOutside(text, 1, 32767)) return vCheck.Fail("ページは1以上を入力してください。", vBox);
  return true;
}

// One axis of the QR clip region (vAxis "X" or "Y").
bool ClipAxis(const PageCheck& vCheck, const std::string& vAxis) {
  // The box names are composed from the axis, "X" giving txtQrXStart and txtQrXEnd; the form has
  // to follow this pattern or Control throws.
  const std::string startBox = "txtQr" + vAxis + "Start";
  const std::string endBox = "txtQr" + vAxis + "End";
  const std::string start = vCheck.Text(startBox);
  const std::string end = vCheck.Text(endBox);
  const std::string startName = vAxis + "座標(開始)";
  const std::string endName = vAxis + "座標(終了)";
  // Each kind of test covers both boxes before the next kind begins, so a blank end is reported
  // before a start that is no number.
  if (Blank(start)) return vCheck.Fail(startName + "を入力してください。", startBox);
  if (Blank(end)) return vCheck.Fail(endName + "を入力してください。", endBox);
  if (!common::IsNumeric(start)) return vCheck.Fail(startName + "は数字で入力してください。", startBox);
  if (!common::IsNumeric(end)) return vCheck.Fail(endName + "は数字で入力してください。", endBox);
  if (WholeOutside(start, 0, 100)) return vCheck.Fail(startName + "は0～100の範囲で入力してください。", startBox);
  if (WholeOutside(end, 0, 100)) return vCheck.Fail(endName + "は0～100の範囲で入力してください。", endBox);
  // Both values exist here, since WholeOutside has refused any text that does not convert. The
  // rounded values are compared: "10.2" and "10.4" are both 10 and are refused as equal.
  if (*WholeValue(start) >= *WholeValue(end)) {
    return vCheck.Fail(startName + "は" + endName + "より小さい値で入力してください。", startBox);
  }
  return true;
}

bool Required(const PageCheck& vCheck, const std::string& vBox, const std::string& vMessage) {
  // Fail runs only for a blank box, and its false then becomes the result.
  return !Blank(vCheck.Text(vBox)) || vCheck.Fail(vMessage, vBox);
}

}  // namespace

bool CheckQrPage(QWidget& vPage) {
  const PageCheck check(vPage);
  const std::string dpi = check.Text("txtQrDpi");
  if (Blank(dpi)) return check.Fail("出力解像度を入力してください。", "txtQrDpi");
  std::size_t from = 0;
  // Tests the comma-separated pieces one by one: "200,300" gives "200", then "300". After the
  // comma of "300," from is 4, the length of the text, where substr still returns an empty piece
  // instead of throwing, so that piece is tested as well.
  while (true) {
    const std::size_t comma = dpi.find(',', from);
    const std::string piece = dpi.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!common::IsNumeric(piece)) return check.Fail("出力解像度は数字で入力してください。", "txtQrDpi");
    if (WholeOutside(piece, 200, 600)) {
      return check.Fail("出力解像度は200～600の範囲で入力できます。推奨値は300dpiです。", "txtQrDpi");
    }
    // Stands after the tests because the last piece has no comma behind it and must be tested
    // before the loop ends.
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  const std::string limit = check.Text("txtQRLimit");
  if (Blank(limit)) return check.Fail("最大検出個数を入力してください。", "txtQRLimit");
  if (!common::IsNumeric(limit)) return check.Fail("最大検出個数は数字で入力してください。", "txtQRLimit");
  if (WholeOutside(limit, 1, 100)) return check.Fail("最大検出個数は1～100の範囲で入力できます。", "txtQRLimit");
  if (check.Ticked("optQrPage_0") && !PageNumber(check, "txtQrPageNo")) return false;
  // The clip boxes count only while clipping is ticked, and a failure on X keeps Y from showing a
  // second message.
  if (check.Ticked("chkQrClip") && !(ClipAxis(check, "X") && ClipAxis(check, "Y"))) return false;
  return true;
}

bool CheckOcrPage(QWidget& vPage) {
  const PageCheck check(vPage);
  // The page box matters only while the first page option is chosen; otherwise its text is
  // ignored, even when blank.
  return !check.Ticked("optOcrPage_0") || PageNumber(check, "txtOcrPageNo");
}

bool CheckAnnoPage(QWidget& vPage) {
  const PageCheck check(vPage);
  if (!Required(check, "txtAnnoRegExp", "正規表現を入力してください。")) return false;
  // Asks only that the page box is not blank, without the numeric test of the QR and OCR pages, so
  // a text such as "1-3" passes.
  return !check.Ticked("optAnnoPage_0") || Required(check, "txtAnnoPageNo", "ページを入力してください。");
}

bool CheckCopyMovePage(QWidget& vPage, const std::string& vTwin) {
  const PageCheck check(vPage);
  // Composes the control names of the two twins: "txt" and "Folder" give txtCopyFolder for "Copy"
  // and txtMoveFolder for "Move".
  const auto name = [&vTwin](const char* vPrefix, const char* vRest) { return vPrefix + vTwin + vRest; };
  const std::string folder = vTwin == "Copy" ? "コピー先フォルダを入力してください。" : "移動先フォルダを入力してください。";
  if (!Required(check, name("txt", "Folder"), folder)) return false;
  if (check.Ticked(name("chk", "FileRename")) &&
      !Required(check, name("txt", "FileRename"), "ファイル名を入力してください。")) {
    return false;
  }
  const std::string pages = name("txt", "SplitAfterPage");
  // The enabled state decides whether the box counts, so whatever enables or disables it must have
  // run before this check. A disabled box may hold any text.
  if (check.Enabled(pages)) {
    const std::string text = check.Text(pages);
    if (Blank(text)) return check.Fail("分割後ページ数を入力してください。", pages);
    if (!common::IsNumeric(text)) return check.Fail("分割後ページ数は数値で入力してください。", pages);
    if (WholeOutside(text, 1, 32767)) return check.Fail("分割後ページ数は1以上を入力してください。", pages);
  }
  const std::string condition = name("txt", "SplitCondition");
  if (check.Enabled(condition) && !Required(check, condition, "分割条件を入力してください。")) return false;
  const std::string retry = name("txt", "RetrySec");
  if (check.Enabled(retry)) {
    const std::string text = check.Text(retry);
    if (Blank(text)) return check.Fail("秒数を入力してください。", retry);
    if (!common::IsNumeric(text)) return check.Fail("秒数は数値で入力してください。", retry);
    // Seconds may have a fraction, hence the comparison without rounding: "0.5" passes, as do 0
    // and 100 themselves.
    if (RealOutside(text, 0, 100)) return check.Fail("秒数は0～100の範囲で入力してください。", retry);
  }
  return true;
}

bool CheckCommandPage(QWidget& vPage) {
  // The temporary PageCheck lives until the whole expression is evaluated, so the reference that
  // Required holds stays valid.
  return Required(PageCheck(vPage), "txtCommandName", "コマンドを入力してください。");
}

bool CheckScriptPage(QWidget& vPage) {
  const PageCheck check(vPage);
  if (!Required(check, "txtScriptSource", "スクリプトを入力してください。")) return false;
  if (!Required(check, "txtScriptCommand", "スクリプトコマンドを入力してください。")) return false;
  std::error_code error;
  // With the error_code argument a path that is missing or cannot be examined gives false instead
  // of an exception, and so ends in the message. The text is taken as a path: a bare program name
  // is looked for in the current directory, not along PATH.
  if (!std::filesystem::is_regular_file(check.Text("txtScriptCommand"), error)) {
    return check.Fail("スクリプトエンジンがインストールされていません。", "txtScriptCommand");
  }
  return Required(check, "txtScriptExtention", "スクリプト拡張子を入力してください。");
}

bool CheckMacroPage(QWidget& vPage) {
  return Required(PageCheck(vPage), "txtMacroSource", "マクロを入力してください。");
}

bool CheckCreateDwPage(QWidget& vPage) {
  const PageCheck check(vPage);
  if (!Required(check, "txtCreateDwOutputFolder", "変換先フォルダを入力してください。")) return false;
  if (!check.Ticked("chkCreateDwFileRename")) return true;
  if (!Required(check, "txtCreateDwFileRename", "ファイル名を入力してください。")) return false;
  // The last four characters, as typed: a name that ends in ".xdw " is no document name.
  const QString name = QString::fromStdString(check.Text("txtCreateDwFileRename"));
  // Letter case is ignored, so "Test.XDW" and "Test.xdw" both pass; a name shorter than four
  // characters is compared whole and fails.
  if (name.right(4).toUpper() != QLatin1String(".XDW")) {
    return check.Fail("拡張子は.xdwを入力してください。例) Test.xdw", "txtCreateDwFileRename");
  }
  return true;
}

bool CheckScheduleTab(QWidget& vPage) {
  const PageCheck check(vPage, "Schedule");
  // With the switch off nothing else on the tab is looked at, so unfinished values do not keep the
  // user on the page.
  if (!check.Ticked("chkProcScheduleSw")) return true;
  if (!check.Ticked("optScheduleSetting_0")) {
    if (check.EmptyList("lstScheduleTime")) {
      return check.Fail(
          "時刻をリストに追加してください。\r\n時刻を入力して追加ボタンを押します。(HH:MMの形式)\r\n例 15:05",
          "txtScheduleTimeIn");
    }
  } else {
    const char* const boxes[] = {"txtScheduleIntervalHour", "txtScheduleIntervalMinute", "txtScheduleIntervalSecond"};
    const int highs[] = {24, 59, 59};
    for (int i = 0; i < 3; ++i) {
      const std::string text = check.Text(boxes[i]);
      if (!common::IsNumeric(text)) return check.Fail("数字で値を入力してください。", boxes[i]);
      if (WholeOutside(text, 0, highs[i])) {
        return check.Fail("0～" + std::to_string(highs[i]) + "の値を入力してください。", boxes[i]);
      }
    }
    // The loop above has refused any part that does not convert, so the values read here and in
    // the next row exist.
    const int hour = *WholeValue(check.Text(boxes[0]));
    if (hour == 24 && *WholeValue(check.Text(boxes[1])) != 0) {
      return check.Fail("時間が24の場合、分は00を入力してください。", boxes[1]);
    }
    // Each part is written with two digits before the time is read, which rounds a half up.
    double seconds = 0;
    // Folds hours, minutes and seconds into seconds: 0, 1 and 5 give 0, then 1, then 1 * 60 + 5 =
    // 65.
    for (int i = 0; i < 3; ++i) seconds = seconds * 60 + std::round(common::CDbl(check.Text(boxes[i])));
    // The sum is whole after the rounding, so this refuses anything under 10: "9.4" seconds
    // becomes 9 and fails, "9.5" becomes 10 and passes.
    if (seconds <= 9) return check.Fail("10秒以上の値を入力してください。", boxes[2]);
  }
  // Reached from both schedule modes; the list of times and the interval each need a folder.
  if (check.EmptyList("lstScheduleFolder")) {
    return check.Fail("監視フォルダが一件も入力されていません。", "txtScheduleFolder");
  }
  if (check.Ticked("chkScheduleSizeCheck")) {
    const std::string text = check.Text("txtScheduleSizeCheckCount");
    if (!common::IsNumeric(text)) {
      return check.Fail("サイズチェック回数は数字で入力してください。", "txtScheduleSizeCheckCount");
    }
    if (RealOutside(text, 2, 60)) {
      return check.Fail("サイズチェック回数は2～60の範囲で入力してください。", "txtScheduleSizeCheckCount");
    }
  }
  if (check.Ticked("chkScheduleOpenCheck")) {
    const std::string text = check.Text("txtScheduleRetryMinute");
    if (!common::IsNumeric(text)) return check.Fail("リトライ秒数は数字で入力してください。", "txtScheduleRetryMinute");
    if (RealOutside(text, 1, 60)) {
      return check.Fail("リトライ秒数は1～60の範囲で入力してください。", "txtScheduleRetryMinute");
    }
  }
  return true;
}

bool CheckLogTab(QWidget& vPage) {
  const PageCheck check(vPage, "Log");
  if (!check.Ticked("chkProcLogSw")) return true;
  if (!Required(check, "txtLogFileName", "実行ログファイル名を入力してください。")) return false;
  if (!Required(check, "txtErrorLogFileName", "エラーログファイル名を入力してください。")) return false;
  // The line limit is tested only for the first log mode; with another mode the box may stay
  // blank.
  if (!check.Ticked("optLogMode_0")) return true;
  const std::string text = check.Text("txtLogMaxLine");
  if (Blank(text)) return check.Fail("最大行数を入力してください。", "txtLogMaxLine");
  if (!common::IsNumeric(text)) return check.Fail("最大行数は数字で入力してください。", "txtLogMaxLine");
  if (WholeOutside(text, 1, 32767)) return check.Fail("最大行数は1以上を入力してください。", "txtLogMaxLine");
  return true;
}

bool CheckMailTab(QWidget& vPage) {
  const PageCheck check(vPage, "Mail");
  if (!check.Ticked("chkProcMailSw")) return true;
  if (!Required(check, "txtProcMailSmtpServer", "SMTPサーバを入力してください。")) return false;
  if (!Required(check, "txtProcMailSmtpPort", "ポートを入力してください。")) return false;
  std::string port = check.Text("txtProcMailSmtpPort");
  // Trims a copy for the numeric test, " 25 " becoming "25"; the box keeps the text as typed.
  port.erase(0, port.find_first_not_of(' '));
  port.erase(port.find_last_not_of(' ') + 1);
  if (!common::IsNumeric(port)) return check.Fail("ポートは数字で入力してください。", "txtProcMailSmtpPort");
  // With server settings only, recipient, sender and subject may stay blank, but the
  // authentication rows below still apply.
  if (!check.Ticked("chkProcServerSettingOnly")) {
    if (!Required(check, "txtProcMailTo", "送信先を入力してください。")) return false;
    if (!Required(check, "txtProcMailFrom", "送信元を入力してください。")) return false;
    if (!Required(check, "txtProcMailSubject", "件名を入力してください。")) return false;
  }
  if (check.Ticked("chkProcMailAuthFlag")) {
    if (!Required(check, "txtProcMailUser", "ユーザ名を入力してください。")) return false;
    if (!Required(check, "txtProcMailPassword", "パスワードを入力してください。")) return false;
  }
  return true;
}

bool CheckBasicPage(QWidget& vPage) {
  return CheckScheduleTab(vPage) && CheckLogTab(vPage) && CheckMailTab(vPage);
}

}  // namespace veskolm::gui::editor
