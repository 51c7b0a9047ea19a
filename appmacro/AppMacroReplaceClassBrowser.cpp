// The browser-form keywords: a text loads the thread's form (gcBrowser), gives it a title, a
// place and a page, fills it, shows it and waits until it is closed; while it waits, a click on
// a watched element runs the global text "<element>_click", which reads the form's values and
// closes it. The form outlives the evaluation that loaded it: a show's end, a failing load,
// show or close, or the end of the engine object release it.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/AppMacroThreadState.h"
#include "appmacro/ServiceCaller.h"
#include "appmacro/VeskoltBrowserFactory.h"
#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/vb/VbNumber.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kSetBrowserPositionPattern =
    R"(/\%SET_BROWSER_POSITION\((.*?),(.*?),(.*?),(.*?)\)$/k)";
constexpr std::string_view kSetBrowserTextPattern = R"(/\%SET_BROWSER_TEXT\((.+?)\)$/k)";
constexpr std::string_view kNavigateBrowserPattern = R"(/\%NAVIGATE_BROWSER\((.+?)\)$/k)";
constexpr std::string_view kSetBrowserElementPattern =
    R"(/\%SET_BROWSER_ELEMENT\((.+?),(.+?),(.*?)\)$/k)";
constexpr std::string_view kGetBrowserElementPattern =
    R"(/\%GET_BROWSER_ELEMENT\((.+?),(.+?)\)$/k)";
constexpr std::string_view kSetBrowserElementByIdPattern =
    R"(/\%SET_BROWSER_ELEMENT_BY_ID\((.+?),(.+?),(.*?)\)$/k)";
constexpr std::string_view kGetBrowserElementByIdPattern =
    R"(/\%GET_BROWSER_ELEMENT_BY_ID\((.+?),(.+?)\)$/k)";
constexpr std::string_view kSetBrowserElementClickHandlerPattern =
    R"(/\%SET_BROWSER_ELEMENT_CLICK_HANDLER\((.+?)\)$/k)";

// How often the show looks whether its form was closed.
constexpr std::int32_t kFormClosedPollMs = 100;

using Arguments = std::vector<std::string>;

// The thread's form; null after status 8 "not loaded" was set. The not-found text stays as it
// is, so whichever callback evaluates the call replaces it by the empty text.
std::shared_ptr<VeskoltBrowser> LoadedBrowser(const std::string& vString) {
  if (const auto& browser = ThisAppMacroThread().gcBrowser) return browser;
  run::RunThreadState& state = run::ThisRunThread();
  state.gErrorCode = run::kStatusMacroError;
  state.gErrorDetail = "ブラウザフォームがロードされていません｡ マクロ = {" + vString + "}";
  return nullptr;
}

// The form as the show's wait reads it at each look: a click text whose close failed has
// released it, and the wait then ends with error 91 instead of waiting on a form no one holds.
std::shared_ptr<VeskoltBrowser> CurrentBrowser() {
  std::shared_ptr<VeskoltBrowser> browser = ThisAppMacroThread().gcBrowser;
  if (!browser) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltBrowser");
  return browser;
}

std::string SetElementWork(VeskoltBrowser& form, const Arguments& a) {
  form.SetElement(a[3], a[4], a[5]);
  return {};
}

std::string GetElementWork(VeskoltBrowser& form, const Arguments& a) {
  return form.Element(a[3], a[4]);
}

}  // namespace

std::string AppMacroReplaceClass::ExecLoadBrowserForm(const std::string& vString) {
  AppMacroThreadState& state = ThisAppMacroThread();
  // The command-line program and the service never show a form; a loaded one stays as it is.
  if (IsServiceCaller() || state.gcBrowser) return Succeed({});
  std::string result;
  bool loaded = false;
  Trapped(run::kStatusMacroError, vString, result, [&] {
    state.gcBrowser = CreateVeskoltBrowser();
    state.gcBrowser->LoadForm();
    loaded = true;
  });
  if (!loaded) {
    state.gcBrowser.reset();
    return result;
  }
  return Succeed({});
}

std::string AppMacroReplaceClass::ExecShowBrowserForm(const std::string& vString) {
  const std::shared_ptr<VeskoltBrowser> browser = LoadedBrowser(vString);
  if (!browser) return {};
  std::string result;
  bool shown = false;
  Trapped(run::kStatusMacroError, vString, result, [&] {
    eBrowser.Connect(browser, [this](const std::string& vElementName) {
      eBrowser_ElementClick(vElementName);
    });
    browser->ShowForm();
    // The whole run waits for the user, without a time-out and whatever the cancel flags say;
    // the front end's windows stay responsive through the pump, which also delivers the clicks.
    while (!CurrentBrowser()->FormClosed()) {
      common::PumpMessages();
      commonLib_.SleepWait(kFormClosedPollMs);
    }
    shown = true;
  });
  eBrowser.Reset();
  // The form ends with its show: its values are read inside the click texts.
  ThisAppMacroThread().gcBrowser.reset();
  return shown ? Succeed({}) : result;
}

std::string AppMacroReplaceClass::ExecCloseBrowserForm(const std::string& vString) {
  const std::shared_ptr<VeskoltBrowser> browser = LoadedBrowser(vString);
  if (!browser) return {};
  std::string result;
  bool closed = false;
  // The form stays loaded: a waiting show sees it closed at its next look and releases it.
  Trapped(run::kStatusMacroError, vString, result, [&] {
    browser->CloseForm();
    closed = true;
  });
  if (!closed) {
    ThisAppMacroThread().gcBrowser.reset();
    return result;
  }
  return Succeed({});
}

template <class Work>
std::string AppMacroReplaceClass::RunBrowserKeyword(const std::string& vString,
                                                    std::string_view vPattern,
                                                    std::size_t vGroups, Work&& vWork) {
  const std::shared_ptr<VeskoltBrowser> browser = LoadedBrowser(vString);
  if (!browser) return {};
  return RunKeyword(vString, vPattern, vGroups, run::kStatusMacroError,
                    [&](const Arguments& a) { return vWork(*browser, a); });
}

std::string AppMacroReplaceClass::ExecSetBrowserPosition(const std::string& vString) {
  return RunBrowserKeyword(
      vString, kSetBrowserPositionPattern, 4, [](VeskoltBrowser& form, const Arguments& a) {
        // Mended: each of X, Y, width and height has a member of its own; written to one member,
        // the second value would overwrite the first and the height would never be set.
        using Setter = void (VeskoltBrowser::*)(std::int16_t);
        constexpr Setter kSetters[] = {&VeskoltBrowser::SetLeft, &VeskoltBrowser::SetTop,
                                       &VeskoltBrowser::SetWidth, &VeskoltBrowser::SetHeight};
        for (std::size_t i = 0; i < std::size(kSetters); ++i) {
          // An empty or non-numeric value leaves its member as it is; one beyond 16 bits
          // raises the overflow after the members before it were written.
          const std::string& value = a[3 + i];
          if (common::IsNumeric(value)) (form.*kSetters[i])(common::CInt(value));
        }
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecSetBrowserText(const std::string& vString) {
  return RunBrowserKeyword(vString, kSetBrowserTextPattern, 1,
                           [](VeskoltBrowser& form, const Arguments& a) {
                             form.SetTitle(a[3]);
                             return std::string();
                           });
}

std::string AppMacroReplaceClass::ExecNavigateBrowser(const std::string& vString) {
  return RunBrowserKeyword(vString, kNavigateBrowserPattern, 1,
                           [](VeskoltBrowser& form, const Arguments& a) {
                             form.Navigate(a[3]);
                             return std::string();
                           });
}

// The _BY_ID forms hand the first argument over unchanged: the component has one element
// member, which finds an element by id and else by name.
std::string AppMacroReplaceClass::ExecSetBrowserElement(const std::string& vString) {
  return RunBrowserKeyword(vString, kSetBrowserElementPattern, 3, SetElementWork);
}

std::string AppMacroReplaceClass::ExecGetBrowserElement(const std::string& vString) {
  return RunBrowserKeyword(vString, kGetBrowserElementPattern, 2, GetElementWork);
}

std::string AppMacroReplaceClass::ExecSetBrowserElementById(const std::string& vString) {
  return RunBrowserKeyword(vString, kSetBrowserElementByIdPattern, 3, SetElementWork);
}

std::string AppMacroReplaceClass::ExecGetBrowserElementById(const std::string& vString) {
  return RunBrowserKeyword(vString, kGetBrowserElementByIdPattern, 2, GetElementWork);
}

std::string AppMacroReplaceClass::ExecSetBrowserElementClickHandler(const std::string& vString) {
  return RunBrowserKeyword(vString, kSetBrowserElementClickHandlerPattern, 1,
                           [](VeskoltBrowser& form, const Arguments& a) {
                             form.SetElementClickHandler(a[3]);
                             return std::string();
                           });
}

void AppMacroReplaceClass::eBrowser_ElementClick(const std::string& vElementName) {
  const common::StructuredDataPtr globals = GlobalDataThread();
  const std::string key = vElementName + "_click";
  if (!globals || !globals->Exists(key)) return;
  RunNestedMacro(globals->DataValue(key));
}

}  // namespace veskolm::appmacro
