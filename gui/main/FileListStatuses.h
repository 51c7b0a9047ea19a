// The status column of the main window's file list as a run marks it: the row being filed and
// the rows filed. While a run holds its outputs the marks are kept and handed to the list at the
// pump, as the message list's rows are (editorkit/RunOutputsHold.h).
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <map>
#include <string>

#include "gui/editorkit/RunOutputsHold.h"

namespace veskolm::gui::main {

class FileListStatuses : public editorkit::HeldRunOutput {
 public:
  explicit FileListStatuses(QTreeWidget* vList);
  ~FileListStatuses();
  FileListStatuses(const FileListStatuses&) = delete;
  FileListStatuses& operator=(const FileListStatuses&) = delete;

  // The status of the 0-based row, as marked last.
  std::string Status(int vRow) const;
  void SetStatus(int vRow, const std::string& vStatus);

  void HandOver() noexcept override;

 private:
  static constexpr int kStatusColumn = 1;

  QPointer<QTreeWidget> list_;
  // The marks not handed over yet, by row.
  std::map<int, std::string> held_;
};

}  // namespace veskolm::gui::main
