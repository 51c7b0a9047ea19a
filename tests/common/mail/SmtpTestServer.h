// A real SMTP server on 127.0.0.1 for the mail tests: tests/common/mail/smtp_test_server.py run by
// Debian's python3 with aiosmtpd, with a certificate made by openssl for its TLS ports. It
// summarises each mail it takes into a file, which Mails() reads back.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/process/SpawnedProcess.h"
#include "tests/support/TempDir.h"

namespace veskolm::testing {

// One mail as the server took it: each field with its values in order ("rcpt" has several).
class ReceivedMail {
 public:
  void Add(const std::string& name, std::string value) {
    fields_[name].push_back(std::move(value));
  }
  // The first value of a field; empty when the mail has none.
  std::string Get(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() || it->second.empty() ? std::string() : it->second.front();
  }
  std::vector<std::string> All(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? std::vector<std::string>() : it->second;
  }
  bool Has(const std::string& name) const { return fields_.count(name) != 0; }

 private:
  std::map<std::string, std::vector<std::string>> fields_;
};

class SmtpTestServer {
 public:
  inline static const std::string kUser = "veskolm";
  // A password that would break any quoting of a command line.
  inline static const std::string kPassword = "p\"a ss'w\\ord;$x\\";

  // Starts the server with its TLS ports, or without them when they cannot run here (`tlsWhyNot`
  // says why); nothing, with `whyNot` set, when it cannot run at all.
  static std::unique_ptr<SmtpTestServer> StartWithTlsWherePossible(std::string& tlsWhyNot,
                                                                   std::string& whyNot) {
    std::unique_ptr<SmtpTestServer> server = Start(true, tlsWhyNot);
    return server ? std::move(server) : Start(false, whyNot);
  }

  // Starts the server, with the TLS ports when `tls`; nothing, with `whyNot` set, when it
  // cannot run here.
  static std::unique_ptr<SmtpTestServer> Start(bool tls, std::string& whyNot) {
    std::unique_ptr<SmtpTestServer> server(new SmtpTestServer);
    const TempDir& dir = server->dir_;
    std::filesystem::create_directories(dir.Path() / "mails");
    std::vector<std::string> arguments = {"python3",      VESKOLM_SMTP_TEST_SERVER,
                                          "--folder",     dir.File("mails"),
                                          "--ports-file", dir.File("ports"),
                                          "--user",       kUser,
                                          "--password",   kPassword};
    if (tls) {
      if (!MakeCertificate(dir, whyNot)) return nullptr;
      arguments.insert(arguments.end(),
                       {"--cert", dir.File("cert.pem"), "--key", dir.File("key.pem")});
    }
    int error = 0;
    auto process = common::SpawnedProcess::Start("/usr/bin/python3", arguments, error);
    if (!process) {
      whyNot = "python3 does not start: " + std::to_string(error);
      return nullptr;
    }
    server->pid_ = process->Pid();
    server->process_.emplace(std::move(*process));
    for (int i = 0; i < 1000; ++i) {
      std::ifstream ports(dir.File("ports"));
      std::string name;
      int port = 0;
      while (ports >> name >> port) server->ports_[name] = port;
      if (!server->ports_.empty()) return server;
      int waitError = 0;
      if (auto ended = server->process_->TryWait(waitError)) {
        whyNot = "the SMTP test server ended with " + std::to_string(*ended);
        return nullptr;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    whyNot = "the SMTP test server did not start";
    return nullptr;
  }

  ~SmtpTestServer() {
    if (pid_ != 0) ::kill(pid_, SIGKILL);
    if (process_) {
      int error = 0;
      for (int i = 0; i < 200 && !process_->TryWait(error) && error == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

  int Port(const std::string& name) const { return ports_.at(name); }
  std::string PortText(const std::string& name) const { return std::to_string(Port(name)); }
  // The certificate, which is its own authority.
  std::string CaFile() const { return dir_.File("cert.pem"); }

  // Every mail taken so far, oldest first.
  std::vector<ReceivedMail> Mails() const {
    std::vector<ReceivedMail> mails;
    for (int n = 1;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "mail_%04d.txt", n);
      std::ifstream in(dir_.Path() / "mails" / name, std::ios::binary);
      if (!in) return mails;
      ReceivedMail mail;
      std::string line;
      while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        mail.Add(line.substr(0, tab), Unescape(line.substr(tab + 1)));
      }
      mails.push_back(std::move(mail));
    }
  }

 private:
  SmtpTestServer() = default;

  // A key and a self-signed certificate for localhost and 127.0.0.1, which is its own
  // authority.
  static bool MakeCertificate(const TempDir& dir, std::string& whyNot) {
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-out", dir.File("key.pem")},
        {"openssl", "req", "-x509", "-new", "-key", dir.File("key.pem"), "-out",
         dir.File("cert.pem"), "-days", "1", "-subj", "/CN=localhost", "-addext",
         "subjectAltName=DNS:localhost,IP:127.0.0.1"}};
    for (const auto& arguments : steps) {
      int error = 0;
      auto process = common::SpawnedProcess::Start("/usr/bin/openssl", arguments, error);
      if (!process) {
        whyNot = "openssl is not available to make a test certificate";
        return false;
      }
      std::optional<int> code;
      for (int i = 0; i < 2000 && !code && error == 0; ++i) {
        code = process->TryWait(error);
        if (!code) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (code != 0) {
        whyNot = "openssl could not make a test certificate";
        return false;
      }
    }
    return true;
  }

  static std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\' || i + 1 == text.size()) {
        out.push_back(text[i]);
        continue;
      }
      const char c = text[++i];
      out.push_back(c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c);
    }
    return out;
  }

  TempDir dir_;
  pid_t pid_ = 0;
  std::optional<common::SpawnedProcess> process_;
  std::map<std::string, int> ports_;
};

}  // namespace veskolm::testing
