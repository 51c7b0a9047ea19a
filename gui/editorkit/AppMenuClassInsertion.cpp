// AppMenuClass: the macro-insertion menu: its family table, the build, and the click handlers
// of the edit commands and of every family.
#include <variant>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/AppMenuHolder.h"
#include "gui/editorkit/ArrangeSetWindow.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/TextBoxEdit.h"

namespace veskolm::gui::editorkit {

// A family: its request word, its item on the top level, its holder and click handler, and
// where its entries come from. A new family is one row here, a holder and a handler.
struct AppMenuClass::FamilyRow {
  const char* request;
  std::int32_t topKey;
  const char* caption;
  std::unique_ptr<AppMenuHolder> AppMenuClass::*holder;
  std::variant<FixedFamily, StepFamily> entries;
};

namespace {

constexpr char kGlobalDataThread[] = "グローバルデータ";

// The edit commands on the top level, before the families.
struct EditEntry {
  std::int32_t key;
  const char* caption;
  const char* accessCaption;
};
constexpr EditEntry kEditEntries[] = {
    {100, "コピー(&C)", "Ctrl+C"},     {101, "切り取り(&X)", "Ctrl+X"},
    {102, "貼り付け(&V)", "Ctrl+V"},   {103, "元に戻す(&Z)", "Ctrl+Z"},
    {104, nullptr, nullptr},  // separator
    {105, "すべて選択(&A)", "Ctrl+A"},
};
constexpr std::int32_t kFamilySeparatorKey = 106;

}  // namespace

std::span<const AppMenuClass::FamilyRow> AppMenuClass::Families() {
  // In the order of the top level, whatever the order of the requests.
  static const FamilyRow kFamilies[] = {
      {"日付書式", 107, "日付書式", &AppMenuClass::mclsMnuDate_, FixedFamily::kDate},
      {"ファイル名書式", 108, "ファイル名書式", &AppMenuClass::mclsMnuFile_, FixedFamily::kFileName},
      {"制御書式", 109, "制御書式", &AppMenuClass::mclsMnuControl_, FixedFamily::kControl},
      {"文字列書式", 110, "文字列書式", &AppMenuClass::mclsMnuString_, FixedFamily::kString},
      {"数学書式", 111, "数学書式", &AppMenuClass::mclsMnuMath_, FixedFamily::kMath},
      {"読み取りデータ書式", 112, "読み取りデータ書式", &AppMenuClass::mclsMnuData_,
       StepFamily::kReadData},
      {"ユーザデータ書式", 113, "ユーザデータ書式", &AppMenuClass::mclsMnuUserData_,
       FixedFamily::kUserData},
      {"グローバルデータ書式", 114, "グローバルデータ書式", &AppMenuClass::mclsMnuGlobalData_,
       FixedFamily::kGlobalData},
      {"プラグインデータ書式", 115, "プラグインデータ書式", &AppMenuClass::mclsMnuPluginData_,
       FixedFamily::kPluginData},
      {"配信先取得書式", 116, "配信先取得書式", &AppMenuClass::mclsMnuFileTo_, StepFamily::kFileTo},
      {"処理結果書式", 117, "処理結果書式", &AppMenuClass::mclsMnuResult_, StepFamily::kResult},
      // The full execution family and its two-entry variant share one holder and caption.
      {"実行書式", 118, "実行書式", &AppMenuClass::mclsMnuExec_, FixedFamily::kExec},
      {"実行書式2", 119, "実行書式", &AppMenuClass::mclsMnuExec_, FixedFamily::kExec2},
      {"データベース書式", 122, "データベース書式", &AppMenuClass::mclsMnuDatabase_,
       FixedFamily::kDatabase},
      {"DocuWorksAPI書式", 120, "DocuWorksAPI書式", &AppMenuClass::mclsDocuWorkApi_,
       FixedFamily::kDocuWorksApi},
      {"ブラウザフォーム書式", 121, "ブラウザフォーム書式", &AppMenuClass::mclsBrowserForm_,
       FixedFamily::kBrowserForm},
  };
  return kFamilies;
}

void AppMenuClass::CreateMenu() {
  clsMenu& top = mclsPopUp1_->Renew(mWindowHandle_);
  for (const auto& entry : kEditEntries) {
    if (entry.caption == nullptr) {
      mclsPopUp1_->AddSeparator(entry.key);
    } else {
      top.AddItem(entry.key, -1, entry.caption, entry.accessCaption);
    }
  }
  if (mSdcMenu_->Count() > 0) mclsPopUp1_->AddSeparator(kFamilySeparatorKey);
  for (const auto& family : Families()) {
    if (!mSdcMenu_->Exists(family.request)) continue;
    top.AddItem(family.topKey, -1, family.caption);
    BuildFamily(family);
  }
}

void AppMenuClass::BuildFamily(const FamilyRow& vFamily) {
  std::optional<std::vector<SettingStep>> steps;
  if (std::holds_alternative<StepFamily>(vFamily.entries)) {
    // Only while a step is selected in the editor's tree; otherwise the item opens nothing.
    ArrangeSetWindow* editor = ThisGuiThread().frmArrangeSet;
    const TreeViewControl* tree = editor != nullptr ? editor->trvSetView() : nullptr;
    if (tree == nullptr) return;
    steps = StepsOfSelectedSetting(*tree, mProcSet_, mProcPropertySet_);
    if (!steps) return;
  }
  clsMenu& sub = (this->*vFamily.holder)->Renew(mWindowHandle_);
  for (const auto& entry : EntriesOf(vFamily, steps ? &*steps : nullptr)) {
    sub.AddItem(entry.key, -1, entry.caption, entry.accessCaption);
  }
  mclsPopUp1_->Menu()->SetItemDropDownMenu(vFamily.topKey, clsMenu::kByKey, sub.hMenu());
}

std::vector<InsertionEntry> AppMenuClass::EntriesOf(const FamilyRow& vFamily,
                                                    const std::vector<SettingStep>* vSteps) const {
  if (const auto* step = std::get_if<StepFamily>(&vFamily.entries)) {
    return StepFamilyEntries(*step, *vSteps);
  }
  const FixedFamily family = std::get<FixedFamily>(vFamily.entries);
  // The date examples show the moment the menu is built.
  auto entries = FixedFamilyEntries(family, common::LocalNow());
  if (family == FixedFamily::kGlobalData) {
    for (auto& named : GlobalDataEntries(mBasicSet_)) entries.push_back(std::move(named));
  }
  return entries;
}

void AppMenuClass::ShowPopUpMenu(QWidget* vTextbox) {
  if (!mclsPopUp1_->Built()) return;
  mTextbox_ = vTextbox;
  mclsPopUp1_->ShowAtCursor();
}

void AppMenuClass::InsertTemplate(const std::optional<std::string>& vTemplate) {
  if (vTemplate && mTextbox_) ReplaceSelText(mTextbox_, *vTemplate, true);
}

void AppMenuClass::InsertFixed(FixedFamily vFamily, std::int32_t Key) {
  InsertTemplate(FixedFamilyTemplate(vFamily, Key));
}

void AppMenuClass::InsertForStep(AppMenuHolder& vHolder, StepFamily vFamily, std::int32_t Key) {
  // The template names the step whose key is the chosen item's caption.
  const clsMenu* menu = vHolder.Menu();
  if (menu == nullptr) return;
  InsertTemplate(StepFamilyTemplate(vFamily, Key, menu->ItemCaption(Key, clsMenu::kByKey)));
}

void AppMenuClass::mclsPopUp1_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  QWidget* box = mTextbox_;
  if (box == nullptr) return;
  switch (Key) {
    case 100: common::Ui().SetClipboardText(SelText(box)); break;
    case 101:
      common::Ui().SetClipboardText(SelText(box));
      ReplaceSelText(box, "", true);
      break;
    case 102: ReplaceSelText(box, common::Ui().ClipboardText(), true); break;
    case 103: UndoText(box); break;
    case 105: SelectAllText(box); break;
    default: break;  // the separators and the families' own items
  }
}

void AppMenuClass::mclsMnuDate_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kDate, Key);
}

void AppMenuClass::mclsMnuFile_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kFileName, Key);
}

void AppMenuClass::mclsMnuControl_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kControl, Key);
}

void AppMenuClass::mclsMnuString_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kString, Key);
}

// Both the full family and its variant: the variant's keys are the family's.
void AppMenuClass::mclsMnuExec_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kExec, Key);
}

void AppMenuClass::mclsDocuWorkApi_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kDocuWorksApi, Key);
}

void AppMenuClass::mclsMnuData_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertForStep(*mclsMnuData_, StepFamily::kReadData, Key);
}

void AppMenuClass::mclsMnuFileTo_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertForStep(*mclsMnuFileTo_, StepFamily::kFileTo, Key);
}

void AppMenuClass::mclsMnuResult_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertForStep(*mclsMnuResult_, StepFamily::kResult, Key);
}

void AppMenuClass::mclsMnuUserData_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kUserData, Key);
}

void AppMenuClass::mclsMnuGlobalData_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  if (Key <= kGlobalDataNameKeyBase) {
    InsertFixed(FixedFamily::kGlobalData, Key);
    return;
  }
  // The name is read from the application's tree, not from BasicSet, which the global-data
  // dialog lets go as soon as the menu is shown; the callers gave that same tree, so the name
  // is the one the entry showed.
  const auto& application = ThisGuiThread().gcBasicSet;
  if (!application) common::RaiseRuntime(common::kErrObjectNotSet, "AppMenuClass");
  const auto names = application->Thread(kGlobalDataThread);
  if (!names) common::RaiseRuntime(common::kErrObjectNotSet, "AppMenuClass");
  const auto position = static_cast<std::int16_t>(Key - kGlobalDataNameKeyBase);
  InsertTemplate(GlobalDataTemplate(names->DataKeyOfNumber(position)));
}

void AppMenuClass::mclsMnuPluginData_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kPluginData, Key);
}

void AppMenuClass::mclsMnuMath_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kMath, Key);
}

void AppMenuClass::mclsBrowserForm_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kBrowserForm, Key);
}

void AppMenuClass::mclsMnuDatabase_MenuClick(std::int32_t Key, bool& /*Cancel*/) {
  InsertFixed(FixedFamily::kDatabase, Key);
}

}  // namespace veskolm::gui::editorkit
