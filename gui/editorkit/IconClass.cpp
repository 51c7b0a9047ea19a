// The window-icon helper and the icon resources it reads.
#include "gui/editorkit/IconClass.h"

#include <QDir>
#include <QRegularExpression>

namespace veskolm::gui::editorkit {

QIcon ProgramIconResource(const std::string& vName) {
  QIcon icon;
  if (vName.empty()) return icon;
  const QRegularExpression sized(
      "^" + QRegularExpression::escape(QString::fromStdString(vName)) + "-[0-9]+\\.png$",
      QRegularExpression::CaseInsensitiveOption);
  const QDir folder(QStringLiteral(":/icons"));
  for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
    if (sized.match(file).hasMatch()) icon.addFile(folder.filePath(file));
  }
  return icon;
}

void IconClass::SetIcon(QWidget* hWnd, const std::string& sIconResName, bool bSetAsAppIcon) {
  if (hWnd == nullptr) return;
  const QIcon icon = ProgramIconResource(sIconResName);
  if (bSetAsAppIcon) {
    // A window's owner is the window of the widget it was opened over.
    QWidget* top = hWnd->window();
    while (top->parentWidget() != nullptr) top = top->parentWidget()->window();
    top->setWindowIcon(icon);
  }
  hWnd->setWindowIcon(icon);
}

}  // namespace veskolm::gui::editorkit
