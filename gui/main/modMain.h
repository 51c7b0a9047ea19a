// The start-up of the main program Veskolm and the helpers its windows share: the check of the
// two settings-file copies, the copy of the settings file for all users, and the binding of the
// outside service's controller. The program-wide objects live in the block of
// MainProgramState.h; the entry point Main, which shows the main window, in ProgramMain.h.
#pragma once

#include <string>

#include "settings/IniFilePathClass.h"

namespace veskolm::gui::main {

// The program's title: the caption of its own boxes.
inline constexpr const char* kProgramTitle = "Veskolm";
// The outside service the program controls.
inline constexpr const char* kServiceName = "VeskolmService";

// Everything between the previous-instance test and the main window: creates the program's
// objects, finds the settings file, loads the four trees (ProcPropertySet and DetailSet only
// with the nodes of the settings that ProcSet lists) and checks the two copies of the settings
// file. False when the copies' last-write times differ: the message has been shown and both
// folders opened, and the program must end. Raises what it meets.
bool StartUp();

// Adds the settings of the file to the program's four trees: BasicSet and ProcSet whole,
// ProcPropertySet and DetailSet only with the nodes of the settings that ProcSet lists. Raises
// the file's errors.
void LoadSettings(const std::string& vIniFilePath);

// Opens both folders with the desktop, the first first; errors are ignored.
void ExploreIniFolders(const std::string& vFolder1, const std::string& vFolder2);

// When the option chkCopyIniFileToAllUsers is on, puts a copy of the per-user settings file in
// place of the all-users copy (creating its folder), readable by its owner and the group of its
// folder only (the stored mail passwords are in it), with the per-user file's last-write time.
// The old copy is replaced in one step, so a failed copy loses nothing.
// Errors are shown in an error box.
void CopyIniFileToAllUsers();

// Whether the outside service is installed. When it is, ThisProgram().gcService holds a
// controller bound to it, which the caller drops when done; otherwise gcService is empty. Any
// error counts as not installed.
bool ExistsService();

// The location of the product's settings file.
settings::IniFilePathClass SettingsFileLocation();

}  // namespace veskolm::gui::main
