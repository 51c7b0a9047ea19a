// The browser form's page scripts.
#include "gui/browser/VeskoltBrowserScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "gui/browser/VeskoltBrowserBridge.h"

namespace veskolm::gui::browser {
namespace {

// The channel's client library, as the web channel module ships it.
constexpr const char* kChannelLibrary = ":/qtwebchannel/qwebchannel.js";

// Connecting the channel is asynchronous, so form stays null until the callback runs and clicks
// before that are dropped. The closing true listens in the capture phase, so a page handler on the
// clicked element that stops propagation cannot hide the click. A click on a span named "b" inside
// a div with id "a" reports ["b", "a"]; an element with both gives its id first.
constexpr const char* kClickListener = R"JS(
(function () {
  var form = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    form = channel.objects[%1];
  });
  document.addEventListener('click', function (event) {
    // Only a person's click: a page script's click() or dispatched event is not one.
    if (!form || !event.isTrusted) return;
    var names = [];
    for (var node = event.target; node && node.nodeType === 1; node = node.parentElement) {
      if (node.id) names.push(node.id);
      var name = node.getAttribute('name');
      if (name) names.push(name);
    }
    if (names.length) form.elementClicked(names);
  }, true);
})();
)JS";

// A property that reads as null or undefined becomes '', which leaves null to mean only a missing
// element.
constexpr const char* kElementFunction = R"JS(
(function (name, attribute, write, value) {
  var element = document.getElementById(name) || document.getElementsByName(name)[0];
  if (!element) return null;
  try {
    var isProperty = attribute in element;
    if (write) {
      if (!isProperty) element.setAttribute(attribute, value);
      else if (typeof element[attribute] !== 'boolean') element[attribute] = value;
      else element[attribute] = !/^(0|false)?$/i.test(value);
      return '';
    }
    var read = isProperty ? element[attribute] : element.getAttribute(attribute);
    if (read === undefined || read === null) return '';
    if (typeof read === 'boolean') return read ? 'True' : 'False';
    return String(read);
  } catch (error) {
    return [String(error)];
  }
}).apply(null, %1)
)JS";

QString JsonText(const QJsonArray& data) {
  return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

}  // namespace

QString VeskoltBrowserClickScript() {
  QFile library(kChannelLibrary);
  if (!library.open(QIODevice::ReadOnly)) return {};
  // The arg call binds to the listener alone, so percent signs in the library's text are left as
  // they are.
  return QString::fromUtf8(library.readAll()) +
         QString::fromUtf8(kClickListener)
             .arg(QStringLiteral("'%1'").arg(VeskoltBrowserBridge::kChannelName));
}

QString VeskoltBrowserElementScript(const std::string& vElement, const std::string& vAttribute,
                                    bool vWrite, const std::string& vValue) {
  // The order must match the script function's parameters, since apply spreads the array over
  // them. vWrite travels as a JSON boolean, which the script tests directly; a read ignores the
  // value.
  const QJsonArray data{QString::fromStdString(vElement), QString::fromStdString(vAttribute),
                        vWrite, QString::fromStdString(vValue)};
  // One arg call does the whole substitution, so a "%1" inside a name or value is not replaced
  // again.
  return QString::fromUtf8(kElementFunction).arg(JsonText(data));
}

}  // namespace veskolm::gui::browser
