// The setting's stored mail password.
#include "gui/editor/MailPassword.h"

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/mail/StoredPasswordTable.h"
#include "common/mail/StringCryptionClass.h"

namespace veskolm::gui::editor {
namespace {

// Converts a mail password to and from its stored form. Both directions get a new scrambler from
// here with the same replacement table already set, since text written under one table reads back
// only under that table.
common::StringCryptionClass Scrambler() {
  common::StringCryptionClass scrambler;
  scrambler.SetReplaceTalbe(common::StoredPasswordTable());
  return scrambler;
}

}  // namespace

std::string ScrambledMailPassword(const std::string& vPassword) {
  return Scrambler().EnCryption(vPassword);
}

void ShowStoredMailPassword(const common::StructuredDataPtr& vEntry, QLineEdit& vBox) {
  if (!vEntry || vEntry->DataType(kMailPasswordEntry) != common::StructuredDataClass::kTypeData) {
    return;
  }
  try {
    vBox.setText(QString::fromStdString(Scrambler().DeCryption(vEntry->DataValue(kMailPasswordEntry))));
  } catch (const common::RaisedError& error) {
    // Removes whatever the box held before, so an older password cannot pass for this entry's.
    vBox.clear();
    common::CommonLibClass().ErrMsgBox(error.Description());
  }
}

}  // namespace veskolm::gui::editor
