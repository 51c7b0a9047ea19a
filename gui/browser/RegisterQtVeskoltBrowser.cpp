// The loader of the browser form's library. The web engine shares its OpenGL textures with the
// windows that show them through one context of the whole process; Qt makes that context when the
// application starts if it is asked for it before, which would load the OpenGL driver (a software
// renderer of tens of megabytes on most desktops without a GPU) for every start. The library
// makes it itself when it is first loaded, before its first web view exists.
#include "gui/browser/RegisterQtVeskoltBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <memory>
#include <mutex>
#include <string>

#include "appmacro/VeskoltBrowserFactory.h"
#include "common/base/RaisedError.h"
#include "gui/browser/BrowserFormEntry.h"

namespace veskolm::gui::browser {
namespace {

// The library's entry, resolved once; it stays loaded for the life of the process (its forms,
// their Qt objects and the web engine's threads outlive any one caller).
CreateBrowserFormFunction* LoadedEntry() {
  static std::mutex mutex;
  static CreateBrowserFormFunction* entry = nullptr;
  const std::lock_guard lock(mutex);
  if (entry) return entry;
  QLibrary library(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral(VESKOLM_BROWSER_FORM_LIBRARY)));
  library.setLoadHints(QLibrary::PreventUnloadHint);
  // The web engine checks, as it is loaded, that the program asked for contexts shared over the
  // process; the library makes the shared context itself when it creates its first form.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  entry = reinterpret_cast<CreateBrowserFormFunction*>(library.resolve(kCreateBrowserFormName));
  if (!entry) {
    common::Raise(common::kErrCannotCreateObject, "VeskoltBrowser",
                  "ActiveX コンポーネントはオブジェクトを作成できません。 (" +
                      library.errorString().toStdString() + ")");
  }
  return entry;
}

}  // namespace

void RegisterQtVeskoltBrowser() {
  appmacro::RegisterVeskoltBrowser(
      [] { return std::shared_ptr<appmacro::VeskoltBrowser>(LoadedEntry()()); });
}

}  // namespace veskolm::gui::browser
