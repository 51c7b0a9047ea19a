// The window of a browser form: a plain top-level window filled by its web view. Closing it, by
// the user or by the form, only hides it and marks it closed, so that the form can still be read
// and shown again.
#pragma once

#include <QWidget>

class QCloseEvent;
class QWebEngineView;

namespace veskolm::gui::browser {

class VeskoltBrowserWindow : public QWidget {
 public:
  // The objectName by which a program's windows are told apart.
  static constexpr const char* kObjectName = "VeskoltBrowser";

  VeskoltBrowserWindow();

  QWebEngineView& View() { return *view_; }
  // Whether the window was closed since it was last shown.
  bool Closed() const { return closed_; }
  void Show();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWebEngineView* view_;  // a child of the window
  bool closed_ = false;
};

}  // namespace veskolm::gui::browser
