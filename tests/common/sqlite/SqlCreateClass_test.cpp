// The statements of the input-file list and the sequence-number keywords, character for
// character, and the rules of the item and value lists.
#include "common/sqlite/SqlCreateClass.h"

#include <gtest/gtest.h>

#include "common/sqlite/SQLiteClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

// The condition block the input-file list selects with: Level (text) and ProcNo (number).
std::string LevelAndProcNo(SqlCreateClass& sql) {
  // Asking with an operator and a new name creates the block. The last argument of Operator is the
  // data type: 0 writes the value as quoted text and 1 as a bare number.
  auto block = sql.Block("and", "条件", "");
  block->Operator("Level", "=", "1", 0);
  block->Operator("ProcNo", "=", "2", 1);
  // A name alone looks up the block made above, so both conditions are in the text.
  return sql.Block("条件")->CreateWhere();
}

TEST(SqlCreateClassTest, InputFileListStatements) {
  SqlCreateClass sql;
  sql.SetTableName("FileListAfterEdit");
  sql.PushItem("*");
  std::string where = LevelAndProcNo(sql);
  // Each condition has its own parentheses, and the logical operator adds the outer pair. That
  // pair keeps the whole condition together when it is placed in a larger one.
  EXPECT_EQ(where, "((Level = '1') and (ProcNo = 2))");
  // The condition is handed over as finished text without the keyword; the Create methods put
  // "where" in front.
  sql.SetWhere(where);
  sql.SetOtherOption("order by Group1 ASC");
  EXPECT_EQ(sql.CreateSelect(),
            "select * from FileListAfterEdit where ((Level = '1') and (ProcNo = 2)) order by "
            "Group1 ASC");
  // SQL() returns the statement made last, and making the same one again gives the same text.
  EXPECT_EQ(sql.SQL(), sql.CreateSelect());
  // The delete uses the table and the condition but leaves out the "order by" option, which is
  // still set.
  EXPECT_EQ(sql.CreateDelete(),
            "delete from FileListAfterEdit where ((Level = '1') and (ProcNo = 2))");

  SqlCreateClass insert;
  insert.SetTableName("FileList");
  insert.PushItemAndValue("ProcNo", "1", 0);
  insert.PushItemAndValue("Path", "C:\\in", 0);
  insert.PushItemAndValue("FileName", "a'b.xdw", 0);
  insert.PushItemAndValue("No", "3", 1);
  // Values stand in the order they were pushed. The quote in "a'b.xdw" is doubled, the backslash
  // is left alone, and only the value of data type 1 goes without quotes.
  EXPECT_EQ(insert.CreateInsert(),
            "insert into FileList(ProcNo,Path,FileName,No) values ('1','C:\\in','a''b.xdw',3)");

  SqlCreateClass select;
  select.SetTableName("ProcNo");
  select.PushItem("ProcNo");
  select.Block("and", "条件")->Operator("ProcName", "=", "InputFileList", 0);
  select.SetWhere(select.Block("条件")->CreateWhere());
  EXPECT_EQ(select.CreateSelect(), "select ProcNo from ProcNo where ((ProcName = 'InputFileList'))");
}

TEST(SqlCreateClassTest, SequenceNumberUpdate) {
  SqlCreateClass sql;
  sql.SetTableName("SeqNumberTable");
  sql.PushItemAndValue("SeqNumber", "5", 1);
  sql.Block("and", "条件")->Operator("Name", "=", "A", 0);
  sql.SetWhere(sql.Block("条件")->CreateWhere());
  EXPECT_EQ(sql.CreateUpdate(), "update SeqNumberTable set SeqNumber = 5 where ((Name = 'A'))");
  // The extra source is written between the assignments and the condition, with a capital "From".
  sql.SetUpdateFrom("Other");
  sql.PushItemAndValue("Name", "B", 0);
  EXPECT_EQ(sql.CreateUpdate(),
            "update SeqNumberTable set SeqNumber = 5,Name = 'B' From Other where ((Name = 'A'))");
}

TEST(SqlCreateClassTest, ValidationMessagesLeaveTheLastStatement) {
  SqlCreateClass sql;
  sql.SetTableName("t");
  // Serves as a marker: it must survive every refused call below.
  sql.SetSQL("earlier");
  // A refusal comes back as the return value, in the place of a statement, and nothing is thrown.
  // Callers have to tell the message from SQL themselves.
  EXPECT_EQ(sql.CreateSelect(), "Itemに何も設定されていません");
  EXPECT_EQ(sql.CreateInsert(), "Itemに何も設定されていません");
  sql.PushItem("a");
  sql.PushItem("b");
  EXPECT_EQ(sql.CreateInsert(), "vValueに何も設定されていません");
  sql.PushValue("1", 1);
  // Checks run in the order items, values, counts. Here two items face one value.
  EXPECT_EQ(sql.CreateUpdate(), "ItemとValueの数が一致しません");
  sql.PushValue("x", 7);  // no such data type: nothing added
  EXPECT_EQ(sql.ValueCount(), 1);
  EXPECT_EQ(sql.SQL(), "earlier");
  // Data type 2 is a date, whose slashes become hyphens inside quotes. This second value makes the
  // counts equal, so the insert goes through.
  sql.PushValue("2024/01/02", 2);
  EXPECT_EQ(sql.CreateInsert(), "insert into t(a,b) values (1,'2024-01-02')");
}

TEST(SqlCreateClassTest, BlankConditionsAndOptionsAreLeftOut) {
  SqlCreateClass sql;
  sql.SetTableName("t");
  // A text of blanks counts as not set; otherwise the statement would end in a bare "where".
  sql.SetWhere("   ");
  sql.SetOtherOption(" ");
  sql.SetUpdateFrom("  ");
  EXPECT_EQ(sql.CreateDelete(), "delete from t");
  sql.PushItemAndValue("a", "1", 1);
  EXPECT_EQ(sql.CreateSelect(), "select a from t");
  EXPECT_EQ(sql.CreateUpdate(), "update t set a = 1");
}

TEST(SqlCreateClassTest, PushingAnItemAgainMovesItAndItsValueToTheEnd) {
  SqlCreateClass sql;
  sql.SetTableName("t");
  sql.PushItemAndValue("Path", "x", 0);
  sql.PushItemAndValue("No", "1", 1);
  // "PATH" equals "Path" apart from letter case, so the earlier pair is taken out and the new one
  // added at the end. "No" moves up to position 1 and its value moves with it, which keeps both
  // lists in step.
  sql.PushItemAndValue("PATH", "y", 0);
  EXPECT_EQ(sql.ItemCount(), 2);
  EXPECT_EQ(sql.Item(1), "No");
  EXPECT_EQ(sql.Item(2), "PATH");
  EXPECT_EQ(sql.Value(2), "'y'");
  // Positions count from 1, and anything outside the list reads as an empty string without an
  // error.
  EXPECT_EQ(sql.Item(0), "");
  EXPECT_EQ(sql.Item(3), "");
  EXPECT_EQ(sql.Value(3), "");
  EXPECT_EQ(sql.CreateInsert(), "insert into t(No,PATH) values (1,'y')");

  // Clears the values alone, so new ones can be pushed for the same items.
  sql.ValueClear();
  EXPECT_EQ(sql.ValueCount(), 0);
  EXPECT_EQ(sql.ItemCount(), 2);
}

TEST(SqlCreateClassTest, AllClearKeepsTheBlocks) {
  SqlCreateClass sql;
  sql.SetTableName("t");
  sql.SetWhere("w");
  sql.SetOtherOption("o");
  sql.SetUpdateFrom("u");
  sql.PushItemAndValue("a", "1", 1);
  // Fills SQL(), so that the check after AllClear has a statement to find gone.
  sql.CreateInsert();
  auto block = sql.Block("and", "Keep", "not");
  sql.AllClear();
  // The joined text is empty only if all five parts are.
  EXPECT_EQ(sql.TableName() + sql.Where() + sql.OtherOption() + sql.UpdateFrom() + sql.SQL(), "");
  EXPECT_EQ(sql.ItemCount(), 0);
  EXPECT_EQ(sql.ValueCount(), 0);
  EXPECT_EQ(sql.Block("keep"), block);  // names match without regard to letter case
  // Looking up by name alone does not create a block, so an unknown name gives a null pointer.
  EXPECT_EQ(sql.Block("missing"), nullptr);

  // Every call with a name sets the operator anew; an empty option keeps the earlier one.
  EXPECT_EQ(sql.Block("or", "KEEP"), block);
  EXPECT_EQ(block->LogicalOperator(), "or");
  EXPECT_EQ(block->OptionValue(), "not");
}

TEST(SqlBlockClassTest, JoinsConditionsAndNestedBlocks) {
  auto a = std::make_shared<SqlBlockClass>();
  a->SetLogicalOperator("and");
  a->Operator("Level", "=", "1", 1);
  auto b = std::make_shared<SqlBlockClass>();
  b->SetLogicalOperator("or");
  b->Operator("Path", "=", "x", 0);
  // The nested block is kept as a shared object and not as text, so it can still change after
  // being added.
  a->Add(b);
  b->Operator("Path", "=", "y", 0);  // counts: the nested text is taken when asked for
  // The nested text is inserted as it is, with the parentheses its own operator gave it.
  EXPECT_EQ(a->CreateWhere(), "((Level = 1) and ((Path = 'x') or (Path = 'y')))");
  a->SetOptionValue("not");
  EXPECT_EQ(a->CreateWhere(), "not ((Level = 1) and ((Path = 'x') or (Path = 'y')))");
  EXPECT_THROW(a->Add(nullptr), RaisedError);
}

TEST(SqlBlockClassTest, OperatorsAndWrapping) {
  struct Case {
    std::string logicalOperator;  // in force while the conditions are added
    std::string finalOperator;    // in force when the text is made
    std::string optionValue;
    int conditions;
    std::string where;
  };
  // The operator in force while conditions are added is written between them. The outer
  // parentheses depend on the operator or option set when the text is made: "or" changed to ""
  // gives "(a = 1) or (b = 2)" without them, and "" changed to "and" wraps two conditions joined
  // by a mere blank. With an operator but no condition the text is "()".
  const Case cases[] = {
      {"", "", "", 2, "(a = 1) (b = 2)"},
      {"", "and", "", 2, "((a = 1) (b = 2))"},
      {"or", "", "", 2, "(a = 1) or (b = 2)"},
      {"or", "", "not", 2, "not ((a = 1) or (b = 2))"},
      {"and", "and", "", 0, "()"},
      {"", "", "", 0, ""},
      {"", "", "not", 1, "not ((a = 1))"},
  };
  for (const auto& c : cases) {
    SqlBlockClass block;
    block.SetLogicalOperator(c.logicalOperator);
    if (c.conditions > 0) block.Operator("a", "=", "1", 1);
    if (c.conditions > 1) block.Operator("b", "=", "2", 1);
    // Replaces the operator only after the conditions are in, which does not alter the text
    // already between them.
    block.SetLogicalOperator(c.finalOperator);
    block.SetOptionValue(c.optionValue);
    EXPECT_EQ(block.CreateWhere(), c.where) << c.where;
  }

  SqlBlockClass block;
  block.SetLogicalOperator("and");
  block.Operator("Path is null", "", "ignored", 0);  // the item is the whole condition
  block.Operator("a", "=", "1", 9);                   // no such data type: nothing at all
  // Data type 3 adds nothing either, so an escaped LIKE pattern cannot be passed as a value. It
  // has to be part of the item, as in the last test of these.
  block.Operator("b", "like", block.SQLite_EscapeLike("5%", "{0}%"), 3);
  block.Operator("c", "<", "2", 1);
  EXPECT_EQ(block.CreateWhere(), "((Path is null) and (c < 2))");
}

TEST(SqlEscapeTest, EscapingRules) {
  SqlBlockClass block;
  SqlCreateClass sql;
  struct Case {
    std::string rule;
    std::string value;
    std::string format;
    std::string escaped;
  };
  // In a LIKE pattern the value's own wildcards are escaped and those of the format stay active,
  // so "50%_a'b" in "%{0}%" matches that text anywhere. For "%" and a NUL in "{0}%" the bytes are
  // 5c 25 for the escaped sign, 00, and 25 from the format. An empty string stays a text, but an
  // empty date or number becomes null, as does anything that is not a number.
  const Case cases[] = {
      {"string", "a'b", "", "'a''b'"},
      {"string", "", "", "''"},
      {"string", "x'); drop table t; --", "", "'x''); drop table t; --'"},
      {"datetime", "2024/10/10 12:00:00", "", "'2024-10-10 12:00:00'"},
      {"datetime", "O'Neil/1", "", "'O''Neil-1'"},
      {"datetime", "", "", "null"},
      {"like", "50%_a'b", "%{0}%", "'%50\\%\\_a''b%' escape '\\'"},
      {"like", "a\\b", "", "'a\\\\b' escape '\\'"},
      {"like", "x", "{0}-{0}", "'x-x' escape '\\'"},
      // SQLite reads a statement up to its first NUL: a text holding one goes as its bytes.
      {"string", std::string("a\0'b", 4), "", "cast(x'61002762' as text)"},
      {"datetime", std::string("1/\0", 3), "", "cast(x'312d00' as text)"},
      {"like", std::string("%\0", 2), "{0}%", "cast(x'5c250025' as text) escape '\\'"},
      {"numeric", "abc", "", "null"},
      {"numeric", "", "", "null"},
      {"numeric", "42", "", "42"},
      {"numeric", " 7 ", "", "7"},
      {"numeric", "-1.50", "", "-1.5"},
      // Forms the locale accepts become the plain number SQLite reads.
      {"numeric", "1,000", "", "1000"},
      {"numeric", "１２３", "", "123"},
      {"numeric", "5-", "", "-5"},
      {"numeric", "+2.5e3", "", "2500"},
      {"numeric", "1.25E-3", "", "0.00125"},
      {"numeric", "1e300", "", "1E300"},
      {"numeric", "1 2", "", "null"},
      {"numeric", "1;drop table t", "", "null"},
  };
  for (const auto& c : cases) {
    // Both classes offer the same escaping methods, and each case must give the same text from
    // both.
    std::string fromBlock;
    std::string fromCreate;
    if (c.rule == "string") {
      fromBlock = block.SQLite_EscapeString(c.value);
      fromCreate = sql.SQLite_EscapeString(c.value);
    } else if (c.rule == "datetime") {
      fromBlock = block.SQLite_EscapeDateTime(c.value);
      fromCreate = sql.SQLite_EscapeDateTime(c.value);
    } else if (c.rule == "like") {
      fromBlock = block.SQLite_EscapeLike(c.value, c.format);
      fromCreate = sql.SQLite_EscapeLike(c.value, c.format);
    } else {
      fromBlock = block.SQLite_EscapeNumeric(c.value);
      fromCreate = sql.SQLite_EscapeNumeric(c.value);
    }
    EXPECT_EQ(fromBlock, c.escaped) << c.rule << " " << c.value;
    EXPECT_EQ(fromCreate, c.escaped) << c.rule << " " << c.value;
  }
}

TEST(SqlCreateClassTest, ValuesCannotChangeTheStatementOnARealDatabase) {
  testing::TempDir dir;
  SQLiteClass db;
  db.Open_(dir.File("list.db"));
  db.Exec("create table FileList(Path text, No integer, Added text)");
  SqlCreateClass sql;
  sql.SetTableName("FileList");
  // If the quote were not doubled, the value would end early and the rest would be read as SQL.
  sql.PushItemAndValue("Path", "it's'); delete from FileList; --", 0);
  sql.PushItemAndValue("No", "1,000", 1);
  sql.PushItemAndValue("Added", "2024/10/10 12:00:00", 2);
  db.Exec(sql.CreateInsert());

  // The items and values of the insert would otherwise carry over into the select. The table name
  // is cleared as well and has to be set again.
  sql.AllClear();
  sql.SetTableName("FileList");
  sql.PushItem("Path");
  sql.PushItem("No");
  sql.PushItem("Added");
  auto where = sql.Block("and", "条件");
  where->Operator("No", ">=", "１,０００", 1);
  where->Operator("Path like " + sql.SQLite_EscapeLike("it's'", "{0}%"), "", "", 0);
  sql.SetWhere(where->CreateWhere());
  auto select = db.Prepare(sql.CreateSelect());
  ASSERT_EQ(select->Step(), 100);
  SQLiteRow row = select->Data();
  // The text comes back exactly as pushed: the doubled quote existed only in the statement, not in
  // the stored value.
  EXPECT_EQ(row.Item("Path"), "it's'); delete from FileList; --");
  // "1,000" was stored as the number 1000, and the full-width form in the condition was read as
  // the same number, or the row would not have been found.
  EXPECT_EQ(row.Item("No"), "1000");
  EXPECT_EQ(row.Item("Added"), "2024-10-10 12:00:00");
  // Just one row fits, so the insert ran once and added nothing else that matches.
  EXPECT_EQ(select->Step(), 101);
}

}  // namespace
}  // namespace veskolm::common
