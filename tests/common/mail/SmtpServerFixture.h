// The fixture of the tests that send to the real SMTP test server: one server per test program
// (with its TLS ports when a certificate can be made here), short polling sleeps, and a mail
// object with the server's plain port filled in.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/base/EngineThreadState.h"
#include "common/mail/SmtpClass.h"
#include "tests/common/mail/SmtpTestServer.h"

namespace veskolm::testing {

class SmtpServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = SmtpTestServer::StartWithTlsWherePossible(tlsWhyNot_, plainWhyNot_);
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(server_) << plainWhyNot_;
    mailsBefore_ = server_->Mails().size();
    common::ThisThread().sleeper = [](std::chrono::milliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }
  void TearDown() override { common::ThisThread() = common::EngineThreadState{}; }

  SmtpTestServer& Server() { return *server_; }
  // The mails the server took since this test began, oldest first.
  std::vector<ReceivedMail> Received() const {
    auto mails = server_->Mails();
    mails.erase(mails.begin(), mails.begin() + static_cast<std::ptrdiff_t>(mailsBefore_));
    return mails;
  }
  // Whether the TLS ports run; a test that needs them skips with the reason otherwise.
  static bool HasTls() { return server_ && tlsWhyNot_.empty(); }
  static const std::string& TlsWhyNot() { return tlsWhyNot_; }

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

 private:
  inline static std::unique_ptr<SmtpTestServer> server_;
  inline static std::string tlsWhyNot_;
  inline static std::string plainWhyNot_;
  std::size_t mailsBefore_ = 0;
};

}  // namespace veskolm::testing
