// frmImport: the import dialog of the settings editor. In annotation mode
// ("アノテーションインポート", the macro page's アノテーションインポート) it turns the annotations of
// page 1 of a document into macro text appended to the editor's txtMacroSource, or, with
// 複数ファイルを対象にする (chkMulutiSelect) ticked, writes one macro text file beside every
// *.xdw document of a folder and puts one LOAD_MACRO line per file into txtMacroSource; either
// way it ticks the macro step's page mode and the save after the last page. In rectangle mode
// ("矩形インポート", the OCR page's 読込) it appends the rectangles of page 1 to the OCR area list
// lstAreaRects, up to the list's 20 entries. Results go straight into the editor's controls and
// reach the settings when the editor stores the page; the text files are written at once.
//
// A fixed dialog: Enter presses OK, Escape and the title bar Cancel. OK after a successful
// import and Cancel hide it; the editor unloads it, so every use starts afresh.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class frmImport;
}

namespace veskolm::gui::editor {

class AppAnnoImportClass;
class frmArrangeSet;

class frmImport : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kAnnotationMode = "アノテーションインポート";
  static constexpr const char* kRectMode = "矩形インポート";

  // Loads the dialog (without an owner window) for the editor window vEditor, whose controls
  // receive the results.
  explicit frmImport(QWidget& vEditor);
  ~frmImport() override;

  // kAnnotationMode or kRectMode; set after loading and before showing.
  void SetMode(const std::string& vMode) { mode_ = vMode; }

  // 参照: with chkMulutiSelect the folder picker (the box becomes the folder and "/*.xdw"),
  // else the choice of a document. Cancelling leaves the box as it was.
  void cmdFileReference_Click();
  // OK: the checks, each refusal in an error box with the focus on its box; then the import
  // and the dialog hidden. An error of the import's own work is shown in a plain box and keeps
  // the dialog open, with what was done until then left done.
  void cmdOK_Click();
  // ｷｬﾝｾﾙ: hides the dialog; nothing changes in the editor.
  void cmdCancel_Click();

 protected:
  // Every show starts with a single document and fits the controls and caption to the mode.
  void showEvent(QShowEvent* vEvent) override;

 private:
  void Form_Load();
  void Form_Activate();
  bool AnnotationMode() const { return mode_ == kAnnotationMode; }
  // The checks of OK; false after the message, with the focus on the box.
  bool CheckInput();
  // The three imports, writing into the editor's controls.
  void ImportDocument(AppAnnoImportClass& vImport);
  void ImportFolder(AppAnnoImportClass& vImport);
  void ImportRectangles(AppAnnoImportClass& vImport);
  // Ticks the macro step's page mode, then its save after the last page.
  void TickMacroPageSave();

  std::unique_ptr<Ui::frmImport> ui_;
  QWidget& editor_;
  std::string mode_;
};

// The import buttons of the pages (cmdAnnoImport, cmdAreaRectImport): a freshly loaded dialog
// in vMode, shown modally without an owner, unloaded when it is hidden.
void ShowImport(QWidget& vEditor, const std::string& vMode);
void ConnectImportButtons(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor
