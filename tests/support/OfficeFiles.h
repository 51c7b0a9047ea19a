// Application files for the tests of the creation from application files, made by the office
// program itself from texts the test writes (those asked for at once, each run with a profile
// of its own, since the program starts slowly): letter.odt (three pages, one per form feed),
// memo.docx (one page) and table.xlsx (one sheet, from a UTF-8 CSV file). The office program is
// the one the stand-in runs (scripts/deps.sh installs it).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/xdw/OfficeProcess.h"
#include "support/TempDir.h"

namespace veskolm::testing {

struct OfficeFiles {
  std::string odt;
  std::string docx;
  std::string xlsx;
};

// Texts that the made files carry, for the tests to find again.
inline constexpr const char* kLetterFirstPage = "請求書のご案内";
inline constexpr const char* kLetterThirdPage = "The third page ends here";
inline constexpr const char* kMemoText = "ご注文ありがとうございます";
inline constexpr const char* kTableCell = "みかん";

enum OfficeFile { kOdt = 1, kDocx = 2, kXlsx = 4 };

// Makes the files of `which` (OfficeFile bits) in `dir`; the others' paths stay empty.
inline OfficeFiles MakeOfficeFiles(const TempDir& dir, int which) {
  namespace xdw = veskolm::platform::xdw;
  dir.Write("source/letter.txt", std::string(kLetterFirstPage) + "\nご請求金額 12,345円\n\f" +
                                     "The second page\n\f" + kLetterThirdPage + "\n");
  dir.Write("source/memo.txt", std::string("Memo for the order\n") + kMemoText + "\n");
  dir.Write("source/table.csv", std::string("品名,数量,金額\nりんご,3,300\n") + kTableCell + ",12,1200\n");
  struct Job {
    int file;
    const char* source;
    const char* format;
    const char* inputFilter;
    std::string OfficeFiles::*path;
  };
  const Job jobs[] = {
      {kOdt, "letter.txt", "odt", nullptr, &OfficeFiles::odt},
      {kDocx, "memo.txt", "docx", nullptr, &OfficeFiles::docx},
      {kXlsx, "table.csv", "xlsx", "--infilter=CSV:44,34,76", &OfficeFiles::xlsx},  // UTF-8
  };
  const std::string program = xdw::OfficeProgram();
  std::vector<std::unique_ptr<xdw::OfficeProcess>> running;
  OfficeFiles made;
  for (const Job& job : jobs) {
    if ((which & job.file) == 0) continue;
    std::vector<std::string> arguments = {
        program, "-env:UserInstallation=file://" + dir.File("profile-" + std::string(job.format)),
        "--headless", "--norestore"};
    if (job.inputFilter) arguments.push_back(job.inputFilter);
    for (const std::string& argument :
         {std::string("--convert-to"), std::string(job.format), std::string("--outdir"), dir.Str(),
          dir.File(std::string("source/") + job.source)}) {
      arguments.push_back(argument);
    }
    running.push_back(std::make_unique<xdw::OfficeProcess>(program, arguments, dir.Str()));
    const std::string source = job.source;
    made.*job.path = dir.File(source.substr(0, source.rfind('.') + 1) + job.format);
  }
  for (auto& process : running) {
    std::optional<int> code;
    for (int waited = 0; !code && waited < 120000; waited += 100) code = process->WaitForEnd(100);
    EXPECT_EQ(code, 0) << "the office program could not make a test file";
  }
  return made;
}

}  // namespace veskolm::testing
