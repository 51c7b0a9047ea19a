// The monitored folders of the setting page's Schedule tab (追加, 削除 and a pick from the list),
// the warning of a ticked extension choice, and the browse buttons (参照) of the pages.
#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "gui/editor/ControlRuleSupport.h"
#include "gui/main/FolderSelect.h"

namespace veskolm::gui::editor::rules {
namespace {

constexpr char kNoFolder[] = "フォルダを指定してください。";
constexpr char kDuplicateFolder[] = "重複するフォルダは設定できません。";
constexpr char kOtherExtensionsTitle[] = "Veskolm";
constexpr char kOtherExtensions[] =
    "XDW以外の拡張子を処理の対象とした場合は、処理対象の拡張子によって、OCR読み取り、\r\n"
    "QRコード読み取り、DocuWorksAPIマクロなどの処理は実行されません。";

// 追加: the folder as typed, blanks and letter case kept, unless it is only blanks or already
// listed.
void cmdScheduleAdd_Click(const frmArrangeSet& vWindow) {
  auto* folder = Find<QLineEdit>(vWindow, "txtScheduleFolder");
  auto* list = Find<QListWidget>(vWindow, "lstScheduleFolder");
  if (folder == nullptr || list == nullptr) return;
  const QString text = folder->text();
  const auto refuse = [folder](const char* vMessage) {
    common::CommonLibClass().ErrMsgBox(vMessage);
    folder->setFocus();
  };
  if (text.count(QLatin1Char(' ')) == text.size()) return refuse(kNoFolder);
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == text) return refuse(kDuplicateFolder);
  }
  list->addItem(text);
  folder->clear();
}

// 削除: the selected folder goes at once; the list is then left without a selection.
void cmdScheduleDelete_Click(const frmArrangeSet& vWindow) {
  auto* list = Find<QListWidget>(vWindow, "lstScheduleFolder");
  QListWidgetItem* entry = list != nullptr ? SelectedEntry(*list) : nullptr;
  if (entry == nullptr) return;
  const int row = list->row(entry);
  // Unselected before it goes, so that no neighbour is picked into the folder box.
  list->setCurrentItem(nullptr);
  list->clearSelection();
  delete list->takeItem(row);
}

// Watches the mouse on the extension check box: a release of a button pressed on it, wherever
// the pointer then is, warns when the box is then ticked. The box takes the release first (a
// left click ticks it there), so the value is read once the release has been handled.
class TargetExtWarning : public QObject {
 public:
  explicit TargetExtWarning(QAbstractButton& vBox) : QObject(&vBox), box_(&vBox) { vBox.installEventFilter(this); }

  bool eventFilter(QObject* vWatched, QEvent* vEvent) override {
    if (vWatched != box_) return false;
    // The second press of a double click comes as a double click.
    if (vEvent->type() == QEvent::MouseButtonPress || vEvent->type() == QEvent::MouseButtonDblClick) {
      pressed_ |= static_cast<QMouseEvent*>(vEvent)->button();
    } else if (vEvent->type() == QEvent::MouseButtonRelease) {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(vEvent)->button();
      if (pressed_ & button) {
        pressed_ &= ~button;
        QMetaObject::invokeMethod(this, [this] { chkScheduleTargetExt_MouseUp(); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  void chkScheduleTargetExt_MouseUp() {
    if (box_ != nullptr && box_->isChecked()) {
      common::CommonLibClass().WorningMsgBox(kOtherExtensions, kOtherExtensionsTitle);
    }
  }

  QPointer<QAbstractButton> box_;
  Qt::MouseButtons pressed_;
};

// What each browse button fills: a folder chosen, or a text file named (which may not exist yet).
struct BrowseButton {
  const char* box;
  bool folder;
};
constexpr BrowseButton kBrowseButtons[] = {
    {"txtScheduleFolder", true}, {"txtLogFileName", false}, {"txtErrorLogFileName", false},
    {"txtCopyFolder", true},     {"txtMoveFolder", true},   {"txtCreateDwOutputFolder", true},
};
constexpr int kBrowseButtonCount = static_cast<int>(std::size(kBrowseButtons));

void cmdReferenceButton_Click(frmArrangeSet& vWindow, int vIndex) {
  if (vIndex < 0 || vIndex >= kBrowseButtonCount) return;
  auto* box = Find<QLineEdit>(vWindow, kBrowseButtons[vIndex].box);
  if (box == nullptr) return;
  if (!kBrowseButtons[vIndex].folder) return vWindow.FileSelect(*box);
  try {
    main::FolderSelect(&vWindow, *box);
  } catch (const common::RaisedError&) {
    // The box keeps its text; the choice says nothing of its failures.
  }
}

}  // namespace

void RegisterMonitoredFolderRules(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  if (auto* add = Find<QPushButton>(vWindow, "cmdScheduleAdd")) {
    QObject::connect(add, &QPushButton::clicked, &vWindow, [window] { cmdScheduleAdd_Click(*window); });
  }
  if (auto* remove = Find<QPushButton>(vWindow, "cmdScheduleDelete")) {
    QObject::connect(remove, &QPushButton::clicked, &vWindow, [window] { cmdScheduleDelete_Click(*window); });
  }
  vWindow.SetClickHandling("lstScheduleFolder", [window](int) {
    const auto* list = Find<QListWidget>(*window, "lstScheduleFolder");
    const QListWidgetItem* entry = list != nullptr ? SelectedEntry(*list) : nullptr;
    auto* folder = Find<QLineEdit>(*window, "txtScheduleFolder");
    if (entry != nullptr && folder != nullptr) folder->setText(entry->text());
  });
  FollowList(vWindow, "lstScheduleFolder");
  if (auto* box = Find<QAbstractButton>(vWindow, "chkScheduleTargetExt")) new TargetExtWarning(*box);
}

void RegisterBrowseButtons(frmArrangeSet& vWindow) {
  frmArrangeSet* window = &vWindow;
  vWindow.SetClickHandling("cmdReferenceButton", [window](int vIndex) { cmdReferenceButton_Click(*window, vIndex); });
  for (int i = 0; i < kBrowseButtonCount; ++i) {
    if (auto* button = Find<QPushButton>(vWindow, "cmdReferenceButton_" + std::to_string(i))) {
      QObject::connect(button, &QPushButton::clicked, &vWindow,
                       [window, i] { window->RunClickHandling("cmdReferenceButton", i); });
    }
  }
}

}  // namespace veskolm::gui::editor::rules
