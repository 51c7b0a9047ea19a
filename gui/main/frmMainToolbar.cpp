// The main window's message-list columns, and its toolbar: which buttons are shown, what they
// show in each execution mode and what they do.
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/vb/VbBoolean.h"
#include "gui/editorkit/QtListViewControl.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/CommandErrorText.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/MainWindowImages.h"
#include "gui/main/frmMain.h"
#include "gui/main/modMain.h"
#include "settings/ListViewSaveLoadClass.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

namespace ti = toolbarimage;

struct MessageColumn {
  const char* caption;
  const char* width;  // twips
};
constexpr MessageColumn kMessageColumns[] = {
    {"種類", "900"}, {"日付", "1100"}, {"時刻", "800"}, {"内容", "6000"}};

// The buttons whose picture and state follow the execution mode: the picture in "Normal" and
// in "NowExec", and whether the button may be pressed during a run.
struct ModeImages {
  int index;
  int normal;
  int nowExec;
  bool enabledDuringRun;
};
constexpr ModeImages kModeImages[] = {
    {2, ti::kExecProc, ti::kExecProcGrey, false},
    {4, ti::kAllClear, ti::kAllClearGrey, false},
    {5, ti::kFileListClear, ti::kFileListClearGrey, false},
    {6, ti::kMessageClear, ti::kMessageClearGrey, false},
    {8, ti::kOption, ti::kOptionGrey, false},
    {9, ti::kArrangeSet, ti::kArrangeSetGrey, false},
    {13, ti::kExecCancel, ti::kExecCancel, true},
};

// The widths of the layout were measured against the original desktop's narrow system font; on
// this desktop a status word with its icon, a date and a time would be cut. Each of those
// columns is widened to what it shows, never narrowed.
void WidenMessageColumns(QTreeWidget& vList) {
  const QFontMetrics metrics(vList.font());
  const int margins = 2 * vList.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vList) +
                      2 * vList.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &vList) + 8;
  const int icon = vList.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &vList) + 4;
  const int least[] = {icon + metrics.horizontalAdvance(QStringLiteral("エラー")),
                       metrics.horizontalAdvance(QStringLiteral("0000/00/00")),
                       metrics.horizontalAdvance(QStringLiteral("00:00:00"))};
  for (int column = 0; column < 3 && column < vList.columnCount(); ++column) {
    vList.setColumnWidth(column, std::max(vList.columnWidth(column), least[column] + margins));
  }
}

}  // namespace

void frmMain::SetMessageColumns() {
  settings::ListViewSaveLoadClass columns;
  columns.SetListView(std::make_shared<editorkit::QtListViewControl>(mUi_->livMessage));
  columns.RegisterListView("Msg01")->AddData("-1", "SortKey");
  for (const MessageColumn& column : kMessageColumns) {
    const auto header = columns.AddHeader("Msg01", column.caption);
    header->AddData(column.width, "Width");
    header->AddData("0", "Alignment");
    header->AddData("0", "Icon");
  }
  columns.ApplyListView("Msg01");
  WidenMessageColumns(*mUi_->livMessage);
}

void frmMain::SetToolbarVisible() {
  const auto& basicSet = ThisProgram().gcBasicSet;
  if (!basicSet->Exists("ツールバー")) return;
  const auto toolbar = basicSet->Thread("ツールバー");
  if (!toolbar) return;
  for (int index = 1; index <= kButtonCount; ++index) {
    const std::string key = std::to_string(index);
    if (toolbar->Exists(key)) ToolbarButton(index).setVisible(common::CBool(toolbar->DataValue(key)));
  }
}

void frmMain::SetToolbarMode(const std::string& vMode) {
  if (vMode != "Normal" && vMode != "NowExec") return;
  const bool normal = vMode == "Normal";
  for (const ModeImages& button : kModeImages) {
    QAction& action = ToolbarButton(button.index);
    action.setIcon(ToolbarImage(normal ? button.normal : button.nowExec));
    action.setEnabled(normal || button.enabledDuringRun);
  }
  // The settings windows that are not built yet stay out of reach.
  ToolbarButton(8).setEnabled(normal && SettingsWindowAvailable(SettingsWindow::frmOption));
  ToolbarButton(9).setEnabled(normal && SettingsWindowAvailable(SettingsWindow::frmArrangeSet));
  QAction& monitor = ToolbarButton(11);
  if (!normal) {
    monitor.setIcon(ToolbarImage(ti::kMonitorOff));
  } else if (monitor.isChecked()) {
    monitor.setIcon(ToolbarImage(ti::kMonitorOn));
  } else if (monitor.icon().isNull()) {
    monitor.setIcon(ToolbarImage(ti::kMonitorOff));
  }
  monitor.setEnabled(normal);
}

void frmMain::Toolbar1_ButtonClick(int vIndex) {
  try {
    switch (vIndex) {
      case 2: mRuns_->mnuExecProc_Click(); break;
      case 4: mnuAllClear_Click(); break;
      case 5: mnuFileListClear_Click(); break;
      case 6: mnuMessageClear_Click(); break;
      case 8: mnuOption_Click(); break;
      case 9: mnuArrangeSet_Click(); break;
      case 11:
        if (ToolbarButton(11).isChecked()) {
          if (!ConfirmStopService()) {
            ToolbarButton(11).setChecked(false);
            return;
          }
          SetMonitor("ON");
        } else {
          SetMonitor("OFF");
        }
        break;
      case 13: mnuExecCancel_Click(); break;
      default: break;
    }
    PanelTextOut("");
  } catch (...) {
    common::Ui().MessageBox(CommandErrorText(std::current_exception()), kProgramTitle,
                            common::msgbox::kOkOnly);
  }
}

void frmMain::Toolbar1_DblClick() { mnuToolber_Click(); }

}  // namespace veskolm::gui::main
