// From an empty settings file to a run: a setting made in the editor with a copy and a move step,
// each renamed as it is added and given a dated target folder and a file name made of macros,
// is saved (after a move page without its folder stopped the first save and wrote nothing);
// VeskolmCmd then files the documents as the two steps say.
#include <QTest>
#include <ctime>
#include <filesystem>

#include "StepPageTestSupport.h"
#include "support/QrPages.h"
#include "tests/cmd/CmdProcess.h"

namespace veskolm::gui::editor::testing {
namespace {

namespace fs = std::filesystem;

class NewSettingEndToEnd : public StepPageTest {
 protected:
  // A document as a scanner leaves it, in the folder of received documents.
  std::string Received(const std::string& name) {
    const std::string path = root_ + "/受信/" + name;
    fs::create_directories(root_ + "/受信");
    std::vector<platform::imaging::Image> pages;
    pages.push_back(veskolm::testing::QrPage({}));
    veskolm::testing::WriteImageDocument(path, pages);
    return path;
  }
  // Adds a step of the chooser's entry and gives it a name in the label edit that follows.
  void AddStep(int entry, const char* name) {
    Control<QComboBox>("cmbProcName").setCurrentIndex(entry);
    QTest::mouseClick(&Control<QPushButton>("cmdAddProc"), Qt::LeftButton);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << name;
    editor->selectAll();
    editor->insert(QString::fromUtf8(name));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  void Type(const char* box, const std::string& text) {
    Control<QLineEdit>(box).setText(QString::fromStdString(text));
  }
  static std::string ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return std::to_string(1900 + local.tm_year);
  }

  std::string root_ = dir_.File("filing");
};

TEST_F(NewSettingEndToEnd, ASettingMadeFromNothingFilesTheDocumentsAsItsCopyAndMoveStepsSay) {
  dir_.Write("user/Dravelin/Veskolm/Veskolm.ini", "");
  ReadProgramTrees(UserIni());
  frmArrangeSet& window = Open();
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_EQ(Tree().topLevelItemCount(), 0);

  QTest::mouseClick(&Control<QPushButton>("cmdNewSet"), Qt::LeftButton);
  ASSERT_NE(NodeOf("\\設定1\\"), nullptr);
  AddStep(3, "控えを取る");
  ASSERT_NE(NodeOf("\\設定1\\控えを取る\\"), nullptr);
  Type("txtCopyFolder", root_ + "/控え/{%DATE(yyyy)}");
  Control<QCheckBox>("chkCopyFileRename").setChecked(true);
  Type("txtCopyFileRename", "{%BASE_FILE_NAME()}_控え.xdw");
  AddStep(4, "書庫へ");
  ASSERT_NE(NodeOf("\\設定1\\書庫へ\\"), nullptr);
  ASSERT_EQ(window.CurrentNode(), NodeOf("\\設定1\\書庫へ\\"));
  Control<QCheckBox>("chkMoveFileRename").setChecked(true);
  Type("txtMoveFileRename", "{%DATE(yyyy)}-{%FILE_NAME()}");

  // The move page has no folder yet: the save stops there and writes nothing.
  QTest::mouseClick(&Control<QPushButton>("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(Boxes(), Texts{"移動先フォルダを入力してください。"});
  EXPECT_EQ(QApplication::focusWidget(), &Control<QLineEdit>("txtMoveFolder"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(veskolm::testing::TempDir::Read(UserIni()), "");
  EXPECT_EQ(main::ThisProgram().gcProcSet->Count(), 0);

  Type("txtMoveFolder", root_ + "/書庫/{%DATE(yyyy)}");
  QTest::mouseClick(&Control<QPushButton>("cmdOK"), Qt::LeftButton);
  ASSERT_EQ(Boxes().size(), 1u) << Boxes().back();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Section("ProcSet")->Thread("設定1")->GetAllDataKey(","), "控えを取る,書庫へ");
  EXPECT_EQ(Section("ProcPropertySet")->Thread("\\設定1\\")->DataValue("Text"), "設定1");

  const std::string invoice = Received("請求書.xdw");
  const std::string estimate = Received("見積書.xdw");
  const auto result = cmd::testing::RunCmd({"-P設定1", invoice, estimate}, {{"LC_ALL", "C.UTF-8"}}, dir_.Str());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const std::string year = ThisYear();
  for (const std::string name : {"請求書", "見積書"}) {
    EXPECT_TRUE(fs::exists(root_ + "/控え/" + year + "/" + name + "_控え.xdw")) << result.out;
    EXPECT_TRUE(fs::exists(root_ + "/書庫/" + year + "/" + year + "-" + name + ".xdw")) << result.out;
    EXPECT_FALSE(fs::exists(root_ + "/受信/" + name + ".xdw")) << result.out;
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
