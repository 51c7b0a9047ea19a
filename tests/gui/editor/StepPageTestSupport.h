// The fixture of the step pages' tests: the editor over a setting with steps, the thread's
// document API a mock whose installed version the test chooses, and the click handling of the
// page controls recorded as it runs.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "EditorTestSupport.h"
#include "docuworks/DocuWorksThreadState.h"
#include "support/MockDwApi.h"

namespace veskolm::gui::editor::testing {

// The box of each step type that its defaults leave empty and its check requires, with a value
// that passes: a page that fails its check cannot be left, so a test that walks from step to
// step stores these (or types them) first.
struct RequiredBox {
  const char* image;
  const char* control;
  const char* text;
};
inline constexpr RequiredBox kRequiredBoxes[] = {
    {"4", "txtCopyFolder", "/srv/控え"},      {"5", "txtMoveFolder", "/srv/書庫"},
    {"6", "txtCommandName", "/usr/bin/true"}, {"7", "txtScriptSource", "exit 0"},
    {"8", "txtMacroSource", "{%FILE_NAME()}"}, {"9", "txtAnnoRegExp", ".*"},
    {"10", "txtCreateDwOutputFolder", "/srv/変換"},
};
// Stores the required box of a step of type vImage (none for a type whose defaults pass).
inline SettingsTrees& StoreRequired(SettingsTrees& trees, const std::string& node, const std::string& image) {
  for (const RequiredBox& box : kRequiredBoxes) {
    if (image == box.image) trees.Text(node, box.control, box.text);
  }
  return trees;
}

class StepPageTest : public EditorTest {
 protected:
  StepPageTest() : api_(std::make_shared<::testing::NiceMock<veskolm::testing::MockDwApi>>()) {
    InstalledVersion("9.1.0");
    docuworks::ThisDocuWorksThread().gcDwApi = api_;
  }
  ~StepPageTest() override {
    window_.reset();
    docuworks::ThisDocuWorksThread().gcDwApi.reset();
  }

  void InstalledVersion(const std::string& version) {
    ON_CALL(*api_, GetInformation(::testing::_)).WillByDefault(::testing::Return(version));
  }

  // The settings file of the trees, and the editor over it.
  frmArrangeSet& OpenOn(const SettingsTrees& trees) {
    WriteSettings(trees);
    return Open();
  }
  StructuredDataPtr Entry(const std::string& key) { return Window().DetailSet()->Thread(key); }

  // Selects a node as a key would: the tree's change runs the node cycle once.
  void Select(const std::string& key) {
    QTreeWidgetItem* node = NodeOf(key);
    ASSERT_NE(node, nullptr) << key;
    Tree().setCurrentItem(node);
    QApplication::processEvents();
  }

  // Records each run of the click handling of these controls, as "name" or "name index".
  void RecordClickHandling(const std::vector<std::string>& controls) {
    for (const std::string& control : controls) {
      Window().SetClickHandling(control, [this, control](int index) {
        handled_.push_back(index < 0 ? control : control + " " + std::to_string(index));
      });
    }
  }

  // Types the required box of the page of type vImage, as StoreRequired stores it.
  void TypeRequired(const std::string& image) {
    for (const RequiredBox& box : kRequiredBoxes) {
      if (image != box.image) continue;
      if (auto* line = Window().findChild<QLineEdit*>(box.control)) {
        line->setText(QString::fromUtf8(box.text));
      } else {
        Control<QPlainTextEdit>(box.control).setPlainText(QString::fromUtf8(box.text));
      }
    }
  }

  std::shared_ptr<::testing::NiceMock<veskolm::testing::MockDwApi>> api_;
  Texts handled_;
};

// The keys of a node's entries in order.
inline Texts KeysOf(const StructuredDataPtr& node) {
  Texts keys;
  for (const std::string& key : node->RefDataKey()) keys.push_back(key);
  return keys;
}

}  // namespace veskolm::gui::editor::testing
