// User and document attributes, their succession, and original data of stand-in documents.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "StandInSupport.h"
#include "support/TempDir.h"

namespace veskolm::platform::xdw {
namespace {

using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// Sets, reads back and deletes attributes and original data through one open handle. Each test
// gets its own two-page document, made and opened in SetUp and closed in TearDown, so nothing
// carries over between tests. Most checks see the state held by the open handle, without a save in
// between. Succession differs: it names its source by path, so that source is saved and closed
// first.
class AttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("doc.xdw");
    CreateBlankDocument(path_, 2);
    h_ = OpenOrFail(path_);
  }
  // gtest calls this before the fixture's members are destroyed, so the document is closed while
  // dir_ still exists.
  void TearDown() override { XDW_CloseDocumentHandle(h_, nullptr); }

  // Reads a document attribute by the two-call protocol; a failed first call gives "absent"
  // for XDW_E_INVALIDARG and "failed" for any other code.
  std::string Read(const char* name, int& type) {
    int size = XDW_GetDocumentAttributeByName(h_, name, &type, nullptr, 0, nullptr);
    // A length of 0 also ends as "failed". A stored empty string does not land here, because its
    // terminating zero makes its length 1.
    if (size <= 0) return size == XDW_E_INVALIDARG ? "absent" : "failed";
    std::string buffer(size, '\0');
    // The buffer has exactly the length the first call gave, and the second call must report the
    // same one. For strings that length includes the terminating zero, so callers compare against
    // text with an explicit '\0'.
    EXPECT_EQ(XDW_GetDocumentAttributeByName(h_, name, &type, buffer.data(), size, nullptr), size);
    return buffer;
  }

  TempDir dir_;
  std::string path_;
  XDW_DOCUMENT_HANDLE h_ = 0;
};

TEST_F(AttributesTest, UserAttributesAreByteStringsReadInTwoCalls) {
  const char value[] = "\x93\xfa\x96\x7b";  // CP932 bytes stay as they are
  // sizeof counts the literal's closing zero, so five bytes are stored: four of text and the zero.
  ASSERT_EQ(XDW_SetUserAttribute(h_, "Name", value, sizeof value, nullptr), 0);
  EXPECT_EQ(XDW_GetUserAttribute(h_, "Name", nullptr, 0, nullptr), 5);
  // One byte short of the five stored: the read is refused, not cut to fit.
  char small[4];
  EXPECT_EQ(XDW_GetUserAttribute(h_, "Name", small, sizeof small, nullptr), XDW_E_INSUFFICIENT_BUFFER);
  // With room to spare the call returns the stored length, 5, not the buffer's 8.
  char buffer[8] = {};
  EXPECT_EQ(XDW_GetUserAttribute(h_, "Name", buffer, sizeof buffer, nullptr), 5);
  EXPECT_EQ(std::memcmp(buffer, value, 5), 0);
  // Names match exactly.
  EXPECT_EQ(XDW_GetUserAttribute(h_, "name", nullptr, 0, nullptr), XDW_E_INVALIDARG);
  // A null value with size 0 deletes the attribute.
  ASSERT_EQ(XDW_SetUserAttribute(h_, "Name", nullptr, 0, nullptr), 0);
  EXPECT_EQ(XDW_GetUserAttribute(h_, "Name", nullptr, 0, nullptr), XDW_E_INVALIDARG);
  // Deleting what is not there is no error.
  EXPECT_EQ(XDW_SetUserAttribute(h_, "Name", nullptr, 0, nullptr), 0);
  // Only the pair null and 0 means delete. A negative size is refused even with a valid pointer,
  // and so is a null pointer with a size of 3.
  EXPECT_EQ(XDW_SetUserAttribute(h_, "Name", value, -1, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SetUserAttribute(h_, "Name", nullptr, 3, nullptr), XDW_E_INVALIDARG);
}

TEST_F(AttributesTest, DocumentAttributesKeepTheirTypes) {
  // Numbers, dates and booleans are all handed over by address as 32-bit values; -7 shows that the
  // sign survives.
  std::int32_t number = -7, date = 86400, yes = 1;
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Int", XDW_ATYPE_INT, &number, nullptr), 0);
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Date", XDW_ATYPE_DATE, &date, nullptr), 0);
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Bool", XDW_ATYPE_BOOL, &yes, nullptr), 0);
  std::string japanese = Utf8ToAnsi("日本語の値");
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "%Title", XDW_ATYPE_STRING, japanese.c_str(), nullptr), 0);
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Empty", XDW_ATYPE_STRING, "", nullptr), 0);
  int type = -1;
  std::string raw = Read("Int", type);
  EXPECT_EQ(type, XDW_ATYPE_INT);
  ASSERT_EQ(raw.size(), 4u);
  std::int32_t back;
  // Read returns raw bytes, which need not be aligned for an int32, so they are copied out instead
  // of cast.
  std::memcpy(&back, raw.data(), 4);
  EXPECT_EQ(back, -7);
  Read("Date", type);
  EXPECT_EQ(type, XDW_ATYPE_DATE);
  Read("Bool", type);
  EXPECT_EQ(type, XDW_ATYPE_BOOL);
  EXPECT_EQ(Read("%Title", type), japanese + '\0');
  EXPECT_EQ(type, XDW_ATYPE_STRING);
  // An empty string is a value of one zero byte, distinct from an absent attribute.
  EXPECT_EQ(Read("Empty", type), std::string(1, '\0'));
  // A new type replaces the old one.
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Int", XDW_ATYPE_STRING, "x", nullptr), 0);
  // The explicit count of 2 keeps the zero in the expected string; built from the literal alone it
  // would end after "x".
  EXPECT_EQ(Read("Int", type), std::string("x\0", 2));
  EXPECT_EQ(type, XDW_ATYPE_STRING);

  EXPECT_EQ(XDW_SetDocumentAttribute(h_, "Int", 5, &number, nullptr), XDW_E_INVALIDARG);
  // There are two ways to delete: the delete type, even with a value pointer given, and below it a
  // string type with a null value.
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Int", XDW_ATYPE_DELETE, &number, nullptr), 0);
  EXPECT_EQ(Read("Int", type), "absent");
  ASSERT_EQ(XDW_SetDocumentAttribute(h_, "Date", XDW_ATYPE_STRING, nullptr, nullptr), 0);
  EXPECT_EQ(Read("Date", type), "absent");
  XDW_SaveDocument(h_, nullptr);
}

TEST_F(AttributesTest, NamesAndTextsAreCheckedAgainstTheirLimits) {
  // The two lengths sit on either side of the limit: 255 characters are accepted, 256 refused, by
  // the setters and the getter alike.
  std::string longest(255, 'n'), tooLong(256, 'n');
  EXPECT_EQ(XDW_SetDocumentAttribute(h_, longest.c_str(), XDW_ATYPE_STRING, "v", nullptr), 0);
  EXPECT_EQ(XDW_SetDocumentAttribute(h_, tooLong.c_str(), XDW_ATYPE_STRING, "v", nullptr),
            XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SetUserAttribute(h_, tooLong.c_str(), "v", 2, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SetUserAttribute(h_, "", "v", 2, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SetUserAttribute(h_, nullptr, "v", 2, nullptr), XDW_E_INVALIDARG);
  int type;
  EXPECT_EQ(XDW_GetDocumentAttributeByName(h_, tooLong.c_str(), &type, nullptr, 0, nullptr),
            XDW_E_INVALIDARG);
}

TEST_F(AttributesTest, SuccessionCopiesPropertiesOrUserDefinedAttributes) {
  std::string sourcePath = dir_.File("source.xdw");
  CreateBlankDocument(sourcePath, 1);
  XDW_DOCUMENT_HANDLE source = OpenOrFail(sourcePath);
  std::int32_t n = 5;
  XDW_SetDocumentAttribute(source, "%Title", XDW_ATYPE_STRING, "title", nullptr);
  XDW_SetDocumentAttribute(source, "Count", XDW_ATYPE_INT, &n, nullptr);
  // Succession gets only the path, so the attributes have to be in the file before the call.
  ASSERT_EQ(XDW_SaveDocument(source, nullptr), 0);
  XDW_CloseDocumentHandle(source, nullptr);

  int type;
  // The summary flag alone brings "%Title" over and leaves "Count" behind; the value 3 below
  // brings "Count" too.
  ASSERT_EQ(XDW_SucceedAttribute(h_, sourcePath.c_str(), 1, XDW_SUCCEED_SUMMARY, nullptr), 0);
  EXPECT_EQ(Read("%Title", type), std::string("title\0", 6));
  EXPECT_EQ(Read("Count", type), "absent");
  ASSERT_EQ(XDW_SucceedAttribute(h_, sourcePath.c_str(), 1, 3, nullptr), 0);
  EXPECT_EQ(Read("Count", type).size(), 4u);
  // Each of these calls changes one argument of the one that worked: 2 in place of 1, then 8 in
  // place of 3, then a path with no file.
  EXPECT_EQ(XDW_SucceedAttribute(h_, sourcePath.c_str(), 2, 3, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SucceedAttribute(h_, sourcePath.c_str(), 1, 8, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_SucceedAttribute(h_, dir_.File("none.xdw").c_str(), 1, 3, nullptr),
            XDW_E_FILE_NOT_FOUND);
}

TEST_F(AttributesTest, OriginalDataCountFromOneAndComeBackWhole) {
  std::string first = dir_.Write("first.txt", "first file");
  std::string second = dir_.Write("二番目.bin", std::string("\0\1\2", 3));
  ASSERT_EQ(XDW_InsertOriginalData(h_, 1, first.c_str(), nullptr), 0);
  // Inserting at 1 again pushes the earlier entry back, so the order becomes 二番目.bin, first.txt.
  ASSERT_EQ(XDW_InsertOriginalData(h_, 1, Utf8ToAnsi(second).c_str(), nullptr), 0);
  EXPECT_EQ(XDW_InsertOriginalData(h_, 4, first.c_str(), nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_InsertOriginalData(h_, 0, first.c_str(), nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(DocumentInfo(h_).nOriginalData, 2);

  XDW_ORGDATA_INFO info{};
  info.nSize = sizeof info;
  ASSERT_EQ(XDW_GetOriginalDataInformation(h_, 1, &info, nullptr), 0);
  // The entry keeps the file's name without its folder, in the ANSI code page.
  EXPECT_EQ(AnsiToUtf8(info.szName), "二番目.bin");
  EXPECT_EQ(info.nDataSize, 3);
  struct stat st {};
  ASSERT_EQ(::stat(second.c_str(), &st), 0);
  EXPECT_EQ(info.nDate, static_cast<std::int32_t>(st.st_mtime));
  ASSERT_EQ(XDW_GetOriginalDataInformation(h_, 2, &info, nullptr), 0);
  EXPECT_STREQ(info.szName, "first.txt");
  EXPECT_EQ(XDW_GetOriginalDataInformation(h_, 3, &info, nullptr), XDW_E_INVALIDARG);
  // The position is valid here, so the refusal comes from the record size alone. The size must be
  // set back before info is used again.
  info.nSize = 264;
  EXPECT_EQ(XDW_GetOriginalDataInformation(h_, 1, &info, nullptr), XDW_E_INVALIDARG);

  std::string out = dir_.File("out.bin");
  ASSERT_EQ(XDW_GetOriginalData(h_, 1, out.c_str(), nullptr), 0);
  EXPECT_EQ(TempDir::Read(out), std::string("\0\1\2", 3));
  // An existing target is not overwritten: the file still holds the three bytes of the first
  // entry.
  EXPECT_EQ(XDW_GetOriginalData(h_, 2, out.c_str(), nullptr), XDW_E_FILE_EXISTS);
  EXPECT_EQ(TempDir::Read(out), std::string("\0\1\2", 3));

  // Deleting entry 1 moves first.txt from 2 to 1, which leaves position 2 invalid.
  ASSERT_EQ(XDW_DeleteOriginalData(h_, 1, nullptr), 0);
  EXPECT_EQ(XDW_DeleteOriginalData(h_, 2, nullptr), XDW_E_INVALIDARG);
  info.nSize = sizeof info;
  ASSERT_EQ(XDW_GetOriginalDataInformation(h_, 1, &info, nullptr), 0);
  EXPECT_STREQ(info.szName, "first.txt");
}

}  // namespace
}  // namespace veskolm::platform::xdw
