// The information reads of a file object and the properties made from them: codes turned into
// keywords, the permission bits, the form of the page read chosen by the installed version, and
// what a failed or overflowing read leaves behind.
#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::Return;

// Fields of file_ change when a read runs, not when the mock's answers change, so the tests can
// set new answers and see what an old field still holds.
class FileInformationMockTest : public MockApiTest {
 protected:
  // Prepares the answers for the next read and does not read by itself; GetDocumentInformation has
  // to follow.
  void DocumentRecord(int pages, int docType, int permission) {
    ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(pages));
    ON_CALL(*api_, GetDocInfoDocType()).WillByDefault(Return(docType));
    ON_CALL(*api_, GetDocInfoPermission()).WillByDefault(Return(permission));
  }
  DocuWorksFileClass file_;
};

TEST_F(FileInformationMockTest, PermissionBitsAndDocumentTypes) {
  struct Case {
    int permission;
    bool docEdit, annoEdit, print, copy;
  };
  // The value is a sum of bits: 6 (2 + 4) allows both kinds of editing, 24 (8 + 16) allows
  // printing and copying, and 30 is the two together.
  const Case cases[] = {{6, true, true, false, false},
                        {0, false, false, false, false},
                        {30, true, true, true, true},
                        {24, false, false, true, true}};
  for (const Case& c : cases) {
    DocumentRecord(1, 0, c.permission);
    file_.GetDocumentInformation();
    EXPECT_EQ(file_.PermissionOfDocumentEdit(), c.docEdit) << c.permission;
    EXPECT_EQ(file_.PermissionOfAnnotationEdit(), c.annoEdit) << c.permission;
    EXPECT_EQ(file_.PermissionOfPrint(), c.print) << c.permission;
    EXPECT_EQ(file_.PermissionOfCopy(), c.copy) << c.permission;
  }
  // Codes past either end of the known ones, 2 and -1, give an empty keyword instead of an error.
  const std::pair<int, const char*> docTypes[] = {{0, "DOCUMENT"}, {1, "BINDER"}, {2, ""}, {-1, ""}};
  for (const auto& [code, keyword] : docTypes) {
    DocumentRecord(1, code, 0);
    file_.GetDocumentInformation();
    EXPECT_EQ(file_.DocType(), keyword) << code;
  }
}

TEST_F(FileInformationMockTest, PageTypeAndCompressionKeywords) {
  // GetPageInformation picks its form by the version and raises when that is not a number, so one
  // has to be set before any page is read.
  file_.SetDocuWorksVersion("9.1.0");
  const std::pair<int, const char*> pageTypes[] = {
      {0, "NULL"}, {1, "FROMIMAGE"}, {2, "FROMAPPL"}, {3, ""}};
  for (const auto& [code, keyword] : pageTypes) {
    ON_CALL(*api_, GetPageInfoPageType()).WillByDefault(Return(code));
    file_.GetPageInformation(1);
    EXPECT_EQ(file_.PagePageType(), keyword) << code;
  }
  // The list covers the codes 0 to 11 and one step beyond each end, so a table off by one place
  // would be noticed.
  const std::pair<int, const char*> compressions[] = {
      {0, "NORMAL"},   {1, "LOSSLESS"},       {2, "HIGHQUALITY"},      {3, "HIGHCOMPRESS"},
      {4, "NOCOMPRESS"}, {5, "JPEG"},         {6, "PACKBITS"},         {7, "G4"},
      {8, "MRC_NORMAL"}, {9, "MRC_HIGHQUALITY"}, {10, "MRC_HIGHCOMPRESS"}, {11, "MRC"},
      {12, ""},        {-1, ""}};
  for (const auto& [code, keyword] : compressions) {
    // Each code needs a new page read, because the property reflects the last read and not the
    // mock's present answer.
    ON_CALL(*api_, GetPageInfoCompressType()).WillByDefault(Return(code));
    file_.GetPageInformation(1);
    EXPECT_EQ(file_.PageCompressType(), keyword) << code;
  }
}

TEST_F(FileInformationMockTest, TheInstalledVersionChoosesTheFormOfThePageRead) {
  struct Case {
    const char* version;
    bool extended;
  };
  // The part before the first dot decides: 5 and above take the extended form. "10.2" must count
  // as 10, since compared as text "10" would sort before "5".
  for (const Case& c : {Case{"9.1.0", true}, Case{"4.0", false}, Case{"5", true},
                        Case{"4", false}, Case{"10.2", true}}) {
    file_.SetDocuWorksVersion(c.version);
    // One form is expected once and the other not at all, so a member that called both would fail
    // too.
    EXPECT_CALL(*api_, GetPageInformationEx(3)).Times(c.extended ? 1 : 0);
    EXPECT_CALL(*api_, GetPageInformation(3)).Times(c.extended ? 0 : 1);
    file_.GetPageInformation(3);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
  // Neither an empty version nor "abc" can be read as a number, and the page read raises a type
  // mismatch.
  for (const char* version : {"", "abc.1"}) {
    file_.SetDocuWorksVersion(version);
    EXPECT_EQ(Raised([&] { file_.GetPageInformation(1); }).Number(), common::kErrTypeMismatch)
        << version;
  }
}

TEST_F(FileInformationMockTest, TheBasicFormLeavesTheExtendedFieldsAsTheyWere) {
  ON_CALL(*api_, GetPageInfoDegree()).WillByDefault(Return(90));
  ON_CALL(*api_, GetPageInfoImageHeight()).WillByDefault(Return(2339));
  ON_CALL(*api_, GetPageInfoWidth()).WillByDefault(Return(21000));
  // The mock would answer 90 and 2339 for the extended fields, but on a new object the basic form
  // leaves them at 0.
  DocuWorksFileClass fresh;
  fresh.GetPageInformationNormal(1);
  EXPECT_EQ(fresh.PageWidth(), 21000);
  EXPECT_EQ(fresh.PageDegree(), 0);
  EXPECT_EQ(fresh.PageImageHeight(), 0);

  // The extended read stores 90 first. The mock then changes to 0, and the basic read takes over
  // the new width of 29700 while the degree stays at 90.
  file_.GetPageInformationEx(1);
  ON_CALL(*api_, GetPageInfoWidth()).WillByDefault(Return(29700));
  ON_CALL(*api_, GetPageInfoDegree()).WillByDefault(Return(0));
  file_.GetPageInformationNormal(1);
  EXPECT_EQ(file_.PageWidth(), 29700);
  EXPECT_EQ(file_.PageDegree(), 90);
  EXPECT_EQ(file_.PageImageHeight(), 2339);
}

TEST_F(FileInformationMockTest, AFailedReadKeepsTheFieldsAndNamesItsCall) {
  // A good read comes first, so there are known values that the failed reads could damage.
  DocumentRecord(5, 0, 30);
  file_.GetDocumentInformation();
  file_.SetDocuWorksVersion("9.1.0");
  ON_CALL(*api_, GetPageInfoColor()).WillByDefault(Return(1));
  file_.GetPageColorInformation(1);

  FailWith(-100, "DocuWorksハンドルが不正です。(VeskDwObject)");
  // The answers change together with the failure. Fields copied before the error check would then
  // show 9 pages, a binder and no permissions.
  DocumentRecord(9, 1, 0);
  ON_CALL(*api_, GetPageInfoColor()).WillByDefault(Return(2));
  struct Case {
    std::function<void()> call;
    const char* name;
  };
  // The error names the call made to the layer, which is not always the member's name:
  // GetPageInformationNormal reports "GetPageInformation", and GetPageInformation reports
  // "GetPageInformationEx" under version 9.1.0.
  const Case cases[] = {
      {[&] { file_.GetDocumentInformation(); }, "GetDocumentInformation"},
      {[&] { file_.GetPageInformationNormal(1); }, "GetPageInformation"},
      {[&] { file_.GetPageInformation(1); }, "GetPageInformationEx"},
      {[&] { file_.GetPageColorInformation(1); }, "GetPageColorInformation"},
      {[&] { file_.SaveDocument(); }, "SaveDocument"},
  };
  for (const Case& c : cases) {
    RaisedError error = Raised(c.call);
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(),
              std::string(c.name) + " : DocuWorksハンドルが不正です。(VeskDwObject)");
  }
  EXPECT_EQ(file_.Pages(), 5);
  EXPECT_EQ(file_.DocType(), "DOCUMENT");
  EXPECT_TRUE(file_.PermissionOfCopy());
  EXPECT_EQ(file_.PageColor(), 1);
}

TEST_F(FileInformationMockTest, EveryCallNamesTheObjectsOwnDocumentFirst) {
  file_.SetDocumentHandle(1234);
  {
    ::testing::InSequence order;
    // The document has to be named first, because the layer works on the handle given last. The
    // error is fetched after the call, so that it tells the result of this read.
    EXPECT_CALL(*api_, SetDocumentHandle(1234));
    EXPECT_CALL(*api_, GetDocumentInformation());
    EXPECT_CALL(*api_, GetError());
    file_.GetDocumentInformation();
  }
  ::testing::Mock::VerifyAndClearExpectations(api_.get());
}

TEST_F(FileInformationMockTest, ValuesBeyondSixteenBitsOverflow) {
  // The largest value of a signed 16-bit number is 32767, so 40000 pages raise an overflow instead
  // of turning into a negative count.
  ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(40000));
  ON_CALL(*api_, GetDocInfoVersion()).WillByDefault(Return(7));
  EXPECT_EQ(Raised([&] { file_.GetDocumentInformation(); }).Number(), common::kErrOverflow);

  ON_CALL(*api_, GetPageInfoHorRes()).WillByDefault(Return(70000));
  // The same limit holds for the fields of a page: a resolution of 70000 does not fit either.
  EXPECT_EQ(Raised([&] { file_.GetPageInformationNormal(1); }).Number(), common::kErrOverflow);
}

class FileInformationStandInTest : public StandInTest {};

// The same reads on a real document, where the values come from its pages and not from prepared
// answers.
TEST_F(FileInformationStandInTest, ReadsTheDocumentAndItsPages) {
  // Two pages, with a width chosen to differ from the usual one, so the value read back must come
  // from this document.
  const std::string path = Document("info.xdw", 2, 14800);
  DocuWorksFileClass file;
  file.OpenXdw(path, 0);
  file.SetDocuWorksVersion("9.1.0");
  file.GetDocumentInformation();
  EXPECT_EQ(file.Pages(), 2);
  EXPECT_EQ(file.DocType(), "DOCUMENT");
  EXPECT_EQ(file.OriginalData(), 0);
  EXPECT_TRUE(file.PermissionOfDocumentEdit());

  file.GetPageInformation(2);
  EXPECT_EQ(file.PageWidth(), 14800);
  EXPECT_EQ(file.PageHeight(), 29700);
  EXPECT_EQ(file.PageHorRes(), 200);
  // Blank pages carry no image.
  EXPECT_EQ(file.PagePageType(), "NULL");
  // The original width equals the page width, as nothing has resized the page.
  EXPECT_EQ(file.PageOrgWidth(), 14800);

  file.GetPageColorInformation(1);
  EXPECT_EQ(file.PageImageDepth(), 1);

  // Page 3 is past the two that exist. The name in the text is that of the extended form, which
  // version 9.1.0 selects.
  EXPECT_EQ(Raised([&] { file.GetPageInformation(3); }).Description(),
            "GetPageInformationEx : 関数の引数に仕様外の値を渡しました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
