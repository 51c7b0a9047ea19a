// The lists of the pages that the user builds entry by entry with an input box and 追加 / 削除:
// the OCR areas (lstAreaRects, "X,Y,width,height" in whole millimetres, at most 20, no entry
// twice), the fixed run times (lstScheduleTime, "HH:MM" from 00:00 to 23:59, no time twice) and
// the ranges without runs (lstScheduleIntervalNoExec, start "～" end, end up to 24:00; the same
// range may be listed twice). An entry is checked as it is added; a refused one is reported in
// one error box, with the focus put into the box to mend, and the list stays as it was. The
// input boxes keep their texts. Nothing reaches the settings before the page is stored.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <string>

namespace veskolm::gui::editor {

class frmArrangeSet;

// The most entries of the OCR area list, typed or imported.
inline constexpr int kMostAreaRects = 20;

// One value of an area: numeric, without a decimal point, 0 to 2400 as a whole number. A
// refused value shows vLabel and the reason ("幅に小数点は入力できません。") and takes the
// focus; false then.
bool CheckAreaRectValue(QLineEdit& vBox, const std::string& vLabel);

// 追加 of the OCR page: the four boxes' texts as typed, joined by ",".
void AddAreaRect(QListWidget& vList, QLineEdit& vX, QLineEdit& vY, QLineEdit& vWidth,
                 QLineEdit& vHeight);
// 追加 of the fixed run times: the box's time as typed.
void AddScheduleTime(QListWidget& vList, QLineEdit& vTime);
// 追加 of the ranges without runs: start, "～", end.
void AddScheduleIntervalNoExec(QListWidget& vList, QLineEdit& vStart, QLineEdit& vEnd);
// 削除 of each list: the selected entry goes, and the first one left is selected. Without a
// selection nothing happens.
void DeleteSelectedEntry(QListWidget& vList);

// Connects the lists' 追加 and 削除 buttons of the window's pages.
void ConnectPageListEditors(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor
