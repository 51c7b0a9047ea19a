// DocuWorksClass: its life, the open-file list, opening and the open checks, installation
// information and the end of the document API's use.
#include "docuworks/DocuWorksClass.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

#include "common/base/CodePage.h"
#include "common/base/ThreadSeams.h"
#include "common/files/DirClass.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksClass";
constexpr std::int32_t kOpenForUpdate = 1;
constexpr long kOpenCheckWaitMs = 100;

// The time of day in seconds since local midnight, with fractions, through the clock seam.
double SecondsSinceMidnight() {
  const auto now = common::Now();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm fields{};
  localtime_r(&t, &fields);
  return fields.tm_hour * 3600.0 + fields.tm_min * 60.0 + fields.tm_sec +
         std::chrono::duration<double>(now - seconds).count();
}

int InformationCode(const std::string& vKeyword) {
  static const char* const kKeywords[] = {
      "VERSION",        "INSTALLPATH",      "BINPATH",           "PLUGINPATH",
      "FOLDERROOTPATH", "USERFOLDERPATH",   "SYSTEMFOLDERPATH",  "RECEIVEFOLDERPATH",
      "SENDFOLDERPATH", "DWINPUTPATH",      "DWDESKPATH",        "DWVIEWERPATH",
      "DWVLTPATH"};
  for (int i = 0; i < static_cast<int>(std::size(kKeywords)); ++i) {
    if (vKeyword == kKeywords[i]) return i + 1;
  }
  return 1;
}

}  // namespace

DocuWorksClass::DocuWorksClass()
    : utility_(std::make_unique<common::CommonLibClass>()),
      openFiles_(common::StructuredDataClass::Create()) {}

DocuWorksClass::~DocuWorksClass() {
  try {
    // Each file object closes its document when its last holder lets go of it; a caller that
    // still holds the list itself must not keep the documents open through it.
    openFiles_->Clear();
    if (mergeFiles_) mergeFiles_->Clear();
  } catch (...) {
    // The lists go with the object in any case.
  }
}

std::shared_ptr<DocuWorksFileClass> DocuWorksClass::RefDwFile() const {
  return openFiles_->CurrentDataReference().As<DocuWorksFileClass>();
}

std::string DocuWorksClass::DocuWorksVersion() { return GetInformation("VERSION"); }

std::shared_ptr<DocuWorksFileClass> DocuWorksClass::OpenXdw(const std::string& vPath,
                                                           std::int32_t vOption) {
  if (!common::DirClass::ExistsFile(vPath)) {
    RaiseDocuWorksError(kSource, "OpenXdw", vPath + "が見つかりません。");
  }
  auto file = std::make_shared<DocuWorksFileClass>();
  openFiles_->AddReference(file);
  file->OpenXdw(vPath, vOption);
  file->SetDocuWorksVersion(GetInformation("VERSION"));
  return file;
}

bool DocuWorksClass::RetryOpenCheck(const std::string& vPath, std::int32_t vSecond) {
  const double start = SecondsSinceMidnight();
  const double deadline = start + vSecond;
  double now = start;
  while (deadline > now) {
    if (OpenCheck(vPath)) return true;
    common::PumpMessages();
    common::SleepMilliseconds(kOpenCheckWaitMs);
    now = SecondsSinceMidnight();
    // Past midnight the reading starts again from 0; count on from the start instead.
    if (now < start) now = start + now + 1;
  }
  return false;
}

bool DocuWorksClass::OpenCheck(const std::string& vPath) {
  try {
    DocuWorksFileClass file;
    file.OpenXdw(vPath, kOpenForUpdate);
    return true;
  } catch (...) {
    return false;
  }
}

std::string DocuWorksClass::GetInformation(const std::string& vKeyword) {
  auto& api = ThreadDwApi();
  std::string value = api.GetInformation(InformationCode(vKeyword));
  // A successful read leaves the size of the item as the last error.
  if (api.GetError() < 0) RaiseLastError(api, kSource, "GetInformation");
  return value;
}

std::string DocuWorksClass::GetPartOfMajorVersion(const std::string& vVersion) const {
  return vVersion.substr(0, vVersion.find('.'));
}

std::int32_t DocuWorksClass::GetProcessId() const { return static_cast<std::int32_t>(getpid()); }

std::int32_t DocuWorksClass::IsEnabledForOcr() { return ThreadDwApi().IsEnabledForOcr(); }

void DocuWorksClass::Finalize() {
  auto& api = ThreadDwApi();
  api.Finalize();
  CheckLastError(api, kSource, "Finalize");
}

void DocuWorksClass::GlobalFree(std::int32_t vHandle) { ThreadDwApi().GlobalFree(vHandle); }

std::int32_t DocuWorksClass::CLibLenB(const std::string& vValue) const {
  return static_cast<std::int32_t>(common::AnsiLength(vValue));
}

}  // namespace veskolm::docuworks
