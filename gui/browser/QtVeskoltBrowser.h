// The browser form of the Qt programs: a window of its own with a web view, which the form
// keywords fill, show and read. The page is reached only through scripts that run in a world of
// their own beside the page's scripts: names, attributes and values go to it as JSON data, and
// the clicks come back over a web channel that exists only in that world, so the page itself is
// given nothing; only a person's clicks count, and the page may read no local file. Everything
// runs on the GUI thread; the waits for the page pump its events.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "appmacro/VeskoltBrowser.h"

class QWebChannel;
class QWebEnginePage;

namespace veskolm::gui::browser {

class VeskoltBrowserBridge;
class VeskoltBrowserWindow;

class QtVeskoltBrowser : public appmacro::VeskoltBrowser {
 public:
  // How long the page may take to answer a read or write of an element, and to load.
  static constexpr std::chrono::milliseconds kAnswerTimeout{10000};
  static constexpr std::chrono::milliseconds kLoadTimeout{60000};

  QtVeskoltBrowser();
  ~QtVeskoltBrowser() override;
  QtVeskoltBrowser(const QtVeskoltBrowser&) = delete;
  QtVeskoltBrowser& operator=(const QtVeskoltBrowser&) = delete;

  // True also before LoadForm and once the window is gone. The clicks that arrived since the
  // last look are raised from here first: the show's wait looks between its rounds of events,
  // so a click's text runs from the wait, never from inside the delivery of an event (where
  // the page could not answer the text's own reads). The other members but LoadForm and
  // CloseForm raise 6300 while there is no window.
  bool FormClosed() override;
  // Element and SetElement raise 6300 when the page has no such element or does not answer in
  // time; a click that arrives while they wait is raised at the next look after they return.
  std::string Element(const std::string& vElement, const std::string& vAttribute) override;
  void SetElement(const std::string& vElement, const std::string& vAttribute,
                  const std::string& vValue) override;
  void SetLeft(std::int16_t vValue) override;
  void SetTop(std::int16_t vValue) override;
  void SetWidth(std::int16_t vValue) override;
  void SetHeight(std::int16_t vValue) override;
  void SetTitle(const std::string& vTitle) override;
  void LoadForm() override;
  void ShowForm() override;
  void CloseForm() override;
  // A URL, or a file path (relative to the current folder). Raises 6300 when the page fails to
  // load or does not finish in time.
  void Navigate(const std::string& vTarget) override;
  void SetElementClickHandler(const std::string& vText) override;

  // The test seam for the waits.
  void SetAnswerTimeout(std::chrono::milliseconds vTimeout) { answerTimeout_ = vTimeout; }

  // A click the page reported: the ids and names of the clicked element and its ancestors,
  // innermost first. The first of them that the click handler names is kept for the next look
  // at FormClosed; nothing is kept while no one listens.
  void PageClicked(const QStringList& vNames);

 private:
  VeskoltBrowserWindow& Window();
  QWebEnginePage& Page();
  // Runs the element script with its data and waits for the page's answer.
  QVariant RunElementScript(const std::string& vElement, const std::string& vAttribute,
                            bool vWrite, const std::string& vValue);
  void DeliverClicks();

  QPointer<VeskoltBrowserWindow> window_;
  std::unique_ptr<VeskoltBrowserBridge> bridge_;
  QWebChannel* channel_ = nullptr;  // owned by the window
  QStringList clickHandler_;
  std::deque<QString> pendingClicks_;
  bool delivering_ = false;
  std::chrono::milliseconds answerTimeout_ = kAnswerTimeout;
};

}  // namespace veskolm::gui::browser
