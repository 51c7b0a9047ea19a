// A document made from an application file (a text, spreadsheet or presentation file of an
// office program): the office program prints the file into a PDF in a work folder of its own,
// and the PDF's pages become the document's pages, each with the text the page carries and its
// word boxes, so that the document can be searched without OCR. The creation moves on while its
// status is read, so a caller that polls the status sees it walk through its phases; nothing is
// left of it (work folder, office program, output) unless it finishes.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/imaging/PdfDocument.h"
#include "platform/xdw/Container.h"
#include "platform/xdw/OfficeProcess.h"
#include "platform/xdw/OriginalData.h"
#include "xdwapi.h"

namespace veskolm::platform::xdw {

// How long one status read waits for the office program before it answers: a caller polling
// at its own pace thereby gives a long conversion its time (the document layer's 1,000 passes
// of two reads each give it about a minute and a half) without spinning.
inline constexpr int kStatusWaitMilliseconds = 40;

// The resolution at which the pages of an application file are kept.
inline constexpr int kApplicationPageResolution = 300;

// A folder of its own under $TMPDIR (else /tmp), "xdwapi-appfile-<process id>-<random>",
// removed with everything in it when the object ends. Making one first removes the folders of
// the running user whose process is gone (a caller killed during a conversion).
class WorkFolder {
 public:
  WorkFolder();  // XdwError from errno
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  // The path of `name` in the folder.
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class AppFileCreation {
 public:
  // Starts the creation of `output` from the application file `input` (UTF-8 paths); the file
  // is read at once, so changing it afterwards changes nothing. With `withOriginal` the file
  // also becomes the document's original data. XDW_E_FILE_NOT_FOUND for a missing input or
  // output folder, XDW_E_FILE_EXISTS for an existing output, XDW_E_INVALID_NAME for an input
  // name too long to keep, XDW_E_APPLICATION_FAILED when the office program cannot be started.
  AppFileCreation(const std::string& input, const std::string& output, bool withOriginal);
  ~AppFileCreation();
  AppFileCreation(const AppFileCreation&) = delete;
  AppFileCreation& operator=(const AppFileCreation&) = delete;

  // Moves the creation on by one step and answers where it stands: nPhase is one of the
  // XDW_CRTP_ phases, nTotalPage and nPage count the pages made while pages are made. Answers
  // the creation's result code: 0, or the failure of a creation that finished without a
  // document (XDW_E_APPLICATION_FAILED when the office program failed or could not read the
  // file).
  int Status(XDW_CREATE_STATUS& status);

  // Ends the office program, drops what was made and leaves no output; a creation that has
  // finished is past cancelling and stays as it finished.
  void Cancel();

  // The result of the creation, cancelling it first when it is still under way: 0 when the
  // document was written, else the failure code, XDW_E_CANCELED for a cancelled one.
  int End();

 private:
  void Step();
  void AfterPrinting(int exitCode);
  void MakeNextPage();
  void Finish(int result);

  std::mutex mutex_;
  const std::string output_;
  const bool withOriginal_;
  OriginalFile original_;
  int phase_ = XDW_CRTP_BEGINNING;
  int result_ = 0;
  int totalPages_ = 0;
  int pagesMade_ = 0;
  // Held while the creation is under way, released when it finishes or is cancelled.
  std::unique_ptr<WorkFolder> work_;
  std::unique_ptr<OfficeProcess> office_;
  std::unique_ptr<imaging::PdfDocument> pdf_;
  std::unique_ptr<Container> document_;
};

}  // namespace veskolm::platform::xdw
