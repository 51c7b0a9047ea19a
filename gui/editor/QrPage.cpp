// The QR code reading page.
#include "gui/editor/QrPage.h"

#include "gui/editor/PageControls.h"
#include "ui_fraSetQr.h"

namespace veskolm::gui::editor {

// Supplies the starting values and stored names of a page that the window shows in a fixed order:
// ShowPage calls SetDefault, loads the step's stored values over the defaults, then calls
// Complete.
std::unique_ptr<NodePage> QrPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<QrPage>(vWindow, vPageArea);
}

QrPage::QrPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

// The form is deleted here because its type is complete only where ui_fraSetQr.h is included.
QrPage::~QrPage() = default;

const std::vector<std::string>& QrPage::StoredNames() const {
  static const std::vector<std::string> names = {
      "txtQrDpi",    "txtQrLimit",  "chkQrClip", "chkQrUtf8",   "txtQrXStart",    "txtQrXEnd",
      "txtQrYStart", "txtQrYEnd",   "optQrPage", "txtQrPageNo", "chkQrCondition", "txtQrCondition",
  };
  return names;
}

void QrPage::SetDefault() {
  ui_->txtQrDpi->setText("300");
  ui_->txtQRLimit->setText("20");
  ui_->chkQrClip->setChecked(false);
  ui_->chkQrUtf8->setChecked(false);
  ui_->txtQrXStart->setText("0");
  ui_->txtQrXEnd->setText("100");
  ui_->txtQrYStart->setText("0");
  ui_->txtQrYEnd->setText("100");
  ui_->optQrPage_0->setChecked(true);
  ui_->txtQrPageNo->setText("1");
  ui_->chkQrCondition->setChecked(false);
  ui_->txtQrCondition->clear();
  // setChecked emits no clicked signal, so the handling is run by hand.
  RunClickHandlings(Window(), {"chkQrCondition", "chkQrClip"});
}

// Runs again after loading, since the stored ticks may differ from the defaults.
void QrPage::Complete(const std::string& /*vKey*/) {
  RunClickHandlings(Window(), {"chkQrClip", "chkQrCondition"});
}

}  // namespace veskolm::gui::editor
