// The main window's status bar.
#include "gui/main/MainStatusBar.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "common/base/RaisedError.h"
#include "gui/editorkit/Twips.h"

namespace veskolm::gui::main {
namespace {

using editorkit::TwipsToPixels;

// The progress bars' width and height (twips): each about half the bar's height, one above
// the other, at its right end.
constexpr double kProgressWidthTwips = 2100;
constexpr double kProgressHeightTwips = 105;
// Panel 1 holds the longer of its two texts beside its picture.
constexpr const char* kWidestPanel1Text = "監視機能停止中";

QProgressBar* NewProgressBar(QWidget* vParent, const char* vName) {
  auto* bar = new QProgressBar(vParent);
  bar->setObjectName(QString::fromLatin1(vName));
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setValue(0);
  const int dpi = vParent->logicalDpiY();
  bar->setFixedSize(TwipsToPixels(kProgressWidthTwips, dpi),
                    std::max(6, TwipsToPixels(kProgressHeightTwips, dpi)));
  return bar;
}

}  // namespace

MainStatusBar::MainStatusBar(QStatusBar* vBar) : bar_(vBar) {
  auto* panel1Box = new QWidget(bar_);
  panel1Box->setObjectName(QStringLiteral("StatusBar1_Panel1"));
  auto* panel1Layout = new QHBoxLayout(panel1Box);
  panel1Layout->setContentsMargins(4, 0, 4, 0);
  panel1Layout->setSpacing(4);
  panel1Picture_ = new QLabel(panel1Box);
  panel1Picture_->setFixedSize(16, 16);
  panel1_ = new QLabel(panel1Box);
  panel1_->setMinimumWidth(panel1_->fontMetrics().horizontalAdvance(
                               QString::fromUtf8(kWidestPanel1Text)) + 8);
  panel1Layout->addWidget(panel1Picture_);
  panel1Layout->addWidget(panel1_);
  bar_->addWidget(panel1Box);

  panel2_ = new QLabel(bar_);
  panel2_->setObjectName(QStringLiteral("StatusBar1_Panel2"));
  panel2_->setContentsMargins(4, 0, 4, 0);
  // A long text must not widen the window; it is cut at the panel's end instead.
  panel2_->setMinimumWidth(1);
  panel2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar_->addWidget(panel2_, 1);

  auto* progress = new QWidget(bar_);
  auto* progressLayout = new QVBoxLayout(progress);
  progressLayout->setContentsMargins(0, 2, 4, 2);
  progressLayout->setSpacing(2);
  progressBar1_ = NewProgressBar(progress, "ProgressBar1");
  progressBar2_ = NewProgressBar(progress, "ProgressBar2");
  progressLayout->addWidget(progressBar1_);
  progressLayout->addWidget(progressBar2_);
  bar_->addPermanentWidget(progress);
}

QLabel& MainStatusBar::Panel(std::int16_t vPanel) const {
  if (vPanel == 1) return *panel1_;
  if (vPanel == 2) return *panel2_;
  common::RaiseRuntime(common::kErrSubscriptOutOfRange, "StatusBar1");
}

void MainStatusBar::SetPanelText(std::int16_t vPanel, const std::string& vText) {
  Panel(vPanel).setText(QString::fromStdString(vText));
}

void MainStatusBar::SetSimpleText(const std::string& vText) {
  bar_->showMessage(QString::fromStdString(vText));
}

// Painted with the next paced pump of the run, as the rest of the window.
void MainStatusBar::Refresh() { bar_->update(); }

std::string MainStatusBar::PanelText(std::int16_t vPanel) const {
  return Panel(vPanel).text().toStdString();
}

void MainStatusBar::SetPanelPicture(const QIcon& vPicture) {
  panel1Picture_->setPixmap(vPicture.pixmap(QSize(16, 16)));
}

}  // namespace veskolm::gui::main
