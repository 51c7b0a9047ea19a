// What the step benchmarks share: an engine with one setting "S" of one step, ready to run over
// one input file, and the seconds of a measured span.
#pragma once

#include <chrono>
#include <string>

#include "common/messages/MessageControlClass.h"
#include "common/tree/StructuredDataClass.h"
#include "engine/VeskoltClass.h"

namespace veskolm::bench {

inline double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The step `stepKey` of kind `image` (the step's picture number names its kind); fill Options()
// and then Enter the file that each ExecProc runs over.
class OneStepEngine {
 public:
  OneStepEngine(const std::string& stepKey, const std::string& image) {
    engine_.SetCallProgramName(engine::VeskoltClass::kCallerManual);
    engine_.Msg()->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_NULL);
    proc_->CreateThread("S")->CreateThread(stepKey);
    property_->CreateThread("\\S\\" + stepKey + "\\")->AddData(image, "Image");
    detail_->CreateThread("\\S\\");
    options_ = detail_->CreateThread("\\S\\" + stepKey + "\\");
  }

  const common::StructuredDataPtr& Options() const { return options_; }

  void Enter(const std::string& path) {
    engine_.SetProcSet(proc_);
    engine_.SetProcPropertySet(property_);
    engine_.SetDetailSet(detail_);
    engine_.SetBasicSet(common::StructuredDataClass::Create());
    engine_.FileList()->CreateThread(path)->AddData(path, "フルパスファイル名");
    engine_.EntryExecProc("S");
  }

  engine::VeskoltClass& Engine() { return engine_; }

 private:
  engine::VeskoltClass engine_;
  common::StructuredDataPtr proc_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr property_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr detail_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr options_;
};

}  // namespace veskolm::bench
