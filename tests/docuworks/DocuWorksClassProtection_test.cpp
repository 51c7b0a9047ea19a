// Protected copies, merging and binders by path: the permission sum, the 255-byte limits, the
// checks on inputs and outputs before the document API is called, and real copies, merges and
// binders made through the stand-in.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The API is a mock here and writes no files, so what the service checks on disk is just what a
// test has put into dir_.
class ProtectionMockTest : public MockApiTest {
 protected:
  // The permission sum that ProtectDocument sends.
  int SentPermission() {
    // No permission sum is negative, so -1 coming back means that the API was not reached.
    int sent = -1;
    EXPECT_CALL(*api_, ProtectDocument(_, _, 1, _, _, _, _))
        .WillOnce([&](const std::string&, const std::string&, int, int permission,
                      const std::string&, const std::string&, const std::string&) {
          sent = permission;
        });
    // The mock leaves out.xdw unwritten. With a real copy the second call in a test would be
    // refused, because the output would already exist.
    service_.ProtectDocument(input_, dir_.File("out.xdw"));
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
    // The expectation was verified and cleared just before, so the helper can be called several
    // times in one test, with one call to the API expected each time.
    return sent;
  }
  // Members are built in the order they are declared: input_ is written into dir_, so dir_ has to
  // stay above it.
  TempDir dir_;
  std::string input_ = dir_.Write("in.xdw", "");
  DocuWorksClass service_;
};

// The sums give the weights: 24 with print and copy, 16 once print is taken away, so print counts
// 8 and copy 16. The two edit permissions add 6 together, which makes 30.
TEST_F(ProtectionMockTest, ThePermissionSumFollowsTheFlags) {
  EXPECT_EQ(SentPermission(), 0);
  service_.SetProtectPermissionPrint(true);
  // A flag set twice must count once. Plain adding would give 8 + 8 + 16 = 32 instead of 24.
  service_.SetProtectPermissionPrint(true);
  service_.SetProtectPermissionCopy(true);
  EXPECT_EQ(SentPermission(), 24);
  service_.SetProtectPermissionPrint(false);
  // Clearing twice must not subtract twice either: 24 - 8 - 8 would leave 8, and the copy
  // permission would be lost.
  service_.SetProtectPermissionPrint(false);
  EXPECT_EQ(SentPermission(), 16);
  service_.SetProtectPermissionDocEdit(true);
  service_.SetProtectPermissionAnnoEdit(true);
  service_.SetProtectPermissionPrint(true);
  EXPECT_EQ(SentPermission(), 30);
}

// The three setters refuse a long text when it is set, not later in ProtectDocument, and the
// message starts with the name of the property.
TEST_F(ProtectionMockTest, PasswordsAndCommentAreLimitedTo255Bytes) {
  struct Setting {
    const char* name;
    const char* refusal;
    std::function<void(const std::string&)> set;
  };
  const Setting settings[] = {
      {"ProtectOpenPass", "開くパスワードは255バイト以下で設定してください。",
       [&](const std::string& v) { service_.SetProtectOpenPass(v); }},
      {"ProtectFullAccessPass", "フルアクセスパスワードは255バイト以下で設定してください。",
       [&](const std::string& v) { service_.SetProtectFullAccessPass(v); }},
      {"ProtectComment", "コメントは255バイト以下で設定してください。",
       [&](const std::string& v) { service_.SetProtectComment(v); }},
  };
  for (const Setting& setting : settings) {
    // 255 bytes is the longest text accepted. An error raised here would end the test, as nothing
    // catches it.
    setting.set(Repeat("a", 255));
    // 128 kana are fewer than 255 characters but take 256 bytes in Shift_JIS and 384 in UTF-8, so
    // a limit that counted characters would let them through.
    EXPECT_EQ(Raised([&] { setting.set(Repeat("あ", 128)); }).Description(),
              std::string(setting.name) + " : " + setting.refusal);
    EXPECT_EQ(Raised([&] { setting.set(Repeat("b", 256)); }).Description(),
              std::string(setting.name) + " : " + setting.refusal);
  }
  // The refused texts left the accepted ones in place.
  const std::string kept = Repeat("a", 255);
  // The permission is 0 because no flag was set. The three texts are equal, so this call does not
  // show which of them goes into which place.
  EXPECT_CALL(*api_, ProtectDocument(input_, _, 1, 0, kept, kept, kept));
  service_.ProtectDocument(input_, dir_.File("out.xdw"));
}

// Several rows break two rules at once, and the message shows which rule is tested first. The
// order is input length, output length, input present, output absent.
TEST_F(ProtectionMockTest, ProtectDocumentChecksItsPathsInOrder) {
  const std::string folder = dir_.Str(true);
  // Pads the folder name to exactly 256 bytes, one over the limit. The folder name itself must be
  // shorter than that, because the subtraction is unsigned and would wrap round to a huge count.
  const std::string longPath = folder + std::string(256 - folder.size(), 'x');
  const std::string hidden = dir_.Write(".hidden.xdw", "");
  const std::string existing = dir_.Write("exists.xdw", "");
  std::filesystem::create_directory(dir_.File("folder.xdw"));
  struct Case {
    std::string input, output, text;
  };
  // In the first row the output exists as well, yet the input length is reported. In the second
  // the input is missing too, yet the output length is reported, so both lengths come before any
  // look at the disk.
  const Case cases[] = {
      {longPath, existing, "入力ファイル名は255バイト以下で設定してください。"},
      {dir_.File("missing.xdw"), longPath, "出力ファイル名は255バイト以下で設定してください。"},
      {dir_.File("missing.xdw"), existing, dir_.File("missing.xdw") + "が見つかりません。"},
      // The search for normal files sees neither hidden files nor folders.
      {hidden, dir_.File("out.xdw"), hidden + "が見つかりません。"},
      {dir_.File("folder.xdw"), dir_.File("out.xdw"), dir_.File("folder.xdw") + "が見つかりません。"},
      {input_, existing, existing + "が既に存在しています。"},
  };
  // A refused path must not reach the API. This expectation is cleared after the loop, since the
  // last call of the test does get there.
  EXPECT_CALL(*api_, ProtectDocument(_, _, _, _, _, _, _)).Times(0);
  for (const Case& c : cases) {
    RaisedError error = Raised([&] { service_.ProtectDocument(c.input, c.output); });
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(), "ProtectDocument : " + c.text);
  }
  ::testing::Mock::VerifyAndClearExpectations(api_.get());
  // The paths are good this time, so the error is the API's own. Its text gets the same method
  // name in front as the refusals do.
  FailWith(static_cast<int>(0x80040003), "認証に失敗");
  EXPECT_EQ(Raised([&] { service_.ProtectDocument(input_, dir_.File("out.xdw")); }).Description(),
            "ProtectDocument : 認証に失敗");
}

// The output path is judged first, then the inputs in list order, and the merge call comes last.
// The list object is created on request and stays the same one for the service.
TEST_F(ProtectionMockTest, MergeRefusesWithoutInputsAndChecksEveryInputFirst) {
  const std::string out = dir_.File("merged.xdw");
  EXPECT_CALL(*api_, MergeXdwFiles(_)).Times(0);
  // The list was never asked for.
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(out); }).Description(),
            "MergeXdwDocument : 入力ファイルが登録されていません。");
  // An empty list.
  auto list = service_.RefMergeFileList();
  // A second request must return the same list. A fresh one would drop the files a caller has
  // already added.
  EXPECT_EQ(service_.RefMergeFileList(), list);
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(out); }).Description(),
            "MergeXdwDocument : 入力ファイルが登録されていません。");

  const std::string folder = dir_.Str(true);
  // The good file stands first, so both refused merges below hand it over before they meet the bad
  // second entry.
  list->AddData(input_);
  list->AddData(dir_.File("missing.xdw"));
  // Inputs before the one refused are handed over; the merge itself never starts.
  EXPECT_CALL(*api_, AddFile(input_)).Times(2);
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(out); }).Description(),
            "MergeXdwDocument : " + dir_.File("missing.xdw") + "が見つかりません。");
  // Entries are numbered from 1, so this removes the missing file and keeps input_. The path of
  // 256 bytes then takes its place.
  list->DeleteDataOfNumber(2);
  list->AddData(folder + std::string(256 - folder.size(), 'x'));
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(out); }).Description(),
            "MergeXdwDocument : 入力ファイル名は255バイト以下で設定してください。");

  // The list still holds its bad entry, yet the output is what gets reported. AddFile has also
  // used up its two expected calls, so handing over an input before the output check would fail
  // the test. A folder counts as an existing output just as a file does.
  for (const std::string& existing : {input_, dir_.Str()}) {
    EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(existing); }).Description(),
              "MergeXdwDocument : " + existing + "が既に存在しています。");
  }
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(folder + std::string(256 - folder.size(), 'y')); })
                .Description(),
            "MergeXdwDocument : 出力ファイル名は255バイト以下で設定してください。");
}

// The API gathers file names in a list of its own. It has to be cleared before the first AddFile,
// or names left by an earlier merge, even a refused one, would go into this document.
TEST_F(ProtectionMockTest, MergeStartsTheSharedListAfresh) {
  auto list = service_.RefMergeFileList();
  list->AddData(input_);
  ::testing::InSequence order;
  EXPECT_CALL(*api_, ClearFileList());
  EXPECT_CALL(*api_, AddFile(input_));
  EXPECT_CALL(*api_, MergeXdwFiles(dir_.File("m.xdw")));
  // The error is read after the merge. Reading it sooner would miss a failure of the merge itself.
  EXPECT_CALL(*api_, GetError());
  service_.MergeXdwDocument(dir_.File("m.xdw"));
  // The list stays as it was.
  EXPECT_EQ(list->Count(), 1);
}

// For an insert the order is document length, binder length, document present, binder present. The
// rows with two bad paths show which one is reported.
TEST_F(ProtectionMockTest, BinderPathsAreCheckedBeforeTheApiIsCalled) {
  const std::string folder = dir_.Str(true);
  const std::string longPath = folder + std::string(256 - folder.size(), 'x');
  const std::string binder = dir_.Write("b.xbd", "");
  EXPECT_CALL(*api_, CreateBinder(_)).Times(0);
  EXPECT_CALL(*api_, InsertDocumentToBinder(_, _, _)).Times(0);
  // The lambdas refer to the local paths and to the fixture, so they may run only while this test
  // is active.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { service_.CreateBinder(longPath); },
       "CreateBinder : ファイル名は255バイト以下で設定してください。"},
      {[&] { service_.CreateBinder(binder); }, "CreateBinder : " + binder + "が既に存在しています。"},
      {[&] { service_.CreateBinder(dir_.Str()); },
       "CreateBinder : " + dir_.Str() + "が既に存在しています。"},
      {[&] { service_.InsertDocumentToBinder(longPath, longPath, 1); },
       "InsertDocumentToBinder : XDWファイル名は255バイト以下で設定してください。"},
      {[&] { service_.InsertDocumentToBinder(input_, longPath, 1); },
       "InsertDocumentToBinder : バインダファイル名は255バイト以下で設定してください。"},
      {[&] { service_.InsertDocumentToBinder(dir_.File("none.xdw"), dir_.File("none.xbd"), 1); },
       "InsertDocumentToBinder : " + dir_.File("none.xdw") + "が見つかりません。"},
      {[&] { service_.InsertDocumentToBinder(input_, dir_.File("none.xbd"), 1); },
       "InsertDocumentToBinder : " + dir_.File("none.xbd") + "が見つかりません。"},
  };
  for (const auto& [call, text] : cases) EXPECT_EQ(Raised(call).Description(), text);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // The expectations of zero calls were cleared just above; otherwise the two calls below, which
  // do reach the API, would break them.
  FailWith(static_cast<int>(0x8007000B), "正しいフォーマットではありません。");
  // The position 7 is handed on unchanged. Whether it fits the binder is left to the API.
  EXPECT_CALL(*api_, InsertDocumentToBinder(input_, binder, 7));
  EXPECT_EQ(Raised([&] { service_.InsertDocumentToBinder(input_, binder, 7); }).Description(),
            "InsertDocumentToBinder : 正しいフォーマットではありません。");
  EXPECT_EQ(Raised([&] { service_.CreateBinder(dir_.File("new.xbd")); }).Description(),
            "CreateBinder : 正しいフォーマットではありません。");
}

class ProtectionStandInTest : public StandInTest {
 protected:
  // Gives the page widths in page order, so that documents made with different widths can be told
  // apart after a merge.
  std::vector<int> Widths(const std::string& path) {
    DocuWorksFileClass file;
    file.OpenXdw(path, 0);
    // The file is opened without a service, which would have filled in the version, so it is set
    // by hand.
    file.SetDocuWorksVersion("9.1.0");
    // Pages() is filled by this call, so it has to come before the loop.
    file.GetDocumentInformation();
    std::vector<int> widths;
    for (std::int16_t page = 1; page <= file.Pages(); ++page) {
      file.GetPageInformation(page);
      widths.push_back(file.PageWidth());
    }
    return widths;
  }
  DocuWorksClass service_;
};

// Checks the flags as they are read back from the written file. The two that were not set must be
// denied in the copy, while the original keeps its rights.
TEST_F(ProtectionStandInTest, AProtectedCopyCarriesThePermissions) {
  const std::string input = Document("原本.xdw", 1);
  const std::string output = dir_.File("保護.xdw");
  service_.SetProtectPermissionPrint(true);
  service_.SetProtectPermissionCopy(true);
  service_.SetProtectFullAccessPass("管理者の合言葉");
  service_.SetProtectComment("社外秘");
  service_.ProtectDocument(input, output);

  // The full access password alone does not stop a plain open; the open password further down
  // does.
  auto copy = service_.OpenXdw(output, 0);
  copy->GetDocumentInformation();
  EXPECT_FALSE(copy->PermissionOfDocumentEdit());
  EXPECT_FALSE(copy->PermissionOfAnnotationEdit());
  EXPECT_TRUE(copy->PermissionOfPrint());
  EXPECT_TRUE(copy->PermissionOfCopy());
  auto original = service_.OpenXdw(input, 0);
  original->GetDocumentInformation();
  EXPECT_TRUE(original->PermissionOfDocumentEdit());

  // A copy with an open password does not open without it.
  service_.SetProtectOpenPass("開ける言葉");
  const std::string sealed = dir_.File("封印.xdw");
  // The service keeps its settings between calls, so this copy carries the earlier permissions,
  // password and comment as well as the new open password.
  service_.ProtectDocument(input, sealed);
  DocuWorksFileClass file;
  EXPECT_EQ(Raised([&] { file.OpenXdw(sealed, 0); }).Description(),
            "OpenXdw : 認証に失敗したため文書を開くことができません、または認可されていない操作を行いました。"
            " [File=" + sealed + "]");
}

// The widths mark the sources: one page of 10000, two of 12000 and one of 14000 must come out in
// that order.
TEST_F(ProtectionStandInTest, DocumentsAreMergedInListOrder) {
  auto list = service_.RefMergeFileList();
  list->AddData(Document("a.xdw", 1, 10000));
  list->AddData(Document("b.xdw", 2, 12000));
  list->AddData(Document("c.xdw", 1, 14000));
  const std::string merged = dir_.File("まとめ.xdw");
  service_.MergeXdwDocument(merged);
  EXPECT_EQ(Widths(merged), (std::vector<int>{10000, 12000, 12000, 14000}));
  EXPECT_EQ(list->Count(), 3);

  // A missing input stops the merge before anything is written.
  list->AddData(dir_.File("gone.xdw"));
  const std::string second = dir_.File("二回目.xdw");
  EXPECT_EQ(Raised([&] { service_.MergeXdwDocument(second); }).Description(),
            "MergeXdwDocument : " + dir_.File("gone.xdw") + "が見つかりません。");
  // Three good inputs stand before the missing one, and still no partial file may be left behind.
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(ProtectionStandInTest, DocumentsGoIntoABinder) {
  const std::string binder = dir_.File("綴じ.xbd");
  service_.CreateBinder(binder);
  // Both documents are inserted at position 1. The second pushes the first to position 2, which is
  // why the name at 1 is the later one, without its extension.
  service_.InsertDocumentToBinder(Document("一.xdw", 1), binder, 1);
  service_.InsertDocumentToBinder(Document("二.xdw", 2), binder, 1);
  auto file = service_.OpenXdw(binder, 0);
  file->GetDocumentInformation();
  EXPECT_EQ(file->DocType(), "BINDER");
  EXPECT_EQ(file->Documents(), 2);
  EXPECT_EQ(file->GetDocumentNameInBinder(1), "二");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
