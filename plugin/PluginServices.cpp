// The plug-in's services for the length of a method.
#include "plugin/PluginServices.h"

#include <QApplication>

#include "common/base/ThreadSeams.h"
#include "gui/editorkit/PacedEventPump.h"
#include "gui/editorkit/QtUiServices.h"

namespace veskolm::plugin {

PluginServicesScope::PluginServicesScope() {
  thread_local gui::editorkit::QtUiServices ui;
  auto& thread = common::ThisThread();
  previousUi_ = thread.ui;
  previousPump_ = thread.messagePump;
  thread.ui = &ui;
  // A run in the result window lets events in after every file and step: unpaced, each let the
  // window repaint itself whole, and painting cost a hundred times the filing.
  thread.messagePump = gui::editorkit::PacedEventPump;
}

PluginServicesScope::~PluginServicesScope() {
  auto& thread = common::ThisThread();
  thread.ui = previousUi_;
  thread.messagePump = std::move(previousPump_);
}

PluginWaitCursor::PluginWaitCursor() {
  if (qApp == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  shown_ = true;
}

void PluginWaitCursor::Restore() {
  if (shown_) QApplication::restoreOverrideCursor();
  shown_ = false;
}

}  // namespace veskolm::plugin
