// The version dialog.
#include "gui/main/frmAbout.h"

#include "common/CommonLibClass.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/WidgetPositionedForm.h"
#include "ui_frmAbout.h"

namespace veskolm::gui::main {
namespace {

constexpr char kAppTitle[] = "Veskolm";

constexpr char kDescription[] =
    "Copyright (C) Dravelin. All rights reserved.\n"
    "QRコードの読み取りに ZXing-cpp (Apache License 2.0) を、作成に libqrencode "
    "(GNU Lesser General Public License 2.1 以降) を使用しています。";

constexpr char kDisclaimer[] =
    "警告: この製品の全部または一部を、著作権者の許可なく複製または配布することを禁じます。"
    "同梱のライブラリには、それぞれのライセンスが適用されます。";

}  // namespace

// std::to_string adds no padding, so 1, 4 and 12 give "Version 1.4.12".
std::string VersionText(std::int32_t vMajor, std::int32_t vMinor, std::int32_t vRevision) {
  return "Version " + std::to_string(vMajor) + "." + std::to_string(vMinor) + "." +
         std::to_string(vRevision);
}

// The dialog is filled completely here; the only later action is the OK button. The order matters:
// icon and texts go in first, then the size is fitted, and the position is worked out last.
frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAbout>()) {
  ui_->setupUi(this);
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  setWindowTitle(QString::fromStdString(std::string(kAppTitle) + "のﾊﾞｰｼﾞｮﾝ情報"));
  // Reads back the window's icon, so SetIcon has to run before this line.
  ui_->imgIcon->setPixmap(windowIcon().pixmap(48, 48));
  ui_->lblVersion->setText(QString::fromStdString(
      VersionText(VESKOLM_VERSION_MAJOR, VESKOLM_VERSION_MINOR, VESKOLM_VERSION_PATCH)));
  ui_->lblTitle->setText(kAppTitle);
  ui_->lblDescription->setText(QString::fromUtf8(kDescription));
  ui_->lblDisclaimer->setText(QString::fromUtf8(kDisclaimer));
  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  // Fits the size to the texts just set; centring before this would use a size that then changes.
  adjustSize();
  editorkit::WidgetPositionedForm form(*this);
  common::CommonLibClass().CenteringForm(form);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui::frmAbout to
// delete it.
frmAbout::~frmAbout() = default;

void frmAbout::cmdOK_Click() { done(QDialog::Accepted); }

}  // namespace veskolm::gui::main
