// Page editing: extracting, inserting, deleting and rotating pages of real stand-in documents,
// the error texts of each member, the automatic rotation that calls the document API itself,
// and closing.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "docuworks/modXdwApi.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

class FilePagesStandInTest : public StandInTest {
 protected:
  // Page widths of the document, first to last.
  std::vector<int> Widths(const std::string& path) {
    // Reads through a new file object, so the result shows what was saved in the file and not the
    // state of the object that edited it.
    DocuWorksFileClass file;
    file.OpenXdw(path, 0);
    file.SetDocuWorksVersion("9.1.0");
    file.GetDocumentInformation();
    std::vector<int> widths;
    for (std::int16_t page = 1; page <= file.Pages(); ++page) {
      file.GetPageInformation(page);
      widths.push_back(file.PageWidth());
    }
    return widths;
  }
};

// Widths step by step: the document starts as 21000, 21000. Inserting at 2 gives 21000, 10000,
// 10000, 21000; deleting page 1 leaves 10000, 10000, 21000; turning the new page 1 by 90 degrees
// makes its height of 29700 its width.
TEST_F(FilePagesStandInTest, PagesAreExtractedInsertedDeletedAndRotated) {
  const std::string path = Document("本体.xdw", 2, 21000);
  const std::string other = Document("差し込み.xdw", 2, 10000);
  const std::string extracted = dir_.File("抜き出し.xdw");
  {
    DocuWorksFileClass file;
    file.OpenXdw(path, 1);
    // The output must not exist yet; the API refuses an existing file, as the next test shows.
    file.GetPage(2, extracted);
    file.InsertDocument(2, other);
    file.DeletePage(1);
    file.RotatePage(1, 90);
    file.SaveDocument();
  }
  // Page 1 was deleted; the inserted pages come first, the first of them turned by 90 degrees.
  EXPECT_EQ(Widths(path), (std::vector<int>{29700, 10000, 21000}));
  EXPECT_EQ(Widths(extracted), (std::vector<int>{21000}));
}

TEST_F(FilePagesStandInTest, WhatTheApiRefusesComesBackWithTheMembersName) {
  const std::string path = Document("doc.xdw", 1);
  const std::string existing = Document("exists.xdw", 1);
  DocuWorksFileClass file;
  file.OpenXdw(path, 1);
  // Nothing is checked before the call: an existing output is the API's to refuse.
  EXPECT_EQ(Raised([&] { file.GetPage(1, existing); }).Description(),
            "GetPage : 出力に指定したパスのファイルがすでに存在しています。");
  EXPECT_EQ(Raised([&] { file.DeletePage(5); }).Description(),
            "DeletePage : 関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(Raised([&] { file.InsertDocument(1, dir_.File("none.xdw")); }).Description(),
            "InsertDocument : 入力に指定したパスのファイルが見つかりません。");
  // The document stays open and usable after a failure.
  file.GetDocumentInformation();
  EXPECT_EQ(file.Pages(), 1);
}

// Closing sets the handle to 0. A second close is harmless, but any page edit then fails with the
// invalid handle error, and the file can be opened for update by another object.
TEST_F(FilePagesStandInTest, AClosedDocumentIsNotClosedAgain) {
  const std::string path = Document("doc.xdw", 1);
  DocuWorksFileClass file;
  file.OpenXdw(path, 1);
  file.CloseDocument();
  EXPECT_EQ(file.DocumentHandle(), 0);
  EXPECT_NO_THROW(file.CloseDocument());
  EXPECT_EQ(Raised([&] { file.DeletePage(1); }).Description(),
            "DeletePage : DocuWorksハンドルが不正です。(VeskDwObject)");
  // The file is free for others at once.
  DocuWorksFileClass other;
  EXPECT_NO_THROW(other.OpenXdw(path, 1));
}

class FilePagesMockTest : public MockApiTest {};

TEST_F(FilePagesMockTest, EachMemberSendsItsArgumentsAndRaisesWithItsName) {
  DocuWorksFileClass file;
  file.SetDocumentHandle(9);
  EXPECT_CALL(*api_, SetDocumentHandle(9)).Times(::testing::AtLeast(1));
  EXPECT_CALL(*api_, GetPage(2, "/out.xdw"));
  EXPECT_CALL(*api_, InsertDocument(3, "/in.xdw"));
  EXPECT_CALL(*api_, ReducePageNoise(4, 2));
  EXPECT_CALL(*api_, RotatePage(5, 270));
  EXPECT_CALL(*api_, DeletePage(6));
  // Every call now reports an error, so one pass checks both things: the arguments arrive at the
  // API first, and the error raised afterwards carries the member's own name.
  FailWith(static_cast<int>(0x80070057), "関数の引数に仕様外の値を渡しました。");
  struct Case {
    std::function<void()> call;
    const char* name;
  };
  const Case cases[] = {
      {[&] { file.GetPage(2, "/out.xdw"); }, "GetPage"},
      {[&] { file.InsertDocument(3, "/in.xdw"); }, "InsertDocument"},
      {[&] { file.ReducePageNoise(4, 2); }, "ReducePageNoise"},
      {[&] { file.RotatePage(5, 270); }, "RotatePage"},
      {[&] { file.DeletePage(6); }, "DeletePage"},
  };
  for (const Case& c : cases) {
    RaisedError error = Raised(c.call);
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(), std::string(c.name) + " : 関数の引数に仕様外の値を渡しました。");
  }
  // The handle was never opened, so it is taken away before the file object ends and tries to
  // close it.
  file.SetDocumentHandle(0);
}

// The error is put in place after the open, and neither close raises it. The second close is still
// sent, with handle 0, so CloseDocument does not itself skip an object without a document.
TEST_F(FilePagesMockTest, CloseDocumentReadsNoErrorAndForgetsTheHandle) {
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(11));
  DocuWorksFileClass file;
  file.OpenXdw("/a.xdw", 1);
  FailWith(-100, "DocuWorksハンドルが不正です。(VeskDwObject)");
  ::testing::InSequence order;
  EXPECT_CALL(*api_, SetDocumentHandle(11));
  EXPECT_CALL(*api_, CloseXdw());
  EXPECT_CALL(*api_, SetDocumentHandle(0));
  EXPECT_CALL(*api_, CloseXdw());
  file.CloseDocument();
  file.CloseDocument();
  EXPECT_EQ(file.DocumentHandle(), 0);
}

// The automatic rotation, against a stand-in function in place of the library's.
class RotatePageAutoTest : public MockApiTest {
 protected:
  // The replacement is set outside the test object and would stay in place after it, so it is
  // taken out here.
  ~RotatePageAutoTest() override { SetXdwRotatePageAutoFunction(nullptr); }
  // The rotation is replaced through a plain function pointer, which can carry no state. The
  // result to return and the arguments received therefore live in static members.
  static inline int result_ = 0;
  static inline std::int32_t handle_ = 0;
  static inline int page_ = 0;
  // Starts as a non-null address, so the null check in the first case proves that the function was
  // called and was given null.
  static inline void* reserved_ = &result_;
  static int Rotate(std::int32_t handle, int page, void* reserved) {
    handle_ = handle;
    page_ = page;
    reserved_ = reserved;
    return result_;
  }
};

TEST_F(RotatePageAutoTest, CallsTheApiItselfAndTurnsItsResultIntoAMessage) {
  SetXdwRotatePageAutoFunction(&Rotate);
  DocuWorksFileClass file;
  file.SetDocumentHandle(31);
  // The DwApi object plays no part: neither its document nor its last error is touched.
  auto strict = std::make_shared<veskolm::testing::StrictMockDwApi>();
  // A strict mock fails on any call without an expectation, and none is set, so a single use of
  // the DwApi object by the rotation would fail the test.
  docuworks::ThisDocuWorksThread().gcDwApi = strict;

  struct Case {
    int result;
    const char* message;  // null: no error
  };
  // Any result other than 0 is an error here, even the positive 5, unlike page text, where
  // positive codes pass. Codes without a text of their own get the general message.
  const Case cases[] = {
      {0, nullptr},
      {static_cast<int>(0x80040004),
       "無効な操作(回転できないページに対して回転、白黒イメージでないページに対してノイズ除去等)を行いました。"},
      {static_cast<int>(0x80070020), "ファイルが使用中です。"},
      {static_cast<int>(0x80001234), "予期しないエラーが発生しました。"},
      {5, "予期しないエラーが発生しました。"},
  };
  for (const Case& c : cases) {
    result_ = c.result;
    if (!c.message) {
      // 70000 does not fit in 16 bits, so this also shows that the page number reaches the
      // function uncut and unchecked.
      EXPECT_NO_THROW(file.RotatePageAuto(70000));
    } else {
      RaisedError error = Raised([&] { file.RotatePageAuto(70000); });
      EXPECT_EQ(error.Number(), 6300);
      EXPECT_EQ(error.Description(), std::string("RotatePageAuto : ") + c.message);
    }
    EXPECT_EQ(handle_, 31);
    EXPECT_EQ(page_, 70000);
    EXPECT_EQ(reserved_, nullptr);
  }
  // Must come before the file object ends: closing handle 31 would call the strict mock.
  file.SetDocumentHandle(0);
}

// The two steps of binding fail differently: a library that cannot be loaded gives the
// file-not-found error with its name, and a function missing from a loaded library gives error 453
// with both names.
TEST(XdwApiBindingTest, AMissingLibraryOrFunctionRaisesThePlatformsErrors) {
  RaisedError library = Raised([] { BindXdwApiFunction("libnosuchxdwapi.so", "XDW_RotatePageAuto"); });
  EXPECT_EQ(library.Number(), common::kErrFileNotFound);
  EXPECT_EQ(library.Description(), "ファイルが見つかりません。: libnosuchxdwapi.so");

  RaisedError function = Raised([] { BindXdwApiFunction("libxdwapi.so", "XDW_NoSuchFunction"); });
  EXPECT_EQ(function.Number(), 453);
  EXPECT_EQ(function.Description(),
            "DLL エントリ ポイント XDW_NoSuchFunction が libxdwapi.so 内に見つかりません。");

  EXPECT_NE(BindXdwApiFunction("libxdwapi.so", "XDW_RotatePage"), nullptr);
}

TEST(XdwErrorMessageTest, UsesTheApisMessageTable) {
  EXPECT_EQ(GetXdwErrorMessage(static_cast<std::int32_t>(0x800E0005)),
            "ネットワーク関連のエラーです(ネットワークパスが間違っている、ログオンに失敗したなど)。");
  // The lookup has no text for success, so 0 gives the general error message. A caller has to test
  // for 0 before asking for a message.
  EXPECT_EQ(GetXdwErrorMessage(0), "予期しないエラーが発生しました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
