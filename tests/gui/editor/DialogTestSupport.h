// Fixtures of the option and global-data dialogs' tests: the editor's temporary settings folders
// and program trees, with the insertion menus' application tree, a fake outside service, the
// boxes shown as text and caption, and the settings file's sections as text.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorTestSupport.h"
#include "support/FakeServiceControl.h"

namespace veskolm::gui::editor::testing {

using Box = std::pair<std::string, std::string>;  // text, caption
using BoxList = std::vector<Box>;

class DialogTest : public EditorTest {
 protected:
  DialogTest() {
    main::ThisProgram().serviceControlFactory = veskolm::testing::FakeServiceFactory(service_);
    service_->installed = false;
    editorkit::ThisGuiThread().gcBasicSet = main::ThisProgram().gcBasicSet;
  }
  ~DialogTest() override { editorkit::ThisGuiThread().gcBasicSet = nullptr; }

  // The settings file vPath holds the trees, and the program has read it as its start-up does
  // (the application tree included).
  void Start(const SettingsTrees& trees, const std::string& path = "") {
    auto& program = main::ThisProgram();
    for (auto* tree : {&program.gcBasicSet, &program.gcProcSet, &program.gcProcPropertySet,
                       &program.gcDetailSet}) {
      (*tree)->Clear();
    }
    WriteSettings(trees, path);
  }

  // The boxes shown so far: text and caption.
  BoxList Shown() const {
    BoxList shown;
    for (const auto& box : ui_.Boxes()) shown.emplace_back(box.message, box.caption);
    return shown;
  }

  // A section of a settings file as the file writes it (empty when the file lacks it).
  std::string SectionText(const std::string& label, const std::string& path = "") const {
    settings::DataSaveLoadClass text;
    text.SetData(Section(label, path));
    return text.GetSaveString(label);
  }
  std::string BasicSetText() const {
    settings::DataSaveLoadClass text;
    text.SetData(main::ThisProgram().gcBasicSet);
    return text.GetSaveString("BasicSet");
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // The window's control of that name; the test fails when there is none.
  template <class Widget>
  static Widget& ChildOf(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }

  static Texts Keys(const StructuredDataPtr& tree) {
    Texts keys;
    for (const std::string& key : tree->RefDataKey()) keys.push_back(key);
    return keys;
  }

  // Shows the window and makes it the active one, so that the focus is where a user sees it.
  static void Activate(QDialog& window) {
    window.show();
    QApplication::setActiveWindow(&window);
  }
  static std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : "(none)";
  }

  std::shared_ptr<veskolm::testing::FakeService> service_ =
      std::make_shared<veskolm::testing::FakeService>();
};

}  // namespace veskolm::gui::editor::testing
