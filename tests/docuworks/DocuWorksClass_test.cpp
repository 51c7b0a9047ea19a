// The service object: its list of opened files and their life, the open checks with their
// retries (on a clock and waits the test controls), installation information and the end of
// the document API's use.
#include <ctime>
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// The constant does not fit a signed int, so the cast turns it into a negative number, and
// negative last errors are the ones treated as failures.
constexpr int kInUse = static_cast<int>(0x80070020);

// A clock that starts at a local time of day and moves on only by the waits.
class FakeClock {
 public:
  // Holds a reference to the waits, so they must outlive the clock. The time is worked out anew at
  // each reading as start plus slept milliseconds; setting sleptMs to 0 takes the clock back to
  // its start.
  FakeClock(FakeWaits& waits, int hour, int minute, int second, int milliseconds) : waits_(waits) {
    std::tm fields{};
    fields.tm_year = 2024 - 1900;
    // Months count from 0, so 9 is October. The year is given as years since 1900.
    fields.tm_mon = 9;
    fields.tm_mday = 10;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies. A fixed value could shift
    // the hour in some time zones and spoil the cases around midnight.
    fields.tm_isdst = -1;
    start_ = std::chrono::system_clock::from_time_t(std::mktime(&fields)) +
             std::chrono::milliseconds(milliseconds);
    // The clock belongs to the thread and captures this object, so a second FakeClock on the same
    // thread would replace the first.
    common::ThisThread().clock = [this] {
      return start_ + std::chrono::milliseconds(waits_.sleptMs);
    };
  }
  // Without this the thread would keep a function that points to a destroyed object.
  ~FakeClock() { common::ThisThread().clock = nullptr; }

 private:
  FakeWaits& waits_;
  std::chrono::system_clock::time_point start_;
};

class ServiceMockTest : public MockApiTest {
 protected:
  ServiceMockTest() {
    // Opening through the service also reads the version, so a usable default is needed in tests
    // that are about something else.
    ON_CALL(*api_, GetInformation(1)).WillByDefault(Return("9.1.0"));
  }
  // Counts the open calls in opens_.
  void CountOpens() {
    // This action sets no error, so whether an open counts as failed depends on what GetError
    // returns at that moment.
    ON_CALL(*api_, OpenXdw(_, _)).WillByDefault([this](const std::string&, int) { ++opens_; });
  }
  TempDir dir_;
  int opens_ = 0;
};

// RefDwFile follows the cursor of the list, and opening a file moves the cursor to the new entry.
TEST_F(ServiceMockTest, OpenedFilesAreKeptInOrderWithTheCursorOnTheLast) {
  const std::string first = dir_.Write("first.xdw", "");
  const std::string second = dir_.Write("second.xdw", "");
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(1));
  DocuWorksClass service;
  auto one = service.OpenXdw(first, 0);
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(2));
  auto two = service.OpenXdw(second, 1);

  EXPECT_EQ(two->DocuWorksVersion(), "9.1.0");
  EXPECT_EQ(two->DwPath(), second);
  EXPECT_EQ(service.RefDwFile(), two);
  EXPECT_EQ(service.RefDwFileData()->Count(), 2);
  EXPECT_EQ(service.RefDwFileData()->DataKeyOfNumber(2), "2");
  service.RefDwFileData()->TopData();
  EXPECT_EQ(service.RefDwFile(), one);
  service.RefDwFileData()->BottomData();
  // One step beyond the last entry there is no current file. The result is null, not an error and
  // not the last file again.
  service.RefDwFileData()->NextData();
  EXPECT_EQ(service.RefDwFile(), nullptr);
}

// The path is checked before the entry is made. That differs from a file which is found but cannot
// be opened: its entry stays in the list.
TEST_F(ServiceMockTest, AMissingPathIsRefusedBeforeAnythingIsAdded) {
  DocuWorksClass service;
  const std::string missing = dir_.File("無い.xdw");
  EXPECT_CALL(*api_, OpenXdw(_, _)).Times(0);
  RaisedError error = Raised([&] { service.OpenXdw(missing, 1); });
  EXPECT_EQ(error.Number(), 6300);
  EXPECT_EQ(error.Description(), "OpenXdw : " + missing + "が見つかりません。");
  EXPECT_EQ(service.RefDwFileData()->Count(), 0);
}

TEST_F(ServiceMockTest, AFileThatFailsToOpenStaysInTheList) {
  DocuWorksClass service;
  const std::string notDocument = dir_.Write("a.pdf", "");
  EXPECT_EQ(Raised([&] { service.OpenXdw(notDocument, 1); }).Description(),
            "OpenXdw : DocuWorks文書以外はオープンできません。 [File=" + notDocument + "]");
  ASSERT_EQ(service.RefDwFileData()->Count(), 1);
  // Handle 0 marks an entry whose document was not opened.
  EXPECT_EQ(service.RefDwFile()->DocumentHandle(), 0);

  // A version that cannot be read fails after the document was opened; it stays open.
  const std::string document = dir_.Write("b.xdw", "");
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(8));
  // The error is set inside the action, so it appears only when the version is read. Set earlier,
  // it would already fail the open, and this case would not be reached.
  ON_CALL(*api_, GetInformation(1)).WillByDefault([this](int) {
    FailWith(-501, "xdwapi.dllの関数の呼び出しに失敗しました。(VeskDwObject)");
    return std::string();
  });
  EXPECT_EQ(Raised([&] { service.OpenXdw(document, 1); }).Description(),
            "GetInformation : xdwapi.dllの関数の呼び出しに失敗しました。(VeskDwObject)");
  EXPECT_EQ(service.RefDwFileData()->Count(), 2);
  // The caller gets an exception and no pointer, so the open document can be reached only through
  // the list.
  EXPECT_EQ(service.RefDwFile()->DocumentHandle(), 8);
}

// Unknown words, the empty text and a known word in small letters all fall back to code 1, the
// version, without an error.
TEST_F(ServiceMockTest, InformationKeywordsAreComparedExactly) {
  const std::pair<const char*, int> cases[] = {
      {"VERSION", 1},         {"INSTALLPATH", 2},        {"BINPATH", 3},
      {"PLUGINPATH", 4},      {"FOLDERROOTPATH", 5},     {"USERFOLDERPATH", 6},
      {"SYSTEMFOLDERPATH", 7}, {"RECEIVEFOLDERPATH", 8}, {"SENDFOLDERPATH", 9},
      {"DWINPUTPATH", 10},    {"DWDESKPATH", 11},        {"DWVIEWERPATH", 12},
      {"DWVLTPATH", 13},      {"installpath", 1},        {"OTHER", 1},
      {"", 1}};
  DocuWorksClass service;
  for (const auto& [keyword, code] : cases) {
    // The expectation names the code, so a wrong mapping fails here. The returned text holds the
    // keyword, which shows that the answer is passed on unchanged.
    EXPECT_CALL(*api_, GetInformation(code)).WillOnce(Return(std::string("item ") + keyword));
    EXPECT_EQ(service.GetInformation(keyword), std::string("item ") + keyword);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(ServiceMockTest, OnlyANegativeLastErrorFailsAnInformationRead) {
  DocuWorksClass service;
  // A positive last error does not count as a failure, so the version still comes back.
  FailWith(6, "");
  EXPECT_EQ(service.DocuWorksVersion(), "9.1.0");
  FailWith(static_cast<int>(0x80040002), "存在しません");
  EXPECT_EQ(Raised([&] { service.DocuWorksVersion(); }).Description(),
            "GetInformation : 存在しません");
}

TEST_F(ServiceMockTest, FinalizeChecksItsCallAndTheOthersPassStraightThrough) {
  DocuWorksClass service;
  EXPECT_CALL(*api_, Finalize());
  service.Finalize();
  FailWith(-501, "missing");
  EXPECT_CALL(*api_, Finalize());
  EXPECT_EQ(Raised([&] { service.Finalize(); }).Description(), "Finalize : missing");

  // The error -501 is still set, yet this call and GlobalFree go through. Neither looks at the
  // last error, and -1 is handed back as a plain result.
  EXPECT_CALL(*api_, IsEnabledForOcr()).WillOnce(Return(-1));
  EXPECT_EQ(service.IsEnabledForOcr(), -1);
  EXPECT_CALL(*api_, GlobalFree(1234));
  EXPECT_NO_THROW(service.GlobalFree(1234));
  EXPECT_EQ(service.GetProcessId(), static_cast<std::int32_t>(getpid()));
}

// The part before the first dot is returned as text. Without a dot it is the whole text, with a
// leading dot it is empty, and nothing checks that it is a number.
TEST_F(ServiceMockTest, GetPartOfMajorVersion) {
  DocuWorksClass service;
  const std::pair<const char*, const char*> cases[] = {
      {"9.0.3", "9"}, {"10.1.0", "10"}, {"12", "12"}, {"", ""}, {".5", ""}, {"abc.d", "abc"}};
  for (const auto& [version, major] : cases) {
    EXPECT_EQ(service.GetPartOfMajorVersion(version), major) << version;
  }
}

TEST_F(ServiceMockTest, RetryOpenCheckWithoutTimeTestsNothing) {
  FakeClock clock(waits_, 12, 0, 0, 0);
  DocuWorksClass service;
  EXPECT_CALL(*api_, OpenXdw(_, _)).Times(0);
  EXPECT_FALSE(service.RetryOpenCheck("/data/a.xdw", 0));
  EXPECT_FALSE(service.RetryOpenCheck("/data/a.xdw", -5));
}

// One round takes 3 s: 29 waits of 100 ms between 30 attempts, then 100 ms more. For 10 s the
// rounds end at 3, 6, 9 and 12 s; 9 is still short, so a fourth round runs and makes 120 opens.
// The time is looked at between rounds, so even 1 s costs a full round.
TEST_F(ServiceMockTest, RetryOpenCheckTestsUntilTheTimeHasPassed) {
  struct Case {
    const char* name;
    int hour, minute, second, milliseconds;
    int seconds;
    int opens;  // each check makes 30 attempts over 2.9 s, then 100 ms pass before the next
  };
  // In the last row the rounds end 3 s and 6 s after the start, and 6 passes the limit of 5, which
  // gives 60 opens. Counted from midnight the readings would be 1 s and 4 s, and a third round
  // would follow.
  const Case cases[] = {
      {"one second", 12, 0, 0, 0, 1, 30},
      {"ten seconds", 12, 0, 0, 0, 10, 120},
      // After midnight the reading starts again from 0 and counts from the start instead.
      {"across midnight", 23, 59, 59, 500, 2, 30},
      {"across midnight, longer", 23, 59, 58, 0, 5, 60},
  };
  FailWith(kInUse, "ファイルが使用中です。");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one waits object. Time slept in the row before would otherwise move the start
    // of this row's clock.
    waits_.sleptMs = 0;
    opens_ = 0;
    CountOpens();
    FakeClock clock(waits_, c.hour, c.minute, c.second, c.milliseconds);
    DocuWorksClass service;
    EXPECT_FALSE(service.RetryOpenCheck("/data/a.xdw", c.seconds));
    EXPECT_EQ(opens_, c.opens);
    // The objects used for the attempts must not pile up in the list of opened files.
    EXPECT_EQ(service.RefDwFileData()->Count(), 0);
  }
}

TEST_F(ServiceMockTest, RetryOpenCheckSucceedsAsSoonAsTheFileIsFree) {
  FakeClock clock(waits_, 12, 0, 0, 0);
  CountOpens();
  // Free from the 35th attempt on: the second check gets it.
  ON_CALL(*api_, GetError()).WillByDefault([this] { return opens_ < 35 ? kInUse : 0; });
  DocuWorksClass service;
  EXPECT_TRUE(service.RetryOpenCheck("/data/a.xdw", 10));
  EXPECT_EQ(opens_, 35);
}

class ServiceStandInTest : public StandInTest {};

// Every obstacle gives false instead of an exception: held by another object, the wrong kind of
// file, the right name with wrong content, or no file at all.
TEST_F(ServiceStandInTest, OpenCheckTellsWhetherTheFileCanBeOpenedForUpdate) {
  const std::string free = Document("free.xdw", 1);
  const std::string held = Document("held.xdw", 1);
  const std::string text = dir_.Write("text.txt", "plain text");
  const std::string fake = dir_.Write("fake.xdw", "plain text");
  DocuWorksClass service;
  auto holder = service.OpenXdw(held, 1);

  DocuWorksClass checker;
  EXPECT_TRUE(checker.OpenCheck(free));
  EXPECT_FALSE(checker.OpenCheck(held));
  EXPECT_FALSE(checker.OpenCheck(text));
  EXPECT_FALSE(checker.OpenCheck(fake));
  EXPECT_FALSE(checker.OpenCheck(dir_.File("missing.xdw")));
  EXPECT_EQ(checker.RefDwFileData()->Count(), 0);
  // The check closed what it opened.
  DocuWorksFileClass other;
  // Opening for update would be refused if the check had kept its own handle open.
  EXPECT_NO_THROW(other.OpenXdw(free, 1));
}

TEST_F(ServiceStandInTest, RetryOpenCheckOnAFreeFileSucceedsAtOnce) {
  const std::string path = Document("free.xdw", 1);
  DocuWorksClass service;
  EXPECT_TRUE(service.RetryOpenCheck(path, 1));
  // The first attempt comes before the first wait, so a free file costs no time.
  EXPECT_EQ(waits_.sleeps, 0);
}

// A file object closes its document when its last owner lets go. The service's list is one owner,
// and a caller who keeps the returned pointer is another.
TEST_F(ServiceStandInTest, EndingTheServiceClosesTheDocumentsNobodyElseHolds) {
  const std::string first = Document("first.xdw", 1);
  const std::string second = Document("second.xdw", 2);
  DocuWorksClass checker;
  std::shared_ptr<DocuWorksFileClass> kept;
  {
    DocuWorksClass service;
    // The returned pointer is dropped, which leaves the service as the only owner of this
    // document.
    service.OpenXdw(first, 1);
    kept = service.OpenXdw(second, 1);
    EXPECT_FALSE(checker.OpenCheck(first));
    EXPECT_FALSE(checker.OpenCheck(second));
  }
  EXPECT_TRUE(checker.OpenCheck(first));
  // The pointer in kept still holds the second document, and it goes on working without the
  // service until it is reset.
  EXPECT_FALSE(checker.OpenCheck(second));
  kept->GetDocumentInformation();
  EXPECT_EQ(kept->Pages(), 2);
  kept.reset();
  EXPECT_TRUE(checker.OpenCheck(second));
}

// The list outlives its service here. For the document to be free, the service has to let go of
// the entries when it ends; dropping its own pointer to the list would not be enough.
TEST_F(ServiceStandInTest, AListHeldBeyondTheServiceKeepsNoDocumentOpen) {
  const std::string path = Document("doc.xdw", 1);
  common::StructuredDataPtr list;
  {
    DocuWorksClass service;
    service.OpenXdw(path, 1);
    list = service.RefDwFileData();
  }
  DocuWorksClass checker;
  EXPECT_TRUE(checker.OpenCheck(path));
}

TEST_F(ServiceStandInTest, InstallationInformation) {
  DocuWorksClass service;
  EXPECT_EQ(service.DocuWorksVersion(), "9.1.0");
  EXPECT_EQ(service.GetPartOfMajorVersion(service.DocuWorksVersion()), "9");
  EXPECT_EQ(Raised([&] { service.GetInformation("PLUGINPATH"); }).Description(),
            "GetInformation : 問い合わせた情報(インストール情報、属性値など)は存在しません。");
  auto file = service.OpenXdw(Document("a.xdw", 1), 0);
  EXPECT_EQ(file->DocuWorksVersion(), "9.1.0");
  // A document is still open at this point, and ending the use of the API must not raise for that
  // reason.
  EXPECT_NO_THROW(service.Finalize());
}

TEST(ServiceWithoutApiTest, AThreadWithoutItsDocumentApiGetsAnError) {
  // The rest of the test means something only on a thread without an API object, so it stops here
  // if one was left behind.
  ASSERT_EQ(docuworks::ThisDocuWorksThread().gcDwApi, nullptr);
  DocuWorksClass service;
  EXPECT_EQ(Raised([&] { service.Finalize(); }).Number(), common::kErrObjectNotSet);
  // OpenCheck turns the same missing object into a plain false, where Finalize raises.
  EXPECT_FALSE(service.OpenCheck("/data/a.xdw"));
}

}  // namespace
}  // namespace veskolm::docuworks::testing
