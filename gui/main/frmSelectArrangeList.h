// frmSelectArrangeList: the user picks the settings of a manual run. Row i of the list is the
// i-th setting of ProcSet, shown by its display name; the caller maps the selected rows back to
// the keys by that position. The window hides itself; Ok says whether it was confirmed with at
// least one setting selected.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QRect>
#include <memory>

#include "common/tree/StructuredDataClass.h"

namespace Ui {
class frmSelectArrangeList;
}

namespace veskolm::gui::main {

class frmSelectArrangeList : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the program's ProcSet and ProcPropertySet trees.
  frmSelectArrangeList(const common::StructuredDataPtr& vProcSet,
                       const common::StructuredDataPtr& vProcPropertySet,
                       QWidget* parent = nullptr);
  ~frmSelectArrangeList() override;

  bool Ok() const { return ok_; }
  QListWidget& lstProcNameList();

  // With a setting selected: Ok and hidden; without one, an error box and the window stays.
  void cmdOk_Click();
  // Not Ok, hidden (the close box does the same).
  void cmdCancel_Click();

  // Where the controls go for an inner size, all in twips (the window's own measures).
  struct Layout {
    QRect list;
    QRect ok;
    QRect cancel;
  };
  // vList, vOk and vCancel are where the controls stand now; only what the size moves changes.
  static Layout LayoutFor(double vInnerWidth, double vInnerHeight, QRect vList, QRect vOk,
                          QRect vCancel);

  // The smallest window, in twips.
  static constexpr int kMinWidthTwips = 4200;
  static constexpr int kMinHeightTwips = 2000;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  std::unique_ptr<Ui::frmSelectArrangeList> ui_;
  bool ok_ = false;
};

}  // namespace veskolm::gui::main
