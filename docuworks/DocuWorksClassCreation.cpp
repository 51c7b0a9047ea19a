// DocuWorksClass: the creation options, new documents from image files, image PDF files and
// application files, and the rebuilding of a document from its rendered pages.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/TempFileClass.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/InUseRetry.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksClass";
constexpr const char* kConvertName = "ConvertXdwOfImage";
constexpr std::int32_t kOpenForUpdate = 1;
constexpr double kDeleteRetrySeconds = 5;

// Statuses of the document API's creation from an application file.
constexpr int kCreationFinished = 8;
constexpr int kCreationCancelled = 9;
constexpr int kCreationPolls = 1000;
constexpr long kCreationPollWaitMs = 10;

// The placement keywords in code order; code 0 is also what an unknown keyword stores.
const char* const kHorizontalKeywords[] = {"CENTER", "LEFT", "RIGHT"};
const char* const kVerticalKeywords[] = {"CENTER", "TOP", "BOTTOM"};

template <std::size_t N>
std::int32_t PlacementCode(const char* const (&keywords)[N], const std::string& value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (value == keywords[i]) return static_cast<std::int32_t>(i);
  }
  return 0;
}

template <std::size_t N>
std::string PlacementKeyword(const char* const (&keywords)[N], std::int32_t code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? keywords[code] : keywords[0];
}

// The text with its last `count` bytes cut off (the bitmap names here are ASCII at their end).
std::string WithoutLast(const std::string& text, std::size_t count) {
  return text.substr(0, text.size() - std::min(count, text.size()));
}

}  // namespace

void DocuWorksClass::AddEventSink(const std::shared_ptr<DocuWorksClassEvents>& sink) {
  if (sink) eventSinks_.push_back(sink);
}

void DocuWorksClass::RemoveEventSink(const std::shared_ptr<DocuWorksClassEvents>& sink) {
  std::erase_if(eventSinks_, [&](const std::weak_ptr<DocuWorksClassEvents>& held) {
    const auto live = held.lock();
    return !live || live == sink;
  });
}

void DocuWorksClass::RaiseProgressStart(const std::string& vName, std::int16_t vPages) {
  for (const auto& held : std::vector(eventSinks_)) {
    if (const auto sink = held.lock()) sink->eProgressStart(vName, vPages);
  }
}

void DocuWorksClass::RaiseProgressNext(const std::string& vName) {
  for (const auto& held : std::vector(eventSinks_)) {
    if (const auto sink = held.lock()) sink->eProgressNext(vName);
  }
}

std::string DocuWorksClass::HorPos() const { return PlacementKeyword(kHorizontalKeywords, horPos_); }
void DocuWorksClass::SetHorPos(const std::string& value) {
  horPos_ = PlacementCode(kHorizontalKeywords, value);
}
std::string DocuWorksClass::VerPos() const { return PlacementKeyword(kVerticalKeywords, verPos_); }
void DocuWorksClass::SetVerPos(const std::string& value) {
  verPos_ = PlacementCode(kVerticalKeywords, value);
}

void DocuWorksClass::CreateXdwFromImageFile(const std::string& vImagePath,
                                            const std::string& vOutputPath) {
  auto& api = ThreadDwApi();
  api.SetXdwCreateOption(fitImage_, compress_, zoom_, width_, height_, horPos_, verPos_);
  api.CreateXdwFromImageFile(vImagePath, vOutputPath);
  CheckLastError(api, kSource, "CreateXdwFromImageFile");
}

void DocuWorksClass::CreateXdwFromImageFileEx2(const std::string& vImagePath,
                                               const std::string& vOutputPath) {
  auto& api = ThreadDwApi();
  api.SetXdwCreateOptionEx2(fitImage_, compress_, zoom_, width_, height_, horPos_, verPos_, zoom_,
                            "DEFAULT");
  RepeatWhileInUse(api, [&] { api.CreateXdwFromImageFile(vImagePath, vOutputPath); });
  if (api.GetError() == 0) return;
  // The conversion step's users find the options that DocuWorks refused in the message.
  RaiseDocuWorksError(kSource, "CreateXdwFromImageFile",
                      api.GetErrorMessage() + " FitImage=" + fitImage_ + " Compress=" +
                          compress_ + " Zoom=" + std::to_string(zoom_) +
                          " Width=" + std::to_string(width_) + " Height=" +
                          std::to_string(height_) + " HorPos=" + std::to_string(horPos_) +
                          " VerPos=" + std::to_string(verPos_) + " ImagePath=" + vImagePath +
                          " XdwPath=" + vOutputPath);
}

void DocuWorksClass::CreateXdwFromImagePdfFile(const std::string& vPdfPath,
                                               const std::string& vOutputPath) {
  auto& api = ThreadDwApi();
  RepeatWhileInUse(api, [&] { api.CreateXdwFromImagePdfFile(vPdfPath, vOutputPath); });
  if (api.GetError() == 0) return;
  RaiseDocuWorksError(kSource, "CreateXdwFromImagePdfFile",
                      api.GetErrorMessage() + " ImagePath=" + vPdfPath + " XdwPath=" + vOutputPath);
}

void DocuWorksClass::BeginCreationFromAppFile(const std::string& vAppPath,
                                              const std::string& vOutputPath,
                                              bool vWithOriginal) {
  auto& api = ThreadDwApi();
  api.BeginCreationFromAppFile(vAppPath, vOutputPath, vWithOriginal ? -1 : 0);
  CheckLastError(api, kSource, "BeginCreationFromAppFile");
  common::PumpMessages();
  for (int poll = 0; poll < kCreationPolls; ++poll) {
    const int status = api.GetStatusCreationFromAppFile();
    const int again = api.GetStatusCreationFromAppFile();
    if (status == kCreationFinished) {
      api.EndCreationFromAppFile();
      // Mended: a creation also finishes when it failed (the application could not read the
      // file), and then ends with that failure; taken as success, the caller would go on with
      // a document that was never written.
      CheckLastError(api, kSource, "BeginCreationFromAppFile");
      return;
    }
    if (again == kCreationCancelled) {
      api.EndCreationFromAppFile();
      // A cancelled creation made no document: the caller must not go on as if it had.
      RaiseDocuWorksError(kSource, "BeginCreationFromAppFile",
                          "DocuWorks化がキャンセルされました。");
    }
    common::PumpMessages();
    common::SleepMilliseconds(kCreationPollWaitMs);
    common::PumpMessages();
  }
  api.CancelCreationFromAppFile();
  api.EndCreationFromAppFile();
  RaiseDocuWorksError(kSource, "BeginCreationFromAppFile",
                      "タイムオーバーでDocuWorks化に失敗しました。");
}

void DocuWorksClass::ConvertXdwOfImage(const std::string& vPath, const std::string& vWorkFolder,
                                       std::int16_t vResolution, std::int16_t vColor) {
  if (!common::DirClass::ExistsDir(vWorkFolder)) {
    RaiseDocuWorksError(kSource, kConvertName, "作業用フォルダが存在しません。");
  }
  std::string basePath;
  {
    auto reader = std::make_unique<DocuWorksClass>();
    const auto source = reader->OpenXdw(vPath, kOpenForUpdate);
    source->GetDocumentInformation();
    const std::int16_t pages = source->Pages();
    RaiseProgressStart(kConvertName, pages);

    for (std::int16_t page = 1; page <= pages; ++page) {
      common::TempFileClass bitmaps;
      const std::string bitmap =
          bitmaps.RegisterTempFile(common::DirClass::AddYen(vWorkFolder) + "TempImage.bmp");
      source->ConvertPageToImageFile(page, bitmap, vResolution, vColor, "DIB");

      DocuWorksClass writer;
      writer.SetCompress("LOSSLESS");
      writer.SetFitImage("FIT");
      if (page == 1) {
        basePath = WithoutLast(bitmap, 4) + "_base.xdw";
        if (common::DirClass::ExistsFile(basePath)) {
          utility_->DeleteFile(basePath, kDeleteRetrySeconds, false);
        }
        writer.CreateXdwFromImageFile(bitmap, basePath);
      } else {
        const std::string pagePath = WithoutLast(bitmap, 3) + "xdw";
        if (common::DirClass::ExistsFile(pagePath)) {
          utility_->DeleteFile(pagePath, kDeleteRetrySeconds, false);
        }
        writer.CreateXdwFromImageFile(bitmap, pagePath);
        {
          const auto base = writer.OpenXdw(basePath, kOpenForUpdate);
          base->InsertDocument(page, pagePath);
          base->SaveDocument();
        }
        utility_->DeleteFile(pagePath, kDeleteRetrySeconds, false);
      }
      RaiseProgressNext(kConvertName);
    }
    // The reader goes here, closing the source before it is replaced.
  }
  // A document without pages has nothing to rebuild.
  if (basePath.empty()) return;
  ReplaceWithRebuilt(basePath, vPath);
}

void DocuWorksClass::ReplaceWithRebuilt(const std::string& vRebuiltPath,
                                        const std::string& vPath) {
  // The original stays until the rebuilt document stands beside it, complete; one rename then
  // swaps them, so no failure on the way (a full disk, a work folder on another file system, a
  // name that cannot be taken) can leave the user with neither.
  struct stat original {};
  const bool haveMode = stat(vPath.c_str(), &original) == 0;
  const std::string beside =
      utility_->MoveFile(vRebuiltPath, vPath + ".tmp", kDeleteRetrySeconds, false, true);
  if (haveMode) chmod(beside.c_str(), original.st_mode & 07777);
  try {
    common::RetryFileOperation(
        kSource, "MoveFile",
        common::QuotedArgument("FromFileName", beside) + " " +
            common::QuotedArgument("ToFileName", vPath),
        kDeleteRetrySeconds, false, [&]() -> std::uint32_t {
          if (std::rename(beside.c_str(), vPath.c_str()) == 0) return 0;
          return common::SystemErrorCode(errno, vPath);
        });
  } catch (...) {
    unlink(beside.c_str());
    throw;
  }
}

}  // namespace veskolm::docuworks
