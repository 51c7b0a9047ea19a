// The checks a page passes before it may be left: each looks at the page's controls (found by
// name under vPage) in a fixed order and stops at the first bad value, which it reports in an
// error box before it brings the value's tab forward (setting page) and puts the focus into its
// box. True when every value is acceptable. The checks change nothing else.
#pragma once

#include <QWidget>
#include <string>

namespace veskolm::gui::editor {

bool CheckQrPage(QWidget& vPage);
bool CheckOcrPage(QWidget& vPage);
bool CheckAnnoPage(QWidget& vPage);
// vTwin is "Copy" or "Move".
bool CheckCopyMovePage(QWidget& vPage, const std::string& vTwin);
bool CheckCommandPage(QWidget& vPage);
bool CheckScriptPage(QWidget& vPage);
bool CheckMacroPage(QWidget& vPage);
bool CheckCreateDwPage(QWidget& vPage);
// The setting page: its monitoring, log and mail tabs in that order; the first failure ends it.
bool CheckBasicPage(QWidget& vPage);
bool CheckScheduleTab(QWidget& vPage);
bool CheckLogTab(QWidget& vPage);
bool CheckMailTab(QWidget& vPage);

}  // namespace veskolm::gui::editor
