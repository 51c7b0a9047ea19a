// The window parts that CommonLibClass places and fills for the windows of the programs: a form,
// a text box and a status bar. The core library knows them only through these interfaces; the
// Qt programs implement them over their widgets.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::common {

// A form that can be placed on the screen; sizes and positions in the form's own units.
class PositionedForm {
 public:
  virtual ~PositionedForm() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void SetLeft(double value) = 0;
  virtual void SetTop(double value) = 0;
  // The size of the screen the form is shown on, in the same units.
  virtual double ScreenWidth() const = 0;
  virtual double ScreenHeight() const = 0;
};

// A text box whose selection can be set; positions and lengths count characters.
class SelectableTextBox {
 public:
  virtual ~SelectableTextBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetSelStart(std::int32_t value) = 0;
  virtual void SetSelLength(std::int32_t value) = 0;
};

// A status bar that shows either numbered panels or one simple text.
class PanelStatusBar {
 public:
  // Values of Style.
  static constexpr std::int16_t kStyleNormal = 0;  // panels
  static constexpr std::int16_t kStyleSimple = 1;  // one simple text

  virtual ~PanelStatusBar() = default;
  virtual std::int16_t Style() const = 0;
  // The text of the panel with that number (1 the first).
  virtual void SetPanelText(std::int16_t panel, const std::string& text) = 0;
  virtual void SetSimpleText(const std::string& text) = 0;
  virtual void Refresh() = 0;
};

}  // namespace veskolm::common
