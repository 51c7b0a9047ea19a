// The office program that prints an application file into a PDF: LibreOffice, run headless (no
// shell) in a process group of its own, so that ending the conversion ends every process it
// started. A supervisor leads the group and ends it when the caller dies, however it dies; the
// program itself runs without network (a network namespace of its own, where the system allows
// one) and with a profile that runs no macro and follows no link, so that a document from a
// stranger can neither reach out nor run code. Its output goes nowhere: a program driving the
// document API may own the terminal.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace veskolm::platform::xdw {

// The office program: VESKOLM_OFFICE_PROGRAM when set, else Debian's soffice.
std::string OfficeProgram();

// The arguments that have the office program convert `input` into a PDF in `outputFolder`,
// with its user profile (settings, locks, caches) in `profileFolder`, so that conversions never
// share one and can run at the same time.
std::vector<std::string> OfficeConversionArguments(const std::string& program,
                                                   const std::string& profileFolder,
                                                   const std::string& outputFolder,
                                                   const std::string& input);

// Writes the profile settings that keep the program from running macros and following links into
// the (new) profile folder of OfficeConversionArguments; an XdwError when it cannot.
void WriteOfficeProfile(const std::string& profileFolder);

class OfficeProcess {
 public:
  // Starts the program with `temporaryFolder` as its TMPDIR (where it leaves files of its own
  // that it does not always remove); XDW_E_APPLICATION_FAILED when it cannot be started. The
  // calling thread must outlive the object: its end (or its process's) ends the program.
  OfficeProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& temporaryFolder);
  // Ends what still runs of the program and collects it.
  ~OfficeProcess();
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  // Waits up to `milliseconds` for the program to end; its exit code once it has (128 + the
  // signal for one killed by a signal), nothing while it runs.
  std::optional<int> WaitForEnd(int milliseconds);

  // Ends the program and everything it started, and collects it.
  void End();

 private:
  pid_t pid_ = 0;  // 0 once collected
  std::optional<int> exitCode_;
};

}  // namespace veskolm::platform::xdw
