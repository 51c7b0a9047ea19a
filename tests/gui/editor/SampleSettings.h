// Settings files for the editor's gallery and benchmark, which run without the test framework:
// settings and their steps with their display names, type codes and stored controls, saved as
// a settings file and loaded into the program's trees as its start-up loads them.
#pragma once

#include <filesystem>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/modMain.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::editor::testing {

class SampleSettings {
 public:
  // A setting (type code 1) with its display name; its stored entry.
  common::StructuredDataPtr Setting(const std::string& vKey, const std::string& vText) {
    procSet_->CreateThread(vKey);
    return Node("\\" + vKey + "\\", vText, 1);
  }
  // A step of the setting with its type code, named by its key; its stored entry.
  common::StructuredDataPtr Step(const std::string& vSetting, const std::string& vKey, int vImage) {
    procSet_->Thread(vSetting)->CreateThread(vKey);
    return Node("\\" + vSetting + "\\" + vKey + "\\", vKey, vImage);
  }
  // A stored control's value in an entry.
  static void Value(const common::StructuredDataPtr& vEntry, const std::string& vControl,
                    const std::string& vItem, const std::string& vValue) {
    vEntry->CreateThread(vControl)->AddData(vValue, vItem);
  }

  // The settings file vPath (in place of one there), then the program's trees read from it.
  void Save(const std::string& vPath) const {
    std::filesystem::remove(vPath);
    std::filesystem::create_directories(std::filesystem::path(vPath).parent_path());
    settings::DataSaveLoadClass saver;
    saver.SaveSections(vPath, {{"ProcSet", procSet_}, {"ProcPropertySet", properties_},
                               {"DetailSet", details_}});
    auto& program = main::ThisProgram();
    for (auto* tree : {&program.gcBasicSet, &program.gcProcSet, &program.gcProcPropertySet,
                       &program.gcDetailSet}) {
      *tree = common::StructuredDataClass::Create();
    }
    program.gIniFilePath = program.gIniFilePathForSave = vPath;
    main::LoadSettings(vPath);
  }

 private:
  common::StructuredDataPtr Node(const std::string& vKey, const std::string& vText, int vImage) {
    auto properties = properties_->CreateThread(vKey);
    properties->AddData(std::to_string(vImage), "Image");
    properties->AddData(vText, "Text");
    return details_->CreateThread(vKey);
  }

  common::StructuredDataPtr procSet_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr properties_ = common::StructuredDataClass::Create();
  common::StructuredDataPtr details_ = common::StructuredDataClass::Create();
};

}  // namespace veskolm::gui::editor::testing
