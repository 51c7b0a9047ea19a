// The control rules of the step pages: the OCR page's text extraction, search mode, partial
// recognition and rectangle list; the insertion point of the copy and move pages; the macro
// page's page mode; the paper size of the DocuWorks conversion.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/base/RaisedError.h"
#include "common/tree/SplitClass.h"
#include "gui/editor/ControlRuleSupport.h"

namespace veskolm::gui::editor::rules {
namespace {

// cboCopyFileNameOption and cboMoveFileNameOption: "文書にページを重ねる".
constexpr int kAddPagesToDocument = 2;
// optCreateDwPaperSize: "指定のサイズにする" and "最も近い定型サイズにする"; cboCreateDwPaperSize's
// first entry, "マクロで指定する".
constexpr int kGivenSize = 2;
constexpr int kNearestStandardSize = 3;
constexpr int kSizeByMacro = 0;
constexpr char kMixedOrientationNotice[] = "向きMixのマルチTiffは1ページ目の向きで統一されます。";
constexpr char kMixedSizeNotice[] = "サイズMixのマルチTiffは1ページ目のサイズで統一されます。";

constexpr const char* kAreaRectBoxes[] = {"txtAreaRectX", "txtAreaRectY", "txtAreaRectWidth", "txtAreaRectHeight"};

void RegisterPartialOcr(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkAreaRects", [window](bool vOn) {
    Switch(*window, "lstAreaRects", vOn);
    for (const char* box : kAreaRectBoxes) Switch(*window, box, vOn);
    for (const char* button : {"cmdAreaRectsDel", "cmdAreaRectsAdd", "cmdAreaRectImport"}) Enable(*window, button, vOn);
  });
  // A picked rectangle fills the four boxes, its values as they stand; an entry that is not
  // four values leaves them alone.
  vWindow.SetClickHandling("lstAreaRects", [window](int) {
    const auto* list = Find<QListWidget>(*window, "lstAreaRects");
    const QListWidgetItem* entry = list != nullptr ? SelectedEntry(*list) : nullptr;
    if (entry == nullptr) return;
    common::SplitClass values;
    try {
      values.SplitD(entry->text().toStdString(), ",");
      if (values.ItemCount() != 4) return;
    } catch (const common::RaisedError&) {
      return;  // an entry too long to split is not a rectangle either
    }
    for (int i = 0; i < 4; ++i) {
      if (auto* box = Find<QLineEdit>(*window, kAreaRectBoxes[i])) {
        box->setText(QString::fromStdString(values.Item(i + 1)));
      }
    }
  });
  FollowList(vWindow, "lstAreaRects");
}

// OCR: the engine options go with text extraction alone; the tag inputs and the expression
// inputs share one place, the search mode shows one of them.
void RegisterOcrModes(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkOcrTextGetOnly", [window](bool vOn) { Show(*window, "fraOcrOption", !vOn); });
  OptionRule(vWindow, "optOcrStringSearchMode", [window](int vIndex) {
    const bool tags = vIndex == 0;
    Show(*window, "fraOcrTagInput", tags);
    Enable(*window, "txtOcrStartTag", tags);
    Enable(*window, "txtOcrEndTag", tags);
    Show(*window, "fraOcrRegExpInput", !tags);
    Enable(*window, "optOcrRegExpMode_0", !tags);
    Enable(*window, "optOcrRegExpMode_1", !tags);
  });
}

// Copy and move: where the pages go matters only when they are added to a document of the name.
void RegisterInsertionPoints(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  for (const std::string twin : {"Copy", "Move"}) {
    const std::string option = "cbo" + twin + "FileNameOption";
    vWindow.SetClickHandling(option, [window, twin, option](int) {
      const auto* list = Find<QComboBox>(*window, option);
      const bool addPages = list != nullptr && list->currentIndex() == kAddPagesToDocument;
      Show(*window, "opt" + twin + "InsertXdwPoint_0", addPages);
      Show(*window, "opt" + twin + "InsertXdwPoint_1", addPages);
    });
    FollowCombo(vWindow, option);
  }
}

// DocuWorks conversion: the paper size chosen decides which size inputs count, and the notice of
// a multi-page TIFF; the size text stands for "マクロで指定する" alone.
void RegisterPaperSize(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  OptionRule(vWindow, "optCreateDwPaperSize", [window](int vIndex) {
    const bool given = vIndex == kGivenSize;
    const bool nearest = vIndex == kNearestStandardSize;
    Enable(*window, "cboCreateDwPaperSize", given);
    Enable(*window, "txtCreateDwPaperSize", given);
    Enable(*window, "chkCreateDwPaperIniFile", given || nearest);
    Enable(*window, "txtCreateDwPaperIniFile", (given || nearest) && Ticked(*window, "chkCreateDwPaperIniFile"));
    auto* notice = Find<QLabel>(*window, "lblCreateDwNotice");
    if (notice == nullptr) return;
    notice->setVisible(given || nearest);
    if (given) notice->setText(QString::fromUtf8(kMixedOrientationNotice));
    if (nearest) notice->setText(QString::fromUtf8(kMixedSizeNotice));
  });
  vWindow.SetClickHandling("cboCreateDwPaperSize", [window](int) {
    const auto* sizes = Find<QComboBox>(*window, "cboCreateDwPaperSize");
    Show(*window, "txtCreateDwPaperSize", sizes != nullptr && sizes->currentIndex() == kSizeByMacro);
  });
  FollowCombo(vWindow, "cboCreateDwPaperSize");
}

}  // namespace

void RegisterStepPageRules(frmArrangeSet& vWindow) {
  RegisterOcrModes(vWindow);
  RegisterPartialOcr(vWindow);
  RegisterInsertionPoints(vWindow);
  RegisterPaperSize(vWindow);
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkMacroPageMode", [window](bool vOn) { Enable(*window, "chkMacroPageSave", vOn); });
}

}  // namespace veskolm::gui::editor::rules
