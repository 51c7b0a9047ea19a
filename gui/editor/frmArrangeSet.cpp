// The settings editor window: loading, the pages, the node cycle, the keys and the activation.
#include "gui/editor/frmArrangeSet.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QAbstractItemDelegate>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <exception>
#include <utility>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editor/ControlRules.h"
#include "gui/editor/MailPassword.h"
#include "gui/editor/NodePageTable.h"
#include "gui/editor/PageListEditors.h"
#include "gui/editor/PageTextFiles.h"
#include "gui/editor/frmImport.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/Twips.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/modMain.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/SettingsFileText.h"
#include "ui_frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

using common::StructuredDataClass;

constexpr char kReadFailed[] = "設定の読み込みでエラーが発生しました。設定ファイルが破損しています。";

// The designed measures, in twips: the pages' size, the tree's smallest size, the window's width.
constexpr int kPageWidth = 7455;
constexpr int kPageHeight = 5775;
constexpr int kTreeWidth = 2175;
constexpr int kTreeHeight = 5400;
constexpr int kWindowWidth = 9975;

// The load's stage, for the text of its failure.
enum class LoadStage { kWindow, kSettings };

// The boxes and file choices of the UI services stand over the window for a moment; when they
// go, the focus stays where the code that showed them put it.
bool IsBox(const QObject& vWindow) {
  return qobject_cast<const QMessageBox*>(&vWindow) != nullptr ||
         qobject_cast<const QFileDialog*>(&vWindow) != nullptr ||
         qobject_cast<const QInputDialog*>(&vWindow) != nullptr;
}

}  // namespace

frmArrangeSet::frmArrangeSet(QWidget* vOwner)
    : QDialog(vOwner),
      ui_(std::make_unique<Ui::frmArrangeSet>()),
      procSet_(StructuredDataClass::Create()),
      procPropertySet_(StructuredDataClass::Create()),
      detailSet_(StructuredDataClass::Create()),
      // The program's BasicSet stays with the menu object; the working trees only while the
      // menu is up.
      insertionMenu_(*this, mAppMenu,
                     [this] {
                       return InsertionMenuTrees{main::ThisProgram().gcBasicSet, procSet_,
                                                 detailSet_, procPropertySet_};
                     },
                     true) {
  ui_->setupUi(this);
  treeView_ = std::make_shared<editorkit::QtTreeView>(ui_->trvSetView);
  treeView_->SetImageList(ImageList1());
  MakePages();
  AddInsertionMenuBoxes();
  RegisterControlRules(*this);
  ConnectPageListEditors(*this);
  ConnectPageTextFiles(*this);
  ConnectImportButtons(*this);
  ConnectControls();
  editorkit::ThisGuiThread().frmArrangeSet = this;
  // The window's key preview and activation.
  qApp->installEventFilter(this);
  Load();
}

frmArrangeSet::~frmArrangeSet() {
  qApp->removeEventFilter(this);
  mAppMenu.reset();
  auto& gui = editorkit::ThisGuiThread();
  if (gui.frmArrangeSet == this) gui.frmArrangeSet = nullptr;
  for (const auto& tree : {procSet_, procPropertySet_, detailSet_}) tree->Clear();
}

void frmArrangeSet::MakePages() {
  auto* area = new QGridLayout(ui_->pageArea);
  area->setContentsMargins(0, 0, 0, 0);
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  QSize size(editorkit::TwipsToPixels(kPageWidth, dpiX), editorkit::TwipsToPixels(kPageHeight, dpiY));
  for (const NodePageRow& row : NodePageTable()) {
    if (row.make == nullptr) continue;
    auto page = row.make(*this, *ui_->pageArea);
    area->addWidget(&page->Frame(), 0, 0);
    // A page never shows cut: the pages' area is as large as the largest of them needs.
    size = size.expandedTo(page->Frame().minimumSizeHint());
    page->Frame().hide();
    pages_[static_cast<std::size_t>(row.image) - 1] = std::move(page);
  }
  ui_->pageArea->setFixedSize(size);
  ui_->trvSetView->setMinimumSize(editorkit::TwipsToPixels(kTreeWidth, dpiX),
                                  editorkit::TwipsToPixels(kTreeHeight, dpiY));
  // The tab order runs tree, its buttons, the chooser, the page, 保存, ｷｬﾝｾﾙ.
  QWidget* last = ui_->cmdAddProc;
  for (QWidget* widget = ui_->cmdAddProc->nextInFocusChain();
       widget != this && widget != ui_->cmdAddProc; widget = widget->nextInFocusChain()) {
    if (ui_->pageArea->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)) last = widget;
  }
  setTabOrder(last, ui_->cmdOK);
  setTabOrder(ui_->cmdOK, ui_->cmdCancel);
}

void frmArrangeSet::ConnectControls() {
  // A step's name longer than the tree is wide is read by scrolling, never cut to "…".
  ui_->trvSetView->header()->setStretchLastSection(false);
  ui_->trvSetView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(ui_->cmdNewSet, &QPushButton::clicked, this, [this] { ProcAddNew(); });
  connect(ui_->cmdDelSet, &QPushButton::clicked, this, [this] { ProcDelete(); });
  connect(ui_->cmdUpSet, &QPushButton::clicked, this, [this] { NodeMove("Up"); });
  connect(ui_->cmdDownSet, &QPushButton::clicked, this, [this] { NodeMove("Down"); });
  connect(ui_->cmdAddProc, &QPushButton::clicked, this, &frmArrangeSet::cmdAddProc_Click);
  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmArrangeSet::cmdOK_Click);
  // Labels are edited only when an operation asks for it: a click on a label starts nothing.
  ui_->trvSetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->trvSetView->viewport()->installEventFilter(this);
  connect(ui_->trvSetView, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* vItem, int) { AfterLabelEdit(vItem); });
  // An edit ended without a change of text still passes the checks; Escape keeps the old text.
  connect(ui_->trvSetView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint vHint) {
            if (editedKey_.empty()) return;
            QTreeWidgetItem* node = treeView_->ItemOfKey(editedKey_);
            if (node == nullptr) return editedKey_.clear();
            if (vHint == QAbstractItemDelegate::RevertModelCache) {
              editedKey_.clear();
              node->setFlags(node->flags() & ~Qt::ItemIsEditable);
              return;
            }
            AfterLabelEdit(node);
          });
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmArrangeSet::cmdCancel_Click);
  // A press on another node changes the current item, the release then clicks it; a key moves
  // the current item alone; a click on the current node changes nothing but clicks it.
  connect(ui_->trvSetView, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* vCurrent, QTreeWidgetItem*) {
            if (selecting_ || vCurrent == nullptr) return;
            changedByPress_ = QApplication::mouseButtons() != Qt::NoButton;
            QueueNodeClick(vCurrent);
          });
  connect(ui_->trvSetView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* vItem) {
    if (std::exchange(changedByPress_, false)) return;
    QueueNodeClick(vItem);
  });
}

void frmArrangeSet::Load() {
  LoadStage stage = LoadStage::kWindow;
  try {
    editorkit::IconClass().SetIcon(this, "Arrangement", true);
    ShowFrame("fraSet", -1);
    const int dpiX = logicalDpiX();
    resize(minimumSizeHint().expandedTo(
        QSize(editorkit::TwipsToPixels(kWindowWidth, dpiX) - (frameGeometry().width() - width()), 0)));
    stage = LoadStage::kSettings;
    ReadWorkingTrees();
    converter_.SetTreeView(treeView_);
    converter_.SetTreeData(procSet_);
    converter_.SetPropertyData(procPropertySet_);
    // Mended: the converter reports a failed rebuild in its own box and leaves the nodes added
    // until then; saving that tree would have replaced the settings with part of them.
    if (!converter_.Load()) readWhole_ = false;
    stage = LoadStage::kWindow;
    if (ui_->trvSetView->topLevelItemCount() == 0) {
      ShowFrame("fraSet", -1);
    } else {
      QTreeWidgetItem* first = ui_->trvSetView->topLevelItem(0);
      selecting_ = true;
      ui_->trvSetView->setCurrentItem(first);
      selecting_ = false;
      SetCurrentNode(first);
      // The page is loaded once, by ShowPage: loading it before as well showed the box of a
      // stored password that does not read back twice, and changed nothing else.
      ShowFrame("fraSet", ImageOf(first) - 1);
      ShowPage();
    }
    ui_->cmbProcName->setCurrentIndex(0);
    EnableProcAddControls();
  } catch (const common::RaisedError& error) {
    LoadFailed(stage == LoadStage::kSettings, error.Description());
  } catch (const std::exception& error) {
    LoadFailed(stage == LoadStage::kSettings, error.what());
  }
  if (!readWhole_) ui_->cmdOK->setEnabled(false);
}

void frmArrangeSet::LoadFailed(bool vReadingSettings, const std::string& vDescription) {
  selecting_ = false;
  if (vReadingSettings) readWhole_ = false;
  common::Ui().MessageBox(vReadingSettings ? kReadFailed + vDescription : vDescription,
                          main::kProgramTitle, common::msgbox::kOkOnly);
}

void frmArrangeSet::ReadWorkingTrees() {
  const auto& program = main::ThisProgram();
  if (program.gcProcSet) program.gcProcSet->Clone(program.gcProcSet, procSet_);
  // Both sections whole, the steps' nodes included, from one read of the file.
  const settings::SettingsFileText file(program.gIniFilePath);
  settings::DataSaveLoadClass loader;
  loader.SetData(procPropertySet_);
  loader.Load(file, "ProcPropertySet");
  loader.SetData(detailSet_);
  loader.Load(file, "DetailSet");
}

QTreeWidgetItem* frmArrangeSet::CurrentNode() const {
  return currentKey_.empty() ? nullptr : treeView_->ItemOfKey(currentKey_);
}

void frmArrangeSet::SetCurrentNode(QTreeWidgetItem* vNode) {
  currentKey_ = vNode != nullptr ? editorkit::QtTreeView::KeyOf(*vNode) : std::string();
}

int frmArrangeSet::ImageOf(QTreeWidgetItem* vNode) const {
  const auto node = treeView_->NodeOfItem(vNode);
  if (!node) return 0;
  return node->Image().value_or(0);
}

NodePage* frmArrangeSet::PageOf(int vImage) const {
  if (vImage < 1 || vImage > kNodeTypeCount) return nullptr;
  return pages_[static_cast<std::size_t>(vImage) - 1].get();
}

void frmArrangeSet::ShowFrame(const std::string& vFrameArray, int vIndex) {
  if (vFrameArray == "fraSet") {
    for (int i = 0; i < kNodeTypeCount; ++i) {
      if (pages_[static_cast<std::size_t>(i)]) pages_[static_cast<std::size_t>(i)]->Frame().setVisible(i == vIndex);
    }
    if (vIndex == PROC_TYPE_BASIC - 1) RunClickHandling("TabBase");
  } else if (vFrameArray == "fraBase") {
    // The setting page's frames are the pages of its tab strip: the one shown is the tab chosen.
    auto* tabs = findChild<QTabWidget*>("TabBase");
    auto* frame = findChild<QWidget*>("fraBase_" + QString::number(vIndex));
    if (tabs != nullptr && frame != nullptr && tabs->indexOf(frame) >= 0) tabs->setCurrentWidget(frame);
  }
}

void frmArrangeSet::EnableProcAddControls() {
  const bool any = ui_->trvSetView->topLevelItemCount() > 0;
  for (QWidget* control : {static_cast<QWidget*>(ui_->lblTitle_1), static_cast<QWidget*>(ui_->cmbProcName),
                           static_cast<QWidget*>(ui_->cmdAddProc)}) {
    control->setEnabled(any);
  }
}

void frmArrangeSet::RefreshBasicPageControls() {
  const auto memberOn = [this](const char* vName) {
    const auto* option = findChild<QRadioButton*>(vName);
    return option != nullptr && option->isChecked() ? 0 : 1;
  };
  RunClickHandling("chkProcScheduleSw");
  RunClickHandling("chkProcLogSw");
  RunClickHandling("chkProcMailSw");
  RunClickHandling("optScheduleSetting", memberOn("optScheduleSetting_0"));
  RunClickHandling("optLogMode", memberOn("optLogMode_0"));
  RunClickHandling("chkProcMailAuthFlag");
}

void frmArrangeSet::RunClickHandling(const std::string& vControl, int vIndex) {
  const auto handling = clickHandling_.find(vControl);
  if (handling != clickHandling_.end() && handling->second) handling->second(vIndex);
}

void frmArrangeSet::SetClickHandling(const std::string& vControl, std::function<void(int)> vHandling) {
  clickHandling_[vControl] = std::move(vHandling);
}

bool frmArrangeSet::SavePage(bool vCheck) {
  QTreeWidgetItem* node = CurrentNode();
  if (node == nullptr) return true;
  const int image = ImageOf(node);
  NodePage* page = PageOf(image);
  if (page == nullptr) return true;
  if (vCheck && !page->Check()) return false;
  if (!page->BeforeStore()) return false;
  editorkit::CtrlSaveLoadClass store;
  store.SetForm(this);
  store.SetData(detailSet_);
  for (const std::string& name : page->StoredNames()) store.Grouping(currentKey_, name);
  store.SaveValue(currentKey_);
  const auto entry = detailSet_->Thread(currentKey_);
  entry->AddData(ProcTypeText(image), "ProcType");
  page->AfterStore(entry);
  return true;
}

void frmArrangeSet::ShowPage() {
  NodePage* page = PageOf(ImageOf(CurrentNode()));
  if (page == nullptr) return;
  // The key is taken now: a completion step may not change it, but it outlives a rebuild.
  const std::string key = currentKey_;
  page->SetDefault();
  LoadPageValue(key);
  page->Complete(key);
}

void frmArrangeSet::LoadPageValue(const std::string& vKey) {
  editorkit::CtrlSaveLoadClass load;
  load.SetForm(this);
  load.SetData(detailSet_);
  load.LoadValue(vKey);
  auto* password = findChild<QLineEdit*>(kMailPasswordEntry);
  if (password != nullptr && detailSet_->Exists(vKey)) {
    ShowStoredMailPassword(detailSet_->FindThread(vKey), *password);
  }
}

void frmArrangeSet::QueueNodeClick(QTreeWidgetItem* vNode) {
  // The cycle runs once the tree has finished with the mouse or the key: a box it shows must
  // not come up in the middle of the tree's own handling of the press.
  const std::string key = editorkit::QtTreeView::KeyOf(*vNode);
  QTimer::singleShot(0, this, [this, key] {
    if (QTreeWidgetItem* node = treeView_->ItemOfKey(key)) trvSetView_NodeClick(node);
  });
}

void frmArrangeSet::trvSetView_NodeClick(QTreeWidgetItem* vNode) {
  try {
    if (!SavePage(true)) {
      selecting_ = true;
      ui_->trvSetView->setCurrentItem(CurrentNode());
      selecting_ = false;
      return;
    }
    QTreeWidgetItem* selected = ui_->trvSetView->currentItem();
    SetCurrentNode(selected != nullptr ? selected : vNode);
    ShowPage();
    ShowFrame("fraSet", ImageOf(CurrentNode()) - 1);
    CreateTreeMenu(CurrentNode());
  } catch (const common::RaisedError&) {
    // The cycle ends where the error met it, without a word.
    selecting_ = false;
  } catch (const std::exception&) {
    selecting_ = false;
  }
}

bool frmArrangeSet::eventFilter(QObject* vWatched, QEvent* vEvent) {
  if (!vWatched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(vWatched);
  if (vEvent->type() == QEvent::KeyPress && widget == ui_->trvSetView &&
      TreeKey(*static_cast<QKeyEvent*>(vEvent))) {
    return true;
  }
  if (vEvent->type() == QEvent::MouseButtonRelease && widget == ui_->trvSetView->viewport()) {
    const auto button = static_cast<QMouseEvent*>(vEvent)->button();
    if (button == Qt::RightButton && mAppMenu) {
      mAppMenu->ShowPopUpProcMenu();
    } else if (button == Qt::LeftButton) {
      // The release drops the menu; the node change of the press gets its own after it.
      mAppMenu.reset();
      if (QTreeWidgetItem* node = treeView_->ItemOfKey(std::exchange(pendingMenuKey_, std::string()))) {
        CreateTreeMenu(node);
      }
    }
    return false;
  }
  if (vEvent->type() == QEvent::KeyPress && (widget == this || isAncestorOf(widget))) {
    return KeyPreview(*static_cast<QKeyEvent*>(vEvent));
  }
  if (vEvent->type() == QEvent::WindowActivate && widget->isWindow()) {
    if (widget == this) {
      if (focusTreeOnActivation_) ui_->trvSetView->setFocus(Qt::ActiveWindowFocusReason);
    } else {
      focusTreeOnActivation_ = !IsBox(*widget);
    }
  }
  return false;
}

bool frmArrangeSet::KeyPreview(const QKeyEvent& vEvent) {
  if (vEvent.key() != Qt::Key_A || vEvent.modifiers() != Qt::ControlModifier) return false;
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    line->selectAll();
    return true;
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(focus)) {
    box->selectAll();
    return true;
  }
  return false;
}

void frmArrangeSet::cmdCancel_Click() { reject(); }

}  // namespace veskolm::gui::editor
