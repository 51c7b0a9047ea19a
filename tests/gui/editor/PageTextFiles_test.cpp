// Loading the macro and script boxes from text files and saving them: the dialogs asked, the
// lines each ended by CR LF, the text written exactly and whole, the overwrite question, and
// the files and texts that are refused with a box instead of being changed.
#include <fstream>

#include "PageEditingTestSupport.h"

namespace veskolm::gui::editor::testing {
namespace {

constexpr char kFilter[] = "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";
constexpr char kOverwrite[] = "同名のファイルが存在します。上書きしますか？";

// The pages with a text box that is loaded and saved.
const struct TextPage {
  std::string node;
  const char* box;
  const char* import;
  const char* exportButton;
} kPages[] = {
    {kMacroStep, "txtMacroSource", "cmdMacroImport", "cmdMacroExport"},
    {kScriptStep, "txtScriptSource", "cmdScriptImport", "cmdScriptExport"},
};

class PageTextFilesTest : public PageEditingTest {
 protected:
  void SetBox(const TextPage& vPage, const std::string& vText) {
    Control<QPlainTextEdit>(vPage.box).setPlainText(
        QString::fromStdString(common::ReplaceAll(vText, "\r\n", "\n")));
  }
};

TEST_F(PageTextFilesTest, ImportReplacesTheTextByTheFilesLinesEachEndedByCrLf) {
  for (const TextPage& page : kPages) {
    SCOPED_TRACE(page.box);
    OpenAt(page.node);
    SetBox(page, "old text");
    const struct {
      std::string bytes;
      std::string text;
    } cases[] = {
        // "請求書" and "{%DATE(yyyy)}～" in CP932; the last line without its end gets one.
        {"\x90\xBF\x8B\x81\x8F\x91\r\n{%DATE(yyyy)}\x81\x60", "請求書\r\n{%DATE(yyyy)}～\r\n"},
        {"a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
      ui_.QueueFile(dir_.Write("in.txt", c.bytes));
      Press(page.import);
      EXPECT_EQ(StoredText(page.box), c.text);
    }
    // Cancelled: nothing changes, nothing is said.
    SetBox(page, "kept");
    Press(page.import);
    EXPECT_EQ(StoredText(page.box), "kept");
  }
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(ui_.Files().size(), 8u);
  for (const auto& asked : ui_.Files()) {
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "開く");
    EXPECT_EQ(asked.folder, dir_.File("home"));
    EXPECT_EQ(asked.filter, kFilter);
  }
}

TEST_F(PageTextFilesTest, AFileThatCannotBeReadOrIsInAnotherEncodingKeepsTheText) {
  OpenAt(kMacroStep);
  const TextPage& page = kPages[0];
  const std::string missing = dir_.File("missing.txt");
  // UTF-8 text: its "ー" ends in a byte that begins no CP932 character.
  const std::string utf8 = dir_.Write("utf8.txt", "データ\r\n");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {missing, "エラー番号 53 FileReadClass でエラーが発生しました。 ファイル名 = " + missing +
                    " ファイルが見つかりません。"},
      {utf8, "テキストファイルの文字コードが CP932 ではありません。CP932 で保存してください。(" +
                 utf8 + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SetBox(page, "kept\r\n");
    ui_.QueueFile(c.path);
    Press(page.import);
    EXPECT_EQ(StoredText(page.box), "kept\r\n");
    EXPECT_EQ(Shown().back(), (Box{c.message, "エラーメッセージ"}));
  }
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(PageTextFilesTest, ExportWritesTheTextExactlyAndAsksBeforeItReplacesAFile) {
  for (const TextPage& page : kPages) {
    SCOPED_TRACE(page.box);
    OpenAt(page.node);
    const std::string path = dir_.File(std::string(page.box) + ".txt");
    // A new file: no question; the text in CP932 with nothing added.
    SetBox(page, "請求書\r\n{%DATE(yyyy)}");
    ui_.QueueFile(path);
    Press(page.exportButton);
    EXPECT_EQ(Bytes(path), "\x90\xBF\x8B\x81\x8F\x91\r\n{%DATE(yyyy)}");
    EXPECT_TRUE(Boxes().empty());
    // No: the file stays.
    SetBox(page, "new\r\n");
    ui_.QueueFile(path);
    ui_.QueueAnswer(common::msgbox::kAnswerNo);
    Press(page.exportButton);
    EXPECT_EQ(Bytes(path), "\x90\xBF\x8B\x81\x8F\x91\r\n{%DATE(yyyy)}");
    // Yes (the default): replaced whole.
    ui_.QueueFile(path);
    Press(page.exportButton);
    EXPECT_EQ(Bytes(path), "new\r\n");
    ASSERT_EQ(ui_.Boxes().size(), 2u);
    for (const auto& box : ui_.Boxes()) {
      EXPECT_EQ(box.message, kOverwrite);
      EXPECT_EQ(box.caption, "確認");
      EXPECT_EQ(box.style, common::msgbox::kYesNo | common::msgbox::kQuestion |
                               common::msgbox::kDefaultButton1);
    }
    // Cancelled: nothing is written or said.
    SetBox(page, "other");
    Press(page.exportButton);
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(ui_.Boxes().size(), 2u);
    for (const auto& asked : ui_.Files()) {
      EXPECT_TRUE(asked.save);
      EXPECT_EQ(asked.title, "名前を付けて保存");
      EXPECT_EQ(asked.folder, dir_.File("home"));
      EXPECT_EQ(asked.filter, kFilter);
    }
    ui_ = veskolm::testing::HeadlessUiServices();
  }
}

TEST_F(PageTextFilesTest, ATextTheCodePageCannotHoldOrAFileThatCannotBeWrittenIsReported) {
  OpenAt(kScriptStep);
  const TextPage& page = kPages[1];
  const std::string path = dir_.Write("kept.txt", "old");
  const std::string noFolder = dir_.File("no folder/new.txt");
  const struct {
    std::string text;
    std::string path;
    std::string message;
  } cases[] = {
      {"絵文字😀", path,
       "テキストに CP932 で表せない文字があるため、保存できません。(" + path + ")"},
      {"text", noFolder, "ファイルに保存できませんでした。パスが見つかりません。(" + noFolder + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SetBox(page, c.text);
    ui_.QueueFile(c.path);
    ui_.QueueAnswer(common::msgbox::kAnswerYes);
    Press(page.exportButton);
    EXPECT_EQ(Shown().back(), (Box{c.message, "エラーメッセージ"}));
  }
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_FALSE(fs::exists(noFolder));
}

TEST_F(PageTextFilesTest, ARoundTripAddsALineEndOnlyToATextWithoutOne) {
  OpenAt(kMacroStep);
  const TextPage& page = kPages[0];
  const std::string path = dir_.File("round.txt");
  for (const std::string text : {"a\r\nb", "a\r\nb\r\n"}) {
    SetBox(page, text);
    ui_.QueueFile(path);
    ui_.QueueAnswer(common::msgbox::kAnswerYes);
    Press(page.exportButton);
    ui_.QueueFile(path);
    Press(page.import);
    EXPECT_EQ(StoredText(page.box), "a\r\nb\r\n") << text;
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
