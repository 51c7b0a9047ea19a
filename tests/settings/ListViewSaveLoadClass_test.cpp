// List-view column layouts: building them as data, applying them to a list view, reading the
// list view back, and the errors of a layout that cannot be applied.
#include "settings/ListViewSaveLoadClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"

namespace veskolm::settings {
namespace {

using common::StructuredDataPtr;

// Checks how column layouts travel between a tree of text entries and a list view.
// RegisterListView and AddHeader describe a layout, ApplyListView pushes it into the control, and
// SaveListView writes the control's current state back into the tree. The control is this
// in-memory fake with public fields, so a test can look at what was applied and also change it, as
// a user would, before saving. The fixture connects one fake to one layout object before each
// test.
struct FakeListView : ListViewControl {
  void ClearColumnHeaders() override { columns.clear(); }
  void AddColumnHeader(const ListViewColumnHeader& vHeader) override { columns.push_back(vHeader); }
  long ColumnHeaderCount() const override { return static_cast<long>(columns.size()); }
  // Positions count from 1, so 1 reads columns[0]; 0 or a position past the end makes at() throw
  // std::out_of_range.
  ListViewColumnHeader ColumnHeader(long vIndex) const override { return columns.at(vIndex - 1); }
  std::int16_t SortKey() const override { return sortKey; }
  void SetSortKey(std::int16_t vSortKey) override { sortKey = vSortKey; }
  std::int16_t SortOrder() const override { return sortOrder; }
  void SetSortOrder(std::int16_t vSortOrder) override { sortOrder = vSortOrder; }
  void SetSorted(bool vSorted) override { sorted = vSorted; }

  // The brackets keep an empty key visible: the keys "a" and "" give "[a][]".
  std::string Keys() const {
    std::string keys;
    for (const auto& c : columns) {
      keys += '[';
      keys += c.key;
      keys += ']';
    }
    return keys;
  }

  std::vector<ListViewColumnHeader> columns;
  // The sort fields start at values that differ from a registered layout's defaults of 0, so a
  // field nobody set can be told from one set to 0.
  std::int16_t sortKey = 7;
  std::int16_t sortOrder = 1;
  bool sorted = true;
};

// Gives 0 when the action raises nothing; exceptions other than RaisedError pass through and fail
// the test.
long ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const common::RaisedError& error) {
    return error.Number();
  }
  return 0;
}

class ListViewSaveLoadClassTest : public ::testing::Test {
 protected:
  // The list view has to be set before applying or saving; without it both raise kErrObjectNotSet.
  void SetUp() override { layouts_.SetListView(list_); }

  std::shared_ptr<FakeListView> list_ = std::make_shared<FakeListView>();
  ListViewSaveLoadClass layouts_;
};

// The message list of the main window, as it describes it.
TEST_F(ListViewSaveLoadClassTest, TheMessageListIsBuiltFromItsDescription) {
  // A sort key of -1 asks for no sorting. The checks below expect sorting to be switched off while
  // the fake keeps its own 7 and 1.
  layouts_.RegisterListView("Msg01")->SetDataValue("SortKey", "-1");
  const char* names[] = {"種類", "日付", "時刻", "内容"};
  const char* widths[] = {"900", "1100", "800", "6000"};
  for (int i = 0; i < 4; ++i) layouts_.AddHeader("Msg01", names[i])->SetDataValue("Width", widths[i]);
  // A leftover column shows that applying replaces the headers: four remain afterwards, not five.
  list_->columns.push_back({"old", "old", 10, 0, 0});
  layouts_.ApplyListView("Msg01");

  ASSERT_EQ(list_->columns.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list_->columns[i].key, names[i]);
    EXPECT_EQ(list_->columns[i].text, names[i]);
    EXPECT_EQ(list_->columns[i].width, std::stof(widths[i]));
    EXPECT_EQ(list_->columns[i].alignment, 0);
    EXPECT_EQ(list_->columns[i].icon, 0);
  }
  EXPECT_FALSE(list_->sorted);
  EXPECT_EQ(list_->sortKey, 7);
  EXPECT_EQ(list_->sortOrder, 1);

  // The tree runs from the list's name through "Header" to the column's key, and the entries keep
  // the order in which they were made.
  auto column = layouts_.Data()->ThreadOfPath("\\Msg01\\Header\\日付\\");
  EXPECT_EQ(column->GetAllDataKey(","), "Key,Name,Width,Alignment,Icon");
}

TEST_F(ListViewSaveLoadClassTest, AddHeaderNeedsARegisteredListAndResetsAColumnInItsPlace) {
  // An unknown list gives null and is not created on the way, so the tree stays empty.
  EXPECT_EQ(layouts_.AddHeader("Unknown", "a"), nullptr);
  EXPECT_EQ(layouts_.Data()->Count(), 0);

  layouts_.RegisterListView("L");
  layouts_.AddHeader("L", "b");
  layouts_.AddHeader("L", "a")->SetDataValue("Width", "2000");
  // Keys match regardless of case, so "A" lands on the column "a". Its width falls back from 2000
  // to the default 1000 and its key takes the new spelling, but it stays in second place.
  auto again = layouts_.AddHeader("L", "A");
  EXPECT_EQ(again->DataValue("Width"), "1000");
  EXPECT_EQ(again->DataValue("Key"), "A");
  // Columns keep the order they were added in, whatever their keys.
  layouts_.ApplyListView("L");
  EXPECT_EQ(list_->Keys(), "[b][A]");
}

TEST_F(ListViewSaveLoadClassTest, RegisteringAgainResetsTheSortingAndKeepsTheColumns) {
  auto list = layouts_.RegisterListView("L");
  layouts_.AddHeader("L", "a");
  list->SetDataValue("SortKey", "2");
  list->SetDataValue("SortOrder", "1");
  // The same thread comes back, also for a name in other case, so a pointer kept from the first
  // registration stays usable.
  EXPECT_EQ(layouts_.RegisterListView("l"), list);
  EXPECT_EQ(list->DataValue("SortKey"), "0");
  EXPECT_EQ(list->DataValue("SortOrder"), "0");
  EXPECT_TRUE(list->Thread("Header")->Exists("a"));
}

TEST_F(ListViewSaveLoadClassTest, ApplyingTheSortKey) {
  struct Case {
    std::string sortKey;
    std::string sortOrder;
    bool sorted;
    std::int16_t key;
    std::int16_t order;
  };
  // With -1 the fake's 7 and 1 must survive; with 0 or more, both the key and the order are taken
  // from the layout.
  const Case cases[] = {
      {"-1", "0", false, 7, 1},
      {"2", "1", true, 2, 1},
      {"0", "0", true, 0, 0},
  };
  auto list = layouts_.RegisterListView("L");
  layouts_.AddHeader("L", "a");
  for (const auto& c : cases) {
    *list_ = FakeListView{};
    // The flag starts opposite to the expected value, so the check passes only if applying really
    // sets it, for false as well as for true.
    list_->sorted = !c.sorted;
    list->SetDataValue("SortKey", c.sortKey);
    list->SetDataValue("SortOrder", c.sortOrder);
    layouts_.ApplyListView("L");
    EXPECT_EQ(list_->sorted, c.sorted) << c.sortKey;
    EXPECT_EQ(list_->sortKey, c.key) << c.sortKey;
    EXPECT_EQ(list_->sortOrder, c.order) << c.sortKey;
  }
}

TEST_F(ListViewSaveLoadClassTest, ALayoutThatCannotBeAppliedRaises) {
  struct Case {
    std::string entry;  // empty: the column's values stay valid
    std::string value;
    long error;
  };
  // Entries are stored as text and converted only on applying, which is why SetDataValue accepts
  // these values and the error appears later. "40000" is a number, unlike "wide", and so raises
  // overflow instead of a type mismatch.
  const Case cases[] = {
      {"Width", "", common::kErrTypeMismatch},
      {"Width", "wide", common::kErrTypeMismatch},
      {"Width", "40000", common::kErrOverflow},
      {"Alignment", "x", common::kErrTypeMismatch},
      {"Icon", "", common::kErrTypeMismatch},
      {"SortKey", "none", common::kErrTypeMismatch},
  };
  for (const auto& c : cases) {
    // A new layout for each case keeps one case's bad value out of the next.
    ListViewSaveLoadClass layouts;
    layouts.SetListView(list_);
    auto list = layouts.RegisterListView("L");
    auto column = layouts.AddHeader("L", "a");
    (c.entry == "SortKey" ? list : column)->SetDataValue(c.entry, c.value);
    EXPECT_EQ(ErrorNumberOf([&] { layouts.ApplyListView("L"); }), c.error) << c.entry << c.value;
  }

  list_->columns.push_back({"old", "old", 10, 0, 0});
  // The old column is gone although applying raised: the headers are cleared before the layout is
  // found to be missing.
  EXPECT_EQ(ErrorNumberOf([&] { layouts_.ApplyListView("Never"); }), common::kErrTreeKey);
  EXPECT_TRUE(list_->columns.empty());
  // Registering alone is not enough to apply: a list without a single AddHeader raises the same
  // error as an unknown one.
  layouts_.RegisterListView("NoColumns");
  EXPECT_EQ(ErrorNumberOf([&] { layouts_.ApplyListView("NoColumns"); }), common::kErrTreeKey);

  ListViewSaveLoadClass withoutList;
  withoutList.RegisterListView("L");
  EXPECT_EQ(ErrorNumberOf([&] { withoutList.ApplyListView("L"); }), common::kErrObjectNotSet);
  EXPECT_EQ(ErrorNumberOf([&] { withoutList.SaveListView("L"); }), common::kErrObjectNotSet);
}

TEST_F(ListViewSaveLoadClassTest, SavingReadsTheListViewBack) {
  layouts_.RegisterListView("L");
  layouts_.AddHeader("L", "kind");
  layouts_.AddHeader("L", "text");
  layouts_.ApplyListView("L");
  // 1034.5 has an exact binary form, so the saved text can be compared as "1034.5" without
  // rounding.
  list_->columns[1].width = 1034.5f;
  list_->columns[1].alignment = 2;
  list_->columns[1].text = "Message";
  list_->sortKey = 1;
  list_->sortOrder = 1;
  layouts_.SaveListView("L");

  auto list = layouts_.Data()->Thread("L");
  EXPECT_EQ(list->DataValue("SortKey"), "1");
  EXPECT_EQ(list->DataValue("SortOrder"), "1");
  auto text = list->Thread("Header")->Thread("text");
  EXPECT_EQ(text->GetAllDataKey(","), "Key,Name,Width,Alignment,Icon");
  EXPECT_EQ(text->DataValue("Name"), "Message");
  EXPECT_EQ(text->DataValue("Width"), "1034.5");
  EXPECT_EQ(text->DataValue("Alignment"), "2");
  EXPECT_EQ(text->DataValue("Icon"), "0");

  // A list never registered is created by saving it.
  layouts_.SaveListView("Fresh");
  // The fake still holds the two columns applied for "L", and these are what the new list
  // receives.
  EXPECT_EQ(layouts_.Data()->Thread("Fresh")->Thread("Header")->Count(), 2);
}

TEST_F(ListViewSaveLoadClassTest, AColumnWithoutAKeyIsSavedOnceAndAppliedWithAnEmptyKey) {
  layouts_.RegisterListView("L");
  layouts_.AddHeader("L", "a");
  layouts_.ApplyListView("L");
  list_->columns.push_back({"", "added", 500, 1, 3});
  layouts_.SaveListView("L");

  auto header = layouts_.Data()->Thread("L")->Thread("Header");
  ASSERT_EQ(header->Count(), 2);
  // The added column has no key to look it up by, so it is fetched by its position, counted from
  // 1.
  auto added = header->ThreadOfNumber(2);
  // An empty key is saved as no Key entry at all, and applying turns the missing entry back into
  // an empty key.
  EXPECT_EQ(added->GetAllDataKey(","), "Name,Width,Alignment,Icon");
  EXPECT_EQ(added->DataValue("Icon"), "3");

  // Saving and applying again and again keeps the one column.
  for (int round = 0; round < 3; ++round) {
    layouts_.ApplyListView("L");
    EXPECT_EQ(list_->Keys(), "[a][]");
    layouts_.SaveListView("L");
    EXPECT_EQ(header->Count(), 2);
  }
}

}  // namespace
}  // namespace veskolm::settings
