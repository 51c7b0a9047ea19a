// AppMenuClass: the object's life, its menu holders, and the tree menu.
#include "gui/editorkit/AppMenuClass.h"

#include "gui/editorkit/AppMenuHolder.h"
#include "gui/editorkit/ArrangeSetWindow.h"
#include "gui/editorkit/GuiThreadState.h"

namespace veskolm::gui::editorkit {
namespace {

// The tree menu's entries in menu order: shown when the request word is in sdcMenu (always
// when it has none), grayed when the graying word is.
struct TreeEntry {
  // Ties the row to its case in mclsPopupProc_MenuClick: a new row without a case there shows up,
  // but clicking it does nothing.
  std::int32_t key;
  // Null makes the row a separator in CreatePopupProc.
  const char* caption;
  const char* shownBy;
  const char* grayedBy;
};
// With only "設定コピー" requested, the menu holds 102, 104, the separator 105, 106 and 107. The two
// copy rows share a caption, so only their keys tell the clicks apart.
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

AppMenuClass::AppMenuClass()
    : mSdcMenu_(common::StructuredDataClass::Create()),
      mclsPopupProc_(Holder(&AppMenuClass::mclsPopupProc_MenuClick)),
      mclsPopUp1_(Holder(&AppMenuClass::mclsPopUp1_MenuClick)),
      mclsMnuDate_(Holder(&AppMenuClass::mclsMnuDate_MenuClick)),
      mclsMnuFile_(Holder(&AppMenuClass::mclsMnuFile_MenuClick)),
      mclsMnuControl_(Holder(&AppMenuClass::mclsMnuControl_MenuClick)),
      mclsMnuString_(Holder(&AppMenuClass::mclsMnuString_MenuClick)),
      mclsMnuMath_(Holder(&AppMenuClass::mclsMnuMath_MenuClick)),
      mclsMnuData_(Holder(&AppMenuClass::mclsMnuData_MenuClick)),
      mclsMnuUserData_(Holder(&AppMenuClass::mclsMnuUserData_MenuClick)),
      mclsMnuGlobalData_(Holder(&AppMenuClass::mclsMnuGlobalData_MenuClick)),
      mclsMnuPluginData_(Holder(&AppMenuClass::mclsMnuPluginData_MenuClick)),
      mclsMnuFileTo_(Holder(&AppMenuClass::mclsMnuFileTo_MenuClick)),
      mclsMnuResult_(Holder(&AppMenuClass::mclsMnuResult_MenuClick)),
      mclsMnuExec_(Holder(&AppMenuClass::mclsMnuExec_MenuClick)),
      mclsMnuDatabase_(Holder(&AppMenuClass::mclsMnuDatabase_MenuClick)),
      mclsDocuWorkApi_(Holder(&AppMenuClass::mclsDocuWorkApi_MenuClick)),
      mclsBrowserForm_(Holder(&AppMenuClass::mclsBrowserForm_MenuClick)) {}

std::unique_ptr<AppMenuHolder> AppMenuClass::Holder(ClickHandler vHandler) {
  // The callback keeps a bare this pointer, so a holder must not outlive this object; the
  // unique_ptr members and the deleted copy operations keep it that way. Cancel is passed on by
  // reference, so a handler's change reaches the holder.
  return std::make_unique<AppMenuHolder>(
      [this, vHandler](std::int32_t Key, bool& Cancel) { (this->*vHandler)(Key, Cancel); });
}

AppMenuClass::~AppMenuClass() {
  mSdcMenu_->Clear();
  mSdcMenu_.reset();
  // The top levels first: they take their sub-menus with them, as the menu system destroys a
  // menu's sub-menus with it.
  mclsPopupProc_->Release();
  // Left to the members' own destruction, which runs in reverse order of declaration, the family
  // holders would go before this one.
  mclsPopUp1_->Release();
}

void AppMenuClass::CreatePopupProc() {
  clsMenu& menu = mclsPopupProc_->Renew(mWindowHandle_);
  for (const auto& entry : kTreeEntries) {
    if (entry.shownBy != nullptr && !mSdcMenu_->Exists(entry.shownBy)) continue;
    if (entry.caption == nullptr) {
      mclsPopupProc_->AddSeparator(entry.key);
    } else {
      menu.AddItem(entry.key, -1, entry.caption);
    }
  }
  // Graying needs a second pass because it addresses items already on the menu. Both rows that can
  // be grayed have no request word, so they are there by now.
  for (const auto& entry : kTreeEntries) {
    if (entry.grayedBy != nullptr && mSdcMenu_->Exists(entry.grayedBy)) {
      // Addressed by key since positions shift with the requests: 106 is the third item when
      // nothing is requested and the seventh when all four words are.
      menu.SetItemEnabled(entry.key, clsMenu::kByKey, clsMenu::kGrayed);
    }
  }
}

void AppMenuClass::ShowPopUpProcMenu() { mclsPopupProc_->ShowAtCursor(); }

void AppMenuClass::mclsPopupProc_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  // Looked up at each click, not when the menu is built, so the click goes to the editor
  // registered at that moment.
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
