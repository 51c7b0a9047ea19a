// Placing a Qt window as a form of the common library.
#include "gui/editorkit/WidgetPositionedForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace veskolm::gui::editorkit {

// Translates form positions, counted from the corner of a screen's available area, into the
// desktop coordinates that QWidget::move takes. Screen supplies that area from the window's own
// screen, else from the primary one, else as an empty rectangle of size 0. The setters round, add
// the area's origin and keep the other coordinate: in an area starting at x = 1920, SetLeft(10.4)
// moves to 1930.
QRect WidgetPositionedForm::Screen() const {
  const QScreen* screen = window_.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

double WidgetPositionedForm::Width() const { return window_.frameGeometry().width(); }
double WidgetPositionedForm::Height() const { return window_.frameGeometry().height(); }

void WidgetPositionedForm::SetLeft(double value) {
  window_.move(Screen().x() + static_cast<int>(std::lround(value)), window_.y());
}

void WidgetPositionedForm::SetTop(double value) {
  window_.move(window_.x(), Screen().y() + static_cast<int>(std::lround(value)));
}

double WidgetPositionedForm::ScreenWidth() const { return Screen().width(); }
double WidgetPositionedForm::ScreenHeight() const { return Screen().height(); }

}  // namespace veskolm::gui::editorkit
