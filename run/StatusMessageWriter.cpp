// The status-message writer.
#include "run/StatusMessageWriter.h"

#include <algorithm>

#include "common/messages/MessageControlClass.h"
#include "run/RunThreadState.h"

namespace veskolm::run {

// In UTF-8 the bytes 1 and 2 never occur inside a longer character, so removing them bytewise
// leaves Japanese text whole.
std::string RemoveResultMarkers(const std::string& vText) {
  std::string text = vText;
  std::erase_if(text, [](char c) { return c == '\x01' || c == '\x02'; });
  return text;
}

// Most texts end where the detail is to follow: code 6 with the detail a.txt becomes
// "ファイルが見つかりません。 FileName = a.txt".
std::string StatusMessageText(std::int16_t vCode) {
  switch (vCode) {
    case 1: return "文書からキーワードを取得できませんでした。マクロ = ";
    case 2: return "分割後のページ数チェックで、指定のページ数に一致しない部分がありました。開始ページ = ";
    case 3:
      return "検出データの文字長が長すぎてファイル又は、フォルダ名にすることができません。"
             "検出データの内容を確認してください。名前 = ";
    case 4: return "APIでエラーが発生しました。 内容 = ";
    case 5: return "実行ファイルが見つかりません。 FileName = ";
    case 6: return "ファイルが見つかりません。 FileName = ";
    case 7: return "引数の名前に該当するデータが存在しません。 Name = ";
    case 8: return "マクロでエラー発生が発生しました。 ";
    case 9: return "外部モジュールの実行エラー。 ";
    case 99: return "エラーマクロによるエラーが発生しました。 内容 = ";
    default: return {};
  }
}

std::string PendingErrorMessage() {
  const auto& state = ThisRunThread();
  const std::string text = StatusMessageText(state.gErrorCode);
  // A code without a text gives an empty message even when a detail is present, which ReportError
  // takes as nothing to send.
  return text.empty() ? text : text + RemoveResultMarkers(state.gErrorDetail);
}

void ReportError() {
  auto& state = ThisRunThread();
  state.gErrorDetail = RemoveResultMarkers(state.gErrorDetail);
  const std::string message = PendingErrorMessage();
  // Without a message object on the thread nothing is sent, but the status is still reset below.
  if (!message.empty() && state.gcMsg) {
    state.gcMsg->MessageOut(message, "Msg1", "ERR");
    state.gcMsg->MessageOut(message, "Msg2", "ERR");
  }
  state.gErrorCode = 0;
  state.gErrorDetail.clear();
}

// Unlike ReportError, this drops a pending status without sending it.
void ClearError() {
  auto& state = ThisRunThread();
  state.gErrorCode = 0;
  state.gErrorDetail.clear();
  state.gErrorRaised = false;
}

}  // namespace veskolm::run
