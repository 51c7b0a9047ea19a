// Settings of the main program's tests built in code: a setting that files its input with one
// move step, its monitored folders and how it lists them, and the four trees saved as a settings
// file. Free of Qt, so that the smoke test of the real program builds its settings the same way.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::main::testing {

using engine::testing::SettingsTrees;

// The move step's controls: into vTarget, a taken name numbered.
inline void MoveStep(SettingsTrees& trees, const std::string& set, const std::string& step,
                     const std::string& target) {
  const std::string node = SettingsTrees::StepPath(set, step);
  trees.Check(node, "chkMoveRetrySec", "0")
      .Check(node, "chkMoveSplitXdw", "0")
      .Text(node, "txtMoveFolder", target)
      .Check(node, "chkMoveFileRename", "0")
      .Text(node, "txtMoveFileRename", "")
      .Control(node, "cboMoveFileNameOption", "ListIndex", "0");
}

// The monitored folders of the setting.
inline void Folders(SettingsTrees& trees, const std::string& set,
                    const std::vector<std::string>& folders) {
  auto list = trees.detail->CreateThread(SettingsTrees::SetPath(set))
                  ->CreateThread("lstScheduleFolder")
                  ->CreateThread("List");
  list->Clear();
  for (std::size_t i = 0; i < folders.size(); ++i) list->AddData(folders[i], std::to_string(i));
}

// optProcFileListType: 0 the engine's FileList, 1 an input-file database.
inline void FileListType(SettingsTrees& trees, const std::string& set, bool database) {
  const std::string node = SettingsTrees::SetPath(set);
  trees.Option(node, "optProcFileListType", "0", database ? "False" : "True")
      .Option(node, "optProcFileListType", "1", database ? "True" : "False");
}

// A setting filing with one move step "P" into vTarget, monitoring vFolders, in tree mode, its
// display name vName (the key followed by "の表示名" when empty).
inline void MovingSetting(SettingsTrees& trees, const std::string& set, const std::string& target,
                          const std::vector<std::string>& folders, const std::string& name = "") {
  trees.Set(set, name.empty() ? set + "の表示名" : name).Step(set, "P", "5", "移動");
  trees.Check(SettingsTrees::SetPath(set), "chkProcLogSw", "0");
  Folders(trees, set, folders);
  FileListType(trees, set, false);
  MoveStep(trees, set, "P", target);
}

// The four trees as the settings file vPath, in place of one there.
inline void SaveSettings(const SettingsTrees& trees, const std::string& path) {
  settings::DataSaveLoadClass saver;
  const std::pair<const char*, common::StructuredDataPtr> sections[] = {
      {"BasicSet", trees.basic},
      {"ProcSet", trees.proc},
      {"ProcPropertySet", trees.property},
      {"DetailSet", trees.detail}};
  std::filesystem::remove(path);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const auto& [label, tree] : sections) {
    saver.SetData(tree);
    saver.Save(path, label);
  }
}

}  // namespace veskolm::gui::main::testing
