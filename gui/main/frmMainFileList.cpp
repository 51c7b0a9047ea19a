// The main window's file list: documents dropped on it, and their rows marked as the engine
// reports its progress through them.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cctype>

#include "common/files/DirClass.h"
#include "gui/main/FileListStatuses.h"
#include "gui/main/frmMain.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

// Takes documents dropped on the file list and moves a status mark through the rows as a run
// advances. eventFilter catches the drop and passes its local paths to livFileList_OLEDragDrop,
// which adds a row and an entry in mDroppedFiles_ for each new document. During a run the two
// progress events share mCurrentRow_, counted from 1, while the row statuses count from 0; the
// start event must come first to set it.
constexpr const char* kNotProcessed = " ";
constexpr const char* kProcessing = "処理中";
constexpr const char* kProcessed = "処理終了";

// Whether the last three characters, upper-cased, are "XDW".
bool EndsInXdw(const std::string& vPath) {
  // Without this test the subtraction below would wrap round for a short path and substr would
  // throw.
  if (vPath.size() < 3) return false;
  const std::string tail = vPath.substr(vPath.size() - 3);
  // The cast is needed because toupper is undefined for negative values, which bytes of non-ASCII
  // names can be.
  return std::toupper(static_cast<unsigned char>(tail[0])) == 'X' &&
         std::toupper(static_cast<unsigned char>(tail[1])) == 'D' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'W';
}

// The local files of a drop, in the order of its data.
std::vector<std::string> DroppedFiles(const QMimeData& vData) {
  std::vector<std::string> paths;
  for (const QUrl& url : vData.urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mUi_->livFileList->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
          drag->acceptProposedAction();
        } else {
          drag->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        livFileList_OLEDragDrop(DroppedFiles(*drop->mimeData()));
        drop->acceptProposedAction();
        return true;
      }
      default:
        break;
    }
  }
  if (watched == mUi_->Toolbar1 && event->type() == QEvent::MouseButtonDblClick) {
    Toolbar1_DblClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::livFileList_OLEDragDrop(const std::vector<std::string>& vPaths) {
  try {
    for (const std::string& path : vPaths) {
      if (!EndsInXdw(path)) continue;
      if (mDroppedFiles_->Exists(path)) continue;
      // Recorded before the next path is looked at, so a path that appears twice in one drop gets
      // one row.
      mDroppedFiles_->AddData(path, path);
      // The constructor appends the row to the list, which then owns it.
      auto* row = new QTreeWidgetItem(mUi_->livFileList);
      row->setText(0, QString::fromStdString(common::DirClass::GetFileNameFromFullPath(path)));
      row->setText(1, QString::fromUtf8(kNotProcessed));
      row->setText(2, QString::fromStdString(common::DirClass::GetPathFromFullPath(path)));
    }
    activateWindow();
  } catch (...) {
    // A drop that fails ends quietly; the rows added before stay.
  }
}

std::string frmMain::RowStatus(int vRow) const { return mRowStatuses_->Status(vRow); }

void frmMain::SetRowStatus(int vRow, const std::string& vStatus) {
  mRowStatuses_->SetStatus(vRow, vStatus);
}

void frmMain::mMsgEvents_eProgressStart(const std::string& vName, std::int32_t /*vMaxCount*/) {
  if (vName != "ProgressBar1") return;
  const int count = mUi_->livFileList->topLevelItemCount();
  if (count == 0) return;
  // Rows finished earlier are passed over: with three rows and the first done, the mark lands on
  // row 2, index 1. The search stops at the last row even if that one is finished too.
  mCurrentRow_ = 1;
  while (RowStatus(mCurrentRow_ - 1) == kProcessed && mCurrentRow_ < count) ++mCurrentRow_;
  SetRowStatus(mCurrentRow_ - 1, kProcessing);
}

void frmMain::mMsgEvents_eProgressNext(const std::string& vName) {
  if (vName != "ProgressBar1") return;
  const int count = mUi_->livFileList->topLevelItemCount();
  // Zero means no start event has come yet; count + 1 means the last row is done, and further
  // events change nothing.
  if (count == 0 || mCurrentRow_ < 1 || mCurrentRow_ > count) return;
  // With row 1 of three current and row 2 already finished, row 1 is marked done and the mark
  // moves on to row 3.
  SetRowStatus(mCurrentRow_ - 1, kProcessed);
  while (mCurrentRow_ <= count && RowStatus(mCurrentRow_ - 1) == kProcessed) ++mCurrentRow_;
  if (mCurrentRow_ > count) return;
  SetRowStatus(mCurrentRow_ - 1, kProcessing);
}

}  // namespace veskolm::gui::main
