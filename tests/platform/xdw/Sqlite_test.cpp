// Statements kept for reuse on a container's database: a reused statement must behave as a
// freshly prepared one, whatever its last use left behind.
#include <gtest/gtest.h>

#include "platform/xdw/Sqlite.h"

namespace veskolm::platform::xdw {
namespace {

constexpr const char* kSelect = "SELECT value FROM item WHERE id = ?";

class KeptStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.Exec("CREATE TABLE item(id INTEGER PRIMARY KEY, value TEXT)");
    db_.Exec("INSERT INTO item VALUES (1, 'one'), (2, 'two'), (3, 'three')");
  }
  Database db_;
};

TEST_F(KeptStatementsTest, AReusedStatementForgetsItsLastBindingAndRow) {
  {
    Statement first(db_, kSelect);
    first.Bind(1, 2);
    ASSERT_TRUE(first.Step());
    EXPECT_EQ(first.Text(0), "two");
    // Left mid-result: the next user must start from the beginning.
  }
  Statement unbound(db_, kSelect);
  // An unbound parameter is NULL, as in a new statement: no row, not the last one's row.
  EXPECT_FALSE(unbound.Step());
}

TEST_F(KeptStatementsTest, TwoStatementsOfOneTextAtOnceKeepTheirOwnRows) {
  Statement outer(db_, kSelect);
  outer.Bind(1, 1);
  ASSERT_TRUE(outer.Step());
  {
    Statement inner(db_, kSelect);
    inner.Bind(1, 3);
    ASSERT_TRUE(inner.Step());
    EXPECT_EQ(inner.Text(0), "three");
  }
  EXPECT_EQ(outer.Text(0), "one");
}

TEST_F(KeptStatementsTest, AStatementKeptOverAReplacedDatabaseReadsTheNewOne) {
  { Statement(db_, kSelect).Bind(1, 1).Step(); }
  Database other;
  other.Exec("CREATE TABLE item(id INTEGER PRIMARY KEY, value TEXT)");
  other.Exec("INSERT INTO item VALUES (1, 'replaced')");
  db_.Deserialize(other.Serialize());

  Statement after(db_, kSelect);
  after.Bind(1, 1);
  ASSERT_TRUE(after.Step());
  EXPECT_EQ(after.Text(0), "replaced");
}

TEST_F(KeptStatementsTest, ChangesRunThroughAKeptStatementEachTime) {
  constexpr const char* kInsert = "INSERT INTO item(value) VALUES (?)";
  for (const char* value : {"four", "five"}) Statement(db_, kInsert).BindText(1, value).Run();
  EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM item"), 5);
}

}  // namespace
}  // namespace veskolm::platform::xdw
