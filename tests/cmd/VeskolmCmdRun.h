// The fixture of the tests that run VeskolmCmd as its users do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"
#include "tests/cmd/CmdProcess.h"

namespace veskolm::cmd::testing {

// A settings file with the setting "書類の整理" (key "S") of one move step "P", written where the
// program looks for it, and a folder to run in.
class VeskolmCmdRun : public ::testing::Test {
 protected:
  VeskolmCmdRun() {
    proc_->CreateThread("S")->CreateThread("P");
    Node("\\S\\", "書類の整理", "1");
    Node("\\S\\P\\", "移動", "5");
    SetOption("chkProcLogSw", "Value", "0");
    StepOption("chkMoveSplitXdw", "Value", "0");
    StepOption("txtMoveFolder", "Text", dir_.File("out") + "/{%BASE_FILE_NAME()}");
    StepOption("chkMoveFileRename", "Value", "0");
    StepOption("cboMoveFileNameOption", "ListIndex", "0");
    std::filesystem::create_directories(dir_.File("work"));
  }

  void SetOption(const std::string& control, const std::string& entry, const std::string& value) {
    detail_->CreateThread("\\S\\")->CreateThread(control)->AddData(value, entry);
  }
  void StepOption(const std::string& control, const std::string& entry,
                  const std::string& value) {
    detail_->CreateThread("\\S\\P\\")->CreateThread(control)->AddData(value, entry);
  }

  void WriteSettings() {
    const std::string folder = dir_.File("config/Dravelin/Veskolm");
    std::filesystem::create_directories(folder);
    for (const auto& [label, tree] : {std::pair{"BasicSet", basic_}, std::pair{"ProcSet", proc_},
                                      std::pair{"ProcPropertySet", property_},
                                      std::pair{"DetailSet", detail_}}) {
      settings::DataSaveLoadClass saver;
      saver.SetData(tree);
      saver.Save(folder + "/Veskolm.ini", label);
    }
  }

  // The program's environment: its settings, a UTF-8 locale, and env on top.
  std::map<std::string, std::string> Environment(std::map<std::string, std::string> env = {}) {
    env.emplace("XDG_CONFIG_HOME", dir_.File("config"));
    env.emplace("XDG_CONFIG_DIRS", dir_.File("common"));
    env.emplace("LC_ALL", "C.UTF-8");
    return env;
  }

  CmdResult Run(const std::vector<std::string>& args,
                std::map<std::string, std::string> env = {},
                const std::function<void(const std::string&, pid_t)>& onLine = {},
                std::size_t readLines = std::numeric_limits<std::size_t>::max()) {
    return RunCmd(args, Environment(std::move(env)), dir_.File("work"), onLine, readLines);
  }

  // Step "P" as another kind of step (its text and the kind's number).
  void StepKind(const std::string& text, const std::string& image) {
    const auto node = property_->Thread("\\S\\P\\");
    node->SetDataValue("Text", text);
    node->SetDataValue("Image", image);
  }

  veskolm::testing::TempDir dir_;
  common::StructuredDataPtr basic_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr proc_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr property_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr detail_ = common::StructuredDataClass::Create();

 private:
  void Node(const std::string& key, const std::string& text, const std::string& image) {
    auto node = property_->CreateThread(key);
    node->AddData(text, "Text");
    node->AddData(image, "Image");
  }
};

}  // namespace veskolm::cmd::testing
