// The Qt browser form: its window, its page's scripts and channel, the waits for the page, and
// the clicks held back while the form waits.
#include "gui/browser/QtVeskoltBrowser.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>

#include "common/base/RaisedError.h"
#include "gui/browser/VeskoltBrowserBridge.h"
#include "gui/browser/VeskoltBrowserScripts.h"
#include "gui/browser/VeskoltBrowserWindow.h"

namespace veskolm::gui::browser {
namespace {

constexpr const char* kSource = "VeskoltBrowser";
constexpr quint32 kFormWorld = QWebEngineScript::ApplicationWorld;

[[noreturn]] void Fail(const std::string& vDescription) {
  common::Raise(common::kErrValidation, kSource, vDescription);
}

// Pumps the thread's events until the started work calls its finish function, the time runs
// out or the window is gone. The finish function may be called after the wait gave up: it then
// does nothing.
bool PumpUntilFinished(QObject& vWindow,
                       const std::function<void(const std::function<void()>&)>& vStart,
                       std::chrono::milliseconds vTimeout) {
  auto finished = std::make_shared<bool>(false);
  QEventLoop loop;
  QPointer<QEventLoop> running(&loop);
  const std::function<void()> finish = [finished, running] {
    *finished = true;
    if (running) running->quit();
  };
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&vWindow, &QObject::destroyed, &loop, &QEventLoop::quit);
  vStart(finish);
  timer.start(vTimeout);
  if (!*finished) loop.exec();
  return *finished;
}

}  // namespace

QtVeskoltBrowser::QtVeskoltBrowser()
    : bridge_(std::make_unique<VeskoltBrowserBridge>(
          [this](const QStringList& vNames) { PageClicked(vNames); })) {}

QtVeskoltBrowser::~QtVeskoltBrowser() {
  // The window (with its page and channel) first: the channel still knows the bridge.
  delete window_.data();
  bridge_.reset();
}

VeskoltBrowserWindow& QtVeskoltBrowser::Window() {
  if (!window_) Fail("ブラウザフォームのウィンドウがありません。");
  return *window_;
}

QWebEnginePage& QtVeskoltBrowser::Page() { return *Window().View().page(); }

bool QtVeskoltBrowser::FormClosed() {
  DeliverClicks();
  return !window_ || window_->Closed();
}

void QtVeskoltBrowser::LoadForm() {
  if (window_) return;
  const QString clickScript = VeskoltBrowserClickScript();
  if (clickScript.isEmpty()) Fail("ブラウザフォームのスクリプトを読み込めませんでした。");
  window_ = new VeskoltBrowserWindow();
  QWebEnginePage& page = Page();
  // Mended: a form is a local page, and by default a local page may read any file the program
  // may read (and hand it to a site) and open windows of its own. It reads nothing beside what
  // it shows, and stays the one window.
  QWebEngineSettings& settings = *page.settings();
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  channel_ = new QWebChannel(window_.data());
  channel_->registerObject(VeskoltBrowserBridge::kChannelName, bridge_.get());
  // Channel and click script live in a world of their own: the page's scripts share the
  // document with them but can neither see the channel nor change what the form reads.
  page.setWebChannel(channel_, kFormWorld);
  QWebEngineScript script;
  script.setName(QStringLiteral("VeskoltBrowserClick"));
  script.setSourceCode(clickScript);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(kFormWorld);
  script.setRunsOnSubFrames(false);
  page.scripts().insert(script);
}

void QtVeskoltBrowser::ShowForm() { Window().Show(); }

void QtVeskoltBrowser::CloseForm() {
  // A form whose window is gone is closed already.
  if (window_) window_->close();
}

void QtVeskoltBrowser::SetTitle(const std::string& vTitle) {
  Window().setWindowTitle(QString::fromStdString(vTitle));
}

void QtVeskoltBrowser::SetLeft(std::int16_t vValue) {
  VeskoltBrowserWindow& window = Window();
  window.move(vValue, window.y());
}

void QtVeskoltBrowser::SetTop(std::int16_t vValue) {
  VeskoltBrowserWindow& window = Window();
  window.move(window.x(), vValue);
}

void QtVeskoltBrowser::SetWidth(std::int16_t vValue) {
  VeskoltBrowserWindow& window = Window();
  window.resize(vValue, window.height());
}

void QtVeskoltBrowser::SetHeight(std::int16_t vValue) {
  VeskoltBrowserWindow& window = Window();
  window.resize(window.width(), vValue);
}

void QtVeskoltBrowser::Navigate(const std::string& vTarget) {
  QWebEnginePage& page = Page();
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(vTarget), QDir::currentPath(),
                                       QUrl::AssumeLocalFile);
  if (!url.isValid()) Fail("ページの指定が正しくありません。 ページ = " + vTarget);
  bool loaded = false;
  QMetaObject::Connection connection;
  const bool finished = PumpUntilFinished(
      *window_,
      [&](const std::function<void()>& finish) {
        connection = QObject::connect(&page, &QWebEnginePage::loadFinished,
                                      [&loaded, finish](bool ok) {
                                        loaded = ok;
                                        finish();
                                      });
        page.load(url);
      },
      kLoadTimeout);
  QObject::disconnect(connection);
  Window();  // the window may have gone while the page loaded
  if (!finished) Fail("ページの読み込みが終わりません。 ページ = " + vTarget);
  if (!loaded) Fail("ページを読み込めませんでした。 ページ = " + vTarget);
}

QVariant QtVeskoltBrowser::RunElementScript(const std::string& vElement,
                                            const std::string& vAttribute, bool vWrite,
                                            const std::string& vValue) {
  QWebEnginePage& page = Page();
  auto answer = std::make_shared<QVariant>();
  const bool finished = PumpUntilFinished(
      *window_,
      [&](const std::function<void()>& finish) {
        page.runJavaScript(VeskoltBrowserElementScript(vElement, vAttribute, vWrite, vValue),
                           kFormWorld, [answer, finish](const QVariant& result) {
                             *answer = result;
                             finish();
                           });
      },
      answerTimeout_);
  Window();  // the window may have gone while the page was asked
  if (!finished) Fail("ブラウザフォームのページが応答しません。 要素 = " + vElement);
  if (answer->typeId() == QMetaType::QString) return *answer;
  const QVariantList refusal = answer->toList();
  if (refusal.size() == 1) {
    Fail("ブラウザフォームの要素を操作できませんでした。 要素 = " + vElement + " (" +
         refusal.front().toString().toStdString() + ")");
  }
  Fail("ブラウザフォームに指定された要素がありません。 要素 = " + vElement);
}

std::string QtVeskoltBrowser::Element(const std::string& vElement,
                                      const std::string& vAttribute) {
  return RunElementScript(vElement, vAttribute, false, {}).toString().toStdString();
}

void QtVeskoltBrowser::SetElement(const std::string& vElement, const std::string& vAttribute,
                                  const std::string& vValue) {
  RunElementScript(vElement, vAttribute, true, vValue);
}

void QtVeskoltBrowser::SetElementClickHandler(const std::string& vText) {
  Window();
  clickHandler_.clear();
  for (const QString& name : QString::fromStdString(vText).split(',')) {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) clickHandler_.push_back(trimmed);
  }
}

void QtVeskoltBrowser::PageClicked(const QStringList& vNames) {
  // Clicks before or after a show run nothing: only a show listens.
  if (!HasElementClickObserver()) return;
  for (const QString& name : vNames) {
    if (!clickHandler_.contains(name)) continue;
    pendingClicks_.push_back(name);
    return;
  }
}

void QtVeskoltBrowser::DeliverClicks() {
  // A click's text that waits for a show of its own leaves the clicks to the outer look.
  if (delivering_) return;
  delivering_ = true;
  while (!pendingClicks_.empty()) {
    const std::string name = pendingClicks_.front().toStdString();
    pendingClicks_.pop_front();
    RaiseElementClick(name);
  }
  delivering_ = false;
}

}  // namespace veskolm::gui::browser
