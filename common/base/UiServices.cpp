// The default-button rule of message boxes, and the windowless and the recording UI services.
#include "common/base/UiServices.h"

namespace veskolm::common {

int msgbox::DefaultAnswer(int style) {
  static constexpr int kButtons[][3] = {
      {kAnswerOk, kAnswerOk, kAnswerOk},
      {kAnswerOk, kAnswerCancel, kAnswerCancel},
      {kAnswerAbort, kAnswerRetry, kAnswerIgnore},
      {kAnswerYes, kAnswerNo, kAnswerCancel},
      {kAnswerYes, kAnswerNo, kAnswerNo},
      {kAnswerRetry, kAnswerCancel, kAnswerCancel},
  };
  int set = style & kButtonsMask;
  if (set > kRetryCancel) set = kOkOnly;
  int index = 0;
  if ((style & kDefaultButtonMask) == kDefaultButton2) index = 1;
  if ((style & kDefaultButtonMask) == kDefaultButton3) index = 2;
  return kButtons[set][index];
}

int WindowlessUiServices::MessageBox(const std::string&, const std::string&, int style,
                                     std::intptr_t) {
  return msgbox::DefaultAnswer(style);
}

std::optional<std::string> WindowlessUiServices::InputBox(const std::string&, const std::string&,
                                                          const std::string&,
                                                          std::optional<std::pair<int, int>>) {
  return std::nullopt;
}

std::optional<std::string> WindowlessUiServices::BrowseForFolder(const std::string&,
                                                                const std::string&,
                                                                std::intptr_t) {
  return std::nullopt;
}

std::optional<std::string> WindowlessUiServices::GetOpenFileName(const std::string&,
                                                                const std::string&,
                                                                const std::string&,
                                                                std::intptr_t) {
  return std::nullopt;
}

std::optional<std::string> WindowlessUiServices::GetSaveFileName(const std::string&,
                                                                const std::string&,
                                                                const std::string&,
                                                                std::intptr_t) {
  return std::nullopt;
}

bool WindowlessUiServices::ShellExecute(const std::string&, const std::string&) { return false; }

int HeadlessUiServices::MessageBox(const std::string& message, const std::string& caption,
                                   int style, std::intptr_t owner) {
  boxes_.push_back({message, caption, style, owner});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return msgbox::DefaultAnswer(style);
}

std::optional<std::string> HeadlessUiServices::InputBox(
    const std::string& prompt, const std::string& caption, const std::string& defaultText,
    std::optional<std::pair<int, int>> positionTwips) {
  asked_.push_back({prompt, caption, defaultText, positionTwips});
  if (inputs_.empty()) return std::nullopt;
  auto text = std::move(inputs_.front());
  inputs_.pop_front();
  return text;
}

std::optional<std::string> HeadlessUiServices::BrowseForFolder(const std::string& title,
                                                              const std::string& root,
                                                              std::intptr_t owner) {
  askedFolders_.push_back({title, root, owner});
  if (folders_.empty()) return std::nullopt;
  auto path = std::move(folders_.front());
  folders_.pop_front();
  return path;
}

std::optional<std::string> HeadlessUiServices::AnswerFile(AskedFile vAsked) {
  askedFiles_.push_back(std::move(vAsked));
  if (files_.empty()) return std::nullopt;
  auto path = std::move(files_.front());
  files_.pop_front();
  return path;
}

std::optional<std::string> HeadlessUiServices::GetOpenFileName(const std::string& title,
                                                              const std::string& folder,
                                                              const std::string& filter,
                                                              std::intptr_t owner) {
  return AnswerFile({false, title, folder, filter, owner});
}

std::optional<std::string> HeadlessUiServices::GetSaveFileName(const std::string& title,
                                                              const std::string& folder,
                                                              const std::string& filter,
                                                              std::intptr_t owner) {
  return AnswerFile({true, title, folder, filter, owner});
}

bool HeadlessUiServices::ShellExecute(const std::string& verb, const std::string& path) {
  opened_.emplace_back(verb, path);
  return false;
}

}  // namespace veskolm::common
