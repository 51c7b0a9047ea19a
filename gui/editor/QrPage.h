// The QR code reading page (fraSet_1, "QRコード読み取り"): resolution and number of symbols,
// character-code detection, the searched range in percent of the page, the page read and the
// run condition. The box txtQRLimit is stored, and read by the engine, as txtQrLimit.
#pragma once

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetQr;
}

namespace veskolm::gui::editor {

class QrPage : public StepPage<Ui::fraSetQr> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  QrPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~QrPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetQrDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckQrPage(Frame()); }
};

}  // namespace veskolm::gui::editor
