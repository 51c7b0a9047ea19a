// The binder keywords through the evaluator against stand-in binders: creating and filling,
// listing into user data, taking documents out (also when the names stored in the binder would
// lead out of the folder), deleting, and the status codes 4 and 8.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

namespace fs = std::filesystem;
using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Each test gets its own three documents and builds its binders from them. Binders are checked
// through the document layer and not through the keywords, so a fault in a listing keyword cannot
// hide one in an inserting or deleting keyword.
class AppBinderKeywordsTest : public AppMacroTest {
 protected:
  // The members of a binder as "name:pages", read without the keywords.
  static Texts Members(const std::string& binder) {
    docuworks::DocuWorksFileClass file;
    file.OpenXdw(binder, 0);
    // The information has to be read before Documents() or Pages() can answer for this file.
    file.GetDocumentInformation();
    // Reading a member's information replaces the binder's own.
    const std::int16_t count = file.Documents();
    Texts members;
    // Positions in a binder start at 1, so the loop includes count itself.
    for (std::int16_t i = 1; i <= count; ++i) {
      file.GetDocumentInformationInBinder(i);
      // Pages() now answers for member i, because its information was read last; swapping the two
      // calls would pair a name with the page count of another member.
      members.push_back(file.GetDocumentNameInBinder(i) + ":" + std::to_string(file.Pages()));
    }
    return members;
  }
  // The page count serves as the identity of a document that was taken out of a binder: 2, 5 or 1
  // pages tell which of the three it was.
  static std::int16_t Pages(const std::string& document) {
    docuworks::DocuWorksFileClass file;
    file.OpenXdw(document, 0);
    file.GetDocumentInformation();
    return file.Pages();
  }
  // The ERR messages of the evaluations since the last Clear.

  testing::StandInDocuments documents_;
  // These initialisers call documents_, so it must stay declared above them: members are
  // initialised in the order of their declaration. The page counts must stay different, since the
  // tests tell the documents apart by them.
  std::string two_ = documents_.Document("二枚.xdw", 2);
  std::string five_ = documents_.Document("五枚.xdw", 5);
  std::string one_ = documents_.Document("一枚.xdw", 1);
};

TEST_F(AppBinderKeywordsTest, ABinderIsMadeFilledAndListed) {
  // Only a path so far. Creating a binder where one exists fails, as a later test shows, so the
  // name must be unused here.
  const std::string binder = documents_.File("束.xbd");
  context_ = ContextBuilder().File(two_);
  EXPECT_EQ(Evaluate("{%DW_CREATE_BINDER(" + binder + ")}"), "");
  // Listing an empty binder makes no thread.
  EXPECT_EQ(Evaluate("{%DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER(" + binder + ",頁)}"), "");
  EXPECT_FALSE(context_.UserData->Exists("頁"));

  // Without a position a document goes to the end; 01 is read as 1 and puts it in front. The
  // binder grows from 二枚 to 二枚, 五枚 and then to 一枚, 二枚, 五枚.
  const std::string text = "{%DW_INSERT_DOCUMENT_TO_BINDER(" + two_ + "," + binder + ")}" +
                           "{%DW_INSERT_DOCUMENT_TO_BINDER(" + five_ + "," + binder + ")}" +
                           "{%DW_INSERT_DOCUMENT_TO_BINDER(" + one_ + "," + binder + ",01)}";
  EXPECT_EQ(Evaluate(text), "OKOKOK");
  EXPECT_EQ(Members(binder), (Texts{"一枚:1", "二枚:2", "五枚:5"}));
  // The same document may go in twice. It becomes member 4 and keeps its name, so names in a
  // binder need not be unique.
  EXPECT_EQ(Evaluate("{%DW_INSERT_DOCUMENT_TO_BINDER(" + two_ + "," + binder + ")}"), "OK");
  // The messages name the position really used, also where the call gave none: 1, 2, 1 and 4.
  // Listing the empty binder added no message.
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"空のバインダ(" + binder + ")を作成しました。",
                   "バインダ(" + binder + ")の位置(1)に" + two_ + "を挿入しました。",
                   "バインダ(" + binder + ")の位置(2)に" + five_ + "を挿入しました。",
                   "バインダ(" + binder + ")の位置(1)に" + one_ + "を挿入しました。",
                   "バインダ(" + binder + ")の位置(4)に" + two_ + "を挿入しました。"}));

  // Six old values under the keys 1 to 6, two more than the binder has members, show what a
  // listing does to a thread that already exists.
  const auto names = context_.UserData->CreateThread("名前");
  for (const char* key : {"1", "2", "3", "4", "5", "6"}) names->AddData("前の値", key);
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER(" + binder +
                     ",頁)}"
                     "{%DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER(" +
                     binder + ",名前)}"),
            "");
  // The keys are the positions in the binder and the values the page counts.
  EXPECT_EQ(context_.UserData->Thread("頁")->GetAllDataKey(","), "1,2,3,4");
  EXPECT_EQ(context_.UserData->Thread("頁")->GetAllDataValue(","), "1,2,5,2");
  // The thread is filled in place: keys 1 to 4 are overwritten, 5 and 6 keep their old values. A
  // text that reuses a thread for a shorter binder still finds the earlier entries.
  EXPECT_EQ(names->GetAllDataValue(","), "一枚,二枚,五枚,二枚,前の値,前の値");
  EXPECT_TRUE(messages_.All().empty());

  // The binder keywords never touch the current document or the path.
  EXPECT_EQ(Evaluate("{%DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER(" + binder + ",名前)}", kRuleB),
            "");
  EXPECT_EQ(callback_->Context().PathFileName, two_);
  EXPECT_EQ(callback_->Context().RefDwFile, nullptr);
  docuworks::DocuWorksClass layer;
  // OpenCheck is true only when nobody holds the file, so the keywords have closed the binder
  // again.
  EXPECT_TRUE(layer.OpenCheck(binder));
}

// No context is set here, since these keywords take every path from their arguments.
TEST_F(AppBinderKeywordsTest, DocumentsAreTakenOutOneOrAllAndDeleted) {
  const std::string binder = documents_.Binder("束.xbd", {two_, five_, one_});
  veskolm::testing::TempDir out;
  const std::string third = out.File("三番目.xdw");
  // 03 is read as 3, and the third member is the document with one page.
  EXPECT_EQ(Evaluate("{%DW_GET_DOCUMENT_FROM_BINDER(" + binder + ",03," + third + ")}"), "");
  EXPECT_EQ(Pages(third), 1);

  // With or without a trailing separator, the same files.
  veskolm::testing::TempDir all;
  EXPECT_EQ(Evaluate("{%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + binder + "," + all.Str(true) + ")}"),
            "");
  EXPECT_EQ(Pages(all.File("五枚.xdw")), 5);
  veskolm::testing::TempDir again;
  EXPECT_EQ(Evaluate("{%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + binder + "," + again.Str() + ")}"),
            "");
  for (const char* name : {"二枚.xdw", "五枚.xdw", "一枚.xdw"}) {
    EXPECT_EQ(Pages(again.File(name)), Pages(all.File(name))) << name;
  }

  EXPECT_EQ(Evaluate("{%DW_DELETE_DOCUMENT_IN_BINDER(" + binder + ",2)}"), "OK");
  // Position 2 was 五枚, and 一枚 moves up from 3 to 2. The other two are still there, so taking
  // documents out copies them and leaves the binder as it was.
  EXPECT_EQ(Members(binder), (Texts{"二枚:2", "一枚:1"}));
  // Only the deletion's own result; no message from any of them.
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppBinderKeywordsTest, PositionsOutsideTheBinderAndAMissingFolderAreStatus8) {
  const std::string binder = documents_.Binder("束.xbd", {two_, five_});
  veskolm::testing::TempDir out;
  const std::string target = out.File("x.xdw");
  const std::string range = "文書番号に範囲外の値(";
  struct Case {
    std::string call;
    std::string detail;
  };
  // The message repeats the number as it was written: 003 is compared as 3, which is above the
  // count of 2, but is reported as 003.
  const Case cases[] = {
      {"%DW_GET_DOCUMENT_FROM_BINDER(" + binder + ",0," + target + ")",
       range + "0)が指定されました。対象のバインダの文書数は2です。"},
      {"%DW_GET_DOCUMENT_FROM_BINDER(" + binder + ",3," + target + ")",
       range + "3)が指定されました。対象のバインダの文書数は2です。"},
      {"%DW_DELETE_DOCUMENT_IN_BINDER(" + binder + ",003)",
       range + "003)が指定されました。対象のバインダの文書数は2です。"},
      {"%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + binder + "," + out.File("なし") + ")",
       "指定されたフォルダ(" + out.File("なし") + ")が見つかりません。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleA), "<{" + c.call + "}>");
    EXPECT_EQ(messages_.Texts("Msg1", "ERR"), (Texts{"マクロでエラー発生が発生しました。 " +
                                                     c.detail + " マクロ = {" + c.call + "}"}));
  }
  // The position is refused before anything is written, so no empty target file is left behind.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(Members(binder).size(), 2u);
}

TEST_F(AppBinderKeywordsTest, DocumentErrorsAreStatus4AndCountingComesFirst) {
  const std::string binder = documents_.Binder("束.xbd", {two_, five_, one_});
  veskolm::testing::TempDir out;
  // This name belongs to the second member, so taking out all documents succeeds for the first and
  // collides at the second.
  const std::string taken = out.Write("五枚.xdw", "already here");
  const std::string notBinder = documents_.Write("束.txt", "text");
  struct Case {
    std::string call;
    std::string detailStart;
  };
  // Only the start of each detail is compared. Position 9 in a binder that does not exist gives
  // the error of opening it and not the one for the range, because the count needed for the range
  // check comes from the opened binder.
  const Case cases[] = {
      // The binder is counted before the folder is looked for.
      {"%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + notBinder + "," + out.File("なし") + ")",
       "OpenXdw : DocuWorks文書以外はオープンできません。"},
      {"%DW_DELETE_DOCUMENT_IN_BINDER(" + documents_.File("無い.xbd") + ",9)", "OpenXdw : "},
      {"%DW_CREATE_BINDER(" + binder + ")", "CreateBinder : "},
      {"%DW_INSERT_DOCUMENT_TO_BINDER(" + documents_.File("無い.xdw") + "," + binder + ")",
       "InsertDocumentToBinder : "},
      // The documents before a taken name are out; the keyword stops at it.
      {"%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + binder + "," + out.Str() + ")",
       "GetDocumentFromBinder : " + taken + "が既に存在します。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    // Under kRuleB a failed call is replaced by nothing, while kRuleA in the test above leaves it
    // in the text.
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleB), "<>");
    const Texts errors = messages_.Texts("Msg1", "ERR");
    // This must be an ASSERT: errors[0] is read below and would be out of bounds in an empty list.
    ASSERT_EQ(errors.size(), 1u) << c.call;
    const std::string prefix = "APIでエラーが発生しました。 内容 = " + c.detailStart;
    EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(" マクロ = {" + c.call + "}")) << errors[0];
  }
  // Member 1 was written before the collision and stays, the existing file keeps its content, and
  // member 3 was never reached.
  EXPECT_TRUE(fs::exists(out.File("二枚.xdw")));
  EXPECT_EQ(veskolm::testing::TempDir::Read(taken), "already here");
  EXPECT_FALSE(fs::exists(out.File("一枚.xdw")));
  EXPECT_EQ(Members(binder).size(), 3u);
}

// Mended: names stored inside a binder are cleaned before they become file names, so a binder
// that says "../x" or "a/b" writes inside the output folder like any other.
TEST_F(AppBinderKeywordsTest, NamesStoredInTheBinderNeverLeadOutOfTheFolder) {
  // Binder() takes the member names from file names, which cannot hold a separator, so the test
  // writes such names straight into the binder's database.
  const std::string binder = documents_.Binder("束.xbd", {two_, five_, one_});
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(binder.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE binder_member SET name = '../../外' WHERE position = 1;"
                           "UPDATE binder_member SET name = 'sub/中' WHERE position = 2;"
                           "UPDATE binder_member SET name = '..' WHERE position = 3;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the keyword runs, so that it opens a file no other connection holds.
    sqlite3_close(db);
  }
  veskolm::testing::TempDir root;
  // Two levels below root, so that ../../ would lead exactly to root, which the scan below covers
  // too.
  const std::string folder = root.File("out/in");
  fs::create_directories(folder);
  EXPECT_EQ(Evaluate("{%DW_GET_ALL_DOCUMENTS_FROM_BINDER(" + binder + "," + folder + ")}"), "");
  Texts written;
  for (const auto& entry : fs::recursive_directory_iterator(root.Str())) {
    if (entry.is_regular_file()) written.push_back(entry.path().string());
  }
  // The directory iterator gives no fixed order, so the paths are sorted before they are compared.
  std::sort(written.begin(), written.end());
  // Separators are dropped and dots kept: ../../外 becomes ....外, sub/中 becomes sub中, and .. with
  // the extension becomes ...xdw.
  EXPECT_EQ(written, (Texts{folder + "/....外.xdw", folder + "/...xdw", folder + "/sub中.xdw"}));
  EXPECT_EQ(Pages(folder + "/sub中.xdw"), 5);
}

}  // namespace
}  // namespace veskolm::appmacro
