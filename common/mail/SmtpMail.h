// One mail as the SMTP sender takes it, and the sending itself. The in-process way of the mail
// object and the mailer program both send through here, so the two ways speak alike.
#pragma once

#include <string>
#include <vector>

namespace veskolm::common {

// The names of the connection security (those the settings editor offers), matched without
// regard to letter case; the empty text means a plain connection.
inline constexpr const char* kSecureStartTls = "STARTTLS";
inline constexpr const char* kSecureImplicitTls = "SMTP over TLS/SSL";

// The environment value that names a file of trusted certificate authorities (PEM) for the
// certificate check of secured connections, for a server whose authority the system's own
// store does not hold. Certificates are always checked.
inline constexpr const char* kSmtpCaFileVariable = "VESKOLM_SMTP_CA_FILE";

struct SmtpMail {
  std::string server;
  std::string port = "25";
  std::string secure;
  // Empty: no authentication.
  std::string userName;
  std::string password;
  // "LOGIN", "PLAIN" or "CRAM-MD5"; empty lets the sender pick the best the server offers.
  std::string authType;
  // Addresses as the mail object holds them; each is wrapped on the way (MailAddress.h).
  std::string mailFrom;
  std::vector<std::string> mailTo;
  std::vector<std::string> mailCc;
  std::vector<std::string> mailBcc;
  // Full paths of the attachments.
  std::vector<std::string> files;
  std::string subject;
  // Lines separated by CR LF.
  std::string body;
};

// Sends the mail. Returns the empty text when the server took it, otherwise why not (with the
// server's reply when the server refused). Never raises. Nothing is sent for a mail without
// recipients, or with a line break in an address; a line break in the subject is dropped.
std::string SendSmtpMail(const SmtpMail& mail);

}  // namespace veskolm::common
