// Shared by the browser-form tests: a local HTML form, pumping the GUI thread until something
// holds, the form's window as a person sees it, the page's own script world, and a person's
// mouse click on an element of the page.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "gui/browser/VeskoltBrowserWindow.h"

namespace veskolm::gui::browser::testing {

// The form of the tests: a field with an id and a name, a check box, a text area, a text with a
// data attribute, a button with an inner text, a button known by its name only.
inline const std::string kFormHtml = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>受付</title></head>
<body>
<input id="txtName" name="nameField" value="初期">
<input type="checkbox" id="chkAgree">
<textarea id="memo"></textarea>
<div id="note" data-kind="memo">メモ</div>
<button id="btnOk" style="width:200px;height:60px"><span id="inner">OK</span></button>
<button name="btnNamed">named</button>
</body></html>
)";

// Pumps the thread's events until the condition holds; false after the time runs out.
inline bool PumpUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!condition()) {
    if (elapsed.elapsed() > timeout.count()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QTest::qWait(10);
  }
  return true;
}

// The browser form's window among the program's windows; null when there is none.
inline VeskoltBrowserWindow* FormWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == VeskoltBrowserWindow::kObjectName) {
      return static_cast<VeskoltBrowserWindow*>(widget);
    }
  }
  return nullptr;
}

// A script in the page's own world, as the page's scripts run it; its result, or an invalid
// value when the page did not answer.
inline QVariant RunInPage(QWebEnginePage& page, const QString& script) {
  auto answer = std::make_shared<QVariant>();
  auto answered = std::make_shared<bool>(false);
  page.runJavaScript(script, 0, [answer, answered](const QVariant& result) {
    *answer = result;
    *answered = true;
  });
  PumpUntil([&] { return *answered; }, std::chrono::seconds(10));
  return *answer;
}

// A left click with the mouse in the middle of the element with the id (else the name), as a
// person clicks it; false while the page cannot tell where the element is.
inline bool ClickElement(QWebEngineView& view, const QString& id) {
  const QVariant box = RunInPage(
      *view.page(), "(function(){var e=document.getElementById('" + id +
                        "')||document.getElementsByName('" + id +
                        "')[0];var r=e.getBoundingClientRect();"
                        "return [r.left+r.width/2,r.top+r.height/2];})()");
  const QVariantList centre = box.toList();
  if (centre.size() != 2 || !view.focusProxy()) return false;
  const QPoint point(static_cast<int>(centre[0].toDouble()),
                     static_cast<int>(centre[1].toDouble()));
  QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, point);
  return true;
}

}  // namespace veskolm::gui::browser::testing
