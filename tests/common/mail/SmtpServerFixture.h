// The tests that send to the real SMTP test server: one server per test program (with its TLS
// ports when a certificate can be made here) that fixtures of any base share, short polling
// sleeps, and a fixture of its own with a mail object for the server's plain port.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/base/ThreadSeams.h"
#include "common/mail/SmtpClass.h"
#include "tests/common/mail/SmtpTestServer.h"

namespace veskolm::testing {

// The server part of a fixture, beside whatever base the fixture has.
class SharedSmtpServer {
 protected:
  static void StartServer() {
    server_ = SmtpTestServer::StartWithTlsWherePossible(tlsWhyNot_, plainWhyNot_);
  }
  static void StopServer() { server_.reset(); }

  // From here on Received() holds this test's mails alone; the mailer program's wait polls
  // through the sleep seam, briefly.
  void BeginTest() {
    mailsBefore_ = server_->Mails().size();
    common::ThisThread().sleeper = [](std::chrono::milliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }

  SmtpTestServer& Server() { return *server_; }
  // The mails the server took since this test began (or since the last ones a test counted into
  // mailsBefore_), oldest first.
  std::vector<ReceivedMail> Received() const {
    auto mails = server_->Mails();
    mails.erase(mails.begin(), mails.begin() + static_cast<std::ptrdiff_t>(mailsBefore_));
    return mails;
  }
  // Whether the TLS ports run; a test that needs them skips with the reason otherwise.
  static bool HasTls() { return server_ && tlsWhyNot_.empty(); }
  static const std::string& TlsWhyNot() { return tlsWhyNot_; }

  inline static std::unique_ptr<SmtpTestServer> server_;
  inline static std::string tlsWhyNot_;
  inline static std::string plainWhyNot_;
  std::size_t mailsBefore_ = 0;
};

class SmtpServerTest : public ::testing::Test, protected SharedSmtpServer {
 protected:
  static void SetUpTestSuite() { StartServer(); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    ASSERT_TRUE(server_) << plainWhyNot_;
    BeginTest();
  }
  void TearDown() override { common::ThisThread() = common::ThreadSeams{}; }

  // A mail to the plain port from a fixed sender.
  common::SmtpClass NewMail() {
    common::SmtpClass mail;
    mail.SetServer("127.0.0.1");
    mail.SetPort(server_->PortText("plain"));
    mail.SetMailFrom("sender@example.jp");
    mail.SetSubject("subject");
    mail.SetBody("body");
    return mail;
  }
};

}  // namespace veskolm::testing
