// Error texts of the command-line program.
#include "cmd/CmdErrorText.h"

#include <new>

#include "common/base/RaisedError.h"

namespace veskolm::cmd {

std::string CmdErrorText(const std::exception_ptr& vError) {
  try {
    std::rethrow_exception(vError);
  } catch (const common::RaisedError& error) {
    return std::to_string(error.Number()) + ":" + error.Description();
  } catch (const std::bad_alloc&) {
    return std::to_string(common::kErrOutOfMemory) + ":" +
           common::RuntimeErrorText(common::kErrOutOfMemory);
  } catch (const std::exception& error) {
    // A fault of the program itself, not of the data: say what it was.
    return std::to_string(common::kErrInvalidArgument) + ":" +
           common::RuntimeErrorText(common::kErrInvalidArgument) + " (" + error.what() + ")";
  } catch (...) {
    return std::to_string(common::kErrInvalidArgument) + ":" +
           common::RuntimeErrorText(common::kErrInvalidArgument);
  }
}

}  // namespace veskolm::cmd
