// ListViewSaveLoadClass: keeps the column layouts of report-style list views (column keys,
// header texts, widths, alignments, header icons, sort column and order) in a settings tree, so
// that a window describes its columns as data, builds its list's columns from it and reads the
// list's layout back. Several lists live in one tree, each under a name of its own:
//   name > "SortKey", "SortOrder", "Header" > column key > "Key", "Name", "Width", "Alignment", "Icon"
// Members in their declared order.
#pragma once

#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "settings/ListViewControl.h"

namespace veskolm::settings {

class ListViewSaveLoadClass {
 public:
  ListViewSaveLoadClass();
  // Empties the tree (its owner may still hold it through Data).
  ~ListViewSaveLoadClass();
  ListViewSaveLoadClass(const ListViewSaveLoadClass&) = delete;
  ListViewSaveLoadClass& operator=(const ListViewSaveLoadClass&) = delete;

  // The list view ApplyListView and SaveListView work on.
  void SetListView(std::shared_ptr<ListViewControl> value) { listView_ = std::move(value); }
  // The layout tree itself.
  common::StructuredDataPtr Data() const { return data_; }
  // Creates the list's thread when missing and sets its "SortKey" and "SortOrder" to "0" (also
  // when they were set); returns the list's thread.
  common::StructuredDataPtr RegisterListView(const std::string& vListName);
  // Adds the column after the list's others, or gives an existing one its defaults again in its
  // place ("Width" "1000", "Alignment" and "Icon" "0"); returns the column's thread, or none
  // when the list was never registered.
  common::StructuredDataPtr AddHeader(const std::string& vListName, const std::string& vHeaderName);
  // Rebuilds the list view's columns and sorting from the tree. Error 6000 for a list never
  // registered or without columns (the old columns are gone by then); the conversion errors
  // 13 and 6 for a value that is no 16-bit number; 91 without a list view.
  void ApplyListView(const std::string& vListName);
  // Writes the list view's columns and sorting into the tree; 91 without a list view.
  void SaveListView(const std::string& vListName);

 private:
  ListViewControl& RequireListView() const;

  std::shared_ptr<ListViewControl> listView_;
  common::StructuredDataPtr data_;
};

}  // namespace veskolm::settings
