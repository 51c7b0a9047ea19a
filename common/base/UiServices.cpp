// The default-button rule of message boxes, and the windowless UI services.
#include "common/base/UiServices.h"

namespace veskolm::common {

// Answers user-interface requests without showing anything. Message boxes are decided by
// DefaultAnswer from the style bits alone, while the input, folder and file dialogs report a
// cancel, so callers take the same path as when a user declines.
int msgbox::DefaultAnswer(int style) {
  // Rows follow the button sets 0 to 5, columns the first, second and third button. Sets with
  // fewer buttons repeat their last one, so kDefaultButton3 on an OK and Cancel box answers
  // Cancel.
  static constexpr int kButtons[][3] = {
      {kAnswerOk, kAnswerOk, kAnswerOk},
      {kAnswerOk, kAnswerCancel, kAnswerCancel},
      {kAnswerAbort, kAnswerRetry, kAnswerIgnore},
      {kAnswerYes, kAnswerNo, kAnswerCancel},
      {kAnswerYes, kAnswerNo, kAnswerNo},
      {kAnswerRetry, kAnswerCancel, kAnswerCancel},
  };
  int set = style & kButtonsMask;
  // The mask lets values up to 15 through, but the table has six rows; 6 to 15 are treated as a
  // plain OK box to stay inside it.
  if (set > kRetryCancel) set = kOkOnly;
  // Any other value in the default-button bits, such as 768, leaves the first button as the
  // default.
  int index = 0;
  if ((style & kDefaultButtonMask) == kDefaultButton2) index = 1;
  if ((style & kDefaultButtonMask) == kDefaultButton3) index = 2;
  // Style 292 is 4 + 32 + 256: row 4, column 1, which answers No (7). The icon bits play no part.
  return kButtons[set][index];
}

int WindowlessUiServices::MessageBox(const std::string&, const std::string&, int style,
                                     std::intptr_t) {
  return msgbox::DefaultAnswer(style);
}

std::optional<std::string> WindowlessUiServices::InputBox(const std::string&, const std::string&,
                                                          const std::string&,
                                                          std::optional<std::pair<int, int>>) {
  // The default text is not returned: an unattended input box counts as cancelled, not as
  // accepted.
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

}  // namespace veskolm::common
