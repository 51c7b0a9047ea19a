// The one object of a browser form's web channel: the form's click script reports clicks to it.
// The channel lives only in the world of the form's own scripts, so the page cannot reach it.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace veskolm::gui::browser {

class VeskoltBrowserBridge : public QObject {
  Q_OBJECT

 public:
  // The name under which the click script finds the object.
  static constexpr const char* kChannelName = "veskolmForm";

  explicit VeskoltBrowserBridge(std::function<void(const QStringList&)> vOnClick);

 public slots:
  // The ids and names of the clicked element and its ancestors, innermost first.
  void elementClicked(const QStringList& names);

 private:
  std::function<void(const QStringList&)> onClick_;
};

}  // namespace veskolm::gui::browser
