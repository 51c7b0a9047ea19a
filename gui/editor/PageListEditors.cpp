// The pages' list editors.
#include "gui/editor/PageListEditors.h"

#include <QPushButton>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbNumber.h"
#include "gui/editor/ControlRuleSupport.h"
#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

// Holds the add and delete actions of three list editors (rectangles, times of day and time
// ranges) and connects them to their buttons. An add reads its boxes, tests them in a fixed order
// and either appends one text entry or shows one message and leaves the list as it was. The list
// widgets themselves hold the entries, as plain text such as "10,20,300,400" or "22:00～24:00".
// ConnectPageListEditors must run after the controls exist, because it looks them up by name at
// that moment.
constexpr char kAreaRectsFull[] = "矩形リストは20個以下で設定してください。";
constexpr char kAreaRectTwice[] = "入力した矩形は、リストに既に追加されています。";
constexpr char kNotNumeric[] = "は数値で入力してください。";
constexpr char kDecimalPoint[] = "に小数点は入力できません。";
constexpr char kOutOfRange[] = "は0～2400で入力してください。";
constexpr int kLargestAreaValue = 2400;

constexpr char kTimeOfDay[] =
    "00:00 ～ 23:59 の範囲で\r\n時刻を入力してください。(HH:MMの形式)\r\n例 15:05";
constexpr char kTimeTwice[] = "入力した時刻は、リストに既に追加されています。";
constexpr char kRangeTime[] =
    "00:00 ～ 24:00 の範囲で\r\n時刻を入力してください。(HH:MMの形式)\r\n例 15:05";
constexpr char kStartAtMidnight[] = "開始時刻に24:00は指定できません。00:00と入力してください。";
constexpr char kSameStartAndEnd[] = "開始時刻と終了時刻が同じです。";
constexpr char kEndBeforeStart[] =
    "終了時刻は開始時刻以後の時刻を入力してください。\r\n"
    "24:00をまたがる場合は、以下の様に設定を2つ追加します。\r\n"
    "22:00～24:00\r\n"
    "00:00～06:00";
constexpr char kRangeMark[] = "～";

std::string TextOf(const QLineEdit& vBox) { return vBox.text().toStdString(); }

// The refusal of an entry: its one box, then the focus where the user mends it.
bool Refuse(const std::string& vMessage, QLineEdit& vFocus) {
  common::CommonLibClass().ErrMsgBox(vMessage);
  vFocus.setFocus();
  return false;
}

// Compares the exact text, so "010,0,5,5" and "10,0,5,5" are different entries.
bool Listed(const QListWidget& vList, const std::string& vEntry) {
  for (int row = 0; row < vList.count(); ++row) {
    if (vList.item(row)->text().toStdString() == vEntry) return true;
  }
  return false;
}

void Append(QListWidget& vList, const std::string& vEntry) {
  vList.addItem(QString::fromStdString(vEntry));
}

}  // namespace

bool CheckAreaRectValue(QLineEdit& vBox, const std::string& vLabel) {
  const std::string text = TextOf(vBox);
  // Mended: a thousands separator reads as numeric, but its comma made a fifth field of the
  // entry, which the OCR step then dropped as no area at all.
  if (!common::IsNumeric(text) || text.find(',') != std::string::npos ||
      text.find("，") != std::string::npos) {
    return Refuse(vLabel + kNotNumeric, vBox);
  }
  // Tested on the text because the conversion below would round the fraction away: "10.5" would
  // become 10 and pass, while the entry is built from the text.
  if (text.find('.') != std::string::npos) return Refuse(vLabel + kDecimalPoint, vBox);
  std::int16_t whole = 0;
  try {
    whole = common::CInt(text);
  } catch (const common::RaisedError&) {
    // Mended: a value beyond a 16-bit whole number (an exponent such as 1e10 fits the box)
    // ended the add with an overflow; it is out of the range like any other.
    return Refuse(vLabel + kOutOfRange, vBox);
  }
  if (whole < 0 || whole > kLargestAreaValue) return Refuse(vLabel + kOutOfRange, vBox);
  return true;
}

void AddAreaRect(QListWidget& vList, QLineEdit& vX, QLineEdit& vY, QLineEdit& vWidth,
                 QLineEdit& vHeight) {
  // Comes before the boxes are read, since a full list refuses any entry; the focus stays put
  // because no box is at fault.
  if (vList.count() >= kMostAreaRects) {
    common::CommonLibClass().ErrMsgBox(kAreaRectsFull);
    return;
  }
  // The chain stops at the first refused box, so one message appears and the focus stays in that
  // box.
  if (!CheckAreaRectValue(vX, "X") || !CheckAreaRectValue(vY, "Y") ||
      !CheckAreaRectValue(vWidth, "幅") || !CheckAreaRectValue(vHeight, "高さ")) {
    return;
  }
  const std::string entry =
      TextOf(vX) + "," + TextOf(vY) + "," + TextOf(vWidth) + "," + TextOf(vHeight);
  if (Listed(vList, entry)) {
    Refuse(kAreaRectTwice, vX);
    return;
  }
  Append(vList, entry);
}

void AddScheduleTime(QListWidget& vList, QLineEdit& vTime) {
  const QString time = vTime.text();
  // The length test must come first, as it makes the access to time[2] valid. Together with the
  // colon test it demands two-digit hours, so "9:05" is refused whatever IsDate says; the fixed
  // date and ":00" only complete the text for IsDate.
  if (time.size() != 5 || time[2] != ':' ||
      !common::IsDate("2001/01/01 " + time.toStdString() + ":00")) {
    Refuse(kTimeOfDay, vTime);
    return;
  }
  if (Listed(vList, time.toStdString())) {
    Refuse(kTimeTwice, vTime);
    return;
  }
  Append(vList, time.toStdString());
}

void AddScheduleIntervalNoExec(QListWidget& vList, QLineEdit& vStart, QLineEdit& vEnd) {
  const common::CommonLibClass lib;
  const std::string start = TextOf(vStart);
  const std::string end = TextOf(vEnd);
  // The first failing test decides the message. The comparisons further down work on text, which
  // gives the order of time for two-digit HH:MM values: "09:00" sorts before "10:00", and a range
  // from "22:00" to "06:00" is refused.
  if (!lib.CheckTime(start)) {
    Refuse(kRangeTime, vStart);
  } else if (!lib.CheckTime(end)) {
    Refuse(kRangeTime, vEnd);
  } else if (start == "24:00") {
    Refuse(kStartAtMidnight, vStart);
  } else if (start == end) {
    Refuse(kSameStartAndEnd, vStart);
  } else if (start > end) {
    Refuse(kEndBeforeStart, vEnd);
  } else {
    Append(vList, start + kRangeMark + end);
  }
}

void DeleteSelectedEntry(QListWidget& vList) {
  QListWidgetItem* entry = rules::SelectedEntry(vList);
  if (entry == nullptr) return;
  // takeItem removes the entry from the list and passes its ownership to the caller, so without
  // the delete it would leak.
  delete vList.takeItem(vList.row(entry));
  // Selecting the first remaining row lets the next click on the delete button find an entry
  // again; an empty list has no row to select.
  if (vList.count() > 0) vList.setCurrentRow(0);
}

void ConnectPageListEditors(frmArrangeSet& vWindow) {
  // A button that is not found is skipped. The window is the context object of the connection, so
  // Qt ends the connection when the window is destroyed.
  const auto on = [&vWindow](const char* vButton, auto vAction) {
    if (auto* button = rules::Find<QPushButton>(vWindow, vButton)) {
      QObject::connect(button, &QPushButton::clicked, &vWindow, vAction);
    }
  };
  auto* rects = rules::Find<QListWidget>(vWindow, "lstAreaRects");
  auto* x = rules::Find<QLineEdit>(vWindow, "txtAreaRectX");
  auto* y = rules::Find<QLineEdit>(vWindow, "txtAreaRectY");
  auto* width = rules::Find<QLineEdit>(vWindow, "txtAreaRectWidth");
  auto* height = rules::Find<QLineEdit>(vWindow, "txtAreaRectHeight");
  // An editor is connected only when all its controls were found, as the actions dereference the
  // pointers untested. The lambdas copy the pointers because these local variables are gone when a
  // click arrives.
  if (rects && x && y && width && height) {
    on("cmdAreaRectsAdd", [=] { AddAreaRect(*rects, *x, *y, *width, *height); });
    on("cmdAreaRectsDel", [=] { DeleteSelectedEntry(*rects); });
  }
  auto* times = rules::Find<QListWidget>(vWindow, "lstScheduleTime");
  auto* time = rules::Find<QLineEdit>(vWindow, "txtScheduleTimeIn");
  if (times && time) {
    on("cmdScheduleTimeAdd", [=] { AddScheduleTime(*times, *time); });
    on("cmdScheduleTimeDel", [=] { DeleteSelectedEntry(*times); });
  }
  auto* ranges = rules::Find<QListWidget>(vWindow, "lstScheduleIntervalNoExec");
  auto* start = rules::Find<QLineEdit>(vWindow, "txtScheduleIntervalNoExecStart");
  auto* end = rules::Find<QLineEdit>(vWindow, "txtScheduleIntervalNoExecEnd");
  if (ranges && start && end) {
    on("cmdScheduleIntervalNoExecAdd", [=] { AddScheduleIntervalNoExec(*ranges, *start, *end); });
    on("cmdScheduleIntervalNoExecDel", [=] { DeleteSelectedEntry(*ranges); });
  }
}

}  // namespace veskolm::gui::editor
