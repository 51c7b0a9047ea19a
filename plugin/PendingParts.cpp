// The parts of the plug-in that this version does not have yet.
#include "plugin/PendingParts.h"

#include "common/base/RaisedError.h"

namespace veskolm::plugin {

void RaisePartMissing(const std::string& vPart) {
  common::Raise(kErrPartMissing, "VeskolmPlugin",
                "この版の VeskolmPlugin には " + vPart + " がありません。");
}

common::StructuredDataPtr ChooseSettings(const std::string&) {
  RaisePartMissing("設定選択画面 (frmSelectArrangeList)");
}

void ShowPluginSetting(const std::string&) {
  RaisePartMissing("プラグイン設定画面 (frmPluginSetting)");
}

}  // namespace veskolm::plugin
