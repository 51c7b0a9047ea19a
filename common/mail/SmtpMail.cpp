// Sending a mail over SMTP with libcurl (loaded with the first mail, CurlLibrary.h): envelope, header lines, MIME parts, security and
// authentication, and error texts that carry the server's reply.
#include "common/mail/SmtpMail.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "common/base/CaseFold.h"
#include "common/base/ThreadSeams.h"
#include "common/mail/CurlLibrary.h"
#include "common/mail/MailAddress.h"
#include "common/mail/MailHeaderText.h"

namespace veskolm::common {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves nothing for this long is given up rather than waited for forever.
constexpr long kStalledSeconds = 60;
constexpr std::size_t kHeaderLineWidth = 76;

// libcurl, which SendSmtpMail has loaded before anything below runs.
const CurlLibrary& Curl() {
  std::string unused;
  return *LoadCurlLibrary(unused);
}

struct CurlDeleter {
  void operator()(CURL* handle) const { Curl().easy_cleanup(handle); }
  void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
  void operator()(curl_mime* mime) const { Curl().mime_free(mime); }
  void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

// A text list that libcurl takes; appending never loses the list on failure.
class CurlTextList {
 public:
  bool Append(const std::string& text) {
    curl_slist* grown = Curl().slist_append(list_.get(), text.c_str());
    if (grown == nullptr) return false;
    list_.release();
    list_.reset(grown);
    return true;
  }
  curl_slist* Get() const { return list_.get(); }

 private:
  CurlPtr<curl_slist> list_;
};

// The server's replies as the transfer goes; only what the server says is kept, never what is
// sent to it (the authentication lines carry the password).
struct ServerReplies {
  std::string pending;
  // The last reply that refused something; the transfer stops at a refusal, so it is the one
  // that ended it (the goodbye to the QUIT that follows says nothing about it).
  std::string refusal;
};

int RecordServerReply(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* replies = static_cast<ServerReplies*>(user);
  std::string text(data, size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!replies->pending.empty()) replies->pending += " ";
    replies->pending += line;
    // "250-..." continues a reply, "250 ..." ends it.
    if (line.size() < 4 || line[3] != '-') {
      if (!replies->pending.empty() && (replies->pending[0] == '4' || replies->pending[0] == '5')) {
        replies->refusal = std::move(replies->pending);
      }
      replies->pending.clear();
    }
  }
  return 0;
}

std::string WithoutLineBreaks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out.push_back(c);
  }
  return out;
}

// "To: a, b, ..." folded before a line grows too long.
std::string AddressHeader(const std::string& name, const std::vector<std::string>& addresses) {
  std::string header = name + ": ";
  std::size_t lineLength = header.size();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const std::string address = HeaderAddress(addresses[i]);
    if (i > 0) {
      if (lineLength + 2 + address.size() > kHeaderLineWidth) {
        header += ",\r\n ";
        lineLength = 1;
      } else {
        header += ", ";
        lineLength += 2;
      }
    }
    header += address;
    const auto fold = address.rfind('\n');
    lineLength = fold == std::string::npos ? lineLength + address.size() : address.size() - fold;
  }
  return header;
}

bool IsNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return value >= 1 && value <= 65535;
}

// A host name or address that can stand in a URL as a host and nothing else.
bool IsPlainHost(const std::string& server) {
  if (server.empty()) return false;
  for (unsigned char c : server) {
    if (c <= 0x20 || c == 0x7F || c == '/' || c == '@' || c == '?' || c == '#' || c == '\\') {
      return false;
    }
  }
  return true;
}

// Why the mail cannot be sent as given, before anything goes to the server; empty when it can.
std::string CheckMail(const SmtpMail& mail) {
  if (mail.mailTo.empty() && mail.mailCc.empty() && mail.mailBcc.empty()) {
    return "送信先の設定がありません。";
  }
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"To", &mail.mailTo}, {"Cc", &mail.mailCc}, {"Bcc", &mail.mailBcc}};
  if (HasLineBreak(mail.mailFrom)) return "送信元のメールアドレスに改行が含まれています。";
  for (const auto& [name, list] : lists) {
    for (const auto& address : *list) {
      if (HasLineBreak(address)) {
        return std::string("送信先(") + name + ")のメールアドレスに改行が含まれています。";
      }
    }
  }
  if (!IsPlainHost(mail.server)) return "SMTPサーバの指定が正しくありません。: " + mail.server;
  if (!IsNumber(mail.port)) return "ポート番号の指定が正しくありません。: " + mail.port;
  if (!mail.secure.empty() && !EqualsIgnoreCase(mail.secure, kSecureStartTls) &&
      !EqualsIgnoreCase(mail.secure, kSecureImplicitTls)) {
    return "セキュリティの指定が正しくありません。: " + mail.secure;
  }
  if (!mail.userName.empty() && !mail.authType.empty() &&
      !EqualsIgnoreCase(mail.authType, "LOGIN") && !EqualsIgnoreCase(mail.authType, "PLAIN") &&
      !EqualsIgnoreCase(mail.authType, "CRAM-MD5")) {
    return "認証方式の指定が正しくありません。: " + mail.authType;
  }
  for (const auto& file : mail.files) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return "添付ファイルが見つかりません。: " + file;
    }
  }
  return {};
}

// The address as the envelope commands take it: the bare address between "<" and ">".
std::string EnvelopeForm(const std::string& address) {
  std::string form(1, '<');
  form += EnvelopeAddress(WrapMailAddress(address));
  form.push_back('>');
  return form;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The URL of the server: the scheme says whether the connection is secured from the start.
std::string ServerUrl(const SmtpMail& mail, std::string& error) {
  CurlPtr<CURLU> url(Curl().url());
  const bool implicitTls = EqualsIgnoreCase(mail.secure, kSecureImplicitTls);
  std::string host = mail.server;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  char* text = nullptr;
  if (!url || Curl().url_set(url.get(), CURLUPART_SCHEME, implicitTls ? "smtps" : "smtp", 0) ||
      Curl().url_set(url.get(), CURLUPART_HOST, host.c_str(), 0) ||
      Curl().url_set(url.get(), CURLUPART_PORT, mail.port.c_str(), 0) ||
      Curl().url_get(url.get(), CURLUPART_URL, &text, 0)) {
    error = "SMTPサーバの指定が正しくありません。: " + mail.server;
    return {};
  }
  std::string result = text;
  Curl().free(text);
  return result;
}

}  // namespace

std::string SendSmtpMail(const SmtpMail& mail) {
  std::string problem = CheckMail(mail);
  if (!problem.empty()) return problem;
  std::string unloaded;
  if (LoadCurlLibrary(unloaded) == nullptr) {
    return "メール送信の準備に失敗しました。: " + unloaded;
  }
  const std::string url = ServerUrl(mail, problem);
  if (!problem.empty()) return problem;

  CurlPtr<CURL> curl(Curl().easy_init());
  if (!curl) return "メール送信の準備に失敗しました。";
  CURL* handle = curl.get();
  char errorText[CURL_ERROR_SIZE] = "";
  ServerReplies replies;

  // Every option must take: a library that refuses one (the protocol restriction above all)
  // would otherwise send with less than was asked for.
  CURLcode refused = CURLE_OK;
  auto Set = [&](CURLoption option, auto value) {
    const CURLcode code = Curl().easy_setopt(handle, option, value);
    if (refused == CURLE_OK) refused = code;
  };
  Set(CURLOPT_URL, url.c_str());
  Set(CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  Set(CURLOPT_NOSIGNAL, 1L);
  Set(CURLOPT_ERRORBUFFER, errorText);
  Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  Set(CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  Set(CURLOPT_DEBUGFUNCTION, RecordServerReply);
  Set(CURLOPT_DEBUGDATA, &replies);
  Set(CURLOPT_VERBOSE, 1L);

  // Certificates and host names are always checked; a site's own authority is added through
  // the setting, never by switching the check off.
  Set(CURLOPT_SSL_VERIFYPEER, 1L);
  Set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* caFile = std::getenv(kSmtpCaFileVariable); caFile != nullptr && *caFile) {
    Set(CURLOPT_CAINFO, caFile);
  }
  if (EqualsIgnoreCase(mail.secure, kSecureStartTls)) {
    Set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  }

  std::string loginOptions;
  if (!mail.userName.empty()) {
    Set(CURLOPT_USERNAME, mail.userName.c_str());
    Set(CURLOPT_PASSWORD, mail.password.c_str());
    if (!mail.authType.empty()) {
      loginOptions = "AUTH=" + ToUpper(mail.authType);
      Set(CURLOPT_LOGIN_OPTIONS, loginOptions.c_str());
    }
  }

  const std::string from = EnvelopeForm(mail.mailFrom);
  Set(CURLOPT_MAIL_FROM, from.c_str());
  CurlTextList recipients;
  for (const auto* list : {&mail.mailTo, &mail.mailCc, &mail.mailBcc}) {
    for (const auto& address : *list) {
      if (!recipients.Append(EnvelopeForm(address))) {
        return "メール送信の準備に失敗しました。";
      }
    }
  }
  Set(CURLOPT_MAIL_RCPT, recipients.Get());

  // Bcc recipients stand in the envelope only.
  CurlTextList headers;
  bool headersMade =
      headers.Append("Date: " + HeaderDateText(Now())) &&
      headers.Append("From: " + HeaderAddress(mail.mailFrom)) &&
      (mail.mailTo.empty() || headers.Append(AddressHeader("To", mail.mailTo))) &&
      (mail.mailCc.empty() || headers.Append(AddressHeader("Cc", mail.mailCc))) &&
      headers.Append("Subject: " + EncodeHeaderText(WithoutLineBreaks(mail.subject)));
  if (!headersMade) return "メール送信の準備に失敗しました。";
  Set(CURLOPT_HTTPHEADER, headers.Get());

  CurlPtr<curl_mime> mime(Curl().mime_init(handle));
  curl_mimepart* text = mime ? Curl().mime_addpart(mime.get()) : nullptr;
  if (!text) return "メール送信の準備に失敗しました。";
  auto Take = [&](CURLcode code) {
    if (refused == CURLE_OK) refused = code;
  };
  Take(Curl().mime_data(text, mail.body.data(), mail.body.size()));
  Take(Curl().mime_type(text, "text/plain; charset=UTF-8"));
  Take(Curl().mime_encoder(text, "base64"));
  for (const auto& file : mail.files) {
    curl_mimepart* part = Curl().mime_addpart(mime.get());
    if (!part) return "メール送信の準備に失敗しました。";
    if (Curl().mime_filedata(part, file.c_str()) != CURLE_OK) {
      return "添付ファイルが見つかりません。: " + file;
    }
    // Readers decode an encoded word in the file name; a raw non-ASCII name they may not.
    std::string name = EncodeHeaderText(FileNameOf(file));
    for (auto fold = name.find("\r\n"); fold != std::string::npos; fold = name.find("\r\n")) {
      name.erase(fold, 2);
    }
    Take(Curl().mime_filename(part, name.c_str()));
    Take(Curl().mime_type(part, "application/octet-stream"));
    Take(Curl().mime_encoder(part, "base64"));
  }
  Set(CURLOPT_MIMEPOST, mime.get());

  if (refused != CURLE_OK) {
    return std::string("メール送信の準備に失敗しました。: ") + Curl().easy_strerror(refused);
  }

  const CURLcode result = Curl().easy_perform(handle);
  if (result == CURLE_OK) return {};
  std::string error = *errorText ? errorText : Curl().easy_strerror(result);
  if (!replies.refusal.empty()) error += " (サーバの応答: " + replies.refusal + ")";
  return error;
}

}  // namespace veskolm::common
