// The desk stand-in's window.
#include "gui/desk/frmVeskDesk.h"

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <exception>
#include <set>

#include "platform/desk/VeskDesk.h"
#include "ui_frmVeskDesk.h"

namespace veskolm::gui::desk {

// Shows the desk's documents and buttons in two lists and turns clicks, double clicks and keys
// into calls on the desk. The desk holds the real state; the lists are copies that Refresh
// rebuilds, and the text of a row is the key by which it is found again. Every request to a button
// goes through Requesting, which uses busy_ to keep requests from nesting and refreshes
// afterwards. The desk is held by reference and must outlive the window.
frmVeskDesk::frmVeskDesk(platform::desk::VeskDesk& vDesk, QWidget* parent)
    : QMainWindow(parent), desk_(vDesk), ui_(std::make_unique<Ui::frmVeskDesk>()) {
  ui_->setupUi(this);
  connect(ui_->cmdAddDocuments, &QPushButton::clicked, this, [this] {
    const auto dialog = BuildDocumentDialog(this);
    if (dialog->exec() != QDialog::Accepted) return;
    std::vector<std::string> paths;
    for (const QString& file : dialog->selectedFiles()) paths.push_back(file.toStdString());
    AddDocuments(paths);
  });
  connect(ui_->cmdRemoveDocuments, &QPushButton::clicked, this,
          &frmVeskDesk::RemoveSelectedDocuments);
  connect(ui_->cmdRun, &QPushButton::clicked, this, &frmVeskDesk::RunSelectedButton);
  connect(ui_->cmdAddButton, &QPushButton::clicked, this, &frmVeskDesk::AddButton);
  connect(ui_->cmdButtonSettings, &QPushButton::clicked, this, &frmVeskDesk::ShowButtonSettings);
  connect(ui_->cmdRemoveButton, &QPushButton::clicked, this, &frmVeskDesk::RemoveSelectedButton);
  connect(ui_->lstButtons, &QListWidget::itemDoubleClicked, this, &frmVeskDesk::RunSelectedButton);
  ui_->lstDocuments->installEventFilter(this);
  ui_->lstButtons->installEventFilter(this);
  Refresh();
  if (ui_->lstButtons->count() > 0) ui_->lstButtons->setCurrentRow(0);
}

// Defined here because unique_ptr needs the complete Ui::frmVeskDesk to delete it, and the header
// only declares that class.
frmVeskDesk::~frmVeskDesk() = default;

QListWidget* frmVeskDesk::DocumentList() const { return ui_->lstDocuments; }
QListWidget* frmVeskDesk::ButtonList() const { return ui_->lstButtons; }

// Sees the keys of both lists before the lists do; returning true keeps a handled key from them.
// Delete acts only in the document list, while Return and the keypad's Enter run the button from
// either list.
bool frmVeskDesk::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == ui_->lstDocuments && key == Qt::Key_Delete) {
      RemoveSelectedDocuments();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RunSelectedButton();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Rows are matched against the paths AddDocument returns, since those may differ from the ones
// passed in. Refresh first brings back the old selection, then the loop sets each row, so only the
// added documents end up selected.
void frmVeskDesk::AddDocuments(const std::vector<std::string>& vPaths) {
  std::set<std::string> added;
  for (const std::string& path : vPaths) added.insert(desk_.AddDocument(path));
  Refresh();
  for (int row = 0; row < ui_->lstDocuments->count(); ++row) {
    QListWidgetItem* item = ui_->lstDocuments->item(row);
    item->setSelected(added.contains(item->text().toStdString()));
  }
}

void frmVeskDesk::RemoveSelectedDocuments() {
  // SelectedDocuments returns a copy, and the rows stay as they are until Refresh, so removing
  // while looping is fine.
  for (const std::string& path : SelectedDocuments()) desk_.RemoveDocument(path);
  Refresh();
}

// The current row can be unselected, so both are checked. An empty result means no button, and the
// callers then do nothing.
std::string frmVeskDesk::SelectedButton() const {
  const QListWidgetItem* item = ui_->lstButtons->currentItem();
  return item != nullptr && item->isSelected() ? item->text().toStdString() : std::string();
}

// The paths come in row order, from top to bottom, and a run passes them on in that order.
std::vector<std::string> frmVeskDesk::SelectedDocuments() const {
  std::vector<std::string> paths;
  for (int row = 0; row < ui_->lstDocuments->count(); ++row) {
    const QListWidgetItem* item = ui_->lstDocuments->item(row);
    if (item->isSelected()) paths.push_back(item->text().toStdString());
  }
  return paths;
}

void frmVeskDesk::ShowError(const std::string& vText) {
  QMessageBox::critical(this, windowTitle(), QString::fromStdString(vText));
}

template <typename Request>
void frmVeskDesk::Requesting(Request&& request) {
  // The plug-in lets window events in while it runs; a second request then would pull the
  // plug-in out from under the first.
  if (busy_) return;
  busy_ = true;
  desk_.SetOwnerWindow(static_cast<std::int32_t>(winId()));
  try {
    request();
  } catch (const std::exception& error) {
    // busy_ is still set while this box is open, so no other request can start from its event
    // loop.
    ShowError(std::string("プラグインを呼び出せませんでした。\n") + error.what());
  }
  busy_ = false;
  Refresh();
}

void frmVeskDesk::RunSelectedButton() {
  // Taken before the request starts, so the identifier stays fixed even if the selection changes
  // while the plug-in handles events.
  const std::string button = SelectedButton();
  if (button.empty()) return;
  Requesting([&] {
    const std::vector<std::string> documents = SelectedDocuments();
    const std::vector<std::string> refused = desk_.RunButton(button, documents);
    std::string text;
    for (const std::string& line : refused) text += line + "\n";
    if (!text.empty()) ShowError("プラグインが受け付けなかった文書があります。\n" + text);
    statusBar()->showMessage(QString::fromStdString(
        button + " を " + std::to_string(documents.size()) + " 件の文書で実行しました。"));
  });
}

void frmVeskDesk::AddButton() {
  Requesting([&] {
    const std::string id = desk_.AddButton();
    // An empty identifier means no button was added, so the selection is left alone.
    if (id.empty()) return;
    // The new button has no row until the lists are rebuilt. The Refresh at the end of Requesting
    // then keeps it selected by its identifier.
    Refresh();
    const auto found = ui_->lstButtons->findItems(QString::fromStdString(id), Qt::MatchExactly);
    if (!found.isEmpty()) ui_->lstButtons->setCurrentItem(found.front());
  });
}

void frmVeskDesk::ShowButtonSettings() {
  const std::string button = SelectedButton();
  if (button.empty()) return;
  Requesting([&] { desk_.ButtonSettings(button); });
}

void frmVeskDesk::RemoveSelectedButton() {
  const std::string button = SelectedButton();
  if (button.empty()) return;
  // The Refresh that follows finds no row with the removed identifier, so it makes none current.
  Requesting([&] { desk_.RemoveButton(button); });
}

void frmVeskDesk::Refresh() {
  // Both selections must be read before the lists are cleared. They are restored by text, not by
  // row: if A and B are listed with B selected and A's file is gone, B moves from row 1 to row 0
  // and stays selected.
  const std::vector<std::string> selectedDocuments = SelectedDocuments();
  const std::string selectedButton = SelectedButton();
  desk_.DropMissingDocuments();
  ui_->lstDocuments->clear();
  for (const std::string& path : desk_.Documents()) {
    auto* item = new QListWidgetItem(QString::fromStdString(path), ui_->lstDocuments);
    item->setSelected(std::find(selectedDocuments.begin(), selectedDocuments.end(), path) !=
                      selectedDocuments.end());
  }
  ui_->lstButtons->clear();
  for (const std::string& id : desk_.Buttons()) {
    auto* item = new QListWidgetItem(QString::fromStdString(id), ui_->lstButtons);
    if (id == selectedButton) ui_->lstButtons->setCurrentItem(item);
  }
}

// The caller owns the dialog even though it has a parent; destroying it first takes it off the
// parent's list of children.
std::unique_ptr<QFileDialog> BuildDocumentDialog(QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("文書を追加"), QDir::homePath());
  dialog->setFileMode(QFileDialog::ExistingFiles);
  // Both cases are listed because file name matching can be case-sensitive.
  dialog->setNameFilters({QStringLiteral("文書 (*.xdw *.xbd *.XDW *.XBD)"),
                          QStringLiteral("すべてのファイル (*)")});
  return dialog;
}

}  // namespace veskolm::gui::desk
