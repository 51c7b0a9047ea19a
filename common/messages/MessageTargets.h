// The controls a message object writes messages to, as small interfaces that a front end
// implements over its own widgets (the Qt programs over theirs, tests with fakes). A control is
// registered as a MessageTarget and must implement the interface its target type uses; the
// members are those the message object reaches on the control.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veskolm::common {

// What every registered control is; one adapter may serve as several kinds of control.
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
};

// TYPE_LABEL: the caption becomes the message, then the label is redrawn at once.
class MessageLabel : public virtual MessageTarget {
 public:
  virtual void SetCaption(const std::string& vCaption) = 0;
  virtual void Refresh() = 0;
};

// TYPE_STATUSBAR_SIMPLE: the status bar's single text.
class MessageStatusBar : public virtual MessageTarget {
 public:
  virtual void SetSimpleText(const std::string& vText) = 0;
};

// TYPE_STATUSBAR_PANELS: one panel of a status bar.
class MessageStatusBarPanel : public virtual MessageTarget {
 public:
  virtual void SetText(const std::string& vText) = 0;
};

// TYPE_LISTBOX: adds the item at the 0-based index, or after the last item without one.
class MessageListBox : public virtual MessageTarget {
 public:
  virtual void AddItem(const std::string& vItem, std::optional<int> vIndex) = 0;
};

// TYPE_PROGRESSBAR: driven by ProgressStart and ProgressNext.
class MessageProgressBar : public virtual MessageTarget {
 public:
  virtual long Value() const = 0;
  virtual void SetValue(long vValue) = 0;
  virtual long Max() const = 0;
  virtual void SetMax(long vMax) = 0;
};

// One row of a message list: the kind ("情報", "警告", "エラー") as the row's text, and the date,
// the time and the message as its sub-items 1 to 3.
struct MessageListItem {
  std::string text;
  // The image number shown as the row's icon and small icon; 0 means no icon.
  int iconNo = 0;
  std::vector<std::string> subItems;
};

// TYPE_LISTVIEW: a report-style list of four columns (kind, date, time, message). Rows are
// counted from 1.
class MessageListView : public virtual MessageTarget {
 public:
  virtual long ListItemCount() const = 0;
  // Adds the row at the position (1 puts it on top), or after the last row when vIndex is 0.
  // The row is handed over: a list that keeps it for later takes it without a copy.
  virtual void AddListItem(long vIndex, MessageListItem vItem) = 0;
  virtual void RemoveListItem(long vIndex) = 0;
};

}  // namespace veskolm::common
