// AppMenuClass: the object's life, its menu holders, and the tree menu.
#include "gui/editorkit/AppMenuClass.h"

#include <QMenu>

#include "gui/editorkit/AppMenuHolder.h"
#include "gui/editorkit/ArrangeSetWindow.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuItemInfo.h"

namespace veskolm::gui::editorkit {
namespace {

// The right-button tracking flag of a popup.
constexpr std::int32_t kRightButtonFlag = 2;

// The tree menu's entries in menu order: shown when the request word is in sdcMenu (always
// when it has none), grayed when the graying word is.
struct TreeEntry {
  std::int32_t key;
  const char* caption;
  const char* shownBy;
  const char* grayedBy;
};
constexpr TreeEntry kTreeEntries[] = {
    {100, "新規作成(&N)", "新規作成", nullptr},
    {101, "処理名の変更(&R)", "処理名の変更", nullptr},
    {102, "コピー(&C)", "設定コピー", nullptr},
    {103, "コピー(&C)", "処理コピー", nullptr},
    {104, "削除(&E)", nullptr, nullptr},
    {105, nullptr, nullptr, nullptr},  // separator
    {106, "上に移動(&U)", nullptr, "上に移動を無効"},
    {107, "下に移動(&D)", nullptr, "下に移動を無効"},
};

}  // namespace

clsMenu& AppMenuClass::MenuHolder::Renew(QWidget* vOwner) {
  Release();
  menu_ = std::make_unique<clsMenu>();
  menu_->SetEvents(this);
  menu_->Create(vOwner, clsMenu::kPopupMenu);
  if (auto* popup = qobject_cast<QMenu*>(menu_->hMenu())) {
    chosenConnection_ = QObject::connect(popup, &QMenu::triggered, popup, [this, popup](QAction* item) {
      if (popup->actions().contains(item)) chosenKey_ = GetMenuItemInfo(*item).wID;
    });
  }
  return *menu_;
}

void AppMenuClass::MenuHolder::ShowAtCursor() {
  if (Built()) menu_->PopUpMenuEx(kRightButtonFlag, 0, 0, nullptr);
}

void AppMenuClass::MenuHolder::AddSeparator(std::int32_t vKey) {
  if (menu_) menu_->AddItem(vKey, -1, "", "", QPixmap(), MenuItemInfo::kTypeSeparator);
}

void AppMenuClass::MenuHolder::Release() {
  QObject::disconnect(chosenConnection_);
  chosenKey_.reset();
  menu_.reset();
}

void AppMenuClass::MenuHolder::MenuClick(std::int32_t& Key, bool& Cancel) {
  // Mended: a chosen item reaches the owner window as its key alone, and every menu there with
  // an item of that key hears it. The tree menu and the insertion menu share the window and the
  // keys 100 to 105, so "コピー(&C)" of a text box would also have added a new setting, and the
  // tree menu's entries would have cut, pasted or undone in the last text box. A holder acts
  // only on the item chosen from its own menu.
  if (chosenKey_ != Key) return;
  chosenKey_.reset();
  (owner_.*handler_)(Key, Cancel);
}

AppMenuClass::AppMenuClass()
    : sdcMenu_(common::StructuredDataClass::Create()),
      mclsPopupProc(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsPopupProc_MenuClick)),
      mclsPopUp1(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsPopUp1_MenuClick)),
      mclsMnuDate(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuDate_MenuClick)),
      mclsMnuFile(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuFile_MenuClick)),
      mclsMnuControl(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuControl_MenuClick)),
      mclsMnuString(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuString_MenuClick)),
      mclsMnuMath(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuMath_MenuClick)),
      mclsMnuData(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuData_MenuClick)),
      mclsMnuUserData(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuUserData_MenuClick)),
      mclsMnuGlobalData(
          std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuGlobalData_MenuClick)),
      mclsMnuPluginData(
          std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuPluginData_MenuClick)),
      mclsMnuFileTo(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuFileTo_MenuClick)),
      mclsMnuResult(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuResult_MenuClick)),
      mclsMnuExec(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuExec_MenuClick)),
      mclsMnuDatabase(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsMnuDatabase_MenuClick)),
      mclsDocuWorkApi(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsDocuWorkApi_MenuClick)),
      mclsBrowserForm(std::make_unique<MenuHolder>(*this, &AppMenuClass::mclsBrowserForm_MenuClick)) {}

AppMenuClass::~AppMenuClass() {
  sdcMenu_->Clear();
  sdcMenu_.reset();
  // The top levels first: they take their sub-menus with them, as the menu system destroys a
  // menu's sub-menus with it.
  mclsPopupProc->Release();
  mclsPopUp1->Release();
}

void AppMenuClass::CreatePopupProc() {
  clsMenu& menu = mclsPopupProc->Renew(windowHandle_);
  for (const auto& entry : kTreeEntries) {
    if (entry.shownBy != nullptr && !sdcMenu_->Exists(entry.shownBy)) continue;
    if (entry.caption == nullptr) {
      mclsPopupProc->AddSeparator(entry.key);
    } else {
      menu.AddItem(entry.key, -1, entry.caption);
    }
  }
  for (const auto& entry : kTreeEntries) {
    if (entry.grayedBy != nullptr && sdcMenu_->Exists(entry.grayedBy)) {
      menu.SetItemEnabled(entry.key, clsMenu::kByKey, clsMenu::kGrayed);
    }
  }
}

void AppMenuClass::ShowPopUpProcMenu() { mclsPopupProc->ShowAtCursor(); }

void AppMenuClass::mclsPopupProc_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  ArrangeSetWindow* editor = ThisGuiThread().frmArrangeSet;
  if (editor == nullptr) return;
  switch (Key) {
    case 100: editor->ProcAddNew(); break;
    case 101: editor->ProcReName(); break;
    case 102: editor->SetCopy(); break;
    case 103: editor->ProcCopy(); break;
    case 104: editor->ProcDelete(); break;
    case 106: editor->NodeMove("Up"); break;
    case 107: editor->NodeMove("Down"); break;
    default: break;
  }
}

}  // namespace veskolm::gui::editorkit
