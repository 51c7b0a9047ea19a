// Round trips through the wrapper over the real stand-in: attributes of every type, original
// data and binders.
#include <gtest/gtest.h>

#include <filesystem>

#include "WrapperSupport.h"

namespace veskolm::dwobject::testing {
namespace {

// Drives the wrapper through full round trips on real files in the test's temporary directory:
// values are written, often saved or reopened, and read back along with the error code each call
// leaves. Every test starts with a fresh one-page document already open for editing in the
// fixture's wrapper, and teardown closes it even when an assertion ends the test early. Tests that
// need a second file use a separate wrapper, so the fixture's document stays current. The error is
// state kept by the wrapper and replaced by later calls, so it has to be checked straight after
// the call it belongs to.
class DwApiAttributesTest : public WrapperTest {
 protected:
  void SetUp() override {
    path_ = Document("attributes.xdw", 1);
    // Mode 1 is passed wherever a test goes on to change the file; the reopenings that only read
    // pass 0.
    api_->OpenXdw(path_, 1);
    ASSERT_EQ(api_->GetError(), 0);
  }
  void TearDown() override { api_->CloseXdw(); }

  std::string path_;
  std::unique_ptr<IDwApi> api_ = CreateDwApi();
};

TEST_F(DwApiAttributesTest, DocumentAttributesOfEveryTypeComeBackAsText) {
  struct Case {
    const char* name;
    const char* value;
    int type;
    const char* read;
  };
  // Type 0 parses the text as a number: leading blanks and a plus sign are skipped, "12abc" stops
  // at 12, "abc" gives 0, and 99999999999 is held at 2147483647, the largest 32-bit signed value.
  const Case cases[] = {
      {"Integer", "-7", 0, "-7"},          {"Digits", "12abc", 0, "12"},
      {"Letters", "abc", 0, "0"},          {"Padded", "  +42", 0, "42"},
      {"Date", "86400", 2, "86400"},       {"Bool", "1", 3, "1"},
      {"Text", "日本語のテキスト", 1, "日本語のテキスト"}, {"Empty", "", 1, ""},
      {"Huge", "99999999999", 0, "2147483647"},
  };
  for (const Case& c : cases) {
    api_->SetDocumentAttribute(c.name, c.value, c.type);
    ASSERT_EQ(api_->GetError(), 0) << c.name;
  }
  // Saving and reopening makes the second loop read what reached the file, not what the first
  // handle still held.
  api_->SaveDocument();
  api_->CloseXdw();
  api_->OpenXdw(path_, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(api_->GetDocumentAttribute(c.name), c.read) << c.name;
    EXPECT_EQ(api_->GetDocumentAttributeType(), c.type) << c.name;
  }
  EXPECT_EQ(api_->GetDocumentAttribute("Missing"), "");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
}

TEST_F(DwApiAttributesTest, UnknownTypesAreIgnoredAndDeletionWorksWhateverTheValue) {
  api_->SetDocumentAttribute("Keep", "x", 1);
  api_->SetDocumentHandle(api_->DocumentHandle());
  api_->SaveDocument();
  int before = api_->GetError();
  // Type 5 neither replaces "x" nor touches the error, which is why the error is captured just
  // before.
  api_->SetDocumentAttribute("Keep", "5", 5);
  EXPECT_EQ(api_->GetError(), before);
  api_->DeleteDocumentAttribute("Keep", 7);
  EXPECT_EQ(api_->GetDocumentAttribute("Keep"), "x");
  // Type 999 deletes the attribute and ignores the value passed with it.
  api_->SetDocumentAttribute("Keep", "anything", 999);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentAttribute("Keep");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  api_->SetDocumentAttribute("Gone", "1", 0);
  // The type given to the deletion need not match the stored one: "Gone" was written as type 0 and
  // is deleted as type 1.
  api_->DeleteDocumentAttribute("Gone", 1);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentAttribute("Gone");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
}

TEST_F(DwApiAttributesTest, UserAttributesAndSuccession) {
  api_->SetUserAttribute("担当", "山田");
  ASSERT_EQ(api_->GetError(), 0);
  api_->SetUserAttribute("Empty", "");
  ASSERT_EQ(api_->GetError(), 0);
  // An empty value and a missing one both read as "", so only the error tells them apart: 1 for
  // the empty one, 0x80070057 for the missing one.
  EXPECT_EQ(api_->GetUserAttribute("担当"), "山田");
  EXPECT_EQ(api_->GetUserAttribute("Empty"), "");
  EXPECT_EQ(api_->GetError(), 1);  // only the terminating zero
  EXPECT_EQ(api_->GetUserAttribute("Missing"), "");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  api_->DeleteUserAttribute("担当");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetUserAttribute("担当"), "");

  std::string source = Document("source.xdw", 1);
  auto other = CreateDwApi();
  other->OpenXdw(source, 1);
  other->SetDocumentAttribute("%Title", "題名", 1);
  other->SetDocumentAttribute("Count", "3", 0);
  other->SaveDocument();
  other->CloseXdw();
  // With 2 as the last argument "Count" is carried over but "%Title" is not; the later call with 3
  // brings the title too.
  api_->SucceedAttribute(source, 1, 2);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetDocumentAttribute("Count"), "3");
  api_->GetDocumentAttribute("%Title");
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  api_->SucceedAttribute(source, 1, 3);
  EXPECT_EQ(api_->GetDocumentAttribute("%Title"), "題名");
}

TEST_F(DwApiAttributesTest, OriginalDataIsAddedReadAndExtracted) {
  std::string data = dir_.Write("元データ.txt", "original bytes");
  api_->InsertOriginalData(1, data);
  ASSERT_EQ(api_->GetError(), 0);
  api_->GetDocumentInformation();
  EXPECT_EQ(api_->GetDocInfoOriginalData(), 1);
  api_->GetOriginalDataInformation(1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetOrgDataInfoName(), "元データ.txt");
  EXPECT_EQ(api_->GetOrgDataInfoDataSize(), 14);
  EXPECT_NE(api_->GetOrgDataInfoDate(), 0);
  api_->GetOriginalDataInformation(2);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
  // A failed read leaves the kept record as it was.
  EXPECT_EQ(api_->GetOrgDataInfoName(), "元データ.txt");

  std::string out = dir_.File("extracted.txt");
  api_->GetOriginalData(1, out);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(TempDir::Read(out), "original bytes");
  api_->DeleteOriginalData(1);
  ASSERT_EQ(api_->GetError(), 0);
  // The deleted entry was the only one, so position 1 no longer exists and a second deletion is
  // refused.
  api_->DeleteOriginalData(1);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070057));
}

TEST_F(DwApiAttributesTest, ABinderIsBuiltAndItsDocumentsTakenOutAgain) {
  std::string binder = dir_.File("binder.xbd");
  std::string two = Document("two.xdw", 2);
  api_->CreateBinder(binder);
  ASSERT_EQ(api_->GetError(), 0);
  std::int32_t current = api_->DocumentHandle();
  api_->InsertDocumentToBinder(path_, binder, 1);
  ASSERT_EQ(api_->GetError(), 0);
  api_->InsertDocumentToBinder(two, binder, 2);
  ASSERT_EQ(api_->GetError(), 0);
  // The insertion worked on a handle of its own.
  EXPECT_EQ(api_->DocumentHandle(), current);
  api_->InsertDocumentToBinder(two, dir_.File("missing.xbd"), 1);
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070002));

  auto reader = CreateDwApi();
  reader->GetDocumentNameInBinder(1);
  EXPECT_EQ(reader->GetError(), -100);
  reader->OpenXdw(binder, 1);
  ASSERT_EQ(reader->GetError(), 0);
  reader->GetDocumentInformation();
  EXPECT_EQ(reader->GetDocInfoDocType(), 1);
  EXPECT_EQ(reader->GetDocInfoDocuments(), 2);
  // One page from the first document plus two from the second.
  EXPECT_EQ(reader->GetDocInfoPages(), 3);
  EXPECT_EQ(reader->GetDocumentNameInBinder(2), "two");
  EXPECT_EQ(reader->GetError(), 0);
  // This refills the same record that held the whole binder's figures, so the page count goes from
  // 3 to 2.
  reader->GetDocumentInformationInBinder(2);
  EXPECT_EQ(reader->GetDocInfoPages(), 2);
  reader->GetDocumentFromBinder(2, dir_.File("back.xdw"));
  ASSERT_EQ(reader->GetError(), 0);
  EXPECT_EQ(TempDir::Read(dir_.File("back.xdw")), TempDir::Read(two));
  reader->DeleteDocumentInBinder(1);
  ASSERT_EQ(reader->GetError(), 0);
  // No save comes before the close, yet the reopened binder holds one document: the deletion
  // reaches the file by itself.
  reader->CloseXdw();
  reader->OpenXdw(binder, 0);
  reader->GetDocumentInformation();
  EXPECT_EQ(reader->GetDocInfoDocuments(), 1);
  EXPECT_EQ(reader->GetDocumentNameInBinder(2), "");
  EXPECT_EQ(reader->GetError(), static_cast<int>(0x80070057));
  reader->CloseXdw();
}

}  // namespace
}  // namespace veskolm::dwobject::testing
