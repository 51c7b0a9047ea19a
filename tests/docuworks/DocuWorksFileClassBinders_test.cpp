// The documents inside a binder and the original data of a document, on binders and documents
// made by the layer itself: names, information, extraction (never over an existing path) and
// deletion.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks::testing {
namespace {

// Real files in the temporary folder stand behind these tests. The same service_ builds the
// binder, opens documents and measures texts for a whole test.
class BindersStandInTest : public StandInTest {
 protected:
  // A binder of two documents: 1 page (named 一), then 3 pages (named 二).
  std::string Binder() {
    const std::string binder = dir_.File("綴じ.xbd");
    // The binder file has to exist before documents can be inserted into it. Positions start at 1,
    // and the second insertion takes the place after the first.
    service_.CreateBinder(binder);
    service_.InsertDocumentToBinder(Document("一.xdw", 1), binder, 1);
    service_.InsertDocumentToBinder(Document("二.xdw", 3), binder, 2);
    return binder;
  }
  DocuWorksClass service_;
};

// The steps depend on each other: the extraction needs both documents in place, and the deletion
// afterwards moves the numbers of those that remain.
TEST_F(BindersStandInTest, MemberDocumentsAreNamedReadExtractedAndDeleted) {
  auto binder = service_.OpenXdw(Binder(), 1);
  binder->GetDocumentInformation();
  EXPECT_EQ(binder->DocType(), "BINDER");
  EXPECT_EQ(binder->Documents(), 2);
  // The name in the binder is that of the inserted file without its extension: "二.xdw" becomes
  // "二".
  EXPECT_EQ(binder->GetDocumentNameInBinder(2), "二");

  // This read fills the same fields as the read of the whole binder, so Pages and DocType now
  // describe document 2. The binder's own values return only after GetDocumentInformation is
  // called again.
  binder->GetDocumentInformationInBinder(2);
  EXPECT_EQ(binder->Pages(), 3);
  EXPECT_EQ(binder->DocType(), "DOCUMENT");
  binder->GetDocumentInformation();
  EXPECT_EQ(binder->DocType(), "BINDER");
  EXPECT_EQ(binder->Documents(), 2);

  const std::string extracted = dir_.File("取り出し.xdw");
  binder->GetDocumentFromBinder(2, extracted);
  auto document = service_.OpenXdw(extracted, 0);
  document->GetDocumentInformation();
  // The first document has one page and the second three, so this count also proves that the right
  // one was extracted.
  EXPECT_EQ(document->Pages(), 3);

  // Removing document 1 moves "二" from position 2 to 1. Position 2 is then past the end, and
  // asking for its name raises.
  binder->DeleteDocumentInBinder(1);
  binder->SaveDocument();
  binder->GetDocumentInformation();
  EXPECT_EQ(binder->Documents(), 1);
  EXPECT_EQ(binder->GetDocumentNameInBinder(1), "二");
  EXPECT_EQ(Raised([&] { binder->GetDocumentNameInBinder(2); }).Description(),
            "GetDocumentNameInBinder : 関数の引数に仕様外の値を渡しました。");
}

// The original data goes in and is saved through one object, then is counted, named, extracted and
// deleted through another.
TEST_F(BindersStandInTest, OriginalDataIsInsertedNamedExtractedAndDeleted) {
  const std::string original = dir_.Write("見積書.txt", "見積の元データ");
  const std::string path = Document("本体.xdw", 1);
  {
    // A file object of its own: the service object would keep the document open.
    DocuWorksFileClass file;
    file.OpenXdw(path, 1);
    file.InsertOriginalData(1, original);
    file.SaveDocument();
  }
  auto file = service_.OpenXdw(path, 1);
  file->GetDocumentInformation();
  EXPECT_EQ(file->OriginalData(), 1);
  // The stored name is the file name alone, without the folder it was inserted from.
  EXPECT_EQ(file->GetFileNameOfOriginalData(1), "見積書.txt");

  const std::string extracted = dir_.File("取り出し.txt");
  file->GetFileFromOriginalData(1, extracted);
  EXPECT_EQ(TempDir::Read(extracted), "見積の元データ");

  // One entry is stored, so number 2 lies past the end and raises instead of giving an empty name.
  EXPECT_EQ(Raised([&] { file->GetFileNameOfOriginalData(2); }).Description(),
            "GetFileNameOfOriginalData : 関数の引数に仕様外の値を渡しました。");
  file->DeleteOriginalData(1);
  // The count is a field from the last information read, so it has to be read again to show the
  // deletion.
  file->GetDocumentInformation();
  EXPECT_EQ(file->OriginalData(), 0);
}

// The two extracting members refuse long paths and never write over anything.
TEST_F(BindersStandInTest, ExtractionChecksTheOutputPathFirst) {
  const std::string original = dir_.Write("data.bin", "0123");
  auto binder = service_.OpenXdw(Binder(), 1);
  const std::string documentPath = Document("原本.xdw", 1);
  auto document = service_.OpenXdw(documentPath, 1);
  // The insertion is not saved. The extraction below works on the same open object and finds the
  // data there.
  document->InsertOriginalData(1, original);

  // The two members word the length refusal differently, so it is kept per member, while the text
  // for an existing path is shared.
  struct Member {
    const char* name;
    const char* lengthText;
    std::function<void(const std::string&)> call;
  };
  // Number 1 exists in both the binder and the document, so once the path passes its check the
  // extraction itself can succeed.
  const Member members[] = {
      {"GetDocumentFromBinder", "XDWファイル名は255バイト以下で指定してください。",
       [&](const std::string& out) { binder->GetDocumentFromBinder(1, out); }},
      {"GetFileFromOriginalData", "オリジナルデータファイル名は255バイト以下で指定してください。",
       [&](const std::string& out) { document->GetFileFromOriginalData(1, out); }},
  };
  const std::string folder = dir_.Str(true);
  const std::string existingFile = dir_.Write("exists.xdw", "keep");
  std::filesystem::create_directory(dir_.File("folder.xdw"));
  for (const Member& member : members) {
    SCOPED_TRACE(member.name);
    // The whole path counts, in bytes of the code page.
    const std::string tooLong = folder + std::string(256 - folder.size(), 'x');
    // The fill depends on the folder's length: with a folder of 20 bytes, 236 letters bring the
    // path to 256, one byte over the limit.
    EXPECT_EQ(Raised([&] { member.call(tooLong); }).Description(),
              std::string(member.name) + " : " + member.lengthText);
    // A folder at the output path is refused just like a file, with the path itself placed in
    // front of the message.
    for (const std::string& existing : {existingFile, dir_.File("folder.xdw")}) {
      EXPECT_EQ(Raised([&] { member.call(existing); }).Description(),
                std::string(member.name) + " : " + existing + "が既に存在します。");
    }
    // The content is compared too, because an error raised after the file had been cut or
    // rewritten would still carry the right text.
    EXPECT_EQ(TempDir::Read(existingFile), "keep");
    // Exactly 255 bytes pass the check.
    const std::string longest = folder + std::string(255 - folder.size(), 'y');
    member.call(longest);
    EXPECT_TRUE(std::filesystem::exists(longest));
    // Both members build the same longest path. Left in place, the file from the first pass would
    // make the second member refuse it as existing.
    std::filesystem::remove(longest);
  }
}

// Three letters at one byte and two kana at two bytes make 3 + 4 = 7. Half-width kana take one
// byte each, so two of them count as 2.
TEST_F(BindersStandInTest, CLibLenBCountsBytesOfTheCodePage) {
  DocuWorksFileClass file;
  EXPECT_EQ(file.CLibLenB("abcあい"), 7);
  EXPECT_EQ(file.CLibLenB(""), 0);
  EXPECT_EQ(service_.CLibLenB("ｱｲ"), 2);
}

class BindersMockTest : public MockApiTest {};

TEST_F(BindersMockTest, AFailedReadInABinderKeepsTheDocumentFields) {
  using ::testing::Return;
  DocuWorksFileClass file;
  // The first read succeeds and stores 4, which is the value the failed read must leave alone.
  ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(4));
  file.GetDocumentInformationInBinder(1);
  EXPECT_EQ(file.Pages(), 4);
  FailWith(static_cast<int>(0x80070057), "関数の引数に仕様外の値を渡しました。");
  // The mock offers 9 along with the failure, so copying the fields before checking for an error
  // would show up as a changed page count.
  ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(9));
  EXPECT_EQ(Raised([&] { file.GetDocumentInformationInBinder(5); }).Description(),
            "GetDocumentInformationInBinder : 関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(file.Pages(), 4);
}

}  // namespace
}  // namespace veskolm::docuworks::testing
