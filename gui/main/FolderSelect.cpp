// The folder choice for a folder field.
#include "gui/main/FolderSelect.h"

#include <QMetaProperty>

#include "common/base/RaisedError.h"
#include "gui/main/clsBrowsFolder.h"

namespace veskolm::gui::main {

void FolderSelect(QWidget* vOwner, QObject& vTarget) {
  const QMetaObject* type = vTarget.metaObject();
  const int text = type->indexOfProperty("text");
  // Writing an unknown property would only add a dynamic one, and the choice would go nowhere.
  if (text < 0 || !type->property(text).isWritable()) {
    common::RaiseRuntime(common::kErrNoSuchMember, "FolderSelect");
  }
  clsBrowsFolder picker;
  picker.SetpTarget(vOwner);
  picker.SetpDialogTitle("フォルダを選択してください");
  picker.SetpUseDir(false);
  picker.SetpInitDir(0);
  picker.SetpFlags(1);
  if (picker.mShowDialog()) vTarget.setProperty("text", QString::fromStdString(picker.pPathName()));
}

}  // namespace veskolm::gui::main
