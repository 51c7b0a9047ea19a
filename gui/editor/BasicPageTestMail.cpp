// The setting page's テスト送信.
#include "gui/editor/BasicPage.h"

#include "common/base/ReplaceAll.h"
#include "gui/editor/TestMail.h"
#include "ui_fraSetBasic.h"

namespace veskolm::gui::editor {

void BasicPage::cmdProcMailSendTest_Click() {
  const auto text = [](const QLineEdit& vBox) { return vBox.text().toStdString(); };
  TestMailInput input;
  input.useMailLibrary = ui_->chkProcUseBSmtp->checkState() == Qt::Checked;
  input.server = text(*ui_->txtProcMailSmtpServer);
  input.port = text(*ui_->txtProcMailSmtpPort);
  input.security = ui_->cboProcMailSecurity->currentText().toStdString();
  input.authenticate = ui_->chkProcMailAuthFlag->checkState() == Qt::Checked;
  if (input.authenticate) {
    input.userName = text(*ui_->txtProcMailUser);
    input.password = text(*ui_->txtProcMailPassword);
    input.authType = ui_->cboProcMailAuthType->currentText().toStdString();
  }
  input.to = text(*ui_->txtProcMailTo);
  input.from = text(*ui_->txtProcMailFrom);
  input.subject = text(*ui_->txtProcMailSubject);
  // The box knows only LF; the body goes out with the CR LF line ends the setting stores.
  input.body = common::ReplaceAll(ui_->txtProcMailBody->toPlainText().toStdString(), "\n", "\r\n");

  // Mended: the mailer program's wait lets the window's events run, and a second click then
  // emptied the work folder under the first mail, whose result file went with it.
  QPushButton& button = *ui_->cmdProcMailSendTest;
  const bool wasEnabled = button.isEnabled();
  button.setEnabled(false);
  SendTestMail(input);
  button.setEnabled(wasEnabled);
}

}  // namespace veskolm::gui::editor
