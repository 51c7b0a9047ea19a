// The SMTP connection of a setting as the settings editor stores it (the way out, server, port,
// connection security and login) and the mailer program's work folder: what the mail keyword
// SEND_MAIL and the main program's notification mail both hand to SmtpClass, read in one place.
#pragma once

#include <string>

#include "common/mail/SmtpClass.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::appmacro {

// Whether the setting's mail goes out from this process (Send): chkProcUseBSmtp missing or "1";
// otherwise through the mailer program (Send2).
bool SendsInProcess(const common::StructuredDataClass& vSetting);

// The mailer program's work folder of a caller: "temp_smtp_" and the caller name without blanks,
// in the product folder.
std::string MailerWorkFolder(const std::string& vProductFolder, const std::string& vCallerName);

// Makes sure the work folder exists (with vEmptyFolder an existing one is emptied of its files),
// retrying for 5 seconds, and points the mail's ResultFilePath at "result_" + process id +
// ".txt" in it, or at the first free numbered variant of that name. Raises what
// CreateTempFolder raises.
void PrepareMailerResultFile(common::SmtpClass& vMail, const std::string& vFolder,
                             bool vEmptyFolder);

// What SmtpClass takes for the connection security the settings editor shows: none for
// "使用しない", any other choice as it reads.
std::string MailSecurity(const std::string& vChoice);

// Adds the recipients of a "To" box: every piece between the commas, blanks trimmed, an empty
// piece too; an empty box adds none.
void AddMailRecipients(common::SmtpClass& vMail, const std::string& vAddresses);

// Server, port and connection security from the setting's controls; 6000 for a missing one.
// The security ("使用しない" is none) is read for the mailer program always and for sending in
// process whenever the setting has it, so that a login never goes over a plain connection the
// setting did not ask for.
void ApplyMailServer(common::SmtpClass& vMail, const common::StructuredDataClass& vSetting,
                     bool vInProcess);

// The stored (scrambled) password of the setting: the plain entry txtProcMailPassword of the
// setting's node, where the settings editor writes it, or the "Text" of a control of that name;
// 6000 when the setting has neither.
std::string StoredMailPassword(const common::StructuredDataClass& vSetting);

// The login: the user of txtProcMailUser, the stored password unscrambled under the site's
// table, and the type chosen in cboProcMailAuthType. A stored password that does not unscramble
// raises 5 and leaves the mail without a login: it is never sent as if it were the password.
void ApplyMailLogin(common::SmtpClass& vMail, const common::StructuredDataClass& vSetting);

}  // namespace veskolm::appmacro
