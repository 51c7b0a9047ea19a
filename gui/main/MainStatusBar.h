// StatusBar1 of the main window: panel 1 (a picture and the monitoring state), panel 2 (short
// status texts, as wide as the bar allows) and, at the bar's right end, ProgressBar1 (files of
// the run) over ProgressBar2 (pages of the file), as the numbered panels that PanelTextOut and
// the runs write to.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <string>

#include "common/base/WindowParts.h"

namespace veskolm::gui::main {

class MainStatusBar : public common::PanelStatusBar {
 public:
  // Fills the bar: the two panels and the two progress bars, sized for the bar's screen.
  explicit MainStatusBar(QStatusBar* vBar);

  std::int16_t Style() const override { return kStyleNormal; }
  // Panels 1 and 2; other numbers are error 9, as for a panel the bar does not have.
  void SetPanelText(std::int16_t vPanel, const std::string& vText) override;
  void SetSimpleText(const std::string& vText) override;
  void Refresh() override;

  std::string PanelText(std::int16_t vPanel) const;
  // The picture of panel 1.
  void SetPanelPicture(const QIcon& vPicture);

  QProgressBar& ProgressBar1() const { return *progressBar1_; }
  QProgressBar& ProgressBar2() const { return *progressBar2_; }

 private:
  QLabel& Panel(std::int16_t vPanel) const;

  QStatusBar* bar_;
  QLabel* panel1Picture_;
  QLabel* panel1_;
  QLabel* panel2_;
  QProgressBar* progressBar1_;
  QProgressBar* progressBar2_;
};

}  // namespace veskolm::gui::main
