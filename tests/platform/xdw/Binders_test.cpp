// Binders, merging and protected copies of stand-in files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "StandInSupport.h"
#include "support/TempDir.h"

namespace veskolm::platform::xdw {
namespace {

using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// Runs the binder, merge and protection calls on small blank documents in a temporary folder,
// checking return codes, page counts and permissions. Protect writes a protected copy of a plain
// file, and OpenWithPassword opens such a copy by passing a record with the password through the
// ordinary open-mode pointer. It zeroes the handle first, so a refused open can be told by a
// handle still 0. Steps within a test depend on files written earlier, so their order matters: the
// member taken out of the binder is later an input to the merge.
int OpenWithPassword(const std::string& path, int mode, const char* password,
                     XDW_DOCUMENT_HANDLE& handle) {
  XDW_OPEN_MODE_PASSWORD open{};
  open.nSize = sizeof open;
  open.nOption = mode;
  std::strncpy(open.szPassword, password, sizeof open.szPassword - 1);
  handle = 0;
  return XDW_OpenDocumentHandle(path.c_str(), &handle, reinterpret_cast<XDW_OPEN_MODE*>(&open));
}

// Empty passwords stand for none. At most 255 bytes of each are copied into the zeroed record.
int Protect(const std::string& in, const std::string& out, int permission, const char* open,
            const char* full, const char* comment = "comment") {
  XDW_PROTECT_OPTION option{};
  option.nSize = sizeof option;
  option.nPermission = permission;
  std::strncpy(option.szOpenPswd, open, 255);
  std::strncpy(option.szFullAccessPswd, full, 255);
  // The record's field is not const, hence the cast. The text is only lent and has to live until
  // the call returns.
  option.lpszComment = const_cast<char*>(comment);
  return XDW_ProtectDocument(in.c_str(), out.c_str(), XDW_PROTECT_PSWD, &option, nullptr);
}

class BindersTest : public ::testing::Test {
 protected:
  // The returned path is UTF-8. A name outside ASCII, such as 三頁.xdw, has to go through Utf8ToAnsi
  // before it reaches an XDW call.
  std::string Doc(const std::string& name, int pages) {
    std::string path = dir_.File(name);
    CreateBlankDocument(path, pages);
    return path;
  }
  TempDir dir_;
};

TEST_F(BindersTest, MembersAreInsertedNamedReadAndTakenOut) {
  std::string binderPath = dir_.File("b.xbd");
  ASSERT_EQ(XDW_CreateBinder(binderPath.c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(XDW_CreateBinder(binderPath.c_str(), nullptr, nullptr), XDW_E_FILE_EXISTS);
  std::string one = Doc("one.xdw", 1), three = Doc("三頁.xdw", 3);
  XDW_DOCUMENT_HANDLE b = OpenOrFail(binderPath);
  ASSERT_EQ(XDW_InsertDocumentToBinder(b, 1, one.c_str(), nullptr), 0);
  // Inserted at 1, this goes in front of one.xdw. The binder then holds 三頁 with 3 pages and one
  // with 1, which gives the 4 pages below.
  ASSERT_EQ(XDW_InsertDocumentToBinder(b, 1, Utf8ToAnsi(three).c_str(), nullptr), 0);
  EXPECT_EQ(XDW_InsertDocumentToBinder(b, 4, one.c_str(), nullptr), XDW_E_INVALIDARG);
  // A binder is not taken as a member. The code differs from the one for a bad position, since
  // position 1 is valid.
  EXPECT_EQ(XDW_InsertDocumentToBinder(b, 1, binderPath.c_str(), nullptr), XDW_E_INVALID_OPERATION);
  XDW_DOCUMENT_INFO info = DocumentInfo(b);
  EXPECT_EQ(info.nDocType, XDW_DT_BINDER);
  EXPECT_EQ(info.nDocuments, 2);
  EXPECT_EQ(info.nPages, 4);

  int size = XDW_GetDocumentNameInBinder(b, 1, nullptr, 0, nullptr);
  ASSERT_GT(size, 0);
  std::string name(size, '\0');
  ASSERT_EQ(XDW_GetDocumentNameInBinder(b, 1, name.data(), size, nullptr), size);
  // A member is named after its file, without folder and extension.
  EXPECT_EQ(AnsiToUtf8(name.c_str()), "三頁");
  char tiny[2];
  EXPECT_EQ(XDW_GetDocumentNameInBinder(b, 1, tiny, 2, nullptr), XDW_E_INSUFFICIENT_BUFFER);

  XDW_DOCUMENT_INFO member{};
  member.nSize = sizeof member;
  ASSERT_EQ(XDW_GetDocumentInformationInBinder(b, 2, &member, nullptr), 0);
  EXPECT_EQ(member.nPages, 1);
  EXPECT_EQ(XDW_GetDocumentInformationInBinder(b, 3, &member, nullptr), XDW_E_INVALIDARG);
  // Page work on a binder is no valid operation.
  EXPECT_EQ(XDW_DeletePage(b, 1, nullptr), XDW_E_INVALID_OPERATION);

  std::string out = dir_.File("out.xdw");
  ASSERT_EQ(XDW_GetDocumentFromBinder(b, 1, out.c_str(), nullptr), 0);
  // A member comes out byte for byte as the file that was inserted.
  EXPECT_EQ(TempDir::Read(out), TempDir::Read(three));
  EXPECT_EQ(XDW_GetDocumentFromBinder(b, 1, out.c_str(), nullptr), XDW_E_FILE_EXISTS);
  ASSERT_EQ(XDW_DeleteDocumentInBinder(b, 1, nullptr), 0);
  EXPECT_EQ(DocumentInfo(b).nDocuments, 1);
  // The merge below reads the binder by path, so the deletion has to reach the file first.
  ASSERT_EQ(XDW_SaveDocument(b, nullptr), 0);
  XDW_CloseDocumentHandle(b, nullptr);

  // Merging flattens the binder into its pages.
  std::string merged = dir_.File("merged.xdw");
  const char* inputs[] = {binderPath.c_str(), out.c_str(), one.c_str()};
  ASSERT_EQ(XDW_MergeXdwFiles(inputs, 3, merged.c_str(), nullptr), 0);
  XDW_DOCUMENT_HANDLE m = OpenOrFail(merged, XDW_OPEN_READONLY);
  // The binder has only one.xdw left (1 page), out.xdw is the three-page member, and one.xdw
  // follows again: 5 pages.
  EXPECT_EQ(DocumentInfo(m).nPages, 1 + 3 + 1);
  XDW_CloseDocumentHandle(m, nullptr);
  EXPECT_EQ(XDW_MergeXdwFiles(inputs, 3, merged.c_str(), nullptr), XDW_E_FILE_EXISTS);
  const char* missing[] = {one.c_str(), "/no/such.xdw"};
  EXPECT_EQ(XDW_MergeXdwFiles(missing, 2, dir_.File("m2.xdw").c_str(), nullptr), XDW_E_FILE_NOT_FOUND);
  // The first input was readable, yet a missing second one leaves no partly merged output.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("m2.xdw")));
  EXPECT_EQ(XDW_MergeXdwFiles(inputs, 0, dir_.File("m3.xdw").c_str(), nullptr), XDW_E_INVALIDARG);
}

TEST_F(BindersTest, EncryptedCopyOpensOnlyWithItsPasswords) {
  std::string plain = Doc("plain.xdw", 2);
  std::string sealed = dir_.File("sealed.xdw");
  ASSERT_EQ(Protect(plain, sealed, XDW_PERM_PRINT, "open-pw", "full-pw"), 0);
  EXPECT_EQ(Protect(plain, sealed, XDW_PERM_PRINT, "open-pw", "full-pw"), XDW_E_FILE_EXISTS);
  // Nothing of the password is in the file, and the pages are not readable in it.
  std::string bytes = TempDir::Read(sealed);
  EXPECT_EQ(bytes.find("open-pw"), std::string::npos);
  // An SQLite database file begins with this text, so finding it would mean the content lay
  // unencrypted in the copy.
  EXPECT_EQ(bytes.find("SQLite format"), std::string::npos);

  XDW_DOCUMENT_HANDLE h = 0;
  EXPECT_EQ(OpenResult(sealed, XDW_OPEN_READONLY, h), XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(OpenWithPassword(sealed, XDW_OPEN_READONLY, "wrong", h), XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(h, 0);

  // The open password grants only what the copy permits, here printing. Opening for update does
  // not widen that, so deleting a page and copying one out are both refused.
  ASSERT_EQ(OpenWithPassword(sealed, XDW_OPEN_UPDATE, "open-pw", h), 0);
  EXPECT_EQ(DocumentInfo(h).nPermission, XDW_PERM_PRINT);
  EXPECT_EQ(DocumentInfo(h).nPages, 2);
  EXPECT_EQ(XDW_DeletePage(h, 1, nullptr), XDW_E_ACCESSDENIED_PROTECTED);
  EXPECT_EQ(XDW_GetPage(h, 1, dir_.File("copy.xdw").c_str(), nullptr), XDW_E_ACCESSDENIED_PROTECTED);
  // Saving keeps it encrypted.
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  EXPECT_EQ(OpenResult(sealed, XDW_OPEN_READONLY, h), XDW_E_ACCESSDENIED_PROTECTED);

  // The full-access password lifts the limits whatever permission was stored, and it still works
  // after the save made under the open password.
  ASSERT_EQ(OpenWithPassword(sealed, XDW_OPEN_UPDATE, "full-pw", h), 0);
  EXPECT_EQ(DocumentInfo(h).nPermission, XDW_PERM_ALL);
  EXPECT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);

  // What cannot be opened cannot be merged or inserted either.
  const char* inputs[] = {sealed.c_str()};
  EXPECT_EQ(XDW_MergeXdwFiles(inputs, 1, dir_.File("m.xdw").c_str(), nullptr),
            XDW_E_ACCESSDENIED_PROTECTED);
  // And a protected document is not protected again.
  EXPECT_EQ(Protect(sealed, dir_.File("again.xdw"), 0, "x", ""), XDW_E_ACCESSDENIED_PROTECTED);
}

TEST_F(BindersTest, PermissionsHoldWithoutAnOpenPassword) {
  std::string plain = Doc("plain.xdw", 2);
  std::string limited = dir_.File("limited.xdw");
  // The extra bit 0x100 is dropped: the document reports only the edit permission. With an empty
  // open password it opens without one, but the limits still apply.
  ASSERT_EQ(Protect(plain, limited, XDW_PERM_DOC_EDIT | 0x100, "", "full"), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(limited);
  EXPECT_EQ(DocumentInfo(h).nPermission, XDW_PERM_DOC_EDIT);
  // Editing allows a page to be deleted, but not to be copied out into a file of its own.
  EXPECT_EQ(XDW_DeletePage(h, 1, nullptr), 0);
  EXPECT_EQ(XDW_GetPage(h, 1, dir_.File("copy.xdw").c_str(), nullptr), XDW_E_ACCESSDENIED_PROTECTED);
  XDW_CloseDocumentHandle(h, nullptr);
  // A wrong password is refused even though this document opens with none at all.
  EXPECT_EQ(OpenWithPassword(limited, XDW_OPEN_READONLY, "nope", h), XDW_E_ACCESSDENIED_PROTECTED);
  ASSERT_EQ(OpenWithPassword(limited, XDW_OPEN_READONLY, "full", h), 0);
  EXPECT_EQ(DocumentInfo(h).nPermission, XDW_PERM_ALL);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(BindersTest, ProtectionRefusesBadRecords) {
  std::string plain = Doc("plain.xdw", 1);
  XDW_PROTECT_OPTION option{};
  option.nSize = sizeof option;
  std::memset(option.szOpenPswd, 'x', sizeof option.szOpenPswd);  // no terminating zero
  EXPECT_EQ(XDW_ProtectDocument(plain.c_str(), dir_.File("a.xdw").c_str(), 1, &option, nullptr),
            XDW_E_INVALIDARG);
  // A fresh record clears the unterminated password, so that the next refusal comes from the size
  // 524 alone.
  option = XDW_PROTECT_OPTION{};
  option.nSize = 524;
  EXPECT_EQ(XDW_ProtectDocument(plain.c_str(), dir_.File("a.xdw").c_str(), 1, &option, nullptr),
            XDW_E_INVALIDARG);
  // With the size right again, the protection type 2 is what gets refused; the other calls here
  // pass 1.
  option.nSize = sizeof option;
  EXPECT_EQ(XDW_ProtectDocument(plain.c_str(), dir_.File("a.xdw").c_str(), 2, &option, nullptr),
            XDW_E_INVALIDARG);
  // Back to type 1, with a comment of 256 characters as the only fault.
  std::string longComment(256, 'c');
  option.lpszComment = longComment.data();
  EXPECT_EQ(XDW_ProtectDocument(plain.c_str(), dir_.File("a.xdw").c_str(), 1, &option, nullptr),
            XDW_E_INVALIDARG);
  // All four refusals named this output, and none of them created it.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("a.xdw")));
}

}  // namespace
}  // namespace veskolm::platform::xdw
