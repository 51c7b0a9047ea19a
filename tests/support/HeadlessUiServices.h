// UI services for tests: windowless services that record every request and answer boxes, input
// boxes, folder and file choices with scripted answers while there are any (otherwise as the
// windowless services do). Test code only: the programs and libraries never carry it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/UiServices.h"

namespace veskolm::testing {

// Lets code that asks the user something run without a window or a person. A test queues answers
// beforehand; each request is recorded with its arguments and then takes the next answer from the
// queue for its kind. Once a queue is empty, message boxes fall back to the default for their
// style and the other choices count as cancelled. Afterwards the test reads the records to see
// what was asked, and in which order within each kind.
class HeadlessUiServices : public common::WindowlessUiServices {
 public:
  struct ShownBox {
    std::string message;
    std::string caption;
    int style = 0;
    std::intptr_t owner = 0;
  };
  struct AskedInput {
    std::string prompt;
    std::string caption;
    std::string defaultText;
    // Empty when the caller gave no position; a twip is 1/1440 inch.
    std::optional<std::pair<int, int>> positionTwips;
  };
  struct AskedFolder {
    std::string title;
    std::string root;
    std::intptr_t owner = 0;
  };
  struct AskedFile {
    bool save = false;  // GetSaveFileName, else GetOpenFileName
    std::string title;
    std::string folder;
    std::string filter;
    std::intptr_t owner = 0;
  };

  // A queued answer is returned as it stands, without a check that the style offers such a button.
  int MessageBox(const std::string& message, const std::string& caption, int style,
                 std::intptr_t owner = 0) override {
    // Recording comes before the answer is chosen, so a box with no queued answer is listed too.
    boxes_.push_back({message, caption, style, owner});
    if (answers_.empty()) return common::msgbox::DefaultAnswer(style);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::optional<std::string> InputBox(
      const std::string& prompt, const std::string& caption, const std::string& defaultText,
      std::optional<std::pair<int, int>> positionTwips = std::nullopt) override {
    asked_.push_back({prompt, caption, defaultText, positionTwips});
    // An empty result means cancelled, which differs from an empty string, the user confirming
    // with no text.
    return Next(inputs_);
  }

  std::optional<std::string> BrowseForFolder(const std::string& title, const std::string& root,
                                             std::intptr_t owner = 0) override {
    askedFolders_.push_back({title, root, owner});
    return Next(folders_);
  }

  std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override {
    // Open and save requests share one record and one answer queue, so answers must be queued in
    // the order of the calls across both kinds.
    askedFiles_.push_back({false, title, folder, filter, owner});
    return Next(files_);
  }

  std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& folder,
                                             const std::string& filter,
                                             std::intptr_t owner = 0) override {
    askedFiles_.push_back({true, title, folder, filter, owner});
    return Next(files_);
  }

  // Only notes the request and reports false; there is no queue to script another result.
  bool ShellExecute(const std::string& verb, const std::string& path) override {
    opened_.emplace_back(verb, path);
    return false;
  }

  // Scripted answers, used first in first out.
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // Queue std::nullopt to script a cancel ahead of later answers: std::nullopt and then "x"
  // cancels the first input box and answers "x" to the second.
  void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void QueueFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
  // Answers the file choices of both kinds, in turn.
  void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

  // The record grows with each further box, so a reference to one of its elements may dangle after
  // the next one; the vector itself lives as long as this object.
  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  const std::vector<AskedInput>& Inputs() const { return asked_; }
  const std::vector<AskedFolder>& Folders() const { return askedFolders_; }
  const std::vector<AskedFile>& Files() const { return askedFiles_; }
  const std::vector<std::pair<std::string, std::string>>& Opened() const { return opened_; }

 private:
  // The next scripted answer of a queue; cancelled when none is left.
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    // The answer is moved out first because pop_front destroys the element.
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }

  // One queue per kind of request, so a folder choice cannot use up an answer meant for a file.
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<std::optional<std::string>> files_;
  // Records are never cleared, so their indexes count from the creation of this object.
  std::vector<ShownBox> boxes_;
  std::vector<AskedInput> asked_;
  std::vector<AskedFolder> askedFolders_;
  std::vector<AskedFile> askedFiles_;
  std::vector<std::pair<std::string, std::string>> opened_;
};

}  // namespace veskolm::testing
