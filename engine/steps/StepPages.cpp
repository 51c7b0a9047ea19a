// What the steps with a page loop share.
#include "engine/steps/StepPages.h"

#include "common/messages/MessageControlClass.h"
#include "common/regex/QxRegexp.h"
#include "common/tree/AnalyzeDataTree.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

const std::string kProgressTarget = "ProgressBar2";

// In capture mode the groups start behind the match and the texts around it.
constexpr std::size_t kFirstCaptureGroup = 3;

}  // namespace

// Option 0 is asked first, so a group with both options set to "True" reads as one page.
PageChoice ReadPageChoice(const common::StructuredDataPtr& vOptions, const std::string& vGroup) {
  // A path that names nothing ends at the options node itself, which has no "Value".
  const auto chosen = [&](const char* option) {
    // For the group "optQrPage" and option "0" the path is "\optQrPage\0\".
    const auto node = vOptions->ThreadOfPath("\\" + vGroup + "\\" + option + "\\");
    // The node is tested before its value is read, so a path that answers no node counts as not
    // chosen.
    return node && node->DataValue("Value") == "True";
  };
  if (chosen("0")) return PageChoice::kOnePage;
  if (chosen("1")) return PageChoice::kEveryPage;
  return PageChoice::kNone;
}

common::StructuredDataPtr CreateRecognitionStepNode(const common::StructuredDataPtr& vAnalyzeData,
                                                    const std::string& vPathFileName,
                                                    const std::string& vStepPath) {
  auto step = common::analyze::CreateStepNode(vAnalyzeData, vPathFileName, vStepPath);
  step->CreateThread(common::analyze::kPageView);
  step->CreateThread(common::analyze::kDataView);
  return step;
}

void PageProgressStart(std::int32_t vPages) {
  // A thread without a message object shows no progress; the page loop runs on all the same.
  if (const auto msg = run::ThisRunThread().gcMsg) msg->ProgressStart(kProgressTarget, vPages);
}

void PageProgressNext() {
  if (const auto msg = run::ThisRunThread().gcMsg) msg->ProgressNext(kProgressTarget);
}

std::vector<std::string> StringsByRegExp(const std::string& vPattern, const std::string& vText,
                                         bool vCaptureGroups) {
  const common::QxRegexpResult result = common::QxRegexpMatchEx(
      vPattern, vText,
      vCaptureGroups ? common::kQxRegexpCaptureMode : common::kQxRegexpListMode);
  // In capture mode a result of five strings gives the last two, indexes 3 and 4; in list mode
  // nothing is skipped.
  const std::size_t first = vCaptureGroups ? kFirstCaptureGroup : 0;
  // Must come before the iterators are formed: with three strings or fewer in capture mode,
  // begin() + 3 would leave no group or lie past the end. In list mode it catches the empty
  // result.
  if (!result || result->size() <= first) return {};
  return {result->begin() + static_cast<std::ptrdiff_t>(first), result->end()};
}

}  // namespace veskolm::engine
