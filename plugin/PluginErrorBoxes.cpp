// The plug-in's error boxes.
#include "plugin/PluginErrorBoxes.h"

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "engine/EngineMessages.h"
#include "plugin/PluginThreadState.h"

namespace veskolm::plugin {
namespace {

// The caption of the plain boxes: the library's own name.
const char kLibraryTitle[] = "VeskolmPlugin";

}  // namespace

// Rethrowing lets the catch clauses sort the error by type. RaisedError is tried first so that its
// own Description is used; anything not derived from std::exception gets the text of the invalid
// argument error. vError must hold an error.
std::string ErrorDescription(const std::exception_ptr& vError) {
  try {
    std::rethrow_exception(vError);
  } catch (const common::RaisedError& error) {
    return error.Description();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return common::RuntimeErrorText(common::kErrInvalidArgument);
  }
}

const common::CommonLibClass& ThreadCommonLib() {
  // Built once, at the first call, and shared by all threads as the fallback.
  static const common::CommonLibClass own;
  const auto& threadOwn = ThisPluginThread().gcCommonLib;
  return threadOwn ? *threadOwn : own;
}

void ReportError(const std::exception_ptr& vError) {
  ThreadCommonLib().ErrMsgBox(engine::ErrorNumberAndText(vError));
}

void HandlerErrorBox(const std::string& vLabel, const std::exception_ptr& vError) {
  // Nothing is put between the two texts, so a label that wants a colon brings it along, as
  // "Form_Unload:" does.
  common::Ui().MessageBox(vLabel + ErrorDescription(vError), kLibraryTitle,
                          common::msgbox::kOkOnly);
}

}  // namespace veskolm::plugin
