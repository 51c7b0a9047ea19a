// The file list's status marks.
#include "gui/main/FileListStatuses.h"

#include <QTreeWidgetItem>

namespace veskolm::gui::main {

FileListStatuses::FileListStatuses(QTreeWidget* vList) : list_(vList) {}

FileListStatuses::~FileListStatuses() { editorkit::ForgetHeldOutput(*this); }

std::string FileListStatuses::Status(int vRow) const {
  if (const auto held = held_.find(vRow); held != held_.end()) return held->second;
  return list_->topLevelItem(vRow)->text(kStatusColumn).toStdString();
}

void FileListStatuses::SetStatus(int vRow, const std::string& vStatus) {
  if (!editorkit::RunOutputsHeld()) {
    HandOver();
    list_->topLevelItem(vRow)->setText(kStatusColumn, QString::fromStdString(vStatus));
    return;
  }
  held_[vRow] = vStatus;
  editorkit::KeepForHandOver(*this);
}

void FileListStatuses::HandOver() noexcept {
  if (held_.empty()) return;
  try {
    // The list may have been emptied meanwhile (its clear command): rows gone take nothing.
    for (const auto& [row, status] : held_) {
      QTreeWidgetItem* item = list_.isNull() ? nullptr : list_->topLevelItem(row);
      if (item != nullptr) item->setText(kStatusColumn, QString::fromStdString(status));
    }
  } catch (...) {
    // Only memory can run out here; the marks not shown are dropped and the run goes on.
  }
  held_.clear();
}

}  // namespace veskolm::gui::main
