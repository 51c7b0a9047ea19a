// Binding of the document API library, the version gates, the last error and its messages, and
// the object without a wrapper.
#include <gtest/gtest.h>

#include "WrapperSupport.h"
#include "dwobject/DwApiErrorCode.h"
#include "dwobject/XdwApiLibrary.h"
#include "platform/registry/Registry.h"
#include "support/MockDwApi.h"

namespace veskolm::dwobject::testing {
namespace {

namespace reg = veskolm::platform::registry;

TEST(DwApiInstalledTest, LoadsTheLibraryOfTheProgramFolderWithTheVersionTheBuildRegistered) {
  ScopedEnv noRedirect("VESKOLM_REGISTRY_DIR", "");
  auto api = CreateDwApi();
  EXPECT_EQ(api->GetError(), 0);
  EXPECT_EQ(api->GetErrorMessage(), "処理は正常に終了しました。(VeskDwObject)");
  EXPECT_EQ(api->CheckVersion(9, 1, 0), 1);
  EXPECT_EQ(api->CheckVersion(9, 1, 1), 0);
  EXPECT_EQ(api->GetInformation(1), "9.1.0");
  // The information call answers the text's size, which passes as a positive code.
  EXPECT_EQ(api->GetError(), 6);
}

// The main program ends the API's use at every quit: one that filed no document must not load
// the library (and the libraries under it) for that alone. Each test runs in a process of its
// own, which has loaded nothing before.
TEST(DwApiEndTest, EndingTheUseLoadsNoLibraryThatWasNeverLoaded) {
  if (XdwApiLibraryLoaded()) GTEST_SKIP() << "another test of this process loaded the library";
  {
    // The program asks for the last error after ending the use, as it does after every call.
    auto unused = CreateDwApi();
    unused->Finalize();
    EXPECT_EQ(unused->GetError(), 0);
    EXPECT_EQ(unused->GetErrorMessage(), "処理は正常に終了しました。(VeskDwObject)");
  }
  EXPECT_FALSE(XdwApiLibraryLoaded());
  auto used = CreateDwApi();
  EXPECT_EQ(used->GetError(), 0);
  ASSERT_TRUE(XdwApiLibraryLoaded());
  auto ending = CreateDwApi();
  ending->Finalize();
  EXPECT_EQ(ending->GetError(), 0);
}

TEST_F(WrapperTest, WithoutTheLibraryCreationSucceedsAndCallsReportMissingFunctions) {
  auto api = WithLibrary("libxdwapi_absent.so");
  EXPECT_EQ(api->GetError(), -500);
  EXPECT_EQ(api->GetErrorMessage(), "xdwapi.dllのロードに失敗しました。(VeskDwObject)");
  api->OpenXdw(Document("a.xdw", 1), 1);
  EXPECT_EQ(api->GetError(), -501);
  EXPECT_EQ(api->GetErrorMessage(), "xdwapi.dllの関数の呼び出しに失敗しました。(VeskDwObject)");
  // The version was never read.
  EXPECT_EQ(api->CheckVersion(0, 0, 0), 1);
  EXPECT_EQ(api->CheckVersion(8, 0, 0), 0);
  EXPECT_EQ(api->IsEnabledForOcr(), 1);
  EXPECT_EQ(api->GetError(), -501);
  // Members that only record or read kept values still work.
  api->SetDocumentHandle(77);
  EXPECT_EQ(api->GetError(), 0);
  EXPECT_EQ(api->DocumentHandle(), 77);
  api->SetXdwCreateOption("FIT", "LOSSLESS", 0, 0, 0, 0, 0);
  EXPECT_EQ(api->GetError(), 0);
  api->AddFile("x.xdw");
  api->MergeXdwFiles(dir_.File("m.xdw"));
  EXPECT_EQ(api->GetError(), -501);
  EXPECT_EQ(api->GetInformation(1), "");
}

TEST_F(WrapperTest, APartialLibraryGivesMinus501ForItsMissingFunctionsOnly) {
  std::string path = Document("p.xdw", 2);
  auto api = WithLibrary(kPartialLibrary);
  ASSERT_EQ(api->GetError(), 0);
  // 9.1.0 installed: the extended open is required and missing; no fall-back.
  api->OpenXdw(path, 1);
  EXPECT_EQ(api->GetError(), -501);

  InstallVersion(9, 0, 0);
  auto older = WithLibrary(kPartialLibrary);
  older->OpenXdw(path, 1);
  ASSERT_EQ(older->GetError(), 0);
  older->DeletePage(1);
  EXPECT_EQ(older->GetError(), 0);
  older->SaveDocument();
  EXPECT_EQ(older->GetError(), -501);
  older->DeleteDocumentInBinder(1);
  EXPECT_EQ(older->GetError(), -501);
  older->CloseXdw();
  EXPECT_EQ(older->GetError(), 0);
}

TEST_F(WrapperTest, VersionGatesFollowTheRegistry) {
  struct Case {
    std::uint32_t major, minor, patch;
    std::int32_t ocr;
  };
  // OCR: below 9.0.0 yes; exactly 9.0.0 no; 9.0.1 and later as the library says (the stand-in
  // runs OCR where its language data are installed, as the build's packages make sure).
  for (Case c : {Case{8, 3, 9, 1}, Case{9, 0, 0, 0}, Case{9, 0, 1, 1}, Case{10, 0, 0, 1}}) {
    InstallVersion(c.major, c.minor, c.patch);
    auto api = WithLibrary(kXdwApiLibraryName);
    api->SetDocumentHandle(0);
    EXPECT_EQ(api->IsEnabledForOcr(), c.ocr) << c.major << "." << c.minor << "." << c.patch;
    EXPECT_EQ(api->GetError(), 0);
  }
  InstallVersion(7, 3, 0, kOldSystemInfoKey);
  auto old = WithLibrary(kXdwApiLibraryName);
  EXPECT_EQ(old->CheckVersion(7, 3, 0), 1);
  EXPECT_EQ(old->CheckVersion(7, 4, 0), 0);

  reg::DeleteKey(reg::Hive::LocalMachine, "SOFTWARE");
  auto none = WithLibrary(kXdwApiLibraryName);
  EXPECT_EQ(none->CheckVersion(0, 0, 0), 1);
  EXPECT_EQ(none->CheckVersion(0, 0, 1), 0);
  // The plain open serves a version below 9.0.1.
  none->OpenXdw(Document("v.xdw", 1), 0);
  EXPECT_EQ(none->GetError(), 0);
  none->CloseXdw();

  // A version stored as a text reads as the largest number.
  reg::SetStringValue(reg::Hive::LocalMachine, kSystemInfoKey, "MajorVersion", "9");
  auto text = WithLibrary(kXdwApiLibraryName);
  EXPECT_EQ(text->CheckVersion(4000, 0, 0), 1);
}

TEST_F(WrapperTest, WithoutAWrapperMembersDoNothingUntilOneIsMadeAgain) {
  int attempts = 0;
  DwApi api([&]() -> std::unique_ptr<CDocuWorks> {
    if (attempts++ == 0) return nullptr;
    return std::make_unique<CDocuWorks>(kXdwApiLibraryName);
  });
  EXPECT_EQ(api.GetError(), 0);
  EXPECT_EQ(api.GetErrorMessage(), "CDocuWorksオブジェクトが生成されていません。");
  api.OpenXdw(Document("w.xdw", 1), 0);
  EXPECT_EQ(api.DocumentHandle(), 0);
  EXPECT_EQ(api.CheckVersion(0, 0, 0), 0);
  // The second creation-option setter is not one of the members that make a missing wrapper.
  api.SetXdwCreateOptionEx2("FIT", "NORMAL", 0, 0, 0, 0, 0, 0, "A3");
  EXPECT_EQ(attempts, 1);
  // One of the members that make a missing wrapper again.
  api.AddFile("x.xdw");
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(api.GetErrorMessage(), "処理は正常に終了しました。(VeskDwObject)");
}

TEST(DwApiErrorMessageTest, MessagesOfTheCodes) {
  struct Case {
    std::uint32_t code;
    const char* message;
  };
  const Case cases[] = {
      {static_cast<std::uint32_t>(-100), "DocuWorksハンドルが不正です。(VeskDwObject)"},
      {static_cast<std::uint32_t>(-101), "アノテーションハンドルが不正です。(VeskDwObject)"},
      {static_cast<std::uint32_t>(-102), "ファイルのオープンに失敗しました。(VeskDwObject)"},
      {static_cast<std::uint32_t>(-103),
       "インストールされているDocuWorksが対応していないAPIです。(VeskDwObject)"},
      {0x80070020u, "ファイルが使用中です。"},
      {0x80070057u, "関数の引数に仕様外の値を渡しました。"},
      {0x800E0005u,
       "ネットワーク関連のエラーです(ネットワークパスが間違っている、ログオンに失敗したなど)。"},
      {0x80070006u, "予期しないエラーが発生しました。"},
      {1u, "予期しないエラーが発生しました。"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DwApiErrorMessage(static_cast<std::int32_t>(c.code)), c.message) << std::hex << c.code;
  }
  EXPECT_EQ(XdwResultMessage(-100), "予期しないエラーが発生しました。");
}

TEST_F(WrapperTest, TwoObjectsKeepTheirOwnStateAndTheDocumentLayerCanMockTheInterface) {
  auto first = CreateDwApi();
  auto second = CreateDwApi();
  first->OpenXdw(Document("one.xdw", 1), 0);
  EXPECT_EQ(first->GetError(), 0);
  EXPECT_NE(first->DocumentHandle(), 0);
  EXPECT_EQ(second->DocumentHandle(), 0);
  second->SaveDocument();
  EXPECT_EQ(second->GetError(), -100);
  EXPECT_EQ(first->GetError(), 0);
  first->CloseXdw();

  // Held through the interface, as the document layer holds the thread's object.
  std::shared_ptr<IDwApi> held = std::move(second);
  held->SetDocumentHandle(first->DocumentHandle());
  EXPECT_EQ(held->DocumentHandle(), first->DocumentHandle());
  held.reset();

  veskolm::testing::MockDwApi mock;
  EXPECT_CALL(mock, GetError()).WillOnce(::testing::Return(static_cast<int>(0x80070020)));
  IDwApi& api = mock;
  EXPECT_EQ(api.GetError(), static_cast<int>(0x80070020));
}

}  // namespace
}  // namespace veskolm::dwobject::testing
