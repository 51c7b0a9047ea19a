// The gallery's import views.
#include "EditorGalleryImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <map>

#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "gui/editor/frmImport.h"
#include "gui/editorkit/QtTreeView.h"
#include "platform/xdw/BlankDocument.h"

namespace veskolm::gui::editor::testing {
namespace {

// Puts the import dialog, or the page it leaves behind, on screen for a named view. The view name
// picks a row of kImportViews, whose step is selected in the tree first, so that the dialog lies
// over that step's page. An invoice document is then written to the folder, its path goes into the
// dialog, and for the views after an import the OK handler runs at once. The document must be
// saved before its path is entered, because the dialog is given nothing but the path.
struct ImportView {
  const char* step;
  const char* mode;
  bool imported;  // the page after the import, else the dialog
};
// The rows come in pairs with the same step and mode. The flag alone decides whether the dialog
// stays open or the import is carried out.
const std::map<std::string, ImportView> kImportViews = {
    {"import-anno", {"ページ番号を付ける", frmImport::kAnnotationMode, false}},
    {"import-rect", {"OCR読み取り1", frmImport::kRectMode, false}},
    {"macro-imported", {"ページ番号を付ける", frmImport::kAnnotationMode, true}},
    {"ocr-imported", {"OCR読み取り1", frmImport::kRectMode, true}},
};

// An A4 invoice page: a title, a wrapped note, two framed fields, a rule and a date stamp.
std::string MakeInvoice(const std::string& vFolder) {
  const std::string path = vFolder + "/請求書ひな形.xdw";
  // An A4 sheet is 210 by 297 mm, so 21000 by 29700 counts in hundredths of a millimetre.
  platform::xdw::CreateBlankDocument(path, 1, 21000, 29700);
  docuworks::DocuWorksClass layer;
  const auto file = layer.OpenXdw(path, 1);
  const auto title = file->AddTextAnnotation(1, 8000, 1500, 0);
  title->SetText("御請求書");
  title->SetFontName("ＭＳ ゴシック");
  title->SetFontSize(18);
  const auto note = file->AddTextAnnotation(1, 1500, 26000, 0);
  note->SetText("お支払いは月末までにお願いします。");
  note->SetFontName("ＭＳ 明朝");
  note->SetFontSize(10.5);
  note->SetWordWrap(1);
  note->SetWidth(9000);
  note->SetHeight(1500);
  // The second field ends at 12000 + 7500 = 19500, which leaves 1500 to the right edge of the
  // 21000 wide page, the same as the first field's left margin.
  for (const auto& [x, y, width, height] : {std::array{1500, 4000, 8000, 2500}, std::array{12000, 4000, 7500, 1200}}) {
    const auto rect = file->AddRectAnnotation(1, x, y, width, height, 0);
    rect->SetBorderColor(16711680);
    rect->SetBorderWidth(2);
  }
  file->AddLineAnnotation(1, 1500, 7000, 18000, 1000, 0);
  const auto stamp = file->AddDateStampAnnotation(1, 17000, 25500, 0);
  stamp->SetTopField("受付");
  stamp->SetBottomField("経理部");
  file->SaveDocument();
  return path;
}

// The step must already stand under 設定1, as its node is used straight away. Making an item current
// in code emits no click signal in Qt, so the click handler is called by hand.
void SelectStep(frmArrangeSet& vWindow, const std::string& vStep) {
  auto& tree = static_cast<editorkit::QtTreeView&>(*vWindow.trvSetView());
  QTreeWidgetItem* node = tree.ItemOfKey("\\設定1\\" + vStep + "\\");
  node->treeWidget()->setCurrentItem(node);
  vWindow.trvSetView_NodeClick(node);
}

}  // namespace

bool IsImportView(const std::string& vView) { return kImportViews.count(vView) != 0; }

void StartImportView(const std::string& vView, frmArrangeSet& vWindow, const std::string& vFolder) {
  // An unknown name throws std::out_of_range here, so callers ask IsImportView first.
  const ImportView& view = kImportViews.at(vView);
  SelectStep(vWindow, view.step);
  if (auto* partial = vWindow.findChild<QCheckBox*>("chkAreaRects")) partial->setChecked(true);
  const std::string document = MakeInvoice(vFolder);
  // Without an owner, as the pages open it; it goes with the window.
  auto* dialog = new frmImport(vWindow);
  // The dialog is also the connection's context object: if it is destroyed before the window, Qt
  // drops the connection and the lambda cannot delete it a second time.
  QObject::connect(&vWindow, &QObject::destroyed, dialog, [dialog] { delete dialog; });
  dialog->SetMode(view.mode);
  dialog->show();
  dialog->findChild<QLineEdit*>("txtImportFileName")->setText(QString::fromStdString(document));
  // The std::string makes this a comparison of the text, not of two pointers.
  if (std::string(view.mode) == frmImport::kAnnotationMode) {
    dialog->findChild<QLineEdit*>("txtBaseName")->setText("請求書");
    dialog->findChild<QComboBox*>("cboBasePoint")->setCurrentIndex(1);
  }
  if (view.imported) dialog->cmdOK_Click();
}

}  // namespace veskolm::gui::editor::testing
