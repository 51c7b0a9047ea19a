// The browser form's window.
#include "gui/browser/VeskoltBrowserWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace veskolm::gui::browser {

VeskoltBrowserWindow::VeskoltBrowserWindow() : view_(new QWebEngineView(this)) {
  setObjectName(kObjectName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // A size to work in until the form's text gives one; the view itself asks for almost none.
  resize(800, 600);
}

void VeskoltBrowserWindow::Show() {
  closed_ = false;
  show();
  // In front of the program's windows, but not modal: they stay usable while the form waits.
  raise();
  activateWindow();
}

void VeskoltBrowserWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}

}  // namespace veskolm::gui::browser
