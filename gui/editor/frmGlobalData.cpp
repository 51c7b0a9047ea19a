// The global-data dialog: the list and its store, the add, change and delete commands, the two
// layouts of the text box and the window's keys.
#include "gui/editor/frmGlobalData.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ReplaceAll.h"
#include "common/base/TrimBlanks.h"
#include "gui/editor/JapaneseFixedFont.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/NameStringListMessages.h"
#include "gui/editorkit/TextBoxEdit.h"
#include "gui/editorkit/Twips.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/PerUserSettingsSave.h"
#include "gui/main/modMain.h"
#include "ui_frmGlobalData.h"

namespace veskolm::gui::editor {
namespace {

using common::StructuredDataPtr;

constexpr char kGlobalDataThread[] = "グローバルデータ";

using editorkit::kDeleteQuestion;
using editorkit::kListEmpty;
using editorkit::kNameMissing;
using editorkit::kNameNotListed;
using editorkit::kNameTaken;
using editorkit::kNoneSelected;
using editorkit::kStringMissing;

// The designed places, in twips from the window's inner top left.
constexpr int kMargin = 120;
constexpr int kClientWidth = 7335;
constexpr int kLabel1Top = 120;
constexpr int kListTop = 360;
constexpr int kBoxLeft = 840;
constexpr int kNameWidth = 3495;
constexpr int kBottomRowTop = 4710;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 60;

// What moves between the one-line and the multi-line text box.
struct TextBoxLayout {
  int listHeight;
  int nameTop;
  int stringTop;
  int stringHeight;
};
constexpr TextBoxLayout kOneLine{3495, 3960, 4320, 270};
constexpr TextBoxLayout kMultiLine{2775, 3240, 3600, 990};

// The stored text's line breaks are CR LF; the box knows only LF.
QString BoxText(const std::string& vStored) {
  return QString::fromStdString(common::ReplaceAll(vStored, "\r\n", "\n"));
}
std::string StoredText(const QPlainTextEdit& vBox) {
  return common::ReplaceAll(vBox.toPlainText().toStdString(), "\n", "\r\n");
}
// The list shows a text on one line, each line break as a mark.
QString ListText(const std::string& vStored) {
  return BoxText(vStored).replace(QLatin1Char('\n'), QStringLiteral("↵"));
}

// The stored text of a row (the list shows it on one line).
constexpr int kStoredTextRole = Qt::UserRole;
std::string RowText(const QTreeWidgetItem& vRow) {
  return vRow.data(1, kStoredTextRole).toString().toStdString();
}

}  // namespace

frmGlobalData::frmGlobalData(QWidget* vOwner)
    : QDialog(vOwner),
      ui_(std::make_unique<Ui::frmGlobalData>()),
      insertionMenu_(*this, mAppMenu,
                     [] {
                       const auto& program = main::ThisProgram();
                       return InsertionMenuTrees{program.gcBasicSet, program.gcProcSet,
                                                 program.gcDetailSet, program.gcProcPropertySet};
                     },
                     false) {
  ui_->setupUi(this);
  for (QWidget* box : {static_cast<QWidget*>(ui_->txtName), static_cast<QWidget*>(ui_->txtString)}) {
    box->setFont(JapaneseFixedFont());
  }
  // One line of text fits the one-line box.
  ui_->txtString->document()->setDocumentMargin(1);
  ui_->livStringList->header()->setSectionsMovable(false);
  ui_->livStringList->setColumnWidth(0, editorkit::TwipsToPixels(2000, logicalDpiX()));
  insertionMenu_.Add(*ui_->txtString, kGlobalDataFamilySet);

  connect(ui_->cmdAdd, &QPushButton::clicked, this, &frmGlobalData::cmdAdd_Click);
  connect(ui_->cmdUpdate, &QPushButton::clicked, this, &frmGlobalData::cmdUpdate_Click);
  connect(ui_->cmdDelete, &QPushButton::clicked, this, &frmGlobalData::cmdDelete_Click);
  connect(ui_->cmdClose, &QPushButton::clicked, this, &frmGlobalData::cmdClose_Click);
  connect(ui_->chkMultiLine, &QCheckBox::toggled, this, &frmGlobalData::chkMultiLine_Click);
  // A row is chosen by a click (also on the row already selected) or by moving the selection
  // with the keys; the list taking the focus chooses nothing.
  connect(ui_->livStringList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* vItem) { livStringList_ItemClick(vItem); });
  connect(ui_->livStringList, &QTreeWidget::itemSelectionChanged, this, [this] {
    const auto selected = ui_->livStringList->selectedItems();
    if (selected.size() == 1) livStringList_ItemClick(selected.front());
  });
  // The window's key preview.
  qApp->installEventFilter(this);
  ApplyLayout(false);
  Form_Load();
}

frmGlobalData::~frmGlobalData() {
  qApp->removeEventFilter(this);
  mAppMenu.reset();
}

void frmGlobalData::Form_Load() {
  try {
    editorkit::IconClass().SetIcon(this, "Arrangement", true);
    const StructuredDataPtr& basicSet = main::ThisProgram().gcBasicSet;
    const auto stored = basicSet ? basicSet->FindThread(kGlobalDataThread) : nullptr;
    if (!stored) return;
    for (const std::string& name : stored->RefDataKey()) AddRow(name, stored->DataValue(name));
  } catch (const common::RaisedError&) {
    // The window opens with the rows it could show.
  } catch (const std::exception&) {
  }
}

void frmGlobalData::AddRow(const std::string& vName, const std::string& vText) {
  auto* row = new QTreeWidgetItem(ui_->livStringList);
  row->setText(0, QString::fromStdString(vName));
  row->setText(1, ListText(vText));
  row->setData(1, kStoredTextRole, QString::fromStdString(vText));
}

void frmGlobalData::ApplyLayout(bool vMultiLine) {
  const TextBoxLayout& layout = vMultiLine ? kMultiLine : kOneLine;
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  const auto x = [dpiX](int vTwips) { return editorkit::TwipsToPixels(vTwips, dpiX); };
  const auto y = [dpiY](int vTwips) { return editorkit::TwipsToPixels(vTwips, dpiY); };
  // A box is never lower than one line of its font needs.
  const int nameHeight = std::max(y(270), ui_->txtName->sizeHint().height());
  const int oneLine = ui_->txtString->fontMetrics().lineSpacing() +
                      2 * static_cast<int>(ui_->txtString->document()->documentMargin()) +
                      2 * ui_->txtString->frameWidth();
  const auto stringHeight = [&](const TextBoxLayout& vLayout) {
    return std::max(y(vLayout.stringHeight), oneLine);
  };
  const auto labelAt = [&](QLabel& vLabel, int vTop, int vBoxHeight) {
    const int height = vLabel.sizeHint().height();
    vLabel.setGeometry(x(kMargin), y(vTop) + std::max(0, (std::min(vBoxHeight, y(270)) - height) / 2),
                       x(kBoxLeft - kMargin), height);
  };
  const int width = x(kClientWidth);
  ui_->Label1->setGeometry(x(kMargin), y(kLabel1Top), x(kClientWidth - 2 * kMargin),
                           ui_->Label1->sizeHint().height());
  ui_->livStringList->setGeometry(x(kMargin), y(kListTop), x(kClientWidth - 2 * kMargin),
                                  y(layout.listHeight));
  labelAt(*ui_->lblName, layout.nameTop, nameHeight);
  ui_->txtName->setGeometry(x(kBoxLeft), y(layout.nameTop), x(kNameWidth), nameHeight);
  labelAt(*ui_->lblString, layout.stringTop, stringHeight(layout));
  ui_->txtString->setGeometry(x(kBoxLeft), y(layout.stringTop), x(kClientWidth - kMargin - kBoxLeft),
                              stringHeight(layout));

  // The bottom row stays where both layouts leave room for it.
  int bottomRow = y(kBottomRowTop);
  for (const TextBoxLayout* each : {&kOneLine, &kMultiLine}) {
    bottomRow = std::max(bottomRow, y(each->stringTop) + stringHeight(*each) + y(kMargin));
  }
  const int buttonHeight = std::max(y(kButtonHeight), ui_->cmdAdd->sizeHint().height());
  ui_->chkMultiLine->setGeometry(x(kBoxLeft), bottomRow + (buttonHeight - ui_->chkMultiLine->sizeHint().height()) / 2,
                                 ui_->chkMultiLine->sizeHint().width(), ui_->chkMultiLine->sizeHint().height());
  int left = width - x(kMargin) - x(kButtonWidth);
  for (QPushButton* button : {ui_->cmdClose, ui_->cmdDelete, ui_->cmdUpdate, ui_->cmdAdd}) {
    button->setGeometry(left, bottomRow, x(kButtonWidth), buttonHeight);
    left -= x(kButtonWidth) + x(kButtonGap);
  }
  setFixedSize(width, bottomRow + buttonHeight + y(kMargin));
}

void frmGlobalData::livStringList_ItemClick(QTreeWidgetItem* vItem) {
  if (vItem == nullptr) return;
  const std::string text = RowText(*vItem);
  ui_->txtName->setText(vItem->text(0));
  ui_->txtString->setPlainText(BoxText(text));
  ui_->chkMultiLine->setChecked(text.find("\r\n") != std::string::npos);
}

void frmGlobalData::chkMultiLine_Click() {
  const bool multiLine = ui_->chkMultiLine->isChecked();
  ApplyLayout(multiLine);
  if (!multiLine) {
    // The lines are joined as they stand; the store follows only with a change.
    QString text = ui_->txtString->toPlainText();
    if (text.contains(QLatin1Char('\n'))) ui_->txtString->setPlainText(text.remove(QLatin1Char('\n')));
  }
}

bool frmGlobalData::CheckInput() {
  if (common::TrimBlanks(ui_->txtName->text().toStdString()).empty()) {
    common::CommonLibClass().ErrMsgBox(kNameMissing);
    ui_->txtName->setFocus();
    return false;
  }
  if (common::TrimBlanks(ui_->txtString->toPlainText().toStdString()).empty()) {
    common::CommonLibClass().ErrMsgBox(kStringMissing);
    ui_->txtString->setFocus();
    return false;
  }
  return true;
}

void frmGlobalData::ClearInput() {
  ui_->txtName->clear();
  ui_->txtString->clear();
}

QTreeWidgetItem* frmGlobalData::FindListItem(const std::string& vName) const {
  const QString name = QString::fromStdString(vName);
  for (int i = 0; i < ui_->livStringList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ui_->livStringList->topLevelItem(i);
    if (row->text(0) == name) return row;
  }
  return nullptr;
}

void frmGlobalData::SaveBasicSet() {
  auto& program = main::ThisProgram();
  main::SaveSettingsSections(program.gIniFilePath, program.gIniFilePathForSave,
                             {{"BasicSet", program.gcBasicSet}});
}

bool frmGlobalData::SaveBasicSetReported() {
  // Mended: a settings file that could not be written went unsaid, and the change then lived
  // only until the program ended.
  try {
    SaveBasicSet();
    return true;
  } catch (const common::RaisedError& error) {
    common::CommonLibClass().ErrMsgBox(error.Description());
  } catch (const std::exception& error) {
    common::CommonLibClass().ErrMsgBox(error.what());
  }
  return false;
}

void frmGlobalData::SaveAndCopy() {
  if (SaveBasicSetReported()) main::CopyIniFileToAllUsers();
}

void frmGlobalData::cmdAdd_Click() {
  if (!CheckInput()) return;
  try {
    const std::string name = ui_->txtName->text().toStdString();
    const std::string text = StoredText(*ui_->txtString);
    const StructuredDataPtr& basicSet = main::ThisProgram().gcBasicSet;
    const auto stored = basicSet->FindThread(kGlobalDataThread);
    // Mended: only a name of the same letter case counted as taken, while the store's keys
    // ignore letter case; such a name replaced the stored entry and the list showed both.
    if (FindListItem(name) != nullptr || (stored && stored->Exists(name))) {
      common::CommonLibClass().ErrMsgBox(kNameTaken);
      ui_->txtName->setFocus();
      return;
    }
    AddRow(name, text);
    (stored ? stored : basicSet->CreateThread(kGlobalDataThread))->AddData(text, name);
    SaveAndCopy();
  } catch (...) {
    // An unforeseen failure ends the add; what was done stays done.
  }
}

void frmGlobalData::cmdUpdate_Click() {
  if (!CheckInput()) return;
  try {
    const std::string name = ui_->txtName->text().toStdString();
    QTreeWidgetItem* row = FindListItem(name);
    if (row == nullptr) {
      common::CommonLibClass().ErrMsgBox(kNameNotListed);
      ui_->txtName->setFocus();
      return;
    }
    const std::string text = StoredText(*ui_->txtString);
    row->setText(1, ListText(text));
    row->setData(1, kStoredTextRole, QString::fromStdString(text));
    // The entry of that name takes the text where it stands.
    main::ThisProgram().gcBasicSet->CreateThread(kGlobalDataThread)->AddData(text, name);
    SaveAndCopy();
  } catch (...) {
    // An unforeseen failure ends the change; what was done stays done.
  }
}

bool frmGlobalData::CheckDeleteSelection() {
  const char* refusal = nullptr;
  if (ui_->livStringList->topLevelItemCount() == 0) {
    refusal = kListEmpty;
  } else if (ui_->livStringList->selectedItems().isEmpty()) {
    refusal = kNoneSelected;
  }
  if (refusal == nullptr) return true;
  common::CommonLibClass().ErrMsgBox(refusal);
  ui_->livStringList->setFocus();
  return false;
}

void frmGlobalData::cmdDelete_Click() {
  if (!CheckDeleteSelection()) return;
  QTreeWidgetItem* row = ui_->livStringList->selectedItems().front();
  const std::string name = row->text(0).toStdString();
  if (!common::CommonLibClass().QuestionBox(name + kDeleteQuestion, true)) return;
  if (const auto stored = main::ThisProgram().gcBasicSet->FindThread(kGlobalDataThread)) {
    stored->DeleteData(name);
  }
  {
    // The rows left stay unchosen, so that a second Delete key deletes nothing unasked.
    const QSignalBlocker quiet(ui_->livStringList);
    delete row;
    ui_->livStringList->clearSelection();
  }
  // The boxes empty after the save's error box, as after a save that went well.
  const bool saved = SaveBasicSetReported();
  ClearInput();
  if (saved) main::CopyIniFileToAllUsers();
}

void frmGlobalData::cmdClose_Click() { reject(); }

bool frmGlobalData::Form_KeyDown(const QKeyEvent& vEvent) {
  mKeyHandled = false;
  if (vEvent.key() != Qt::Key_A || vEvent.modifiers() != Qt::ControlModifier) return false;
  QWidget* box = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(box) == nullptr && qobject_cast<QPlainTextEdit*>(box) == nullptr) {
    return false;
  }
  editorkit::SelectAllText(box);
  mKeyHandled = true;
  return true;
}

bool frmGlobalData::eventFilter(QObject* vWatched, QEvent* vEvent) {
  if (vEvent->type() != QEvent::KeyPress || !vWatched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(vWatched);
  if (widget != this && !isAncestorOf(widget)) return false;
  const auto& key = *static_cast<QKeyEvent*>(vEvent);
  if (Form_KeyDown(key)) return true;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // One line stays one line: typing never breaks it.
  if (enter && widget == ui_->txtString && !ui_->chkMultiLine->isChecked()) return true;
  if (key.key() == Qt::Key_Delete && widget == ui_->livStringList) {
    cmdDelete_Click();
    return true;
  }
  // The window has no default button: Enter presses the button that has the focus.
  if (enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace veskolm::gui::editor
