// Documents from application files: office files made by the office program are converted by
// it again (three at once), page by page with their text, so text search finds their words
// without OCR; a cancelled creation and a failed one leave no output, no work folder and no
// office program behind.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "StandInSupport.h"
#include "platform/xdw/AnsiText.h"
#include "support/OfficeFiles.h"
#include "support/TempDir.h"
#include "xdwapi.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw::testing {
namespace {

using namespace veskolm::testing;

// Every phase a creation reported, in order, and its result once it stopped moving.
struct Walk {
  std::vector<int> phases;
  int lastPage = 0;
  int totalPages = 0;
  int result = 0;
};

XDW_CREATE_STATUS ReadStatus(XDW_CREATE_HANDLE handle, int& result) {
  XDW_CREATE_STATUS status{};
  status.nSize = sizeof status;
  result = XDW_GetStatusCreationFromAppFile(handle, &status, nullptr);
  return status;
}

// Reads the statuses of several creations in turn until each has finished or been cancelled.
std::vector<Walk> PollUntilEnded(const std::vector<XDW_CREATE_HANDLE>& handles) {
  std::vector<Walk> walks(handles.size());
  std::vector<bool> ended(handles.size(), false);
  // At most about 2,000 reads of 40 ms, as the document layer polls a creation.
  for (int poll = 0; poll < 2000 && std::count(ended.begin(), ended.end(), false) > 0; ++poll) {
    for (std::size_t i = 0; i < handles.size(); ++i) {
      if (ended[i]) continue;
      const XDW_CREATE_STATUS status = ReadStatus(handles[i], walks[i].result);
      if (walks[i].phases.empty() || walks[i].phases.back() != status.nPhase) {
        walks[i].phases.push_back(status.nPhase);
      }
      walks[i].lastPage = status.nPage;
      walks[i].totalPages = status.nTotalPage;
      ended[i] = status.nPhase == XDW_CRTP_FINISHED || status.nPhase == XDW_CRTP_CANCELED;
    }
  }
  return walks;
}

std::string PageText(XDW_DOCUMENT_HANDLE handle, int page) {
  char buffer[4096] = {};
  EXPECT_GE(XDW_GetPageTextToMemory(handle, page, buffer, sizeof buffer, nullptr), 0);
  return AnsiToUtf8(buffer);
}

int HitCount(XDW_DOCUMENT_HANDLE handle, int page, const std::string& text) {
  XDW_FIND_TEXT_OPTION option{sizeof(XDW_FIND_TEXT_OPTION), 0, 0, 0};
  XDW_FOUND_HANDLE found = 0;
  EXPECT_EQ(XDW_FindTextInPage(handle, page, Utf8ToAnsi(text).c_str(), &option, &found, nullptr), 0);
  int hits = 0;
  while (found != 0) {
    ++hits;
    EXPECT_EQ(XDW_FindNext(&found, nullptr), 0);
  }
  return hits;
}

// Whether any process still runs whose command line names `text`.
bool ProcessNaming(const std::string& text) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  bool seen = false;
  while (dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    // Read with read(2): a process that ends between the listing and the read fails the read
    // (ESRCH), which a stream buffer throws as an exception; it counts as not running, as does one
    // that has ended but is not collected yet (it reads as empty).
    const int fd = ::open((std::string("/proc/") + entry->d_name + "/cmdline").c_str(), O_RDONLY);
    if (fd < 0) continue;
    std::string line;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) line.append(buffer, got);
    ::close(fd);
    if (line.find(text) != std::string::npos) seen = true;
  }
  closedir(proc);
  return seen;
}

std::string Blank(const std::string& path) {
  CreateBlankDocument(path, 1);
  return path;
}

class AppFileCreationTest : public ::testing::Test {
 protected:
  AppFileCreationTest() : tmp_("TMPDIR", work_.Str()) {}

  // The work folders of the creations go below the test's own TMPDIR.
  bool WorkFoldersLeft() const { return !std::filesystem::is_empty(work_.Path()); }

  XDW_CREATE_HANDLE Begin(const std::string& input, const std::string& output, int withOriginal,
                          int expected = 0) {
    XDW_CREATE_HANDLE handle = 0;
    EXPECT_EQ(XDW_BeginCreationFromAppFile(Utf8ToAnsi(input).c_str(), Utf8ToAnsi(output).c_str(),
                                           withOriginal, &handle, nullptr),
              expected)
        << input;
    return handle;
  }

  TempDir files_;
  TempDir dir_;
  TempDir work_;
  ScopedEnv tmp_;
};

TEST_F(AppFileCreationTest, OfficeFilesBecomeSearchableDocumentsPageByPage) {
  const OfficeFiles office = MakeOfficeFiles(files_, kOdt | kDocx | kXlsx);
  struct Case {
    std::string input;
    int withOriginal;
    int pages;
    std::vector<std::pair<int, std::string>> texts;  // page, a text found there
  };
  const Case cases[] = {
      {office.odt, -1, 3,
       {{1, kLetterFirstPage}, {3, kLetterThirdPage}}},
      {office.docx, 0, 1, {{1, kMemoText}}},
      {office.xlsx, 1, 1, {{1, kTableCell}}},
  };
  // The three run at the same time, each office program with its own profile.
  std::vector<XDW_CREATE_HANDLE> handles;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    handles.push_back(Begin(cases[i].input, dir_.File("out" + std::to_string(i) + ".xdw"),
                            cases[i].withOriginal));
  }
  const std::vector<Walk> walks = PollUntilEnded(handles);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.input);
    const Walk& walk = walks[i];
    EXPECT_EQ(walk.result, 0);
    std::vector<int> expected = {XDW_CRTP_BEGINNING, XDW_CRTP_PRINTING, XDW_CRTP_PAGE_CREATING};
    if (c.withOriginal) expected.push_back(XDW_CRTP_ORIGINAL_APPENDING);
    expected.push_back(XDW_CRTP_WRITING);
    expected.push_back(XDW_CRTP_FINISHED);
    EXPECT_EQ(walk.phases, expected);
    EXPECT_EQ(walk.totalPages, c.pages);
    EXPECT_EQ(walk.lastPage, c.pages);
    EXPECT_EQ(XDW_EndCreationFromAppFile(handles[i], nullptr), 0);

    const XDW_DOCUMENT_HANDLE document = OpenOrFail(dir_.File("out" + std::to_string(i) + ".xdw"),
                                                    XDW_OPEN_READONLY);
    const XDW_DOCUMENT_INFO info = DocumentInfo(document);
    EXPECT_EQ(info.nPages, c.pages);
    EXPECT_EQ(PageInfo(document, 1).nPageType, XDW_PGT_FROMAPPL);
    for (const auto& [page, text] : c.texts) {
      EXPECT_NE(PageText(document, page).find(text), std::string::npos) << page << " " << text;
      EXPECT_EQ(HitCount(document, page, text), 1) << page << " " << text;
    }
    // Only the letter's first page holds its first line.
    if (c.pages > 1) {
      EXPECT_EQ(HitCount(document, 2, c.texts.front().second), 0);
    }
    // The page shows what the application drew: not a blank sheet.
    XDW_IMAGE_OPTION_EX image{XDW_SIZE_IMAGE_OPTION_EX, 50, XDW_IMAGE_MONO, XDW_IMAGE_DIB, nullptr};
    const std::string bitmap = dir_.File("page" + std::to_string(i) + ".bmp");
    ASSERT_EQ(XDW_ConvertPageToImageFile(document, 1, Utf8ToAnsi(bitmap).c_str(), &image), 0);
    PIX* shown = pixRead(bitmap.c_str());
    ASSERT_NE(shown, nullptr);
    l_int32 black = 0;
    pixCountPixels(shown, &black, nullptr);
    EXPECT_GT(black, 0);
    pixDestroy(&shown);

    EXPECT_EQ(info.nOriginalData, c.withOriginal ? 1 : 0);
    if (c.withOriginal) {
      XDW_ORGDATA_INFO original{};
      original.nSize = sizeof original;
      ASSERT_EQ(XDW_GetOriginalDataInformation(document, 1, &original, nullptr), 0);
      EXPECT_EQ(AnsiToUtf8(original.szName), std::filesystem::path(c.input).filename().string());
      const std::string copy = dir_.File("original" + std::to_string(i));
      ASSERT_EQ(XDW_GetOriginalData(document, 1, Utf8ToAnsi(copy).c_str(), nullptr), 0);
      EXPECT_EQ(TempDir::Read(copy), TempDir::Read(c.input));
    }
    XDW_CloseDocumentHandle(document, nullptr);
  }
  EXPECT_FALSE(WorkFoldersLeft());
}

TEST_F(AppFileCreationTest, ACancelledCreationLeavesNothingBehind) {
  const OfficeFiles office = MakeOfficeFiles(files_, kOdt);
  // The real office program, cancelled while it prints.
  const std::string output = dir_.File("cancelled.xdw");
  const XDW_CREATE_HANDLE handle = Begin(office.odt, output, -1);
  int result = 0;
  // The first read begins; the office program then prints until its PDF is whole, which takes
  // it a second or more, so the cancel below reaches it while it prints.
  ASSERT_EQ(ReadStatus(handle, result).nPhase, XDW_CRTP_BEGINNING);
  ASSERT_EQ(ReadStatus(handle, result).nPhase, XDW_CRTP_PRINTING);
  EXPECT_TRUE(ProcessNaming(work_.Str()));
  EXPECT_EQ(XDW_CancelCreationFromAppFile(handle, nullptr), 0);
  EXPECT_FALSE(ProcessNaming(work_.Str()));
  EXPECT_FALSE(WorkFoldersLeft());
  EXPECT_EQ(ReadStatus(handle, result).nPhase, XDW_CRTP_CANCELED);
  EXPECT_EQ(result, XDW_E_CANCELED);
  EXPECT_EQ(XDW_EndCreationFromAppFile(handle, nullptr), XDW_E_CANCELED);
  EXPECT_FALSE(std::filesystem::exists(output));

  // A program that starts helpers of its own: they end with it. Ending a creation that is
  // still under way cancels it.
  const std::string marker = dir_.File("helper-sleep");
  std::filesystem::copy_file("/bin/sleep", marker);
  const std::string slowOffice = dir_.Write("slow-office", "#!/bin/sh\n'" + marker + "' 30 &\nwait\n");
  ::chmod(slowOffice.c_str(), 0755);
  ScopedEnv program("VESKOLM_OFFICE_PROGRAM", slowOffice);
  const XDW_CREATE_HANDLE slow = Begin(office.odt, output, 0);
  for (int i = 0; i < 25 && !ProcessNaming(marker); ++i) ReadStatus(slow, result);
  EXPECT_TRUE(ProcessNaming(marker));
  EXPECT_EQ(XDW_EndCreationFromAppFile(slow, nullptr), XDW_E_CANCELED);
  EXPECT_FALSE(ProcessNaming(marker));
  EXPECT_FALSE(WorkFoldersLeft());
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(XDW_CancelCreationFromAppFile(slow, nullptr), XDW_E_INVALID_HANDLE);
}

// A server on the loopback address that counts who connects to it.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no loopback server";
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++connections_;
        ::close(connection);
      }
    });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int Port() const { return port_; }
  int Connections() const { return connections_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A document from a stranger may link an image on any address: the office program that prints
// it reaches no network, and the document still becomes one.
TEST_F(AppFileCreationTest, TheOfficeProgramReachesNoNetwork) {
  const LoopbackServer server;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/pic.png";
  const std::string input = files_.Write("linked.fodt", R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text><text:p>linked<draw:frame draw:name="i1" text:anchor-type="as-char"
  svg:width="2cm" svg:height="2cm"><draw:image xlink:href=")" + url + R"(" xlink:type="simple"
  xlink:show="embed" xlink:actuate="onLoad"/></draw:frame></text:p></office:text></office:body>
</office:document>
)");
  const std::string output = dir_.File("linked.xdw");
  const Walk walk = PollUntilEnded({Begin(input, output, 0)}).front();
  EXPECT_EQ(walk.result, 0);
  EXPECT_TRUE(std::filesystem::exists(output));
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_FALSE(WorkFoldersLeft());
}

// A caller killed outright in the middle of a conversion takes the office program and its helpers
// with it; the next conversion removes the work folder it left.
TEST_F(AppFileCreationTest, AKilledCallerTakesTheOfficeProgramWithIt) {
  const OfficeFiles office = MakeOfficeFiles(files_, kOdt);
  const std::string marker = dir_.File("helper-sleep");
  std::filesystem::copy_file("/bin/sleep", marker);
  const std::string slowOffice =
      dir_.Write("slow-office", "#!/bin/sh\n'" + marker + "' 30 &\nwait\n");
  ::chmod(slowOffice.c_str(), 0755);
  const ScopedEnv program("VESKOLM_OFFICE_PROGRAM", slowOffice);

  const pid_t caller = ::fork();
  if (caller == 0) {
    XDW_CREATE_HANDLE handle = 0;
    if (XDW_BeginCreationFromAppFile(Utf8ToAnsi(office.odt).c_str(),
                                     Utf8ToAnsi(dir_.File("killed.xdw")).c_str(), 0, &handle,
                                     nullptr) != 0) {
      ::_exit(1);
    }
    for (;;) {
      int result = 0;
      ReadStatus(handle, result);
    }
  }
  ASSERT_GT(caller, 0);
  bool running = false;
  for (int i = 0; i < 500 && !running; ++i) {
    running = ProcessNaming(marker);
    if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(running) << "the office program did not start";
  ::kill(caller, SIGKILL);
  ASSERT_EQ(::waitpid(caller, nullptr, 0), caller);
  bool gone = false;
  for (int i = 0; i < 250 && !gone; ++i) {
    gone = !ProcessNaming(marker);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(gone) << "the office program outlived its caller";
  EXPECT_TRUE(WorkFoldersLeft());

  // The next conversion (one that fails at once will do) sweeps the dead caller's folder away.
  ::chmod(dir_.Write("bin/failing-office", "#!/bin/sh\nexit 3\n").c_str(), 0755);
  const ScopedEnv failing("VESKOLM_OFFICE_PROGRAM", dir_.File("bin/failing-office"));
  const Walk walk = PollUntilEnded({Begin(office.odt, dir_.File("next.xdw"), 0)}).front();
  EXPECT_EQ(walk.result, XDW_E_APPLICATION_FAILED);
  EXPECT_FALSE(WorkFoldersLeft());
}

TEST_F(AppFileCreationTest, FailedCreationsGiveCodesNeverDocuments) {
  const OfficeFiles office = MakeOfficeFiles(files_, kDocx);
  const std::string output = dir_.File("failed.xdw");
  // A .docx cut short: the office program reads nothing and writes no PDF.
  const std::string docx = TempDir::Read(office.docx);
  const std::string corrupt = dir_.Write("corrupt.docx", docx.substr(0, docx.size() / 2));
  ::chmod(dir_.Write("bin/failing-office", "#!/bin/sh\nexit 3\n").c_str(), 0755);
  struct Case {
    const char* what;
    std::string input;
    std::string program;  // empty: the real office program
  };
  const Case cases[] = {
      {"a file the office program cannot read", corrupt, ""},
      {"an office program that fails", office.docx, dir_.File("bin/failing-office")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<ScopedEnv> program;
    if (!c.program.empty()) program = std::make_unique<ScopedEnv>("VESKOLM_OFFICE_PROGRAM", c.program);
    const XDW_CREATE_HANDLE handle = Begin(c.input, output, -1);
    const Walk walk = PollUntilEnded({handle}).front();
    EXPECT_EQ(walk.phases.back(), XDW_CRTP_FINISHED);
    EXPECT_EQ(walk.result, XDW_E_APPLICATION_FAILED);
    EXPECT_EQ(XDW_EndCreationFromAppFile(handle, nullptr), XDW_E_APPLICATION_FAILED);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(WorkFoldersLeft());
  }

  // Refused before anything starts.
  struct Refusal {
    const char* what;
    std::string input;
    std::string output;
    std::string program;
    int code;
  };
  const std::string existing = dir_.Write("existing.xdw", "x");
  const Refusal refusals[] = {
      {"missing input", dir_.File("missing.odt"), output, "", XDW_E_FILE_NOT_FOUND},
      {"existing output", office.docx, existing, "", XDW_E_FILE_EXISTS},
      {"missing output folder", office.docx, dir_.File("none/out.xdw"), "", XDW_E_FILE_NOT_FOUND},
      {"missing office program", office.docx, output, dir_.File("bin/none"), XDW_E_APPLICATION_FAILED},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<ScopedEnv> program;
    if (!r.program.empty()) program = std::make_unique<ScopedEnv>("VESKOLM_OFFICE_PROGRAM", r.program);
    EXPECT_EQ(Begin(r.input, r.output, 0, r.code), 0);
    EXPECT_FALSE(WorkFoldersLeft());
  }
  XDW_CREATE_HANDLE handle = 0;
  EXPECT_EQ(XDW_BeginCreationFromAppFile(nullptr, "x.xdw", 0, &handle, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_BeginCreationFromAppFile("a.odt", "x.xdw", 0, nullptr, nullptr), XDW_E_INVALIDARG);
  XDW_CREATE_STATUS status{};
  status.nSize = sizeof status;
  EXPECT_EQ(XDW_GetStatusCreationFromAppFile(12345, &status, nullptr), XDW_E_INVALID_HANDLE);
  EXPECT_EQ(XDW_EndCreationFromAppFile(12345, nullptr), XDW_E_INVALID_HANDLE);
  // A document's handle is no creation's.
  const XDW_DOCUMENT_HANDLE document = OpenOrFail(Blank(dir_.File("blank.xdw")));
  EXPECT_EQ(XDW_CancelCreationFromAppFile(document, nullptr), XDW_E_INVALID_HANDLE);
  XDW_CloseDocumentHandle(document, nullptr);
}

}  // namespace
}  // namespace veskolm::platform::xdw::testing
