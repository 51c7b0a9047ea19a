// AppQrExecClass: the QR-code reading step. It renders the pages it is set to read, lets the QR
// utility find the symbols on them (at the resolutions of its list, the next one only when
// nothing was found), and stores every symbol in AnalyzeData: its corners in page units, its
// structured-append data, its whole text and the "name[value]" items of the text, where the
// recognition keywords and the split of later steps read them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "engine/StepClass.h"

namespace veskolm::docuworks {
class DocuWorksClass;
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::engine {

class AppQrExecClass : public StepClass {
 public:
  AppQrExecClass();
  ~AppQrExecClass() override;

  // The action on one document. Errors it does not handle (opening 6300, a missing setting
  // 6000, a setting that is no whole number, a resolution or window out of range) leave it and
  // reach the dispatcher; what was stored before stays.
  void ExecQrCode(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { ExecQrCode(vPathFileName); }

  // The "name[value]" items of a symbol text, in order: each the shortest run from where the
  // last ended up to a bracket pair without brackets inside, its name without leading white
  // space.
  static std::vector<std::pair<std::string, std::string>> AddNamedData(const std::string& vText);

 protected:
  ConditionControls Condition() const override;

 private:
  // Reads page vPage; a library error of the decode leaves its text in pageErrorText_.
  void DecodeQrPage(std::int16_t vPage);
  // Stores one symbol thread of the utility's result, found in a bitmap of the given size.
  void AddSymbolData(const common::StructuredDataPtr& vSymbol, std::int32_t vBitmapWidth,
                     std::int32_t vBitmapHeight);
  // Whether the page is one the step is set to read.
  bool IsPageToRead(std::int16_t vPage) const;

  std::int16_t nowProcPage_ = 0;
  std::string pageErrorText_;
  common::StructuredDataPtr options_;
  common::StructuredDataPtr stepNode_;
  // The document being read, for the time of one action; the file object is let go first.
  std::unique_ptr<docuworks::DocuWorksClass> dw_;
  std::shared_ptr<docuworks::DocuWorksFileClass> document_;
};

}  // namespace veskolm::engine
