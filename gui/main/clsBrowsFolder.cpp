// The folder choice of the main program's windows.
#include "gui/main/clsBrowsFolder.h"

#include <QDir>
#include <QFileInfo>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"

namespace veskolm::gui::main {

bool clsBrowsFolder::mShowDialog() {
  const std::string root = useDir_ ? useInitDir_ : std::string();
  // The owner's native window when it has one (asking for winId would make one).
  const std::intptr_t owner =
      target_ != nullptr ? static_cast<std::intptr_t>(target_->window()->internalWinId()) : 0;
  pathName_.clear();
  displayName_.clear();
  const auto chosen = common::Ui().BrowseForFolder(dialogTitle_, root, owner);
  if (!chosen) return false;
  pathName_ = *chosen;
  const QString path = QString::fromStdString(pathName_);
  const QString name = QFileInfo(path).fileName();
  displayName_ = (name.isEmpty() ? path : name).toStdString();
  return !pathName_.empty() || !displayName_.empty();
}

}  // namespace veskolm::gui::main
