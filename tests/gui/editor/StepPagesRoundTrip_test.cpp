// A settings file read by the editor, every node shown and stored, and written: the values the
// file held come back unchanged, and a second pass over what the first one wrote gives the same
// entries, for the sample settings file and for a setting with a step of every kind.
#include <algorithm>
#include <cctype>

#include "StepPageTestSupport.h"
#include "common/base/ReplaceAll.h"

namespace veskolm::gui::editor::testing {
namespace {

// One line per data entry, "path=value", in order. The scrambled mail password is left out: it
// is scrambled anew by every store.
void Dump(const StructuredDataPtr& node, const std::string& path, Texts& lines) {
  for (const std::string& key : node->RefDataKey()) {
    if (const auto thread = node->FindThread(key)) {
      Dump(thread, path + key + "/", lines);
    } else if (key != "txtProcMailPassword") {
      lines.push_back(path + key + "=" + node->DataValue(key));
    }
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class RoundTrip : public StepPageTest {
 protected:
  Texts FileEntries() {
    Texts lines;
    for (const char* section : {"ProcSet", "ProcPropertySet", "DetailSet"}) Dump(Section(section), section, lines);
    return lines;
  }

  // The editor over the program's trees: every node shown and left, then saved.
  void ShowEveryNodeAndSave() {
    ReadProgramTrees(UserIni());
    Open();
    for (const std::string& key : Section("ProcPropertySet")->RefDataKey()) Click(key);
    Window().cmdOK_Click();
    ASSERT_TRUE(Boxes().empty()) << Boxes().front();
  }

  void WriteSample() {
    const std::string sample = veskolm::testing::TempDir::Read(VESKOLM_EXAMPLES_DIR "/Veskolm.ini");
    ASSERT_FALSE(sample.empty());
    dir_.Write("user/Dravelin/Veskolm/Veskolm.ini", common::ReplaceAll(sample, "@SAMPLE_ROOT@", dir_.File("s")));
  }

  void WriteEveryKind() {
    SettingsTrees trees;
    trees.Set("設定1", "整理");
    for (int image = 2; image <= 10; ++image) trees.Step("設定1", "step" + std::to_string(image), std::to_string(image));
    trees.Text("\\設定1\\step2\\", "txtQRLimit", "7");
    trees.Text("\\設定1\\step3\\", "txtOcrRegExp", "請求番号[0-9]+");
    trees.Option("\\設定1\\step3\\", "optOcrStringSearchMode", "0", "False")
        .Option("\\設定1\\step3\\", "optOcrStringSearchMode", "1", "True");
    trees.Text("\\設定1\\step4\\", "txtCopyFolder", "/srv/控え");
    trees.Text("\\設定1\\step5\\", "txtMoveFolder", "/srv/書庫/{%N_DATA(step2.取引先)}");
    trees.Text("\\設定1\\step6\\", "txtCommandName", "/usr/bin/true");
    trees.Text("\\設定1\\step7\\", "txtScriptSource", "echo 1\r\necho 2");
    trees.Text("\\設定1\\step8\\", "txtMacroSource", "{%DATE(yyyy)}\r\n{%FILE_NAME()}");
    trees.Text("\\設定1\\step9\\", "txtAnnoRegExp", ".*");
    trees.Text("\\設定1\\step10\\", "txtCreateDwOutputFolder", "/srv/scan");
    WriteSettings(trees);
  }


  // The file's entries after a first and a second pass.
  void ExpectTheValuesKeptAndASecondPassChangingNothing() {
    const Texts read = FileEntries();
    ASSERT_GT(read.size(), 20u);
    ShowEveryNodeAndSave();
    const Texts first = FileEntries();
    // Every value the file held is still there; names are matched without regard to case
    // (txtQRLimit is written as txtQrLimit).
    Texts written;
    for (const std::string& line : first) written.push_back(Lower(line));
    for (const std::string& line : read) {
      EXPECT_NE(std::find(written.begin(), written.end(), Lower(line)), written.end()) << line;
    }
    ShowEveryNodeAndSave();
    EXPECT_EQ(FileEntries(), first);
  }
};

TEST_F(RoundTrip, TheSampleFileKeepsItsValuesAndASecondPassChangesNothing) {
  WriteSample();
  ExpectTheValuesKeptAndASecondPassChangingNothing();
}

TEST_F(RoundTrip, EveryKindOfStepKeepsItsValuesAndASecondPassChangesNothing) {
  WriteEveryKind();
  ExpectTheValuesKeptAndASecondPassChangingNothing();
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
