// What the steps with a page loop (QR, OCR, annotation reading) share: which pages their option
// group chooses, the progress target their loop advances, and the strings they cut out of a
// page's text with the user's regular expression.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::engine {

// The option group of the pages to read ("optQrPage" ...): option 0 one page, named by a text
// of its own; else option 1 every page; else none. A missing group or option counts as not
// chosen, which is no error.
enum class PageChoice { kNone, kOnePage, kEveryPage };
PageChoice ReadPageChoice(const common::StructuredDataPtr& vOptions, const std::string& vGroup);

// A recognition step starting on a file, before its document is opened: its step node with
// "PageView" and "DataView", which stays also when the document then cannot be opened. "Pages"
// follows once the document is open.
common::StructuredDataPtr CreateRecognitionStepNode(const common::StructuredDataPtr& vAnalyzeData,
                                                    const std::string& vPathFileName,
                                                    const std::string& vStepPath);

// The progress target of the page loops: restarted with the page count, advanced after a page.
void PageProgressStart(std::int32_t vPages);
void PageProgressNext();

// The strings a recognition step stores from a text by the expression ("/expression/flags"):
// with vCaptureGroups the capture groups of the first match, otherwise every match of the list
// mode; none when nothing matched or the expression cannot be used.
std::vector<std::string> StringsByRegExp(const std::string& vPattern, const std::string& vText,
                                         bool vCaptureGroups);

}  // namespace veskolm::engine
