// What the core libraries may ask of a user interface: modal message and input boxes, a folder
// choice, a file to open or to save under, the clipboard and opening a file or folder with the
// desktop. Front ends install their own implementation per thread (the desktop one,
// common/process/DesktopUiServices.h, opens for real); without one, the windowless
// implementation answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace veskolm::common {

// Message-box style bits and answers, with the values the system's settings and macros use.
namespace msgbox {
inline constexpr int kOkOnly = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kButtonsMask = 0x0F;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kIconMask = 0xF0;
inline constexpr int kDefaultButton1 = 0;
inline constexpr int kDefaultButton2 = 256;
inline constexpr int kDefaultButton3 = 512;
inline constexpr int kDefaultButtonMask = 0xF00;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The answer a box of this style gives when its default button is pressed.
int DefaultAnswer(int style);
}  // namespace msgbox

class UiServices {
 public:
  virtual ~UiServices() = default;

  // Shows a modal box; `owner` is a native window to stay over (0: none). Returns the answer.
  virtual int MessageBox(const std::string& message, const std::string& caption, int style,
                         std::intptr_t owner = 0) = 0;

  // Asks for a text; nullopt when the user cancels. `positionTwips` places the box's upper-left
  // corner (1/1440 inch from the screen's upper-left corner) when given.
  virtual std::optional<std::string> InputBox(
      const std::string& prompt, const std::string& caption, const std::string& defaultText,
      std::optional<std::pair<int, int>> positionTwips = std::nullopt) = 0;

  // Lets the user choose a folder in a modal dialog titled `title`, starting at `root` (empty:
  // the top of the desktop's folders); the chosen folder's whole path, nullopt when the user
  // cancels. `owner` is a native window to stay over (0: none).
  virtual std::optional<std::string> BrowseForFolder(const std::string& title,
                                                     const std::string& root,
                                                     std::intptr_t owner = 0) = 0;

  // Lets the user choose a file in a modal dialog titled `title`, starting in `folder`: with
  // GetOpenFileName an existing file, with GetSaveFileName any name in an existing folder (the
  // dialog asks nothing about a file of that name: what the caller writes is its own business).
  // `filter` lists the kinds of files offered as the platform's common dialog takes them, a
  // caption and its patterns by turns, all separated by "|", patterns by ";" (the first kind is
  // chosen at first): "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*". The chosen file's whole
  // path; nullopt when the user cancels.
  virtual std::optional<std::string> GetOpenFileName(const std::string& title,
                                                     const std::string& folder,
                                                     const std::string& filter,
                                                     std::intptr_t owner = 0) = 0;
  virtual std::optional<std::string> GetSaveFileName(const std::string& title,
                                                     const std::string& folder,
                                                     const std::string& filter,
                                                     std::intptr_t owner = 0) = 0;

  // The clipboard's plain text; empty when it holds none.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // Asks the desktop to perform "open" or "explore" on a path; failures are ignored by callers.
  virtual bool ShellExecute(const std::string& verb, const std::string& path) = 0;
};

// For a program without a window system: boxes answer with their default button, as Enter
// pressed at once would; input boxes, folder and file choices are cancelled; the clipboard is the program's own memory;
// nothing is opened. The thread's services when its program installed none.
class WindowlessUiServices : public UiServices {
 public:
  int MessageBox(const std::string& message, const std::string& caption, int style,
                 std::intptr_t owner = 0) override;
  std::optional<std::string> InputBox(
      const std::string& prompt, const std::string& caption, const std::string& defaultText,
      std::optional<std::pair<int, int>> positionTwips = std::nullopt) override;
  std::optional<std::string> BrowseForFolder(const std::string& title, const std::string& root,
                                             std::intptr_t owner = 0) override;
  std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override;
  std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  bool ShellExecute(const std::string& verb, const std::string& path) override;

 private:
  std::string clipboard_;
};

}  // namespace veskolm::common
