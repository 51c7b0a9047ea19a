// The settings editor's save and its text-file choice.
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/PerUserSettingsSave.h"
#include "gui/main/WaitCursor.h"
#include "gui/main/modMain.h"

namespace veskolm::gui::editor {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;

constexpr char kSaveFailed[] = "設定ファイルを保存できませんでした。\r\n";
constexpr char kFileSelectTitle[] = "名前を付けて保存";
constexpr char kTextFileFilter[] = "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";

// Copies of the settings' own nodes (keyed "\" + setting key + "\") of a working tree, as the
// program holds them.
StructuredDataPtr SettingsNodes(const StructuredDataPtr& vProcSet, const StructuredDataPtr& vTree) {
  auto nodes = StructuredDataClass::Create();
  for (const std::string& key : vProcSet->RefDataKey()) {
    const std::string nodeKey = "\\" + key + "\\";
    if (const auto node = vTree->FindThread(nodeKey)) node->Clone(node, nodes->CreateThread(nodeKey));
  }
  return nodes;
}

// Puts the content of vNew into the program's tree vTree, which stays the same object.
void Refill(StructuredDataPtr& vTree, const StructuredDataPtr& vNew) {
  if (!vTree) {
    vTree = vNew;
    return;
  }
  vTree->Clear();
  vNew->Clone(vNew, vTree);
}

}  // namespace

void frmArrangeSet::cmdOK_Click() {
  main::WaitCursor wait;
  EndLabelEdit();
  if (!SavePage(true)) return;
  if (!readWhole_) return;
  try {
    converter_.SetTreeData(procSet_);
    converter_.SetPropertyData(procPropertySet_);
    converter_.Save(false);
    WriteSettings();
  } catch (const common::RaisedError& error) {
    wait.Restore();
    common::CommonLibClass().ErrMsgBox(kSaveFailed + error.Description());
    return;
  } catch (const std::exception& error) {
    wait.Restore();
    common::CommonLibClass().ErrMsgBox(kSaveFailed + std::string(error.what()));
    return;
  }
  wait.Restore();
  accept();
}

void frmArrangeSet::WriteSettings() {
  auto& program = main::ThisProgram();
  // What the program's trees become is made before anything is written, and they change only
  // once the file holds it.
  const StructuredDataPtr procSet = procSet_->Clone(procSet_);
  const StructuredDataPtr properties = SettingsNodes(procSet, procPropertySet_);
  const StructuredDataPtr details = SettingsNodes(procSet, detailSet_);

  // Mended: the three sections were written one after the other, so a failure on the way left
  // a file whose settings did not match their nodes; they now replace the old ones together.
  main::SaveSettingsSections(program.gIniFilePath, program.gIniFilePathForSave,
                             {{"ProcSet", procSet_},
                              {"ProcPropertySet", procPropertySet_},
                              {"DetailSet", detailSet_}});

  if (program.gcProcSet) program.gcProcSet->Clear();
  program.gcProcSet = procSet;
  Refill(program.gcProcPropertySet, properties);
  Refill(program.gcDetailSet, details);
  program.gIniFilePath = program.gIniFilePathForSave;
  main::CopyIniFileToAllUsers();
}

void frmArrangeSet::FileSelect(QLineEdit& vPasteControl) {
  try {
    const std::string folder =
        common::DirClass::GetPathFromFullPath(main::ThisProgram().gIniFilePathForSave);
    const auto chosen = common::Ui().GetSaveFileName(kFileSelectTitle, folder, kTextFileFilter);
    if (chosen) vPasteControl.setText(QString::fromStdString(*chosen));
  } catch (const common::RaisedError&) {
    // The box keeps its text; the choice says nothing of its failures.
  }
}

}  // namespace veskolm::gui::editor
