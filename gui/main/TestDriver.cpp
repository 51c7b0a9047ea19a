// The smoke test's driver of the main window.
#include "gui/main/TestDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>
#include <QWindow>
#include <cstdlib>

#include "gui/editorkit/NotifyArea.h"
#include "gui/main/frmMain.h"

namespace veskolm::gui::main {
namespace {

// Plays a script of steps against the main window from a repeating timer. The constructor splits
// the file into fields, and each tick runs steps in order until one is blocked or still waiting;
// the timer then starts again and the same step is retried. current_ marks the step and waitUntil_
// its deadline, which is cleared when the step finishes. Waits that run out are collected in
// timeouts_ and let the script go on, so they show up in a later dump.
constexpr int kPollMilliseconds = 100;
// How long a click waits for its button.
constexpr char kClickWaitSeconds[] = "30";

// The steps that act on the main window, which a modal window keeps from it.
bool ActsOnMainWindow(const QString& vVerb) {
  // click, touch and the waiting steps are left out: click needs an open modal window, so holding
  // it back would stall the script.
  return vVerb == QLatin1String("drop") || vVerb == QLatin1String("trigger") ||
         vVerb == QLatin1String("dump") || vVerb == QLatin1String("quit") ||
         vVerb == QLatin1String("minimize");
}

}  // namespace

// A script that cannot be opened leaves steps_ empty, and the first tick then stops the timer for
// good.
TestDriver::TestDriver(frmMain& vWindow, const std::string& vScriptPath) : window_(vWindow) {
  QFile script(QString::fromStdString(vScriptPath));
  if (script.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&script);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      // Only a "#" in the first column marks a comment; an indented one is kept as a step.
      if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      // split gives at least one field even without a tab, so Next and RunStep can read front().
      steps_.push_back(line.split(QLatin1Char('\t')));
    }
  }
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &TestDriver::Next);
}

std::unique_ptr<TestDriver> TestDriver::FromEnvironment(frmMain& vWindow) {
  const char* script = std::getenv("VESKOLM_TEST_DRIVER");
  if (script == nullptr || *script == '\0') return nullptr;
  auto driver = std::make_unique<TestDriver>(vWindow, script);
  driver->Start();
  return driver;
}

void TestDriver::Start() { poll_.start(); }

void TestDriver::Next() {
  // The steps run from the poll; a step that runs the event loop (a run, a box) must not see
  // the poll come back in.
  poll_.stop();
  while (current_ < steps_.size()) {
    const QStringList& step = steps_[current_];
    // A run in progress holds back every step, a modal window only those that need the main
    // window.
    const bool blocked = window_.ExecFlag() || (ActsOnMainWindow(step.front()) &&
                                                QApplication::activeModalWidget() != nullptr);
    if (blocked || !RunStep(step)) {
      poll_.start();
      return;
    }
    ++current_;
    // Without this reset the next waiting step would inherit the old deadline and could give up at
    // once.
    waitUntil_ = 0;
  }
}

// An unknown verb, or one with too few arguments, falls through to the end and counts as done.
bool TestDriver::RunStep(const QStringList& vStep) {
  const QString& verb = vStep.front();
  const QStringList arguments = vStep.mid(1);
  if (verb == QLatin1String("drop")) {
    Drop(arguments);
  } else if (verb == QLatin1String("trigger") && !arguments.isEmpty()) {
    Trigger(arguments.front());
  } else if (verb == QLatin1String("click") && !arguments.isEmpty()) {
    const bool clicked = Click(arguments.front());
    // Once the click is queued the wait ends, so a later tick cannot click a second time.
    return WaitFor(clicked, QString::fromLatin1(kClickWaitSeconds),
                   QStringLiteral("click ") + arguments.front());
  } else if (verb == QLatin1String("waitfile") && arguments.size() >= 2) {
    return WaitFor(QFileInfo::exists(arguments[0]), arguments[1], arguments[0]);
  } else if (verb == QLatin1String("minimize")) {
    window_.showMinimized();
  } else if (verb == QLatin1String("trayplace") && arguments.size() >= 2) {
    const QRect place = ShownTrayIcon();
    if (!WaitFor(!place.isEmpty(), arguments[1], verb)) return false;
    // WaitFor is also true on time-out; an empty place here means that case, and no file is
    // written.
    if (place.isEmpty()) return true;
    QFile file(arguments[0]);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
      QTextStream(&file) << place.x() << ' ' << place.y() << ' ' << place.width() << ' '
                         << place.height() << '\n';
    }
  } else if (verb == QLatin1String("waitshown") && !arguments.isEmpty()) {
    // On the screen, too: a window the window manager maps as an icon is shown for Qt, but not
    // for the user.
    const QWindow* handle = window_.windowHandle();
    return WaitFor(window_.isVisible() && !window_.isMinimized() && handle != nullptr &&
                       handle->isExposed(),
                   arguments[0], verb);
  } else if (verb == QLatin1String("touch") && !arguments.isEmpty()) {
    QFile signal(arguments.front());
    // Opening is enough to create the file; Append keeps the content of one that already exists.
    signal.open(QIODevice::WriteOnly | QIODevice::Append);
  } else if (verb == QLatin1String("dump") && !arguments.isEmpty()) {
    Dump(arguments.front());
  } else if (verb == QLatin1String("quit")) {
    window_.mnuEnd_Click();
  }
  return true;
}

bool TestDriver::WaitFor(bool vHolds, const QString& vSeconds, const QString& vWhat) {
  if (vHolds) return true;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The first call fixes the deadline and later ticks only compare with it: "30" gives now + 30000
  // ms. Text that is no number converts to 0, so the wait gives up on its first call.
  if (waitUntil_ == 0) waitUntil_ = now + static_cast<qint64>(vSeconds.toDouble() * 1000);
  if (now < waitUntil_) return false;
  timeouts_.push_back(vWhat);
  return true;
}

QRect TestDriver::ShownTrayIcon() const {
  // Any other kind of notification area yields an empty rectangle, which trayplace treats as not
  // shown yet.
  const auto* area = dynamic_cast<const editorkit::QtNotifyArea*>(&editorkit::ThisNotifyArea());
  return area != nullptr ? area->IconGeometry(&window_, frmMain::kTrayIconKey) : QRect();
}

void TestDriver::Drop(const QStringList& vPaths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : vPaths) urls.push_back(QUrl::fromLocalFile(path));
  data.setUrls(urls);
  // The events go to the viewport because that is the widget of an item view that receives drag
  // and drop.
  QWidget* target = window_.livFileList().viewport();
  const QPointF where(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returns only after the event is handled, so the mime data on the stack outlives all
  // three events. They follow the order of a real drag: enter, move, drop.
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

void TestDriver::Trigger(const QString& vName) {
  // A command that shows a modal window runs its own event loop until the window closes; the
  // steps meant for that window must go on meanwhile.
  if (auto* action = window_.findChild<QAction*>(vName)) {
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
  }
}

bool TestDriver::Click(const QString& vName) {
  QWidget* modal = QApplication::activeModalWidget();
  auto* button = modal != nullptr ? modal->findChild<QAbstractButton*>(vName) : nullptr;
  // A hidden or disabled button counts as not found, so the step tries again until it can be
  // clicked.
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  // The click runs only once control is back in an event loop. A dump right after it still finds
  // the modal window open and waits for it to close.
  QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
  return true;
}

void TestDriver::Dump(const QString& vPath) const {
  QFile file(vPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
  QTextStream out(&file);
  const auto rows = [&out](const char* vList, const QTreeWidget& vTree) {
    for (int i = 0; i < vTree.topLevelItemCount(); ++i) {
      QStringList fields{QString::fromLatin1(vList)};
      const QTreeWidgetItem* row = vTree.topLevelItem(i);
      for (int column = 0; column < vTree.columnCount(); ++column) fields << row->text(column);
      out << fields.join(QLatin1Char('\t')) << '\n';
    }
  };
  rows("livFileList", window_.livFileList());
  rows("livMessage", window_.livMessage());
  out << "monitoring\t" << (window_.Timer1().isActive() ? '1' : '0') << '\n';
  // timeouts_ is never emptied, so each dump repeats all time-outs noted so far.
  for (const QString& path : timeouts_) out << "timeout\t" << path << '\n';
}

}  // namespace veskolm::gui::main
