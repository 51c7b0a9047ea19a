// From the editor to a run: the sample settings file, its folders set below the test's folder as
// scripts/main-job.sh sets them, is opened in the editor, whose move page gets another target
// folder and file name and is saved; VeskolmCmd then files the sample's documents there, and
// the settings keep their keys.
#include <filesystem>

#include "StepPageTestSupport.h"
#include "common/base/ReplaceAll.h"
#include "support/QrPages.h"
#include "tests/cmd/CmdProcess.h"

namespace veskolm::gui::editor::testing {
namespace {

using veskolm::testing::EncodeQr;
using veskolm::testing::PlacedQr;
using veskolm::testing::QrPage;
using veskolm::testing::WriteImageDocument;

// Every node key of the three sections, in order.
Texts NodeKeys(const StructuredDataPtr& procSet, const StructuredDataPtr& properties,
               const StructuredDataPtr& details) {
  Texts keys;
  for (const std::string& setting : procSet->RefDataKey()) {
    keys.push_back(setting);
    for (const std::string& step : procSet->Thread(setting)->RefDataKey()) keys.push_back(setting + "/" + step);
  }
  for (const auto& tree : {properties, details}) {
    for (const std::string& key : tree->RefDataKey()) keys.push_back(key);
  }
  return keys;
}

class SampleEndToEnd : public StepPageTest {
 protected:
  Texts FileKeys() { return NodeKeys(Section("ProcSet"), Section("ProcPropertySet"), Section("DetailSet")); }

  // A received document whose first page carries the code of the text (none when empty).
  std::string Received(const std::string& name, const std::string& code) {
    std::vector<PlacedQr> symbols;
    if (!code.empty()) symbols.push_back(PlacedQr{EncodeQr(code), 100, 100, 4, 0});
    const std::string path = root_ + "/受信/" + name;
    std::filesystem::create_directories(root_ + "/受信");
    std::vector<platform::imaging::Image> pages;
    pages.push_back(QrPage(symbols));
    WriteImageDocument(path, pages);
    return path;
  }

  std::string root_ = dir_.File("sample");
};

TEST_F(SampleEndToEnd, TheEditorsNewTargetIsWhereTheRunFilesTheDocuments) {
  const std::string sample = veskolm::testing::TempDir::Read(VESKOLM_EXAMPLES_DIR "/Veskolm.ini");
  ASSERT_FALSE(sample.empty());
  dir_.Write("user/Dravelin/Veskolm/Veskolm.ini", common::ReplaceAll(sample, "@SAMPLE_ROOT@", root_));
  ReadProgramTrees(UserIni());
  const Texts keys = FileKeys();
  ASSERT_NE(std::find(keys.begin(), keys.end(), "\\Sample\\Move1\\"), keys.end());

  frmArrangeSet& window = Open();
  Click("\\Sample\\Move1\\");
  ASSERT_EQ(Tree().currentItem()->text(0), QString("書庫へ移動"));
  // The stored values came, the stored list items with them.
  EXPECT_TRUE(Control<QCheckBox>("chkMoveFileRename").isChecked());
  EXPECT_EQ(Control<QComboBox>("cboMoveFileNameOption").currentText(), QString("連番を付ける"));
  Control<QLineEdit>("txtMoveFolder").setText(QString::fromStdString(root_ + "/整理済/{%N_DATA(QR1.取引先)}"));
  Control<QLineEdit>("txtMoveFileRename").setText("{%N_DATA(QR1.種別)}-{%N_DATA(QR1.日付)}.xdw");
  window.cmdOK_Click();
  ASSERT_TRUE(Boxes().empty()) << Boxes().front();
  EXPECT_EQ(FileKeys(), keys);

  const std::string invoice = Received("scan_0001.xdw", "取引先[A社] 種別[請求書] 日付[20241001]");
  const std::string delivery = Received("scan_0002.xdw", "取引先[B社] 種別[納品書] 日付[20241003]");
  const std::string unread = Received("scan_0003.xdw", "");
  const auto result = cmd::testing::RunCmd({"-P書類の整理", invoice, delivery, unread},
                                           {{"LC_ALL", "C.UTF-8"}}, dir_.Str());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(std::filesystem::exists(root_ + "/整理済/A社/請求書-20241001.xdw")) << result.out;
  EXPECT_TRUE(std::filesystem::exists(root_ + "/整理済/B社/納品書-20241003.xdw")) << result.out;
  // The old target is not used; the document without a code stays where it came.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/書庫")) << result.out;
  EXPECT_FALSE(std::filesystem::exists(invoice));
  EXPECT_TRUE(std::filesystem::exists(unread));
  // The run read the file the editor wrote; its keys are as they were.
  EXPECT_EQ(FileKeys(), keys);
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
