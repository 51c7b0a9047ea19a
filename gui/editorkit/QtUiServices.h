// The UI services of the Qt programs: message and input boxes and the folder choice as Qt
// dialogs over the program's windows, the desktop clipboard, and opening a file or folder with the desktop (passed to the
// desktop opener every program shares). A program installs one in its thread's block at
// start-up; the boxes are built by functions of their own so that tests can look at them
// without showing them.
#pragma once

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/base/UiServices.h"

namespace veskolm::gui::editorkit {

class QtUiServices : public common::UiServices {
 public:
  // Qt's own dialogs and buttons (the folder dialog, Cancel, Yes, No) speak the system's
  // Japanese from now on, where Qt's translations are installed.
  QtUiServices();

  int MessageBox(const std::string& message, const std::string& caption, int style,
                 std::intptr_t owner = 0) override;
  std::optional<std::string> InputBox(
      const std::string& prompt, const std::string& caption, const std::string& defaultText,
      std::optional<std::pair<int, int>> positionTwips = std::nullopt) override;
  std::optional<std::string> BrowseForFolder(const std::string& title, const std::string& root,
                                             std::intptr_t owner = 0) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  bool ShellExecute(const std::string& verb, const std::string& path) override;
};

// The box for a message-box style (common::msgbox): its buttons in the platform's order, the
// default button, its icon, caption and text.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& message, const std::string& caption,
                                             int style, QWidget* parent);
// The answer (common::msgbox::kAnswer...) a button of such a box stands for; Cancel for none.
int MessageBoxAnswer(const QMessageBox& box, const QAbstractButton* clicked);

// The input box, placed with its upper-left corner at the position in twips when one is given.
std::unique_ptr<QInputDialog> BuildInputBox(const std::string& prompt, const std::string& caption,
                                            const std::string& defaultText,
                                            const std::optional<std::pair<int, int>>& positionTwips,
                                            QWidget* parent);

// The folder choice: folders only, opened at the root (the home folder for an empty one), and
// kept from leaving a root that was given, as the shell's folder tree could not.
std::unique_ptr<QFileDialog> BuildFolderDialog(const std::string& title, const std::string& root,
                                               QWidget* parent);

}  // namespace veskolm::gui::editorkit
