// The test mail of the setting page's mail tab: one mail built from the tab's inputs as they
// stand, sent the way the setting asks for, and a box that says whether it went out.
#pragma once

#include <string>

namespace veskolm::gui::editor {

// The mail tab's inputs, exactly as typed; the password in plain text, as the page holds it.
struct TestMailInput {
  bool useMailLibrary = false;  // chkProcUseBSmtp ticked: sent from this process
  std::string server;
  std::string port;
  std::string security;  // the combo box's text; "使用しない" is none
  bool authenticate = false;
  std::string userName;
  std::string password;
  std::string authType;
  std::string to;  // addresses separated by ","
  std::string from;
  std::string subject;
  std::string body;
};

// Sends the mail and shows "テスト通知メールを送信しました。" (title "Veskolm"), or the error box
// with the sender's reason. Through the mailer program the work folder "temp_smtp_VeskolmManual"
// in the product folder is emptied first and keeps the result file. An error on the way (the
// work folder, the result file) shows its description; nothing is raised.
void SendTestMail(const TestMailInput& vInput);

}  // namespace veskolm::gui::editor
