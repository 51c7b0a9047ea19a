// frmAbout: the version dialog of the main program: its title and version, the rights notices
// (the program's own, and that of the QR-code libraries it reads and writes codes with) and a
// warning against copying. It places itself in the middle of the screen and unloads itself.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class frmAbout;
}

namespace veskolm::gui::main {

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // Loads the window: icon, place, caption and texts.
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  // Closes the window.
  void cmdOK_Click();

 private:
  std::unique_ptr<Ui::frmAbout> ui_;
};

// "Version " and the numbers, each without leading zeros ("Version 1.14.1").
std::string VersionText(std::int32_t vMajor, std::int32_t vMinor, std::int32_t vRevision);

}  // namespace veskolm::gui::main
