// The UI services of the Qt programs: message and input boxes, the folder choice and the file
// choices as Qt dialogs over the program's windows, the desktop clipboard, and opening a file or
// folder with the desktop (through the desktop opener every program shares, with an error box
// when it fails). A program installs one in its thread's block at
// start-up; the boxes are built by functions of their own so that tests can look at them
// without showing them.
#pragma once

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/base/UiServices.h"
#include "common/process/SpawnedProcess.h"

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
  std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override;
  std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  // Opens the path with the desktop's opener; when there is none, or it cannot start or says it
  // could not open the path, the user gets an error box naming the path.
  bool ShellExecute(const std::string& verb, const std::string& path) override;
};

// The error box of a path the desktop could not open, shown through the thread's UI services.
void ReportNotOpened(const std::string& path, const std::string& reason);

// Watches a started opener for `patience`: when it ends with another exit code than 0 within
// that time, the path was not opened and ReportNotOpened says so. Needs the event loop.
void WatchOpener(common::SpawnedProcess opener, const std::string& path,
                 std::chrono::milliseconds patience = std::chrono::seconds(10));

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

// The file choice: an existing file (open) or any name in an existing folder (save, without a
// question about an existing file), starting in the folder (the home folder for an empty one),
// offering the kinds of files of the platform's filter text (UiServices.h), the first chosen.
std::unique_ptr<QFileDialog> BuildFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& filter, bool save,
                                             QWidget* parent);

}  // namespace veskolm::gui::editorkit
