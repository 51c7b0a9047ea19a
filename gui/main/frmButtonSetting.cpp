// The toolbar-button dialog.
#include "gui/main/frmButtonSetting.h"

#include <QAction>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "gui/editorkit/IconClass.h"
#include "gui/main/PerUserSettingsSave.h"
#include "ui_frmButtonSetting.h"

namespace veskolm::gui::main {
namespace {

constexpr char kToolbarThread[] = "ツールバー";

}  // namespace

// The toolbar is only read while the rows are built, and no reference to it is kept. Until OK the
// user's choice lives in the check marks of the rows alone.
frmButtonSetting::frmButtonSetting(const QToolBar& vToolbar, common::StructuredDataPtr vBasicSet,
                                   std::string vIniFilePath, std::string vIniFilePathForSave,
                                   std::function<void()> vCopyIniFileToAllUsers, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmButtonSetting>()),
      basicSet_(std::move(vBasicSet)),
      iniFilePath_(std::move(vIniFilePath)),
      iniFilePathForSave_(std::move(vIniFilePathForSave)),
      copyIniFileToAllUsers_(std::move(vCopyIniFileToAllUsers)) {
  ui_->setupUi(this);
  setWindowTitle(QStringLiteral("ツールバーの設定"));
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  // Counts every action, separators and hidden buttons included, so the first one gets 1 and a
  // number always means the same toolbar position.
  int index = 0;
  for (const QAction* button : vToolbar.actions()) {
    ++index;
    auto* row = new QListWidgetItem(button->toolTip(), ui_->lstToolbar);
    // The number travels with the row, and cmdOk_Click takes its key from here instead of from the
    // row's position.
    row->setData(Qt::UserRole, index);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(button->isVisible() ? Qt::Checked : Qt::Unchecked);
  }
  if (ui_->lstToolbar->count() > 0) ui_->lstToolbar->setCurrentRow(0);
  connect(ui_->cmdOk, &QPushButton::clicked, this, &frmButtonSetting::cmdOk_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmButtonSetting::cmdCancel_Click);
}

frmButtonSetting::~frmButtonSetting() = default;

void frmButtonSetting::cmdOk_Click() {
  // An existing thread is emptied and reused. Without the Clear, entries of an earlier choice
  // would remain: after 12 buttons, a save with 10 would leave keys 11 and 12 behind.
  common::StructuredDataPtr toolbar = basicSet_->Exists(kToolbarThread)
                                          ? basicSet_->Thread(kToolbarThread)
                                          : nullptr;
  if (toolbar != nullptr) {
    toolbar->Clear();
  } else {
    toolbar = basicSet_->CreateThread(kToolbarThread);
  }
  for (int i = 0; i < ui_->lstToolbar->count(); ++i) {
    const QListWidgetItem* row = ui_->lstToolbar->item(i);
    // If the third button is unmarked, for example, this stores the value "False" under the key
    // "3".
    toolbar->AddData(row->checkState() == Qt::Checked ? "True" : "False",
                     std::to_string(row->data(Qt::UserRole).toInt()));
  }
  try {
    SaveSettingsSections(iniFilePath_, iniFilePathForSave_, {{"BasicSet", basicSet_}});
  } catch (const common::RaisedError& error) {
    // The dialog still ends as accepted, since the tree already holds the new marks, but the copy
    // for all users is skipped.
    common::CommonLibClass().ErrMsgBox("設定ファイルを保存できませんでした。\r\n" +
                                       error.Description());
    accept();
    return;
  }
  // An empty std::function throws when called, so a caller may pass none.
  if (copyIniFileToAllUsers_) copyIniFileToAllUsers_();
  accept();
}

void frmButtonSetting::cmdCancel_Click() { reject(); }

}  // namespace veskolm::gui::main
