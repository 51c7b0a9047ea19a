// A window as the common library places forms (CommonLibClass::CenteringForm): its frame's
// size and the available area of its screen, in pixels.
#pragma once

#include <QWidget>

#include "common/base/WindowParts.h"

namespace veskolm::gui::editorkit {

class WidgetPositionedForm : public common::PositionedForm {
 public:
  explicit WidgetPositionedForm(QWidget& vWindow) : window_(vWindow) {}

  double Width() const override;
  double Height() const override;
  // Positions count from the upper-left corner of the screen's available area.
  void SetLeft(double value) override;
  void SetTop(double value) override;
  double ScreenWidth() const override;
  double ScreenHeight() const override;

 private:
  QRect Screen() const;

  QWidget& window_;
};

}  // namespace veskolm::gui::editorkit
