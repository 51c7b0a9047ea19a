// The status-message writer: each code's message on "Msg1" and "Msg2", markers removed, the status
// reset afterwards while gErrorRaised stays, and unknown codes reset silently.
#include "run/StatusMessageWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/messages/MessageControlClass.h"
#include "run/RunThreadState.h"

namespace veskolm::run {
namespace {

// Drives ReportError and ClearError through the calling thread's RunThreadState block. The fixture
// puts a message object with two targets into gcMsg, Pending plants an error code and detail, and
// ReportError turns them into messages that Recorder collects as Sent values for comparison.
// Planting, reporting and checking must stay on one thread, because another thread would see its
// own block.
struct Sent {
  std::string name, message, status;
  bool operator==(const Sent&) const = default;
};

struct Recorder : common::MessageControlEvents {
  void eMessageOut(const std::string& vName, const std::string& vMessage,
                   const std::string& vStatus) override {
    sent.push_back({vName, vMessage, vStatus});
  }
  std::vector<Sent> sent;
};

class StatusMessageWriterTest : public ::testing::Test {
 protected:
  // Both targets are registered without a control, so no widget is needed and the tests see the
  // messages through the event sink.
  void SetUp() override {
    msg_ = std::make_shared<common::MessageControlClass>();
    msg_->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_NULL);
    msg_->RegisterControl("Msg2", nullptr, common::MessageControlClass::TYPE_NULL);
    msg_->AddEventSink(recorder_);
    ThisRunThread().gcMsg = msg_;
  }
  // The block outlives the fixture, so anything left in it would reach the next test on this
  // thread.
  void TearDown() override {
    ClearError();
    ThisRunThread().gcMsg.reset();
  }
  // Leaves gErrorRaised as it is; a test that depends on the flag sets it itself.
  void Pending(std::int16_t code, const std::string& detail) {
    ThisRunThread().gErrorCode = code;
    ThisRunThread().gErrorDetail = detail;
  }

  std::shared_ptr<common::MessageControlClass> msg_;
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(StatusMessageWriterTest, EachCodeSendsItsTextAndDetailToBothTargets) {
  const struct {
    std::int16_t code;
    std::string detail;
    std::string message;
  } cases[] = {
      {1, "{%QR_DATA(1)}", "文書からキーワードを取得できませんでした。マクロ = {%QR_DATA(1)}"},
      {2, "3", "分割後のページ数チェックで、指定のページ数に一致しない部分がありました。開始ページ = 3"},
      {3, "x",
       "検出データの文字長が長すぎてファイル又は、フォルダ名にすることができません。"
       "検出データの内容を確認してください。名前 = x"},
      {4, "d", "APIでエラーが発生しました。 内容 = d"},
      {5, "calc.exe", "実行ファイルが見つかりません。 FileName = calc.exe"},
      {6, "a.txt", "ファイルが見つかりません。 FileName = a.txt"},
      {7, "grp", "引数の名前に該当するデータが存在しません。 Name = grp"},
      {8, "boom", "マクロでエラー発生が発生しました。 boom"},
      {9, "rc=2", "外部モジュールの実行エラー。 rc=2"},
      {99, "stop", "エラーマクロによるエラーが発生しました。 内容 = stop"},
  };
  for (const auto& c : cases) {
    // The recorder serves all cases; without this, the second case would compare four entries with
    // two.
    recorder_->sent.clear();
    Pending(c.code, c.detail);
    ReportError();
    const std::vector<Sent> expected = {{"Msg1", c.message, "ERR"}, {"Msg2", c.message, "ERR"}};
    EXPECT_EQ(recorder_->sent, expected) << "code " << c.code;
    EXPECT_EQ(ThisRunThread().gErrorCode, 0);
    EXPECT_EQ(ThisRunThread().gErrorDetail, "");
  }
}

TEST_F(StatusMessageWriterTest, MarkersAroundInnerResultsAreRemoved) {
  // The escape \x01 ends at "g" only because that is no hex digit; a name starting with a to f or
  // a digit would be absorbed into it.
  Pending(1, "{%GET_U(\x01g\x02,k)}");
  ReportError();
  // Stops the test here if nothing was sent, before sent[0] is read.
  ASSERT_EQ(recorder_->sent.size(), 2u);
  EXPECT_EQ(recorder_->sent[0].message, "文書からキーワードを取得できませんでした。マクロ = {%GET_U(g,k)}");
}

TEST_F(StatusMessageWriterTest, NoneAndUnknownCodesAreResetWithoutAMessage) {
  for (std::int16_t code : {0, 42}) {
    Pending(code, "detail");
    ReportError();
    EXPECT_TRUE(recorder_->sent.empty()) << code;
    EXPECT_EQ(ThisRunThread().gErrorCode, 0);
    EXPECT_EQ(ThisRunThread().gErrorDetail, "");
  }
}

TEST_F(StatusMessageWriterTest, RaisedFlagOutlivesTheReportUntilClearError) {
  ThisRunThread().gErrorRaised = true;
  Pending(5, "x");
  ReportError();
  EXPECT_TRUE(ThisRunThread().gErrorRaised);
  ClearError();
  EXPECT_FALSE(ThisRunThread().gErrorRaised);
}

TEST_F(StatusMessageWriterTest, AFailingTargetLeavesTheStatusPending) {
  // A list-box registration without a control makes the message object fail.
  msg_->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_LISTBOX);
  Pending(6, "a.txt");
  // The exception leaves ReportError before the reset, so code 6 is still set until TearDown.
  EXPECT_ANY_THROW(ReportError());
  EXPECT_EQ(ThisRunThread().gErrorCode, 6);
}

}  // namespace
}  // namespace veskolm::run
