// A window's Qt widgets as outputs of a message object (common/messages/MessageTargets.h): a
// report-style QTreeWidget as a message list (TYPE_LISTVIEW) and a QProgressBar as a progress
// bar (TYPE_PROGRESSBAR). The adapters hold their widgets weakly: once a widget is gone, output
// to it is error 91, as for a control that was never set. While runs hold their outputs
// (RunOutputsHold.h), both keep what they are told and answer from it until they hand it over.
//
// Each has its message kind as its only base: the message object finds the output of a message
// by that kind (a dynamic_cast) for every message, and a second base makes the cast search the
// whole class graph. What they keep is handed over through a member instead (HandOverHook).
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>
#include <deque>
#include <optional>

#include "common/messages/MessageTargets.h"
#include "gui/editorkit/RunOutputsHold.h"

namespace veskolm::gui::editorkit {

// The held output of an adapter, which hands over through the adapter's HandOver.
template <class Output>
class HandOverHook final : public HeldRunOutput {
 public:
  explicit HandOverHook(Output& vOutput) : output_(vOutput) {}
  ~HandOverHook() { ForgetHeldOutput(*this); }
  HandOverHook(const HandOverHook&) = delete;
  HandOverHook& operator=(const HandOverHook&) = delete;
  void HandOver() noexcept override { output_.HandOver(); }

 private:
  Output& output_;
};

// The images of a message list's rows by status: 1 information, 2 error, 3 warning, the image
// numbers the programs give the message object.
QList<QIcon> MessageStatusIcons();

class QtMessageListView final : public common::MessageListView {
 public:
  // vImages is the list's image list: image number n is entry n - 1; other numbers show none.
  explicit QtMessageListView(QTreeWidget* vList, QList<QIcon> vImages = MessageStatusIcons());
  ~QtMessageListView() override;
  QtMessageListView(const QtMessageListView&) = delete;
  QtMessageListView& operator=(const QtMessageListView&) = delete;

  long ListItemCount() const override;
  // A row's text goes to column 0, its sub-items to the columns after it. Error 9 for a
  // position beyond the row after the last.
  void AddListItem(long vIndex, common::MessageListItem vItem) override;
  // Error 9 for a position outside the rows.
  void RemoveListItem(long vIndex) override;

  // Gives the widget every change kept, in the order made (HeldRunOutput::HandOver).
  void HandOver() noexcept;

 private:
  QTreeWidget& List() const;
  QTreeWidgetItem* NewRow(const common::MessageListItem& vItem) const;
  // Rows of the widget not yet dropped by kept removals.
  long RowsLeft(const QTreeWidget& vList) const;
  void Insert(QTreeWidget& vList, long vIndex, const common::MessageListItem& vItem);
  void Remove(QTreeWidget& vList, long vIndex);

  QPointer<QTreeWidget> list_;
  QList<QIcon> images_;
  // What a held run has told and the widget does not show yet: its first dropFront_ and last
  // dropBack_ rows are gone, front_ comes before what is left of them (top row first), back_
  // after. A run only adds and drops at either end; any other change hands over first.
  long dropFront_ = 0;
  long dropBack_ = 0;
  std::deque<common::MessageListItem> front_;
  std::deque<common::MessageListItem> back_;
  HandOverHook<QtMessageListView> held_{*this};
};

class QtMessageProgressBar final : public common::MessageProgressBar {
 public:
  explicit QtMessageProgressBar(QProgressBar* vBar);
  ~QtMessageProgressBar() override;
  QtMessageProgressBar(const QtMessageProgressBar&) = delete;
  QtMessageProgressBar& operator=(const QtMessageProgressBar&) = delete;

  long Value() const override;
  void SetValue(long vValue) override;
  long Max() const override;
  void SetMax(long vMax) override;

  // Gives the bar the value kept (HeldRunOutput::HandOver).
  void HandOver() noexcept;

 private:
  QProgressBar& Bar() const;

  QPointer<QProgressBar> bar_;
  // The value a held run has set and the bar does not show yet.
  std::optional<int> heldValue_;
  HandOverHook<QtMessageProgressBar> held_{*this};
};

}  // namespace veskolm::gui::editorkit
