// Opening, saving and closing a file object: the name check, the retries while another holder
// has the file open for update, and that only SaveDocument writes.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// The only code that makes an open try again; any other error ends the attempts.
constexpr int kInUse = static_cast<int>(0x80070020);
const char* kInUseText = "ファイルが使用中です。";

class FileOpenMockTest : public MockApiTest {};

// The check ignores case and asks for no dot, so "axbd" passes. "a.xdw.bak" ends in "bak", the
// full-width letters are different characters, and "xd" is too short. The refused path is repeated
// in the message.
TEST_F(FileOpenMockTest, OnlyTheLastThreeCharactersDecideWhetherAFileIsADocument) {
  struct Case {
    std::string path;
    bool accepted;
  };
  const Case cases[] = {
      {"/data/a.xdw", true},   {"/data/B.XBD", true},   {"/data/c.Xct", true},
      {"/data/axbd", true},    {"/data/書類.xdw", true}, {"/data/a.pdf", false},
      {"/data/a.xdw.bak", false}, {"/data/ｘｄｗ", false}, {"xd", false},
  };
  for (const Case& c : cases) {
    DocuWorksFileClass file;
    if (c.accepted) {
      EXPECT_NO_THROW(file.OpenXdw(c.path, 0)) << c.path;
      continue;
    }
    RaisedError error = Raised([&] { file.OpenXdw(c.path, 0); });
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(),
              "OpenXdw : DocuWorks文書以外はオープンできません。 [File=" + c.path + "]");
  }
}

// An empty argument falls back to the path set before. A fresh object has none, so the name check
// refuses the empty path and the message shows nothing after "File=".
TEST_F(FileOpenMockTest, AnEmptyPathMeansTheStoredOne) {
  DocuWorksFileClass fresh;
  EXPECT_EQ(Raised([&] { fresh.OpenXdw("", 1); }).Description(),
            "OpenXdw : DocuWorks文書以外はオープンできません。 [File=]");

  DocuWorksFileClass file;
  file.SetDwPath("/data/stored.xdw");
  EXPECT_CALL(*api_, OpenXdw("/data/stored.xdw", 1));
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(77));
  file.OpenXdw("", 1);
  EXPECT_EQ(file.DocumentHandle(), 77);
}

// How many open calls and waits an open makes, by what the attempts answer.
TEST_F(FileOpenMockTest, RetriesThirtyTimesWhileTheFileIsInUse) {
  // The counts follow one rule: the second attempt comes at once, and from then on every failed
  // attempt is followed by a wait, even the last. Two locked attempts thus give 3 opens and 1
  // wait, and a file that stays locked gives 30 opens and 29 waits.
  struct Case {
    const char* name;
    std::function<int(int)> errorOfAttempt;  // by attempt number, from 1
    int opens;
    int waits;
    bool opened;
  };
  const Case cases[] = {
      {"free at once", [](int) { return 0; }, 1, 0, true},
      {"locked once", [](int n) { return n == 1 ? kInUse : 0; }, 2, 0, true},
      {"locked twice", [](int n) { return n <= 2 ? kInUse : 0; }, 3, 1, true},
      {"stays locked", [](int) { return kInUse; }, 30, 29, false},
      {"other error", [](int) { return static_cast<int>(0x80070002); }, 1, 0, false},
      {"other error after a lock",
       [](int n) { return n == 1 ? kInUse : static_cast<int>(0x80070002); }, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    waits_.sleeps = waits_.pumps = 0;
    waits_.sleptMs = 0;
    int opens = 0;
    ON_CALL(*api_, OpenXdw(_, _)).WillByDefault([&](const std::string&, int) { ++opens; });
    // The answer depends on how many opens have been made, so error code and message always belong
    // to the latest attempt.
    ON_CALL(*api_, GetError()).WillByDefault([&] { return c.errorOfAttempt(opens); });
    ON_CALL(*api_, GetErrorMessage()).WillByDefault([&] {
      return c.errorOfAttempt(opens) == kInUse ? std::string(kInUseText) : std::string("other");
    });
    ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(5));

    DocuWorksFileClass file;
    if (c.opened) {
      file.OpenXdw("/data/a.xdw", 1);
      EXPECT_EQ(file.DocumentHandle(), 5);
    } else {
      RaisedError error = Raised([&] { file.OpenXdw("/data/a.xdw", 1); });
      EXPECT_EQ(error.Number(), 6300);
      const std::string message = c.errorOfAttempt(opens) == kInUse ? kInUseText : "other";
      EXPECT_EQ(error.Description(), "OpenXdw : " + message + " [File=/data/a.xdw]");
      // The mock would offer handle 5, but a failed open does not take it over.
      EXPECT_EQ(file.DocumentHandle(), 0);
    }
    EXPECT_EQ(opens, c.opens);
    EXPECT_EQ(waits_.sleeps, c.waits);
    EXPECT_EQ(waits_.pumps, c.waits);
    // Each wait sleeps 100 ms and pumps once, so a file that stays locked costs 2900 ms.
    EXPECT_EQ(waits_.sleptMs, 100L * c.waits);
  }
}

TEST_F(FileOpenMockTest, EndingTheObjectClosesItsDocumentOnceAndNeverSaves) {
  ON_CALL(*api_, DocumentHandle()).WillByDefault(Return(42));
  EXPECT_CALL(*api_, SaveDocument()).Times(0);
  {
    DocuWorksFileClass file;
    file.OpenXdw("/data/a.xdw", 1);
    ::testing::InSequence order;
    // Set after the open, so the order covers just what the destructor does: it makes its own
    // document current on the shared DwApi object and then closes it. Closing without the first
    // step could hit another file object's document.
    EXPECT_CALL(*api_, SetDocumentHandle(42));
    EXPECT_CALL(*api_, CloseXdw());
  }
  ::testing::Mock::VerifyAndClearExpectations(api_.get());
  // A file object that never opened anything closes nothing.
  EXPECT_CALL(*api_, CloseXdw()).Times(0);
  DocuWorksFileClass unopened;
}

class FileOpenStandInTest : public StandInTest {};

TEST_F(FileOpenStandInTest, OnlySaveDocumentWritesChangesToTheFile) {
  const std::string path = Document("文書.xdw", 3);
  {
    DocuWorksFileClass file;
    file.OpenXdw(path, 1);
    file.DeletePage(1);
    // Pages() gives what the last GetDocumentInformation read, so it has to be read again after an
    // edit.
    file.GetDocumentInformation();
    EXPECT_EQ(file.Pages(), 2);
  }
  {
    // The first block ended without saving, so its deletion is lost and all 3 pages are back; this
    // block saves, which leaves 2.
    DocuWorksFileClass file;
    file.OpenXdw(path, 1);
    file.GetDocumentInformation();
    EXPECT_EQ(file.Pages(), 3);
    file.DeletePage(1);
    file.SaveDocument();
  }
  DocuWorksFileClass file;
  file.OpenXdw(path, 0);
  file.GetDocumentInformation();
  EXPECT_EQ(file.Pages(), 2);
}

TEST_F(FileOpenStandInTest, AFileHeldForUpdateIsRetriedUntilItsHolderLetsGo) {
  const std::string path = Document("held.xdw", 1);
  // Held by pointer so that the sleep callback below can end it in the middle of another object's
  // open.
  auto holder = std::make_unique<DocuWorksFileClass>();
  holder->OpenXdw(path, 1);

  DocuWorksFileClass waiting;
  RaisedError error = Raised([&] { waiting.OpenXdw(path, 1); });
  EXPECT_EQ(error.Description(), "OpenXdw : ファイルが使用中です。 [File=" + path + "]");
  EXPECT_EQ(waits_.sleeps, 29);

  // The holder lets go while the other waits (an event handled during the wait closes it).
  waits_.sleeps = 0;
  // Waits follow attempts 2, 3 and 4. The holder goes during the third wait, so attempt 5 succeeds
  // and no fourth wait is made.
  waits_.onSleep = [&](int sleeps) {
    if (sleeps == 3) holder.reset();
  };
  waiting.OpenXdw(path, 1);
  EXPECT_EQ(waits_.sleeps, 3);
  waiting.GetDocumentInformation();
  EXPECT_EQ(waiting.Pages(), 1);
  // The late open must still give update access, which a deletion and a save prove.
  waiting.DeletePage(1);
  EXPECT_NO_THROW(waiting.SaveDocument());
}

// A missing file is not a lock, so it fails on the first attempt without a wait.
TEST_F(FileOpenStandInTest, AMissingFileFailsAtOnceWithTheApiMessage) {
  DocuWorksFileClass file;
  const std::string path = dir_.File("none.xdw");
  EXPECT_EQ(Raised([&] { file.OpenXdw(path, 0); }).Description(),
            "OpenXdw : 入力に指定したパスのファイルが見つかりません。 [File=" + path + "]");
  EXPECT_EQ(waits_.sleeps, 0);
}

TEST_F(FileOpenStandInTest, OpeningAgainClosesTheDocumentOpenedBefore) {
  const std::string first = Document("first.xdw", 1);
  const std::string second = Document("second.xdw", 2);
  DocuWorksFileClass file;
  file.OpenXdw(first, 1);
  file.OpenXdw(second, 1);
  file.GetDocumentInformation();
  EXPECT_EQ(file.Pages(), 2);
  // The first one is no longer held for update.
  DocuWorksFileClass other;
  // Opening for update would use up its attempts and raise if the first document were still held.
  EXPECT_NO_THROW(other.OpenXdw(first, 1));
}

}  // namespace
}  // namespace veskolm::docuworks::testing
