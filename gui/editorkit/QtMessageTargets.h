// A window's Qt widgets as outputs of a message object (common/messages/MessageTargets.h): a
// report-style QTreeWidget as a message list (TYPE_LISTVIEW) and a QProgressBar as a progress
// bar (TYPE_PROGRESSBAR). The adapters hold their widgets weakly: once a widget is gone, output
// to it is error 91, as for a control that was never set.
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>

#include "common/messages/MessageTargets.h"

namespace veskolm::gui::editorkit {

// The images of a message list's rows by status: 1 information, 2 error, 3 warning, the image
// numbers the programs give the message object.
QList<QIcon> MessageStatusIcons();

class QtMessageListView : public common::MessageListView {
 public:
  // vImages is the list's image list: image number n is entry n - 1; other numbers show none.
  explicit QtMessageListView(QTreeWidget* vList, QList<QIcon> vImages = MessageStatusIcons());

  long ListItemCount() const override;
  // A row's text goes to column 0, its sub-items to the columns after it. Error 9 for a
  // position beyond the row after the last.
  void AddListItem(long vIndex, const common::MessageListItem& vItem) override;
  // Error 9 for a position outside the rows.
  void RemoveListItem(long vIndex) override;

 private:
  QTreeWidget& List() const;

  QPointer<QTreeWidget> list_;
  QList<QIcon> images_;
};

class QtMessageProgressBar : public common::MessageProgressBar {
 public:
  explicit QtMessageProgressBar(QProgressBar* vBar);

  long Value() const override;
  void SetValue(long vValue) override;
  long Max() const override;
  void SetMax(long vMax) override;

 private:
  QProgressBar& Bar() const;

  QPointer<QProgressBar> bar_;
};

}  // namespace veskolm::gui::editorkit
