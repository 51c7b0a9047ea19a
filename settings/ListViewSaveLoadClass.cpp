// List-view column layouts in a settings tree.
#include "settings/ListViewSaveLoadClass.h"

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"

namespace veskolm::settings {
namespace {

using common::StructuredDataPtr;

const char kSource[] = "ListViewSaveLoadClass";
const char kHeader[] = "Header";

// Hands the node back so that a lookup can be wrapped in place; an unset node becomes error 91
// instead of a null dereference.
StructuredDataPtr Required(const StructuredDataPtr& node) {
  if (!node) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return node;
}

// The column thread a keyed column of the list view is saved into. A column without a key
// takes the keyless thread at its own position, which an earlier save made for it; otherwise
// every save would add another thread for it, and every load another column.
StructuredDataPtr ColumnThreadOf(common::StructuredDataClass& header, const std::string& key,
                                 long position) {
  if (!key.empty()) return header.CreateThread(key);
  // Positions count from 1. With two threads stored, a keyless third column fails this test and
  // gets a new thread below.
  if (position <= header.Count()) {
    auto atPosition = header.ThreadOfNumber(static_cast<std::int16_t>(position));
    // The empty "Key" shows that the thread belongs to a keyless column; without this test a keyed
    // column's layout at the same position would be overwritten.
    if (atPosition && atPosition->DataValue("Key").empty()) return atPosition;
  }
  return header.CreateThread("");
}

}  // namespace

ListViewSaveLoadClass::ListViewSaveLoadClass() : data_(common::StructuredDataClass::Create()) {}

ListViewSaveLoadClass::~ListViewSaveLoadClass() { data_->Clear(); }

StructuredDataPtr ListViewSaveLoadClass::RegisterListView(const std::string& vListName) {
  auto list = data_->CreateThread(vListName);
  // AddData takes the value first and the entry's key second.
  list->AddData("0", "SortKey");
  list->AddData("0", "SortOrder");
  return list;
}

StructuredDataPtr ListViewSaveLoadClass::AddHeader(const std::string& vListName,
                                                   const std::string& vHeaderName) {
  // Asking Exists first lets an unregistered list give a null result rather than the error a
  // lookup of an unknown name raises.
  if (!data_->Exists(vListName)) return nullptr;
  auto list = data_->Thread(vListName);
  if (!list) return nullptr;
  auto column = list->CreateThread(kHeader)->CreateThread(vHeaderName);
  column->AddData(vHeaderName, "Key");
  column->AddData(vHeaderName, "Name");
  column->AddData("1000", "Width");
  column->AddData("0", "Alignment");
  column->AddData("0", "Icon");
  return column;
}

void ListViewSaveLoadClass::ApplyListView(const std::string& vListName) {
  ListViewControl& listView = RequireListView();
  listView.ClearColumnHeaders();
  auto list = Required(data_->Thread(vListName));
  auto header = Required(list->Thread(kHeader));
  // The order of the threads under "Header" becomes the order of the columns. A value that fails
  // to convert in the third column leaves the first two already added.
  for (std::int16_t i = 1; i <= header->Count(); ++i) {
    auto column = Required(header->ThreadOfNumber(i));
    ListViewColumnHeader added;
    added.key = column->DataValue("Key");
    added.text = column->DataValue("Name");
    // SaveListView writes the width as a Single, but it is read back as a 16-bit whole number: a
    // fraction is not kept, and "40000" raises error 6.
    added.width = common::CInt(column->DataValue("Width"));
    added.alignment = common::CInt(column->DataValue("Alignment"));
    added.icon = common::CInt(column->DataValue("Icon"));
    listView.AddColumnHeader(added);
  }
  // A negative key means an unsorted list, and "SortOrder" is then not read. Otherwise the key
  // counts from 0, so "2" sorts by the third column, which is why the columns are added first.
  const std::int16_t sortKey = common::CInt(list->DataValue("SortKey"));
  if (sortKey < 0) {
    listView.SetSorted(false);
    return;
  }
  listView.SetSortKey(sortKey);
  listView.SetSorted(true);
  listView.SetSortOrder(common::CInt(list->DataValue("SortOrder")));
}

// Works for a list that was never registered, since missing threads are created on the way.
// Nothing is removed: the thread of a column the view no longer has stays in the tree, and
// ApplyListView will add that column again.
void ListViewSaveLoadClass::SaveListView(const std::string& vListName) {
  ListViewControl& listView = RequireListView();
  auto list = data_->CreateThread(vListName);
  list->AddData(std::to_string(listView.SortKey()), "SortKey");
  list->AddData(std::to_string(listView.SortOrder()), "SortOrder");
  auto header = list->CreateThread(kHeader);
  const long count = listView.ColumnHeaderCount();
  for (long i = 1; i <= count; ++i) {
    const ListViewColumnHeader column = listView.ColumnHeader(i);
    auto thread = ColumnThreadOf(*header, column.key, i);
    thread->AddData(column.text, "Name");
    thread->AddData(common::SingleToText(column.width), "Width");
    thread->AddData(std::to_string(column.alignment), "Alignment");
    thread->AddData(std::to_string(column.icon), "Icon");
  }
}

// ApplyListView and SaveListView call this before anything else, so a missing list view raises
// error 91 with the tree still unchanged.
ListViewControl& ListViewSaveLoadClass::RequireListView() const {
  if (!listView_) common::RaiseRuntime(common::kErrObjectNotSet, kSource);
  return *listView_;
}

}  // namespace veskolm::settings
