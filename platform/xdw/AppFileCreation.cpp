// The creation from an application file, step by step: the office program prints a private
// copy of the file (so it never leaves lock files beside the user's file, and no name of the
// user's can be read as one of its options), then each status read makes one page, keeps the
// original data, and writes the document, which appears whole or not at all.
#include "platform/xdw/AppFileCreation.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string_view>

#include "platform/xdw/ApplicationPage.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

constexpr const char* kCopyName = "document";
constexpr const char* kPdfFolder = "pdf";
constexpr const char* kProfileFolder = "profile";
constexpr const char* kTemporaryFolder = "tmp";
constexpr std::size_t kLongestExtension = 10;

// The extension of the copy: the file's own, which tells the office program how to read it,
// when it is plain letters and digits; none otherwise.
std::string CopyExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  const std::string extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > kLongestExtension) return "";
  for (unsigned char c : extension) {
    if (!std::isalnum(c)) return "";
  }
  return "." + extension;
}

constexpr const char* kWorkFolderPrefix = "xdwapi-appfile-";

// The process id in a work folder's name ("xdwapi-appfile-4711-a8Xk2q"); 0 for any other name.
pid_t WorkFolderProcess(std::string_view name) {
  if (!name.starts_with(kWorkFolderPrefix)) return 0;
  name.remove_prefix(std::string_view(kWorkFolderPrefix).size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Mended: a caller killed in the middle of a conversion left its work folder (a copy of the
// document, the office profile) behind for good. The folders of the running user whose process
// is gone are removed before a new one is made.
void RemoveAbandonedWorkFolders(const std::string& base) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const pid_t pid = WorkFolderProcess(entry.path().filename().native());
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno == EPERM) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid()) {
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

void RequireFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  struct stat st {};
  const std::string name = folder.empty() ? "." : folder.string();
  if (::stat(name.c_str(), &st) != 0) Fail(ResultFromErrno(errno));
  if (!S_ISDIR(st.st_mode)) Fail(ResultFromErrno(ENOTDIR));
}

}  // namespace

WorkFolder::WorkFolder() {
  const char* temporary = std::getenv("TMPDIR");
  const std::string base = temporary && *temporary ? temporary : "/tmp";
  RemoveAbandonedWorkFolders(base);
  // The caller's process id in the name tells the next conversion whose folder it is.
  std::string pattern =
      base + "/" + kWorkFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) Fail(ResultFromErrno(errno));
  path_ = pattern;
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

AppFileCreation::AppFileCreation(const std::string& input, const std::string& output,
                                 bool withOriginal)
    : output_(output), withOriginal_(withOriginal) {
  if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);
  RequireFolderOf(output);
  std::string bytes;
  if (withOriginal_) {
    original_ = ReadOriginalFile(input);
    bytes = original_.bytes;
  } else {
    bytes = ReadWholeFile(input);
  }
  work_ = std::make_unique<WorkFolder>();
  const std::string name = std::filesystem::path(input).filename().string();
  const std::string copy = work_->Path(kCopyName + CopyExtension(name));
  WriteNewFile(copy, bytes);
  for (const char* folder : {kPdfFolder, kTemporaryFolder}) {
    if (::mkdir(work_->Path(folder).c_str(), 0700) != 0) Fail(ResultFromErrno(errno));
  }
  WriteOfficeProfile(work_->Path(kProfileFolder));
  const std::string program = OfficeProgram();
  office_ = std::make_unique<OfficeProcess>(
      program, OfficeConversionArguments(program, work_->Path(kProfileFolder), work_->Path(kPdfFolder), copy),
      work_->Path(kTemporaryFolder));
}

AppFileCreation::~AppFileCreation() {
  // The office program goes before its work folder.
  office_.reset();
  work_.reset();
}

int AppFileCreation::Status(XDW_CREATE_STATUS& status) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first read tells that the creation has begun; the office program prints from then on.
  const bool begun = phase_ == XDW_CRTP_BEGINNING;
  if (!begun) Step();
  status.nPhase = phase_;
  status.nTotalPage = totalPages_;
  status.nPage = pagesMade_;
  if (begun) phase_ = XDW_CRTP_PRINTING;
  return result_;
}

void AppFileCreation::Step() {
  try {
    switch (phase_) {
      case XDW_CRTP_PRINTING:
        if (const auto exitCode = office_->WaitForEnd(kStatusWaitMilliseconds)) AfterPrinting(*exitCode);
        break;
      case XDW_CRTP_PAGE_CREATING:
        MakeNextPage();
        break;
      case XDW_CRTP_ORIGINAL_APPENDING:
        InsertOriginalData(*document_, 1, original_);
        phase_ = XDW_CRTP_WRITING;
        break;
      case XDW_CRTP_WRITING:
        WriteNewFile(output_, document_->ToBytes());
        Finish(0);
        break;
      default:
        break;
    }
  } catch (const XdwError& error) {
    Finish(error.Code());
  } catch (const std::bad_alloc&) {
    Finish(XDW_E_OUTOFMEMORY);
  } catch (...) {
    // Whatever else went wrong, the caller learns it from the result, never from a crash.
    Finish(XDW_E_UNEXPECTED);
  }
}

void AppFileCreation::AfterPrinting(int exitCode) {
  office_.reset();
  const std::string pdfPath = work_->Path(std::string(kPdfFolder) + "/" + kCopyName + ".pdf");
  // The office program ends without a PDF, and often with success, for a file it cannot read.
  if (exitCode != 0 || !PathExists(pdfPath)) Fail(XDW_E_APPLICATION_FAILED);
  try {
    pdf_ = std::make_unique<imaging::PdfDocument>(pdfPath);
  } catch (const imaging::ImagingError&) {
    Fail(XDW_E_APPLICATION_FAILED);
  }
  totalPages_ = pdf_->PageCount();
  if (totalPages_ <= 0) Fail(XDW_E_APPLICATION_FAILED);
  document_ = Container::NewDocument();
  phase_ = XDW_CRTP_PAGE_CREATING;
}

void AppFileCreation::MakeNextPage() {
  AppendApplicationPage(*document_, *pdf_, pagesMade_, kApplicationPageResolution);
  ++pagesMade_;
  if (pagesMade_ < totalPages_) return;
  pdf_.reset();
  phase_ = withOriginal_ ? XDW_CRTP_ORIGINAL_APPENDING : XDW_CRTP_WRITING;
}

void AppFileCreation::Finish(int result) {
  result_ = result;
  phase_ = XDW_CRTP_FINISHED;
  office_.reset();
  pdf_.reset();
  document_.reset();
  original_ = {};
  work_.reset();
}

void AppFileCreation::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (phase_ == XDW_CRTP_FINISHED || phase_ == XDW_CRTP_CANCELED) return;
  Finish(XDW_E_CANCELED);
  phase_ = XDW_CRTP_CANCELED;
}

int AppFileCreation::End() {
  Cancel();
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

}  // namespace veskolm::platform::xdw
