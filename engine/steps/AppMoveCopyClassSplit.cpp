// The page-range split of the copy and move steps. The split pages are the pages on which
// recognition steps stored results for the file; each opens a range up to the page before the
// next, and pages before the first form a range of their own. Every range is extracted page by
// page into the steps' work folder, merged into one document that takes the source's
// attributes, and placed with the step's folder, name and name option, evaluated with the range
// as page context.
#include <algorithm>
#include <cstdio>

#include "common/CommonLibClass.h"
#include "common/files/DirClass.h"
#include "common/files/TempFileClass.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/SettingNodes.h"
#include "engine/steps/AppMoveCopyClass.h"
#include "engine/steps/StepWorkFolder.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {
namespace {

// The node types whose results give split pages (the ProcType of a step's options).
bool GivesSplitPages(const std::string& vProcType) {
  return vProcType == "QR" || vProcType == "OCR" || vProcType == "ANNO" || vProcType == "Macro";
}

std::string PageFileName(std::int32_t vProcessId, std::int16_t vPage) {
  char page[8];
  std::snprintf(page, sizeof page, "%04d", static_cast<int>(vPage));
  return "TempXdw_" + std::to_string(vProcessId) + "_" + page + ".xdw";
}

}  // namespace

std::vector<std::string> AppMoveCopyClass::CollectSplitPages(std::int16_t& vPageCount) {
  const auto options = Options();
  const auto steps = Control(options, ControlName("cbo", "SplitProcName"));
  const std::string listIndex = steps->DataValue("ListIndex");
  std::string conditionSwitch;
  std::string conditionText;
  if (options->Exists(ControlName("chk", "SplitCondition"))) {
    conditionSwitch = Control(options, ControlName("chk", "SplitCondition"))->DataValue("Value");
    conditionText = Control(options, ControlName("txt", "SplitCondition"))->DataValue("Text");
  }
  const auto results = AnalyzeData()->Thread(sourcePath_);

  std::vector<std::string> pages;
  std::vector<std::int16_t> numbers;
  const auto visit = [&](const common::StructuredDataPtr& vStepNode) {
    vPageCount = common::CInt(vStepNode->DataValue(common::analyze::kPages));
    if (!vStepNode->Exists(common::analyze::kPageView)) return;
    const auto pageView = vStepNode->Thread(common::analyze::kPageView);
    for (const std::string& key : pageView->RefDataKey()) {
      const std::int16_t page = common::CInt(key);
      // Mended: pages of several steps are taken once each, whatever their order (the ranges
      // are built in ascending order below), so that no range overlaps another or runs
      // backwards; "02" and "2" are one page.
      if (std::find(numbers.begin(), numbers.end(), page) != numbers.end()) continue;
      if (conditionSwitch == "1") {
        const std::int16_t saved = nowProcPage_;
        nowProcPage_ = page;
        const bool split = StepMacroReplace(conditionText) == "True";
        nowProcPage_ = saved;
        if (!split) continue;
      }
      pages.push_back(key);
      numbers.push_back(page);
    }
  };

  if (common::CDbl(listIndex) != 0) {
    const std::string stepPath =
        SetName() + RequiredThread(steps, "List")->DataValue(listIndex) + "\\";
    if (results->Exists(stepPath)) visit(results->Thread(stepPath));
  } else {
    for (const std::string& stepPath : results->RefDataKey()) {
      const std::string procType = RequiredThread(DetailSet(), stepPath)->DataValue("ProcType");
      if (GivesSplitPages(procType)) visit(results->Thread(stepPath));
    }
  }

  std::vector<std::size_t> order(pages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
  std::vector<std::string> sorted;
  for (std::size_t i : order) sorted.push_back(pages[i]);
  return sorted;
}

void AppMoveCopyClass::SplitXdwFile() {
  keepSource_ = false;
  std::int16_t pageCount = 0;
  const std::vector<std::string> pages = CollectSplitPages(pageCount);

  std::vector<SplitRange> ranges(pages.size());
  std::int16_t end = pageCount;
  for (std::size_t i = pages.size(); i-- > 0;) {
    ranges[i] = {pages[i], common::CInt(pages[i]), end};
    end = static_cast<std::int16_t>(ranges[i].start - 1);
  }
  if (!ranges.empty() && ranges.front().start > 1) {
    const auto before = static_cast<std::int16_t>(ranges.front().start - 1);
    ranges.insert(ranges.begin(), SplitRange{"1", 1, before});
  }

  const auto options = Options();
  const bool check =
      Control(options, ControlName("chk", "SplitAfterPageCheck"))->DataValue("Value") == "1";
  const auto expectedText = Control(options, ControlName("txt", "SplitAfterPage"));
  if (check) {
    const std::int32_t expected = common::CLng(expectedText->DataValue("Text"));
    for (const SplitRange& range : ranges) {
      if (range.end - range.start + 1 == expected) continue;
      auto& state = run::ThisRunThread();
      state.gErrorDetail = range.key;
      state.gErrorCode = run::kStatusPageCountMismatch;
      run::ReportError();
      state.gErrorRaised = true;
      return;
    }
  }
  SaveSplitParts(ranges);
}

void AppMoveCopyClass::SaveSplitParts(const std::vector<SplitRange>& vRanges) {
  auto& state = run::ThisRunThread();
  if (vRanges.empty()) {
    if (!CheckStepCondition()) {
      state.gErrorRaised = true;
      return;
    }
    // A name option that places nothing leaves the move's source where it is.
    if (!CopyMoveToTarget(0)) keepSource_ = true;
    return;
  }

  const std::string workFolder = common::DirClass::AddYen(CreateStepWorkFolder(retrySec_));
  const std::int32_t processId = commonLib_.GetProcessId();
  for (const SplitRange& range : vRanges) {
    nowProcPage_ = common::CInt(range.key);
    nowProcScopeEndPage_ = range.end;
    if (!CheckStepCondition()) {
      state.gErrorRaised = true;
      return;
    }
    // The work files of the range go with this object, also when an error leaves the range.
    common::TempFileClass workFiles;
    docuworks::DocuWorksClass merger;
    {
      docuworks::DocuWorksClass reader;
      const auto source = reader.OpenXdw(sourcePath_, 1);
      for (int page = range.start; page <= range.end; ++page) {
        const auto number = static_cast<std::int16_t>(page);
        const std::string path =
            workFiles.RegisterTempFile(workFolder + PageFileName(processId, number));
        source->GetPage(number, path);
        merger.RefMergeFileList()->AddData(path);
      }
    }
    std::string folder = GetToFolder();
    if (state.gErrorRaised) return;
    folder = common::DirClass::CreateTargetFolder(folder, retrySec_);
    const std::string merged =
        workFiles.RegisterTempFile(workFolder + "Merge_" + std::to_string(processId) + ".xdw");
    merger.MergeXdwDocument(merged);
    {
      docuworks::DocuWorksClass writer;
      const auto part = writer.OpenXdw(merged, 1);
      part->SucceedAttribute(sourcePath_, 1, 3);
      part->SaveDocument();
    }
    const std::string name = GetToFileName();
    if (state.gErrorRaised) return;
    if (!CopyMoveFile(merged, name, folder)) keepSource_ = true;
  }
}

}  // namespace veskolm::engine
