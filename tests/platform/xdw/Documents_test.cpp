// Opening, saving and closing stand-in documents; their information records; page editing;
// handles, record sizes and the update lock.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "StandInSupport.h"
#include "platform/xdw/Container.h"
#include "support/TempDir.h"

namespace veskolm::platform::xdw {
namespace {

using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// Checks, through the XDW_ calls, that documents opened from disk report the right records, take
// page edits and reach the disk only when saved. A typical test makes a blank file in dir_, opens
// it with a helper, edits the open copy and then reads back either the handle's records or the
// file. Page widths serve as markers that tell which file a page came from. Refusals are compared
// by exact error code, because the bad format, wrong size, bad handle and lock cases each have
// their own. Every handle a test opens successfully must be closed again, as an update handle
// keeps its file locked until then.
class DocumentsTest : public ::testing::Test {
 protected:
  // Sizes are in hundredths of a millimetre, so the defaults of 21000 by 29700 give an A4 page of
  // 210 by 297 mm. The 300 is the resolution that nHorRes reports later.
  std::string MakeDocument(const std::string& name, int pages, int width = 21000, int height = 29700) {
    std::string path = dir_.File(name);
    CreateBlankDocument(path, pages, width, height, 300);
    return path;
  }
  TempDir dir_;
};

TEST_F(DocumentsTest, BlankDocumentReportsItsRecords) {
  std::string path = MakeDocument("blank.xdw", 2, 21000, 29700);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path, XDW_OPEN_READONLY);
  XDW_DOCUMENT_INFO info = DocumentInfo(h);
  EXPECT_EQ(info.nPages, 2);
  EXPECT_EQ(info.nDocType, XDW_DT_DOCUMENT);
  EXPECT_EQ(info.nPermission, XDW_PERM_ALL);
  EXPECT_EQ(info.nShowAnnotations, 1);
  EXPECT_EQ(info.nOriginalData, 0);
  EXPECT_EQ(info.nDocuments, 0);

  XDW_PAGE_INFO basic{};
  basic.nSize = sizeof basic;
  // A planted wrong value: the check for 0 below then proves that the call writes the field and
  // does not merely leave it alone.
  basic.nAnnotations = 77;
  ASSERT_EQ(XDW_GetPageInformation(h, 2, &basic), 0);
  // The caller's nSize picks the layout: 32 bytes for this short record, 60 for the extended one
  // read next.
  EXPECT_EQ(basic.nSize, 32);
  EXPECT_EQ(basic.nWidth, 21000);
  EXPECT_EQ(basic.nHeight, 29700);
  EXPECT_EQ(basic.nPageType, XDW_PGT_NULL);
  EXPECT_EQ(basic.nHorRes, 300);
  EXPECT_EQ(basic.nAnnotations, 0);
  XDW_PAGE_INFO_EX ex = PageInfo(h, 1);
  EXPECT_EQ(ex.nSize, 60);
  EXPECT_EQ(ex.nOrgWidth, 21000);
  EXPECT_EQ(ex.nDegree, 0);

  XDW_PAGE_COLOR_INFO color{};
  color.nSize = sizeof color;
  EXPECT_EQ(XDW_GetPageColorInformation(h, 1, &color, nullptr), 0);
  EXPECT_EQ(color.nImageDepth, 1);
  EXPECT_EQ(XDW_CloseDocumentHandle(h, nullptr), 0);
}

TEST_F(DocumentsTest, RecordsWithWrongSizesAndImpossiblePagesAreRefused) {
  std::string path = MakeDocument("sizes.xdw", 1);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path, XDW_OPEN_READONLY);
  XDW_DOCUMENT_INFO info{};
  info.nSize = 36;
  EXPECT_EQ(XDW_GetDocumentInformation(h, &info), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_GetDocumentInformation(h, nullptr), XDW_E_INVALIDARG);
  XDW_PAGE_INFO_EX ex{};
  // Only exactly 32 and 60 name a known layout, so their close neighbours must fail just like 0
  // and a negative size.
  for (int size : {0, 31, 33, 59, 61, -1}) {
    ex.nSize = size;
    EXPECT_EQ(XDW_GetPageInformation(h, 1, &ex), XDW_E_INVALIDARG) << size;
  }
  // With a valid size again, the refusals below can only come from the page number.
  ex.nSize = sizeof ex;
  // Pages count from 1 and this document has one, so 0 and 2 lie on either side of the valid
  // range. The largest int would overflow in a check that adds to the page first.
  for (int page : {0, 2, -1, 0x7FFFFFFF}) {
    EXPECT_EQ(XDW_GetPageInformation(h, page, &ex), XDW_E_INVALIDARG) << page;
    EXPECT_EQ(XDW_DeletePage(h, page, nullptr), XDW_E_INVALIDARG) << page;
    EXPECT_EQ(XDW_RotatePage(h, page, 90, nullptr), XDW_E_INVALIDARG) << page;
  }
  // The page is valid here, so it is the angle that is refused: 45 is not a quarter turn.
  EXPECT_EQ(XDW_RotatePage(h, 1, 45, nullptr), XDW_E_INVALIDARG);
  // The first record has a wrong size with a good mode, the later one a good size with an unknown
  // mode, so each fault is tested alone.
  XDW_OPEN_MODE badMode{4, XDW_OPEN_READONLY};
  XDW_DOCUMENT_HANDLE other = 0;
  EXPECT_EQ(XDW_OpenDocumentHandle(path.c_str(), &other, &badMode), XDW_E_INVALIDARG);
  XDW_OPEN_MODE unknownMode{sizeof(XDW_OPEN_MODE), 7};
  EXPECT_EQ(XDW_OpenDocumentHandle(path.c_str(), &other, &unknownMode), XDW_E_INVALIDARG);
  EXPECT_EQ(other, 0);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(DocumentsTest, StaleAndForeignHandlesAreErrorsButNotAbsentAttributes) {
  std::string path = MakeDocument("stale.xdw", 1);
  XDW_DOCUMENT_HANDLE stale = StaleHandle(path);
  XDW_DOCUMENT_INFO info{};
  info.nSize = sizeof info;
  // The record's size is correct, which leaves the handle as the only fault. Closing is part of
  // the loop because a second close must report an error too.
  for (XDW_DOCUMENT_HANDLE h : {stale, 0, -5, 12345678}) {
    EXPECT_EQ(XDW_GetDocumentInformation(h, &info), XDW_E_INVALID_HANDLE) << h;
    EXPECT_EQ(XDW_SaveDocument(h, nullptr), XDW_E_INVALID_HANDLE) << h;
    EXPECT_EQ(XDW_DeletePage(h, 1, nullptr), XDW_E_INVALID_HANDLE) << h;
    EXPECT_EQ(XDW_CloseDocumentHandle(h, nullptr), XDW_E_INVALID_HANDLE) << h;
  }
}

TEST_F(DocumentsTest, PagesAreInsertedDeletedRotatedAndExtracted) {
  std::string path = MakeDocument("edit.xdw", 2, 21000, 29700);
  // The two files differ in page width, 21000 against 10000, so a width alone shows where a page
  // came from.
  std::string other = MakeDocument("other.xdw", 3, 10000, 20000);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path);
  // The new pages go in front of page 2, giving the widths 21000, three times 10000, then 21000.
  ASSERT_EQ(XDW_InsertDocument(h, 2, other.c_str(), nullptr), 0);
  EXPECT_EQ(DocumentInfo(h).nPages, 5);
  EXPECT_EQ(PageInfo(h, 1).nWidth, 21000);
  EXPECT_EQ(PageInfo(h, 2).nWidth, 10000);
  EXPECT_EQ(PageInfo(h, 4).nWidth, 10000);
  EXPECT_EQ(PageInfo(h, 5).nWidth, 21000);
  // Appending is inserting after the last page.
  ASSERT_EQ(XDW_InsertDocument(h, 6, other.c_str(), nullptr), 0);
  EXPECT_EQ(DocumentInfo(h).nPages, 8);
  // With 8 pages the last usable position is 9, directly after the end, so 10 would leave a gap.
  EXPECT_EQ(XDW_InsertDocument(h, 10, other.c_str(), nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_InsertDocument(h, 1, dir_.File("missing.xdw").c_str(), nullptr),
            XDW_E_FILE_NOT_FOUND);

  // Later pages move up by one: three of width 10000, the old second page as number 4, then the
  // three appended ones.
  ASSERT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  EXPECT_EQ(DocumentInfo(h).nPages, 7);
  EXPECT_EQ(PageInfo(h, 1).nWidth, 10000);

  ASSERT_EQ(XDW_RotatePage(h, 1, 90, nullptr), 0);
  XDW_PAGE_INFO_EX turned = PageInfo(h, 1);
  EXPECT_EQ(turned.nDegree, 90);
  // A quarter turn swaps the reported width and height, while nOrgWidth keeps the unturned value.
  EXPECT_EQ(turned.nWidth, 20000);
  EXPECT_EQ(turned.nHeight, 10000);
  EXPECT_EQ(turned.nOrgWidth, 10000);
  // Angles add to the turn already there: 90 + 270 = 360, which is reported as 0.
  ASSERT_EQ(XDW_RotatePage(h, 1, 270, nullptr), 0);
  EXPECT_EQ(PageInfo(h, 1).nDegree, 0);
  EXPECT_EQ(PageInfo(h, 1).nWidth, 10000);

  std::string single = dir_.File("single.xdw");
  // Page 4 is the one of width 21000 between the two inserted groups, which the check on the
  // extracted file relies on.
  ASSERT_EQ(XDW_GetPage(h, 4, single.c_str(), nullptr), 0);
  EXPECT_EQ(XDW_GetPage(h, 4, single.c_str(), nullptr), XDW_E_FILE_EXISTS);
  EXPECT_EQ(XDW_GetPage(h, 9, dir_.File("none.xdw").c_str(), nullptr), XDW_E_INVALIDARG);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("none.xdw")));
  XDW_DOCUMENT_HANDLE s = OpenOrFail(single, XDW_OPEN_READONLY);
  EXPECT_EQ(DocumentInfo(s).nPages, 1);
  EXPECT_EQ(PageInfo(s, 1).nWidth, 21000);
  XDW_CloseDocumentHandle(s, nullptr);

  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  XDW_DOCUMENT_HANDLE again = OpenOrFail(path, XDW_OPEN_READONLY);
  EXPECT_EQ(DocumentInfo(again).nPages, 7);
  XDW_CloseDocumentHandle(again, nullptr);
}

TEST_F(DocumentsTest, ClosingWithoutSavingChangesNothingOnDisk) {
  std::string path = MakeDocument("keep.xdw", 3);
  std::string before = TempDir::Read(path);
  auto inode = std::filesystem::status(path).permissions();
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path);
  // The deletion touches only the open document, and closing without a save discards it.
  ASSERT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  ASSERT_EQ(XDW_CloseDocumentHandle(h, nullptr), 0);
  EXPECT_EQ(TempDir::Read(path), before);
  EXPECT_EQ(std::filesystem::status(path).permissions(), inode);
  // Saving leaves no temporary file behind and keeps the file's mode.
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  h = OpenOrFail(path);
  ASSERT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  // Counts the directory entries. Only keep.xdw may be there, so a leftover temporary or lock file
  // would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

TEST_F(DocumentsTest, ReadOnlyDocumentsCannotBeSaved) {
  std::string path = MakeDocument("ro.xdw", 1);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path, XDW_OPEN_READONLY);
  // Refused even though nothing was changed: the open mode alone decides.
  EXPECT_EQ(XDW_SaveDocument(h, nullptr), XDW_E_ACCESSDENIED);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(DocumentsTest, UpdateLockKeepsSecondUpdaterOutUntilClosedEvenAcrossSaves) {
  std::string path = MakeDocument("locked.xdw", 2);
  XDW_DOCUMENT_HANDLE first = OpenOrFail(path);
  XDW_DOCUMENT_HANDLE second = 0;
  EXPECT_EQ(OpenResult(path, XDW_OPEN_UPDATE, second), XDW_E_SHARING_VIOLATION);
  // Readers are not kept out: saving replaces the file whole, so they never see half of it.
  XDW_DOCUMENT_HANDLE reader = OpenOrFail(path, XDW_OPEN_READONLY);
  XDW_CloseDocumentHandle(reader, nullptr);
  ASSERT_EQ(XDW_DeletePage(first, 1, nullptr), 0);
  ASSERT_EQ(XDW_SaveDocument(first, nullptr), 0);
  // The save has put a new file at this path, so a lock tied only to the old file would let the
  // second updater in here.
  EXPECT_EQ(OpenResult(path, XDW_OPEN_UPDATE, second), XDW_E_SHARING_VIOLATION);
  ASSERT_EQ(XDW_CloseDocumentHandle(first, nullptr), 0);
  ASSERT_EQ(OpenResult(path, XDW_OPEN_UPDATE, second), 0);
  EXPECT_EQ(DocumentInfo(second).nPages, 1);
  XDW_CloseDocumentHandle(second, nullptr);
}

TEST_F(DocumentsTest, FilesThatAreNoDocumentsAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    int expected;
  };
  std::string real = TempDir::Read(MakeDocument("real.xdw", 1));
  std::string newer = real;
  newer[63] = 9;  // user version beyond what this build reads
  // The first 100 bytes are the SQLite file header. Keeping them and the length while overwriting
  // the rest gives a file that a look at the header alone would accept.
  std::string damaged = real.substr(0, 100) + std::string(real.size() - 100, '\x5a');
  const Case cases[] = {
      {"text.xdw", "just some text", XDW_E_BAD_FORMAT},
      {"empty.xdw", "", XDW_E_BAD_FORMAT},
      {"truncated.xdw", real.substr(0, real.size() / 2), XDW_E_BAD_FORMAT},
      {"damaged.xdw", damaged, XDW_E_BAD_FORMAT},
      {"newer.xdw", newer, XDW_E_NEWER_VERSION},
  };
  for (const Case& c : cases) {
    std::string path = dir_.Write(c.name, c.bytes);
    XDW_DOCUMENT_HANDLE h = 0;
    EXPECT_EQ(OpenResult(path, XDW_OPEN_READONLY, h), c.expected) << c.name;
    EXPECT_EQ(h, 0) << c.name;
  }
  XDW_DOCUMENT_HANDLE h = 0;
  EXPECT_EQ(OpenResult(dir_.File("missing.xdw"), XDW_OPEN_READONLY, h), XDW_E_FILE_NOT_FOUND);
  // A directory exists but cannot be updated as a file, hence a different code from the missing
  // path.
  EXPECT_EQ(OpenResult(dir_.Str(), XDW_OPEN_UPDATE, h), XDW_E_ACCESSDENIED);
}

TEST_F(DocumentsTest, ForeignSqliteDatabasesAreNoDocuments) {
  std::string path = dir_.File("foreign.xdw");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A well-formed database without the tables of a document, so being readable by SQLite is not
  // enough to be accepted.
  sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  XDW_DOCUMENT_HANDLE h = 0;
  EXPECT_EQ(OpenResult(path, XDW_OPEN_READONLY, h), XDW_E_BAD_FORMAT);
}

TEST_F(DocumentsTest, TriggersStoredInAFileNeverRun) {
  std::string path = MakeDocument("trap.xdw", 2);
  // Plant a trigger that would empty the attributes on every page deletion.
  {
    std::string bytes = TempDir::Read(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // FREEONCLOSE hands this buffer to SQLite, which frees it and, with RESIZEABLE, may reallocate
    // it as the database grows. It must therefore come from SQLite's own allocator.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    memcpy(copy, bytes.data(), bytes.size());
    ASSERT_EQ(sqlite3_deserialize(db, "main", copy, bytes.size(), bytes.size(),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO user_attribute VALUES ('keep', x'01');"
                           "CREATE TRIGGER wipe AFTER DELETE ON page BEGIN "
                           "DELETE FROM user_attribute; END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_int64 size = 0;
    // With flags 0 this returns a separate copy, which the caller has to release with
    // sqlite3_free.
    unsigned char* out = sqlite3_serialize(db, "main", &size, 0);
    std::filesystem::remove(path);
    dir_.Write("trap.xdw", std::string(reinterpret_cast<char*>(out), size));
    sqlite3_free(out);
    sqlite3_close(db);
  }
  XDW_DOCUMENT_HANDLE h = OpenOrFail(path);
  ASSERT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  char value[4] = {};
  // The result is the length of the value, one byte for x'01'. Had the trigger fired on the
  // deletion, the attribute would be gone.
  EXPECT_EQ(XDW_GetUserAttribute(h, "keep", value, sizeof value, nullptr), 1);
  XDW_CloseDocumentHandle(h, nullptr);
}

}  // namespace
}  // namespace veskolm::platform::xdw
