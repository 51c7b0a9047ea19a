// The setting-choice dialog of manual runs.
#include "gui/main/frmSelectArrangeList.h"

#include <QResizeEvent>
#include <cmath>

#include "common/CommonLibClass.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/Twips.h"
#include "ui_frmSelectArrangeList.h"

namespace veskolm::gui::main {
namespace {

using editorkit::PixelsToTwips;
using editorkit::TwipsToPixels;

// Fills a list with the display names of the settings and keeps in ok_ whether the user confirmed
// a selection. The constructor adds the rows in the order of vProcSet and connects the buttons; OK
// closes the window only with a row selected, and Cancel goes through reject. On a resize the
// geometries are turned from pixels into twips, placed by LayoutFor and turned back, so the layout
// arithmetic does not depend on the screen's resolution.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Horizontal values are converted with dpiX and vertical ones with dpiY, as the two resolutions
// may differ.
QRect ToTwips(const QRect& pixels, int dpiX, int dpiY) {
  return QRect(Round(PixelsToTwips(pixels.x(), dpiX)), Round(PixelsToTwips(pixels.y(), dpiY)),
               Round(PixelsToTwips(pixels.width(), dpiX)),
               Round(PixelsToTwips(pixels.height(), dpiY)));
}

QRect ToPixels(const QRect& twips, int dpiX, int dpiY) {
  return QRect(TwipsToPixels(twips.x(), dpiX), TwipsToPixels(twips.y(), dpiY),
               TwipsToPixels(twips.width(), dpiX), TwipsToPixels(twips.height(), dpiY));
}

}  // namespace

frmSelectArrangeList::frmSelectArrangeList(const common::StructuredDataPtr& vProcSet,
                                           const common::StructuredDataPtr& vProcPropertySet,
                                           QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmSelectArrangeList>()) {
  ui_->setupUi(this);
  setWindowTitle(QStringLiteral("処理設定一覧"));
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  // The size guard of the window.
  setMinimumSize(TwipsToPixels(kMinWidthTwips, logicalDpiX()),
                 TwipsToPixels(kMinHeightTwips, logicalDpiY()));
  // Settings are numbered from 1 and rows from 0, so setting i lands in row i - 1.
  for (std::int16_t i = 1; i <= vProcSet->Count(); ++i) {
    const std::string node = "\\" + vProcSet->DataKeyOfNumber(i) + "\\";
    const common::StructuredDataPtr property =
        vProcPropertySet->Exists(node) ? vProcPropertySet->Thread(node) : nullptr;
    // A setting without a property node still gets a row, with empty text; skipping it would shift
    // the later rows and break the mapping by position.
    ui_->lstProcNameList->addItem(
        QString::fromStdString(property != nullptr ? property->DataValue("Text") : std::string()));
  }
  if (ui_->lstProcNameList->count() > 0) ui_->lstProcNameList->setCurrentRow(0);
  connect(ui_->cmdOk, &QPushButton::clicked, this, &frmSelectArrangeList::cmdOk_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmSelectArrangeList::cmdCancel_Click);
}

frmSelectArrangeList::~frmSelectArrangeList() = default;

QListWidget& frmSelectArrangeList::lstProcNameList() { return *ui_->lstProcNameList; }

void frmSelectArrangeList::cmdOk_Click() {
  if (ui_->lstProcNameList->selectedItems().isEmpty()) {
    common::CommonLibClass().ErrMsgBox("設定が一つも選択されていません。");
    return;
  }
  ok_ = true;
  QDialog::accept();
}

void frmSelectArrangeList::cmdCancel_Click() { reject(); }

void frmSelectArrangeList::reject() {
  // Cleared here rather than in cmdCancel_Click, so that Escape, which QDialog also sends to
  // reject, leaves the same answer.
  ok_ = false;
  QDialog::reject();
}

frmSelectArrangeList::Layout frmSelectArrangeList::LayoutFor(double vInnerWidth,
                                                             double vInnerHeight, QRect vList,
                                                             QRect vOk, QRect vCancel) {
  // At the minimum size of 4200 by 2000 twips the list becomes 4065 wide and 1430 high, OK moves
  // to (2250, 1580) and Cancel to (3210, 1580). An inner size of 135 or 570 or less would give the
  // list no extent, so that measure then stays as it was.
  if (vInnerWidth > 135) vList.setWidth(Round(vInnerWidth - 135));
  if (vInnerHeight > 570) vList.setHeight(Round(vInnerHeight - 570));
  vOk.moveTo(Round(vInnerWidth - 1950), Round(vInnerHeight - 420));
  vCancel.moveTo(Round(vInnerWidth - 990), Round(vInnerHeight - 420));
  return {vList, vOk, vCancel};
}

void frmSelectArrangeList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  const Layout layout = LayoutFor(
      PixelsToTwips(width(), dpiX), PixelsToTwips(height(), dpiY),
      ToTwips(ui_->lstProcNameList->geometry(), dpiX, dpiY),
      ToTwips(ui_->cmdOk->geometry(), dpiX, dpiY), ToTwips(ui_->cmdCancel->geometry(), dpiX, dpiY));
  ui_->lstProcNameList->setGeometry(ToPixels(layout.list, dpiX, dpiY));
  ui_->cmdOk->setGeometry(ToPixels(layout.ok, dpiX, dpiY));
  ui_->cmdCancel->setGeometry(ToPixels(layout.cancel, dpiX, dpiY));
}

}  // namespace veskolm::gui::main
