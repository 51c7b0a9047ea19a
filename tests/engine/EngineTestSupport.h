// Fixtures of the engine's tests: an engine created as a front end creates it, with the
// application-data folders in a temporary folder, waits that take no time, its message targets
// registered on a recorder; settings trees built in code; and step objects of the test's own
// put in the place of a step kind's class.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"
#include "common/process/ProcessClass.h"
#include "common/tree/StructuredDataClass.h"
#include "engine/StepClass.h"
#include "engine/StepRegistry.h"
#include "engine/VeskoltClass.h"
#include "run/RunThreadState.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::engine::testing {

using common::StructuredDataClass;
using common::StructuredDataPtr;
using veskolm::testing::FakeWaits;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;

struct Message {
  std::string target;
  std::string text;
  std::string status;
  friend bool operator==(const Message&, const Message&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << m.target << " " << m.status << " [" << m.text << "]";
  }
};

// What a front end's outputs receive: messages of the registered targets and progress events.
class MessageRecorder : public common::MessageControlEvents {
 public:
  void eMessageOut(const std::string& vName, const std::string& vMessage,
                   const std::string& vStatus) override {
    messages.push_back({vName, vMessage, vStatus});
  }
  void eProgressStart(const std::string& vName, std::int32_t vMaxCount) override {
    progress.push_back(vName + " start " + std::to_string(vMaxCount));
  }
  void eProgressNext(const std::string& vName) override { progress.push_back(vName + " next"); }

  // The texts sent to one target, in order.
  std::vector<std::string> Texts(const std::string& target) const {
    std::vector<std::string> texts;
    for (const auto& m : messages) {
      if (m.target == target) texts.push_back(m.text);
    }
    return texts;
  }
  // The messages of one status to one target.
  std::vector<std::string> Texts(const std::string& target, const std::string& status) const {
    std::vector<std::string> texts;
    for (const auto& m : messages) {
      if (m.target == target && m.status == status) texts.push_back(m.text);
    }
    return texts;
  }

  // The texts sent to one target that begin with the prefix, in order.
  std::vector<std::string> TextsStartingWith(const std::string& target,
                                             const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const auto& text : Texts(target)) {
      if (text.rfind(prefix, 0) == 0) texts.push_back(text);
    }
    return texts;
  }

  std::vector<Message> messages;
  std::vector<std::string> progress;
};

// The four settings trees, built node by node as the settings editor stores them.
class SettingsTrees {
 public:
  StructuredDataPtr basic = StructuredDataClass::Create();
  StructuredDataPtr proc = StructuredDataClass::Create();
  StructuredDataPtr property = StructuredDataClass::Create();
  StructuredDataPtr detail = StructuredDataClass::Create();

  static std::string SetPath(const std::string& set) { return "\\" + set + "\\"; }
  static std::string StepPath(const std::string& set, const std::string& step) {
    return "\\" + set + "\\" + step + "\\";
  }

  // A setting with its display name and an empty options node.
  SettingsTrees& Set(const std::string& set, const std::string& text) {
    proc->CreateThread(set);
    Node(property, SetPath(set), text, "1");
    detail->CreateThread(SetPath(set));
    return *this;
  }
  // A step of a setting with its display name and node-type code.
  SettingsTrees& Step(const std::string& set, const std::string& step, const std::string& image,
                      const std::string& text = "") {
    proc->Thread(set)->CreateThread(step);
    Node(property, StepPath(set, step), text.empty() ? step : text, image);
    detail->CreateThread(StepPath(set, step));
    return *this;
  }
  // A check box or other control's entry of a node's options.
  SettingsTrees& Control(const std::string& node, const std::string& control,
                         const std::string& entry, const std::string& value) {
    detail->CreateThread(node)->CreateThread(control)->AddData(value, entry);
    return *this;
  }
  SettingsTrees& Check(const std::string& node, const std::string& control,
                       const std::string& value) {
    return Control(node, control, "Value", value);
  }
  SettingsTrees& Text(const std::string& node, const std::string& control,
                      const std::string& text) {
    return Control(node, control, "Text", text);
  }
  // One option button of a group: its thread with Value "True" or "False".
  SettingsTrees& Option(const std::string& node, const std::string& group,
                        const std::string& option, const std::string& value) {
    detail->CreateThread(node)->CreateThread(group)->CreateThread(option)->AddData(value, "Value");
    return *this;
  }

  void HandTo(VeskoltClass& engine) const {
    engine.SetBasicSet(basic);
    engine.SetProcSet(proc);
    engine.SetProcPropertySet(property);
    engine.SetDetailSet(detail);
  }

 private:
  static void Node(const StructuredDataPtr& tree, const std::string& key, const std::string& text,
                   const std::string& image) {
    auto node = tree->CreateThread(key);
    node->AddData(text, "Text");
    node->AddData(image, "Image");
  }
};

// A step object of the test: the contract's start rule, then the test's action.
class FakeStep : public StepClass {
 public:
  using Action = std::function<void(FakeStep&)>;
  explicit FakeStep(Action action = {}) : action_(std::move(action)) {}

  void Execute(const std::string& vPathFileName) override {
    ++executions;
    if (!BeginAction(vPathFileName)) return;
    if (action_) action_(*this);
  }
  void SetMode(const std::string& value) override { mode = value; }
  common::ProcessClass* Process() override { return process; }

  using StepClass::StepMacroReplace;

  std::string mode;
  common::ProcessClass* process = nullptr;
  int executions = 0;

 protected:
  ConditionControls Condition() const override {
    return {"chkQrCondition", "txtQrCondition",
            "条件が合致しないためQRコード読み取りは行いません。"};
  }

 private:
  Action action_;
};

// What one run of a fake step saw.
struct StepCall {
  std::string setPath;
  std::string setName;
  std::string file;
  std::int32_t fileNo = 0;
  std::int32_t total = 0;
  std::string mode;
  StructuredDataPtr userData;
  StructuredDataPtr dbList;
};

// Puts fake steps in the place of one node-type code's class: each records what it saw and then
// runs the test's action.
class FakeStepKind {
 public:
  explicit FakeStepKind(const std::string& code, FakeStep::Action action = {})
      : override_(code, [this, action] {
          return std::make_unique<FakeStep>([this, action](FakeStep& step) {
            calls.push_back({step.SetPath(), step.SetName(), step.PathFileName(),
                             step.NowProcFileNo(), step.TotalFileCount(), step.mode,
                             step.UserData(), step.DbList()});
            if (action) action(step);
          });
        }) {}

  std::vector<StepCall> calls;

 private:
  ScopedStepOverride override_;
};

// An engine as a front end holds it, with its outputs registered.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("user")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")) {
    auto& state = run::ThisRunThread();
    state.gCallProgramName.clear();
    state.gPluginId.clear();
    CreateEngine();
  }
  // A new engine in place of the test's (which ends first), as a front end creates it.
  void CreateEngine() {
    engine_.reset();
    engine_ = std::make_unique<VeskoltClass>();
    auto msg = engine_->Msg();
    for (const char* target : {"Msg1", "Msg2", "ProgressBar1"}) {
      msg->RegisterControl(target, nullptr, common::MessageControlClass::TYPE_NULL);
    }
    msg->AddEventSink(recorder_);
  }
  ~EngineTest() override {
    engine_.reset();
    auto& state = run::ThisRunThread();
    state.gCallProgramName.clear();
    state.gPluginId.clear();
    state.gDeskHandle = 0;
    state.gCancelFlag = false;
    state.gCancelFileFlag = false;
  }

  // An input file (a real one in the test's folder) in the engine's FileList.
  std::string AddFile(const std::string& name, const std::string& content = "x") {
    const std::string path = dir_.Write(name, content);
    AddPath(path);
    return path;
  }
  void AddPath(const std::string& path) {
    engine_->FileList()->CreateThread(path)->AddData(path, "フルパスファイル名");
  }
  // Hands the trees over and enters the settings, as a front end does before ExecProc.
  void Enter(const SettingsTrees& trees, const std::vector<std::string>& sets) {
    trees.HandTo(*engine_);
    engine_->ExecData()->Clear();
    for (const auto& set : sets) engine_->EntryExecProc(set);
  }
  const std::vector<Message>& Messages() const { return recorder_->messages; }
  // Runs the settings over the one file, as a front end does.
  void RunOver(const std::string& path, const SettingsTrees& trees,
               const std::vector<std::string>& sets) {
    engine_->FileList()->Clear();
    AddPath(path);
    Enter(trees, sets);
    engine_->ExecProc();
  }
  // Whether AnalyzeData holds the node of the step ("\set\step") for the file.
  bool HasStepNode(const std::string& path, const std::string& step) const {
    const auto analyze = engine_->AnalyzeData();
    return analyze->Exists(path) && analyze->Thread(path)->Exists(step);
  }
  // That node; a failure of the test (and an empty node) when there is none.
  StructuredDataPtr StepNode(const std::string& path, const std::string& step) const {
    if (!HasStepNode(path, step)) {
      ADD_FAILURE() << "no step node " << step;
      return StructuredDataClass::Create();
    }
    return engine_->AnalyzeData()->Thread(path)->Thread(step);
  }

  TempDir dir_;
  ScopedEnv userEnv_;
  ScopedEnv commonEnv_;
  FakeWaits waits_;
  std::unique_ptr<VeskoltClass> engine_;
  std::shared_ptr<MessageRecorder> recorder_ = std::make_shared<MessageRecorder>();
};

// The keys of a node's entries, and the texts of its DATA entries, in entry order.
inline std::vector<std::string> Keys(const StructuredDataPtr& node) {
  std::vector<std::string> keys;
  for (const auto& key : node->RefDataKey()) keys.push_back(key);
  return keys;
}
inline std::vector<std::string> Values(const StructuredDataPtr& node) {
  std::vector<std::string> values;
  for (const auto& key : node->RefDataKey()) values.push_back(node->DataValue(key));
  return values;
}

// The error a call raises; a failure of the test when it raises none.
inline common::RaisedError Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const common::RaisedError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was raised";
  return common::RaisedError(0, "", "");
}

}  // namespace veskolm::engine::testing
