// The import dialog.
#include "gui/editor/frmImport.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/base/ThreadSeams.h"
#include "common/base/TrimBlanks.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "common/files/WildcardPattern.h"
#include "common/files/XdgFolders.h"
#include "gui/editor/AppAnnoImportClass.h"
#include "gui/editor/CodePageTextFile.h"
#include "gui/editor/PageListEditors.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/editorkit/IconClass.h"
#include "gui/main/CommandErrorText.h"
#include "gui/main/FolderSelect.h"
#include "gui/main/ShowModal.h"
#include "gui/main/modMain.h"
#include "ui_frmImport.h"

namespace veskolm::gui::editor {
namespace {

// Brings annotations or rectangles out of documents and puts the result into the controls of an
// open editor window. The mode has to be set between construction and showing, because the show
// step fits the controls and caption to it and OK picks the import by it. OK runs the checks,
// hands one import object to the matching routine and hides the dialog only when nothing was
// thrown. The editor's controls are looked up by object name, so those names are shared between
// this code and the editor's form.
constexpr char kRectModeNote[] = "(矩形アノテーションから座標を取得します｡)";
constexpr char kNoFileName[] = "インポートファイルを入力してください。";
constexpr char kNoBaseName[] = "設定名称を入力してください。";
constexpr char kFileNotFound[] = "インポートファイルが見つかりません。";
constexpr char kFolderWritten[] = "にインポートしたテキストファイルを出力しました。";
constexpr char kRectListFull[] =
    "矩形リストに登録できる上限に達しました。\r\nいくつかの矩形は正しくインポートされませんでした。";
constexpr char kDocumentFilter[] = "DocuWorks文書 (*.xdw)|*.xdw";
constexpr char kOpenTitle[] = "開く";
constexpr char kDocumentPattern[] = "*.xdw";

// stat follows symbolic links, so a link to an ordinary file counts. A failed stat, whatever the
// reason, reads as no file.
bool IsRegularFile(const std::string& vPath) {
  struct stat info {};
  return ::stat(vPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether an ordinary file matches the path, whose name may hold "*" and "?". A folder that
// cannot be listed holds none.
bool AnyFileMatches(const std::string& vPath) {
  // The literal path goes first, so a file whose own name contains "*" or "?" is found without
  // listing the folder.
  if (IsRegularFile(vPath)) return true;
  const std::string name = common::DirClass::GetFileNameFromFullPath(vPath);
  if (name.find_first_of("*?") == std::string::npos) return false;
  const std::string folder = common::DirClass::GetPathFromFullPath(vPath);
  const common::WildcardPattern pattern(name);
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing: the error is set
  // and the loop never starts. A bare name such as "*.xdw" has no folder part and is looked for in
  // the current directory.
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
       !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && pattern.Matches(it->path().filename().string())) return true;
  }
  return false;
}

// The text of a multi-line box with the system's CR LF line ends, and back.
std::string SystemText(const QPlainTextEdit& vBox) {
  return common::ReplaceAll(vBox.toPlainText().toStdString(), "\n", "\r\n");
}
// Replaces the whole content of the box. The text "a\r\nb" becomes two lines here, and SystemText
// gives "a\r\nb" back.
void SetSystemText(QPlainTextEdit& vBox, const std::string& vText) {
  vBox.setPlainText(QString::fromStdString(common::ReplaceAll(vText, "\r\n", "\n")));
}

// The editor's control of that name; raises when the editor lacks it.
template <class Widget>
Widget& EditorControl(QWidget& vEditor, const char* vName) {
  // The search covers nested children and matches both name and class, so a control of the right
  // name but another class raises too. During an import cmdOK_Click catches the error and shows
  // it.
  auto* widget = vEditor.findChild<Widget*>(vName);
  if (widget == nullptr) common::RaiseRuntime(common::kErrNoSuchMember, "frmImport");
  return *widget;
}

}  // namespace

// The editor is kept as a reference and not as the Qt parent, so it must outlive the dialog.
// CustomizeWindowHint switches off the default title bar hints, which is why the wanted ones are
// listed singly.
frmImport::frmImport(QWidget& vEditor)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmImport>()),
      editor_(vEditor) {
  ui_->setupUi(this);
  connect(ui_->cmdFileReference, &QPushButton::clicked, this, &frmImport::cmdFileReference_Click);
  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmImport::cmdOK_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
  Form_Load();
}

// Defined here because the unique_ptr in the header needs the complete Ui::frmImport to delete it.
frmImport::~frmImport() = default;

void frmImport::Form_Load() {
  editorkit::IconClass().SetIcon(this, "Arrangement", false);
  ui_->txtBaseName->setText("Import");
  ui_->cboBasePoint->clear();
  // The chosen wording itself is passed to the import as the base corner, so changing a caption
  // changes that argument.
  ui_->cboBasePoint->addItems({"左上", "右上", "左下", "右下"});
  ui_->cboBasePoint->setCurrentIndex(0);
}

void frmImport::showEvent(QShowEvent* vEvent) {
  Form_Activate();
  QDialog::showEvent(vEvent);
}

void frmImport::Form_Activate() {
  // In rectangle mode this box is hidden and cannot be ticked. The file choice and CheckInput read
  // it without asking for the mode, so it has to be off.
  ui_->chkMulutiSelect->setChecked(false);
  const bool annotation = AnnotationMode();
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui_->lblName, ui_->txtBaseName, ui_->lblBasePoint, ui_->cboBasePoint,
           ui_->chkMulutiSelect, ui_->fraAnnotationOptions}) {
    control->setVisible(annotation);
  }
  setWindowTitle(QString::fromStdString(annotation ? mode_ : mode_ + kRectModeNote));
  // Must follow the visibility changes, so that hidden controls take no room, and precede the
  // move, which uses the new size.
  adjustSize();
  // Without an owner the dialog opens in the middle of the screen.
  if (const QScreen* screen = this->screen()) {
    // With a free area of 1920 x 1040 at the origin and a dialog of 400 x 200, the centres are
    // (959, 519) and (199, 99), so the dialog goes to (760, 420).
    move(screen->availableGeometry().center() - rect().center());
  }
}

void frmImport::cmdFileReference_Click() {
  try {
    if (ui_->chkMulutiSelect->isChecked()) {
      // The label is never shown; it only carries the picked path back, and an empty text means
      // that nothing was picked.
      QLabel chosen;
      main::FolderSelect(this, chosen);
      if (chosen.text().isEmpty()) return;
      ui_->txtImportFileName->setText(QString::fromStdString(
          common::DirClass::DelYen(chosen.text().toStdString()) + "/" + kDocumentPattern));
      return;
    }
    const auto chosen =
        common::Ui().GetOpenFileName(kOpenTitle, common::HomeFolder(), kDocumentFilter);
    if (chosen) ui_->txtImportFileName->setText(QString::fromStdString(*chosen));
  } catch (const common::RaisedError&) {
    // The box keeps its text; the choice says nothing of its failures.
  }
}

// The checks form one chain, so a press of OK reports at most one problem. The base name counts
// only in annotation mode, and with the folder option ticked no file has to exist yet.
bool frmImport::CheckInput() {
  const common::CommonLibClass lib;
  const std::string fileName = ui_->txtImportFileName->text().toStdString();
  QWidget* refused = nullptr;
  if (common::TrimBlanks(fileName).empty()) {
    lib.ErrMsgBox(kNoFileName);
    refused = ui_->txtImportFileName;
  } else if (AnnotationMode() &&
             common::TrimBlanks(ui_->txtBaseName->text().toStdString()).empty()) {
    lib.ErrMsgBox(kNoBaseName);
    refused = ui_->txtBaseName;
  } else if (!ui_->chkMulutiSelect->isChecked() && !AnyFileMatches(fileName)) {
    lib.ErrMsgBox(kFileNotFound);
    refused = ui_->txtImportFileName;
  }
  if (refused == nullptr) return true;
  refused->setFocus();
  return false;
}

void frmImport::cmdOK_Click() {
  if (!CheckInput()) return;
  try {
    AppAnnoImportClass import;
    if (AnnotationMode()) {
      if (ui_->chkMulutiSelect->isChecked()) {
        ImportFolder(import);
      } else {
        ImportDocument(import);
      }
      TickMacroPageSave();
    } else if (mode_ == kRectMode) {
      ImportRectangles(import);
    }
  } catch (...) {
    common::Ui().MessageBox(main::CaughtErrorOf(std::current_exception()).description,
                            main::kProgramTitle, common::msgbox::kOkOnly);
    return;
  }
  accept();
}

void frmImport::ImportDocument(AppAnnoImportClass& vImport) {
  auto& source = EditorControl<QPlainTextEdit>(editor_, "txtMacroSource");
  // The box is written only after Import has returned, so an exception leaves the macro text as it
  // was.
  const std::string text =
      vImport.Import(ui_->txtImportFileName->text().toStdString(),
                     ui_->txtBaseName->text().toStdString(),
                     ui_->cboBasePoint->currentText().toStdString());
  // The new text follows the old directly, with no line break put between them.
  SetSystemText(source, SystemText(source) + text);
}

void frmImport::ImportFolder(AppAnnoImportClass& vImport) {
  auto& source = EditorControl<QPlainTextEdit>(editor_, "txtMacroSource");
  // Whatever pattern the box shows, its folder's documents are taken, without subfolders.
  const std::string folder =
      common::DirClass::GetPathFromFullPath(ui_->txtImportFileName->text().toStdString());
  common::DirClass search;
  search.SetSubDirSearchFlag(false);
  search.SerchFileName(kDocumentPattern, folder);
  const std::string baseName = ui_->txtBaseName->text().toStdString();
  const std::string corner = ui_->cboBasePoint->currentText().toStdString();
  std::string lines;
  const auto& names = *search.FileList();
  for (const std::string& name : names) {
    const std::string textFile =
        folder + common::DirClass::GetBeforeFileTypeString(name) + ".txt";
    const std::string text = vImport.Import(folder + name, baseName, corner);
    // Mended: a document that failed (its error already shown) wrote an empty file over what
    // an earlier import had put there; that file now stays as it was.
    // The text is written as it is: a line end added would grow with every import.
    if (!vImport.Failed()) WriteCodePageText(textFile, text);
    lines += "{%LOAD_MACRO(" + textFile + ")}\r\n";
  }
  if (!names.empty()) {
    common::Ui().MessageBox(common::DirClass::FolderFormat(folder) + kFolderWritten,
                            main::kProgramTitle, common::msgbox::kOkOnly);
  }
  // Unlike ImportDocument, this replaces the box's earlier text.
  SetSystemText(source, lines);
}

void frmImport::ImportRectangles(AppAnnoImportClass& vImport) {
  auto& list = EditorControl<QListWidget>(editor_, "lstAreaRects");
  vImport.ImportRect(ui_->txtImportFileName->text().toStdString());
  for (const std::string& entry : vImport.RectList()) {
    // Tested before each add, so rectangles that just fill the list bring no message. With a limit
    // of 20, 18 entries present and 5 read, two are added and the third brings the message once;
    // the rest are dropped.
    if (list.count() >= kMostAreaRects) {
      common::CommonLibClass().ErrMsgBox(kRectListFull);
      break;
    }
    list.addItem(QString::fromStdString(entry));
  }
}

void frmImport::TickMacroPageSave() {
  // The page mode first: its rule is what lets the save after the last page be ticked.
  EditorControl<QCheckBox>(editor_, "chkMacroPageMode").setChecked(true);
  EditorControl<QCheckBox>(editor_, "chkMacroPageSave").setChecked(true);
}

void frmImport::cmdCancel_Click() { reject(); }

// The dialog lives on the stack, so it is destroyed when ShowModal returns.
void ShowImport(QWidget& vEditor, const std::string& vMode) {
  frmImport dialog(vEditor);
  dialog.SetMode(vMode);
  main::ShowModal(dialog);
}

void ConnectImportButtons(frmArrangeSet& vWindow) {
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdAnnoImport", frmImport::kAnnotationMode}, {"cmdAreaRectImport", frmImport::kRectMode}};
  for (const auto& [name, mode] : buttons) {
    // A window without one of the buttons is simply left without that connection.
    if (auto* button = vWindow.findChild<QPushButton*>(name)) {
      // The window is the connection's context object, so the connection ends with it and the
      // captured reference is not used afterwards. The mode is copied into the lambda.
      QObject::connect(button, &QPushButton::clicked, &vWindow,
                       [&vWindow, mode = std::string(mode)] { ShowImport(vWindow, mode); });
    }
  }
}

}  // namespace veskolm::gui::editor
