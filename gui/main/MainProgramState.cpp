// The main program's block.
#include "gui/main/MainProgramState.h"

#include "common/CommonLibClass.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "gui/main/ScheduleClass.h"

namespace veskolm::gui::main {

// Defines the special members where the included headers complete the types that the unique_ptr
// members must be able to delete.
MainProgramState::MainProgramState() = default;
MainProgramState::~MainProgramState() = default;
MainProgramState::MainProgramState(MainProgramState&&) noexcept = default;
MainProgramState& MainProgramState::operator=(MainProgramState&&) noexcept = default;

MainProgramState& ThisProgram() {
  // Built on a thread's first call; another thread would get its own empty block.
  thread_local MainProgramState state;
  return state;
}

}  // namespace veskolm::gui::main
