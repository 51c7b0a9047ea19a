// Round trips through the wrapper over the real stand-in: documents, pages, information records,
// merging and protection.
#include <gtest/gtest.h>

#include <filesystem>

#include "WrapperSupport.h"

namespace veskolm::dwobject::testing {
namespace {

// The base constructor registers version 9.1.0 in a registry of the test's own before api_ is
// built, because a base is constructed before the members of the derived class. The reverse holds
// at the end: api_ goes first, then the folder and the registry setting. Tests share nothing but
// this one wrapper object, whose current handle, last error and file list carry over from call to
// call within a test.
class DwApiDocumentsTest : public WrapperTest {
 protected:
  std::unique_ptr<IDwApi> api_ = CreateDwApi();
};

TEST_F(DwApiDocumentsTest, PagesAreInsertedDeletedRotatedAndSaved) {
  std::string path = Document("日本語の文書.xdw", 2, 21000);
  std::string other = Document("other.xdw", 1, 10000);
  api_->OpenXdw(path, 1);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoPages(), 2);
  EXPECT_EQ(api_->GetDocInfoDocType(), 0);
  // 30 is what an unprotected document reports; the protection test below relies on the same
  // number.
  EXPECT_EQ(api_->GetDocInfoPermission(), 30);

  // Position 3 is one past the last of two pages, so the other document is appended. Deleting page
  // 1 then moves the 10000-wide page from number 3 to number 2, which is why the calls that follow
  // address page 2.
  api_->InsertDocument(3, other);
  ASSERT_EQ(api_->GetError(), 0);
  api_->DeletePage(1);
  ASSERT_EQ(api_->GetError(), 0);
  // 0 turns by 90 degrees.
  api_->RotatePage(2, 0);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetPageInformationEx(2);
  EXPECT_EQ(api_->GetPageInfoDegree(), 90);
  // After the quarter turn the width is the former height, 29700, while the original width still
  // reads 10000.
  EXPECT_EQ(api_->GetPageInfoWidth(), 29700);
  EXPECT_EQ(api_->GetPageInfoOrgWidth(), 10000);
  // The basic form reads the basic record; the extended-only getters then give 0.
  api_->GetPageInformation(1);
  // Page 1 is now the second page of the original file, 21000 wide; its resolution is the 200 that
  // Document() passes on.
  EXPECT_EQ(api_->GetPageInfoWidth(), 21000);
  EXPECT_EQ(api_->GetPageInfoHorRes(), 200);
  EXPECT_EQ(api_->GetPageInfoDegree(), 0);
  api_->GetPageColorInformation(1);
  EXPECT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetPageInfoImageDepth(), 1);

  api_->GetPage(2, dir_.File("page.xdw"));
  ASSERT_EQ(api_->GetError(), 0);
  // Writing a page to a name that exists is refused rather than replacing the file. Page 9 of a
  // two-page document fails with another code, so the two cases can be told apart.
  api_->GetPage(2, dir_.File("page.xdw"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070050));
  api_->GetPage(9, dir_.File("none.xdw"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));

  api_->SaveDocument();
  ASSERT_EQ(api_->GetError(), 0);
  api_->CloseXdw();
  ASSERT_EQ(api_->GetError(), 0);
  // Opened again so that the count comes from the saved file: 2 pages, plus 1 inserted, minus 1
  // deleted.
  api_->OpenXdw(path, 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoPages(), 2);
  api_->CloseXdw();
}

TEST_F(DwApiDocumentsTest, HandlesAreCheckedAndAStaleOneIsNoAbsentAttribute) {
  // Nothing is open yet, so the current handle is zero and the call gives -100. A nonzero handle
  // that is stale or unknown gives 0x80070006 instead, as the rest of this test shows.
  api_->SaveDocument();
  EXPECT_EQ(api_->GetError(), -100);
  EXPECT_EQ(api_->GetErrorMessage(), "DocuWorksハンドルが不正です。(VeskDwObject)");
  api_->OpenXdw(Document("s.xdw", 1), 1);
  std::int32_t handle = api_->DocumentHandle();
  api_->CloseXdw();
  // The closed handle stays the current one; every use of it is refused, never misread.
  EXPECT_EQ(api_->DocumentHandle(), handle);
  api_->GetDocumentAttribute("Title");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070006));
  // A number the open above did not return, so the refusal covers unknown handles as well as
  // closed ones.
  api_->SetDocumentHandle(handle + 1000);
  api_->DeletePage(1);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070006));
  api_->CloseXdw();
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070006));
}

TEST_F(DwApiDocumentsTest, TheUpdateLockGivesTheInUseCode) {
  std::string path = Document("lock.xdw", 1);
  auto other = CreateDwApi();
  api_->OpenXdw(path, 1);
  ASSERT_EQ(api_->GetError(), 0);
  // Both opens ask for update. The second object fails while the first holds the document, and the
  // same call succeeds once the first has closed it.
  other->OpenXdw(path, 1);
  EXPECT_EQ(other->GetError(), static_cast<int>(0x80070020));
  EXPECT_EQ(other->GetErrorMessage(), "ファイルが使用中です。");
  api_->CloseXdw();
  other->OpenXdw(path, 1);
  EXPECT_EQ(other->GetError(), 0);
  other->CloseXdw();
}

TEST_F(DwApiDocumentsTest, MergingUsesTheListInOrderAndKeepsIt) {
  std::string a = Document("a.xdw", 1, 10000);
  std::string b = Document("b.xdw", 2, 20000);
  // An empty list is an error, not an empty document.
  api_->MergeXdwFiles(dir_.File("empty.xdw"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070002));
  // The order b, a, a gives 2 + 1 + 1 = 4 pages: pages 1 and 2 are 20000 wide, pages 3 and 4 are
  // 10000. A file added twice is merged twice.
  api_->AddFile(b);
  api_->AddFile(a);
  api_->AddFile(a);
  api_->MergeXdwFiles(dir_.File("m1.xdw"));
  ASSERT_EQ(api_->GetError(), 0);
  // No file is added between the two merges, so four pages in m2.xdw show that a merge leaves the
  // list as it was.
  api_->MergeXdwFiles(dir_.File("m2.xdw"));
  ASSERT_EQ(api_->GetError(), 0);
  api_->OpenXdw(dir_.File("m2.xdw"), 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoPages(), 4);
  api_->GetPageInformation(3);
  EXPECT_EQ(api_->GetPageInfoWidth(), 10000);
  api_->GetPageInformation(2);
  EXPECT_EQ(api_->GetPageInfoWidth(), 20000);
  api_->CloseXdw();
  api_->ClearFileList();
  api_->MergeXdwFiles(dir_.File("m3.xdw"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070002));
  // A path that would not fit the merge buffer is refused before anything is written.
  api_->AddFile(dir_.Str() + "/" + std::string(600, 'x') + ".xdw");
  api_->MergeXdwFiles(dir_.File("m4.xdw"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x8007007B));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("m4.xdw")));
}

TEST_F(DwApiDocumentsTest, AProtectedCopyDoesNotOpenWithoutItsPassword) {
  std::string source = Document("source.xdw", 2);
  std::string protectedCopy = dir_.File("protected.xdw");
  api_->ProtectDocument(source, protectedCopy, 1, 8 + 16, "開くパスワード", "full", "コメント");
  ASSERT_EQ(api_->GetError(), 0);
  // OpenXdw takes no password, so a copy with an open password cannot be opened this way.
  api_->OpenXdw(protectedCopy, 0);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80040003));
  EXPECT_EQ(api_->GetErrorMessage(),
            "認証に失敗したため文書を開くことができません、または認可されていない操作を行いました。");
  // The source stays as it was.
  api_->OpenXdw(source, 0);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoPermission(), 30);
  api_->CloseXdw();

  // Without an open password the copy opens, with its permissions.
  api_->ProtectDocument(source, dir_.File("limited.xdw"), 1, 4, "", "", "");
  ASSERT_EQ(api_->GetError(), 0);
  api_->OpenXdw(dir_.File("limited.xdw"), 1);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoPermission(), 4);
  // The open for update succeeded, but permission 4 does not cover deleting a page; the refusal
  // has the same code as the failed open above.
  api_->DeletePage(1);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80040003));
  api_->CloseXdw();

  // A password longer than its field is refused, not cut short.
  api_->ProtectDocument(source, dir_.File("long.xdw"), 1, 0, std::string(256, 'p'), "", "");
  // 256 characters are one case of too long; the refusal comes without leaving an output file
  // behind.
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("long.xdw")));
}

}  // namespace
}  // namespace veskolm::dwobject::testing
