// The DocuWorks conversion page.
#include "gui/editor/CreateDwPage.h"

#include <QRadioButton>

#include "gui/editor/PageControls.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetCreateDw.h"

namespace veskolm::gui::editor {
namespace {

// Resets a conversion step's form and brings it into line with its values. The constructor records
// the items that three combo boxes start with, and SetDefault puts them back before it selects by
// index. Both SetDefault and Complete end by running click handlings through the window, by
// control name, so the values have to be in place before them.
constexpr char kPdfKeepsImageSize[] = "処理ファイルがPDFの場合はイメージと同じ大きさ固定となります。";
constexpr char kPaperIniFileTip[] =
    "Veskolmで定義された用紙サイズの定義ファイルを変更できます。通常は変更しないでください。";

// Takes the item texts alone, in list order, so two lists compare equal when their texts and order
// agree; an empty list gives an empty result.
QStringList ListItems(const QComboBox& vList) {
  QStringList items;
  for (int i = 0; i < vList.count(); ++i) items.push_back(vList.itemText(i));
  return items;
}

}  // namespace

std::unique_ptr<NodePage> CreateDwPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<CreateDwPage>(vWindow, vPageArea);
}

// The base class must have set up ui_ by the time this body runs. The texts are copied, so later
// changes to a combo box leave the recorded items as they were.
CreateDwPage::CreateDwPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {
  for (QComboBox* list : {ui_->cboCreateDwFileNameOption, ui_->cboCreateDwPaperSize, ui_->cboCreateDwCompress}) {
    designedLists_.emplace_back(list, ListItems(*list));
  }
}

// Defined here because the header only forward-declares the form, whose full type this file
// includes.
CreateDwPage::~CreateDwPage() = default;

const std::vector<std::string>& CreateDwPage::StoredNames() const {
  static const std::vector<std::string> names = {
      "txtCreateDwOutputFolder", "chkCreateDwFileRename", "txtCreateDwFileRename",
      "cboCreateDwFileNameOption", "optCreateDwPaperSize", "cboCreateDwPaperSize",
      "chkCreateDwCondition",    "txtCreateDwCondition",  "cboCreateDwCompress",
      "txtCreateDwPaperSize",    "chkCreateDwAutoRotation", "chkCreateDwPaperIniFile",
      "txtCreateDwPaperIniFile",
  };
  return names;
}

void CreateDwPage::SetDefault() {
  // Mended: the three lists kept the items of the node shown before, which a node stored with
  // other items (by an earlier version) had put there; a node without its own list then showed,
  // and stored, that node's items in place of the page's.
  for (auto& [list, items] : designedLists_) {
    // A list that still matches is left alone. A rebuilt one loses its selection in clear(), so
    // the setCurrentIndex calls below must stay after this loop.
    if (ListItems(*list) != items) {
      list->clear();
      list->addItems(items);
    }
  }
  ui_->txtCreateDwOutputFolder->clear();
  ui_->chkCreateDwFileRename->setChecked(false);
  ui_->txtCreateDwFileRename->clear();
  ui_->cboCreateDwFileNameOption->setCurrentIndex(0);
  ui_->optCreateDwPaperSize_0->setChecked(true);
  // Indexes count from zero, so this selects the third of the restored items.
  ui_->cboCreateDwPaperSize->setCurrentIndex(2);
  ui_->chkCreateDwCondition->setChecked(false);
  ui_->txtCreateDwCondition->clear();
  ui_->cboCreateDwCompress->setCurrentIndex(0);
  ui_->txtCreateDwPaperSize->clear();
  ui_->chkCreateDwAutoRotation->setChecked(false);
  ui_->chkCreateDwPaperIniFile->setChecked(false);
  ui_->txtCreateDwPaperIniFile->clear();

  ui_->optCreateDwPaperSize_1->setToolTip(QString::fromUtf8(kPdfKeepsImageSize));
  ui_->optCreateDwPaperSize_2->setToolTip(QString::fromUtf8(kPdfKeepsImageSize));
  ui_->chkCreateDwPaperIniFile->setToolTip(QString::fromUtf8(kPaperIniFileTip));

  RunClickHandlings(Window(), {"chkCreateDwFileRename", "chkCreateDwCondition", "cboCreateDwPaperSize"});
}

void CreateDwPage::Complete(const std::string& /*vKey*/) {
  RunClickHandlings(Window(), {"chkCreateDwCondition", "chkCreateDwPaperIniFile"});
  // The paper size's handling for its first chosen member.
  const QRadioButton* members[] = {ui_->optCreateDwPaperSize_0, ui_->optCreateDwPaperSize_1,
                                   ui_->optCreateDwPaperSize_2, ui_->optCreateDwPaperSize_3};
  // The loop index equals the number in the button's name and is passed on as the member's index.
  // With optCreateDwPaperSize_2 checked, i reaches 2, the handling runs with 2 and the loop ends;
  // with none checked, no handling runs.
  for (int i = 0; i < 4; ++i) {
    if (members[i]->isChecked()) {
      Window().RunClickHandling("optCreateDwPaperSize", i);
      break;
    }
  }
}

}  // namespace veskolm::gui::editor
