// The copy and move step, run by the engine over real files: target folders and names from
// macro texts, the name options, the records under "To", and what stays when nothing is placed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/files/FileSystemCalls.h"
#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageControlEvents.h"
#include "common/tree/StructuredDataClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/VeskoltClass.h"
#include "platform/xdw/BlankDocument.h"
#include "support/FakeWaits.h"
#include "support/FileSizeLimit.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

namespace veskolm::engine {
namespace {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using testing::FakeWaits;
using testing::ScopedEnv;
using testing::TempDir;

const std::string kStepPath = "\\S\\P\\";

struct Message {
  std::string target;
  std::string status;
  std::string text;
};

class Recorder : public common::MessageControlEvents {
 public:
  void eMessageOut(const std::string& vName, const std::string& vMessage,
                   const std::string& vStatus) override {
    messages.push_back({vName, vStatus, vMessage});
  }
  std::vector<Message> messages;
};

// The engine with one setting "S" of one copy or move step "P", as the settings editor stores
// it; the step's controls start as a plain placement with numbered names.
class MoveCopyStep : public ::testing::Test {
 protected:
  MoveCopyStep()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("config")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")),
        engine_(std::make_unique<VeskoltClass>()) {
    auto msg = engine_->Msg();
    for (const char* target : {"Msg1", "Msg2"}) {
      msg->RegisterControl(target, nullptr, common::MessageControlClass::TYPE_NULL);
    }
    msg->AddEventSink(recorder_);
  }
  ~MoveCopyStep() override { engine_.reset(); }

  // A step of the code "4" (copy) or "5" (move) filing into vFolder, "P" or another after it;
  // the controls that follow are the latest step's.
  void Step(const std::string& code, const std::string& folder, const std::string& key = "P") {
    kind_ = code == "4" ? "Copy" : "Move";
    stepPath_ = "\\S\\" + key + "\\";
    proc_->CreateThread("S")->CreateThread(key);
    if (!property_->Exists("\\S\\")) Node("\\S\\", "1");
    Node(stepPath_, code);
    detail_->CreateThread("\\S\\");
    Control("chk", "RetrySec", "Value", "0");
    Control("chk", "SplitXdw", "Value", "0");
    Control("txt", "Folder", "Text", folder);
    Control("chk", "FileRename", "Value", "0");
    Control("txt", "FileRename", "Text", "");
    Control("cbo", "FileNameOption", "ListIndex", "0");
  }
  // A control of the step: vPrefix + "Copy"/"Move" + vName.
  void Control(const std::string& prefix, const std::string& name, const std::string& entry,
               const std::string& value) {
    detail_->CreateThread(stepPath_)->CreateThread(prefix + kind_ + name)->AddData(value, entry);
  }
  void Rename(const std::string& text) {
    Control("chk", "FileRename", "Value", "1");
    Control("txt", "FileRename", "Text", text);
  }
  void NameOption(const std::string& option) {
    Control("cbo", "FileNameOption", "ListIndex", option);
  }
  // The insertion point of name option "2": the option button that is on.
  void InsertAt(const std::string& on) {
    auto group = detail_->CreateThread(stepPath_)->CreateThread("opt" + kind_ + "InsertXdwPoint");
    for (const char* index : {"0", "1"}) {
      group->CreateThread(index)->AddData(on == index ? "True" : "False", "Value");
    }
  }

  // Runs the setting over the files, as a front end does.
  void Run(const std::vector<std::string>& files) {
    engine_->SetBasicSet(basic_);
    engine_->SetProcSet(proc_);
    engine_->SetProcPropertySet(property_);
    engine_->SetDetailSet(detail_);
    engine_->FileList()->Clear();
    for (const auto& file : files) {
      engine_->FileList()->CreateThread(file)->AddData(file, "フルパスファイル名");
    }
    engine_->ExecData()->Clear();
    engine_->EntryExecProc("S");
    engine_->ExecProc();
  }

  // The messages of one target and status, without the run's own start, step and end lines.
  std::vector<std::string> Texts(const std::string& target, const std::string& status) const {
    std::vector<std::string> texts;
    for (const auto& m : recorder_->messages) {
      if (m.target != target || m.status != status) continue;
      if (m.text.starts_with("実行開始(") || m.text.starts_with("実行終了(") ||
          m.text.starts_with("処理開始 (")) {
        continue;
      }
      texts.push_back(m.text);
    }
    return texts;
  }
  // The paths recorded under "To" for the file (the results of the run's last file); a missing
  // "To" thread reads as {"(none)"}.
  std::vector<std::string> To(const std::string& file) const {
    const auto analyze = engine_->AnalyzeData();
    if (!analyze->Exists(file)) return {"(none)"};
    const auto step = analyze->Thread(file);
    if (!step->Exists(kStepPath) || !step->Thread(kStepPath)->Exists("To")) return {"(none)"};
    const auto to = step->Thread(kStepPath)->Thread("To");
    std::vector<std::string> paths;
    for (const auto& key : to->RefDataKey()) paths.push_back(to->DataValue(key));
    return paths;
  }

  std::string Document(const std::string& name, int pages, int widthMm = 210) {
    const std::string path = dir_.File(name);
    fs::create_directories(fs::path(path).parent_path());
    platform::xdw::CreateBlankDocument(path, pages, widthMm * 100, 29700);
    return path;
  }
  // Page count and the width of each page (1/100 mm) of a document.
  static std::vector<int> PageWidths(const std::string& path) {
    docuworks::DocuWorksClass dw;
    const auto file = dw.OpenXdw(path, 0);
    file->GetDocumentInformation();
    std::vector<int> widths;
    for (std::int16_t page = 1; page <= file->Pages(); ++page) {
      file->GetPageInformation(page);
      widths.push_back(file->PageWidth());
    }
    return widths;
  }

  TempDir dir_;
  ScopedEnv userEnv_;
  ScopedEnv commonEnv_;
  FakeWaits waits_;
  std::unique_ptr<VeskoltClass> engine_;
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  StructuredDataPtr basic_ = StructuredDataClass::Create();
  StructuredDataPtr proc_ = StructuredDataClass::Create();
  StructuredDataPtr property_ = StructuredDataClass::Create();
  StructuredDataPtr detail_ = StructuredDataClass::Create();
  std::string kind_;
  std::string stepPath_ = kStepPath;

 private:
  void Node(const std::string& key, const std::string& image) {
    auto node = property_->CreateThread(key);
    node->AddData(key, "Text");
    node->AddData(image, "Image");
  }
};

TEST_F(MoveCopyStep, MoveFilesIntoAFolderAndNameBuiltByMacros) {
  const std::string a = dir_.Write("in/a.b.txt", "first");
  const std::string b = dir_.Write("in/c.txt", "second");
  Step("5", dir_.File("out") + "/{%DATE(yyyy)}/{%BASE_FILE_NAME()}");
  Rename("{%REPLACE({%FILE_NAME()},.txt,)}_done.txt");
  Run({a, b});

  const std::string year = std::to_string(1900 + [] {
    std::time_t now = std::time(nullptr);
    return std::localtime(&now)->tm_year;
  }());
  const std::string toA = dir_.File("out/" + year + "/a.b/a.b_done.txt");
  const std::string toB = dir_.File("out/" + year + "/c/c_done.txt");
  EXPECT_EQ(TempDir::Read(toA), "first");
  EXPECT_EQ(TempDir::Read(toB), "second");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_EQ(Texts("Msg1", "OK"),
            (std::vector<std::string>{"移動終了 (\\S\\P\\ ) 移動先 = " + toA,
                                      "移動終了 (\\S\\P\\ ) 移動先 = " + toB}));
  EXPECT_EQ(Texts("Msg2", "OK"), Texts("Msg1", "OK"));
  EXPECT_EQ(To(b), std::vector<std::string>{toB});
}

TEST_F(MoveCopyStep, NumberedNameTakesTheFirstFreeNumber) {
  const std::string source = dir_.Write("in/A.xdw", "new");
  dir_.Write("out/A.xdw", "old");
  dir_.Write("out/A_0001.xdw", "older");
  Step("4", dir_.File("out"));
  Run({source});

  const std::string placed = dir_.File("out/A_0002.xdw");
  EXPECT_EQ(TempDir::Read(placed), "new");
  EXPECT_EQ(TempDir::Read(dir_.File("out/A.xdw")), "old");
  EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(Texts("Msg1", "OK"),
            std::vector<std::string>{"コピー終了 (\\S\\P\\ )  コピー先 = " + placed});
  EXPECT_EQ(To(source), std::vector<std::string>{placed});
}

TEST_F(MoveCopyStep, MovingOntoItsOwnNameGivesTheNextNumberedName) {
  const std::string source = dir_.Write("in/a.pdf", "x");
  Step("5", dir_.Str() + "/in");
  Run({source});
  EXPECT_EQ(TempDir::Read(dir_.File("in/a_0001.pdf")), "x");
  EXPECT_FALSE(fs::exists(source));
}

TEST_F(MoveCopyStep, OverwriteReplacesTheTargetWholeAndSaysSo) {
  struct Case {
    std::string code;
    bool targetExists;
    std::string message;
    bool sourceStays;
  };
  for (const Case& c : {Case{"4", true, "コピー(上書き)終了 (\\S\\P\\ )  コピー先 = ", true},
                        Case{"4", false, "コピー終了 (\\S\\P\\ )  コピー先 = ", true},
                        Case{"5", true, "移動(上書き)終了 (\\S\\P\\ ) 移動先 = ", false},
                        Case{"5", false, "移動終了 (\\S\\P\\ ) 移動先 = ", false}}) {
    SCOPED_TRACE(c.code + (c.targetExists ? " over an existing target" : " to a free name"));
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    const std::string name = c.code + (c.targetExists ? "e" : "f");
    const std::string source = dir_.Write("in/" + name + ".txt", "new");
    const std::string target = dir_.File(name + "/" + name + ".txt");
    if (c.targetExists) dir_.Write(name + "/" + name + ".txt", "old");
    Step(c.code, dir_.File(name));
    NameOption("1");
    Run({source});

    EXPECT_EQ(TempDir::Read(target), "new");
    EXPECT_EQ(fs::exists(source), c.sourceStays);
    EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{c.message + target});
    // No scratch file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(target).parent_path()),
                            fs::directory_iterator()),
              1);
  }
}

TEST_F(MoveCopyStep, AnOverwritingMoveAcrossFileSystemsLeavesOneFile) {
  // A source on another file system than the target: copied beside the target, renamed over it,
  // then removed.
  std::string pattern = "/dev/shm/veskolm-test-XXXXXX";
  struct stat shm;
  struct stat tmp;
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir_.Str().c_str(), &tmp) != 0 ||
      shm.st_dev == tmp.st_dev || !::mkdtemp(pattern.data())) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path other = pattern;
  const std::string source = (other / "a.txt").string();
  {
    std::ofstream(source) << "new";
  }
  const std::string target = dir_.Write("out/a.txt", "old");
  Step("5", dir_.File("out"));
  NameOption("1");
  Run({source});
  const bool sourceLeft = fs::exists(source);
  fs::remove_all(other);

  EXPECT_EQ(TempDir::Read(target), "new");
  EXPECT_FALSE(sourceLeft);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("out")), fs::directory_iterator()), 1);
  EXPECT_EQ(Texts("Msg1", "OK"),
            std::vector<std::string>{"移動(上書き)終了 (\\S\\P\\ ) 移動先 = " + target});
}

TEST_F(MoveCopyStep, ATargetThatIsTheSourceItselfIsRefusedAndNeverDeleted) {
  // The same file under another text: through a link to its folder.
  const std::string source = dir_.Write("in/a.xdw", "only copy");
  fs::create_directory_symlink(dir_.File("in"), dir_.File("link"));
  const std::string target = dir_.File("link") + "/a.xdw";
  struct Case {
    std::string code, option, error;
  };
  const Case cases[] = {
      {"4", "1", "CopyFile(32)プロセスはファイルにアクセスできません。別のプロセスが使用中です。\r\n"},
      {"5", "1", "MoveFile(183)既に存在するファイルを作成することはできません。\r\n"},
      {"4", "2", "CopyFile(32)プロセスはファイルにアクセスできません。別のプロセスが使用中です。\r\n"},
      {"5", "2", "MoveFile(183)既に存在するファイルを作成することはできません。\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " with name option " + c.option);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    Step(c.code, dir_.File("link"));
    NameOption(c.option);
    InsertAt("1");
    Run({source});
    EXPECT_EQ(TempDir::Read(source), "only copy");
    EXPECT_EQ(Texts("Msg1", "ERR"),
              std::vector<std::string>{"\\S\\(\\S\\) エラー ExecProcSub2 6800 : " + c.error +
                                       "FromFileName = \"" + source + "\" ToFileName = \"" +
                                       target + "\""});
    EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{});
    EXPECT_EQ(To(source), std::vector<std::string>{});
  }
}

TEST_F(MoveCopyStep, AFailedReplacementKeepsTheSourceAndTheTarget) {
  struct Case {
    std::string code;
    std::string operation;
    std::function<void()> prepare;  // makes in/a.txt and out/a.txt, one of them a folder
    std::string kept;               // the file whose content must survive
  };
  const std::vector<Case> cases = {
      // A folder where the file should go cannot be replaced by it.
      {"5", "MoveFile",
       [&] {
         dir_.Write("in/a.txt", "new");
         dir_.Write("out/a.txt/inside.txt", "kept");
       },
       "out/a.txt/inside.txt"},
      // An input that is a folder cannot be copied: the document there stays as it was.
      {"4", "CopyFile",
       [&] {
         dir_.Write("in/a.txt/inside.txt", "new");
         dir_.Write("out/a.txt", "kept");
       },
       "out/a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    fs::remove_all(dir_.File("in"));
    fs::remove_all(dir_.File("out"));
    waits_.sleeps = 0;
    c.prepare();
    const std::string source = dir_.File("in/a.txt");
    Step(c.code, dir_.File("out"));
    NameOption("1");
    Control("chk", "RetrySec", "Value", "1");
    Control("txt", "RetrySec", "Text", "0.5");
    Run({source});

    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(TempDir::Read(dir_.File(c.kept)), "kept");
    const auto errors = Texts("Msg1", "ERR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("\\S\\(\\S\\) エラー ExecProcSub2 6800 : " + c.operation + "("))
        << errors[0];
    // Half a second of retries, 100 ms apart.
    EXPECT_EQ(waits_.sleeps, 5);
    EXPECT_EQ(To(source), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("out")), fs::directory_iterator()), 1);
  }
}

TEST_F(MoveCopyStep, AddingPagesGoesBeforeOrAfterTheExistingDocument) {
  struct Case {
    std::string code;
    std::string point;
    std::vector<int> widths;  // the source's pages are 100 mm wide, the target's 210 mm
  };
  for (const Case& c : {Case{"5", "1", {21000, 21000, 21000, 10000, 10000}},
                        Case{"4", "0", {10000, 10000, 21000, 21000, 21000}}}) {
    SCOPED_TRACE(c.code + " at " + c.point);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    const std::string source = Document("in" + c.code + "/a.XDW", 2, 100);
    const std::string target = Document("out" + c.code + "/a.XDW", 3);
    Step(c.code, dir_.File("out" + c.code));
    NameOption("2");
    InsertAt(c.point);
    Run({source});

    EXPECT_EQ(PageWidths(target), c.widths);
    EXPECT_EQ(fs::exists(source), c.code == "4");
    if (fs::exists(source)) {
      EXPECT_EQ(PageWidths(source).size(), 2u);
    }
    const std::string word = c.code == "4" ? "コピー(重ね処理)" : "移動(重ね処理)";
    EXPECT_EQ(Texts("Msg1", "OK"),
              std::vector<std::string>{word + "終了 (\\S\\P\\ ) " + word + "先 = " + target});
    EXPECT_EQ(To(source), std::vector<std::string>{target});
  }
}

TEST_F(MoveCopyStep, ASourceReplacedWhileItsPagesAreAddedStays) {
  const std::string source = Document("in/a.xdw", 2, 100);
  const std::string newer = Document("in/newer.xdw", 1, 100);
  const std::string target = Document("out0/a.xdw", 3);
  // The scanner puts its next document under the same name while the step works: the folder
  // text renames it there (and gives "0", the rename's exit code).
  Step("5", dir_.File("out") + "{%COMMAND(/bin/sh -c \"mv -f " + newer + " " + source +
                " 2>/dev/null || :\")}");
  NameOption("2");
  InsertAt("1");
  Run({source});

  EXPECT_TRUE(fs::exists(source));
  EXPECT_FALSE(fs::exists(newer));
  EXPECT_EQ(Texts("Msg1", "WAR"),
            std::vector<std::string>{
                "移動中に移動元のファイルが置き換えられたか削除されたため、移動元は削除していません。 "
                "(\\S\\P\\ ) 移動元 = " + source});
  EXPECT_EQ(To(source), std::vector<std::string>{target});
}

TEST_F(MoveCopyStep, AddingPagesWithoutAnInsertionPointChangesNothing) {
  const std::string source = Document("in/a.xdw", 2, 100);
  const std::string target = Document("out/a.xdw", 3);
  Step("5", dir_.File("out"));
  NameOption("2");
  Run({source});

  EXPECT_EQ(PageWidths(target).size(), 3u);
  EXPECT_TRUE(fs::exists(source));
  const auto errors = Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("6300 : 既存のXDW文書に重ねる位置"), std::string::npos) << errors[0];
  EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{});
  EXPECT_EQ(To(source), std::vector<std::string>{});
}

TEST_F(MoveCopyStep, AddingPagesIsForDocumentsOnlyAndNeedsAnExistingTarget) {
  const std::string pdf = dir_.Write("in/a.pdf", "pdf");
  dir_.Write("out/a.pdf", "old");
  const std::string xdw = Document("in/b.xdw", 1);
  Step("4", dir_.File("out"));
  NameOption("2");
  Run({pdf, xdw});
  EXPECT_EQ(TempDir::Read(dir_.File("out/a_0001.pdf")), "pdf");
  EXPECT_EQ(PageWidths(dir_.File("out/b.xdw")).size(), 1u);
  EXPECT_EQ(Texts("Msg1", "OK").back(),
            "コピー終了 (\\S\\P\\ )  コピー先 = " + dir_.File("out/b.xdw"));
}

TEST_F(MoveCopyStep, AnUnknownNameOptionPlacesNothing) {
  const std::string source = dir_.Write("in/a.txt", "x");
  Step("5", dir_.File("out"));
  NameOption("3");
  Run({source});
  EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{});
  EXPECT_EQ(To(source), std::vector<std::string>{});
}

TEST_F(MoveCopyStep, ANameOfMoreThan240BytesIsRefused) {
  // 240 bytes both in the system code page and in UTF-8 are accepted; one more in either is not.
  std::string kana;
  for (int i = 0; i < 80; ++i) kana += "あ";  // 160 bytes of the code page, 240 of UTF-8
  struct Case {
    std::string name;
    bool placed;
  };
  for (const Case& c : {Case{std::string(240, 'x'), true}, Case{std::string(241, 'x'), false},
                        Case{kana, true}, Case{kana + "x", false}}) {
    SCOPED_TRACE(c.name.size());
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    const std::string source = dir_.Write("in/a.txt", "x");
    Step("5", dir_.File("out"));
    Rename(c.name);
    Run({source});
    EXPECT_EQ(fs::exists(dir_.File("out/" + c.name)), c.placed);
    EXPECT_EQ(fs::exists(source), !c.placed);
    if (c.placed) continue;
    EXPECT_EQ(Texts("Msg1", "ERR"),
              std::vector<std::string>{
                  "検出データの文字長が長すぎてファイル又は、フォルダ名にすることができません。"
                  "検出データの内容を確認してください。名前 = "});
    EXPECT_EQ(To(source), std::vector<std::string>{});
  }
}

TEST_F(MoveCopyStep, FolderAndNameMustNotLeaveWhereTheSettingFiles) {
  struct Case {
    std::string folder;
    std::string rename;  // empty: the source's name
    std::string error;   // empty: placed
  };
  const std::string out = dir_.File("out");
  const std::vector<Case> cases = {
      {out + "/{%REPLACE(xx,x,.)}/x", "",
       "移動先のフォルダに設定にない上位フォルダ(..)の指定が含まれるため移動は行いません。 移動先フォルダ = " +
           out + "/../x"},
      {out + "/ {%REPLACE(xx,x,.)} ", "",
       "移動先のフォルダに設定にない上位フォルダ(..)の指定が含まれるため移動は行いません。 移動先フォルダ = " +
           out + "/ .. "},
      {out, "{%REPLACE(xx,x,.)}",
       "移動先のファイル名に設定にない上位フォルダ(..)の指定が含まれるため移動は行いません。 移動先ファイル名 = .."},
      {"{%REPLACE(x,x,)}", "",
       "移動先のフォルダが絶対パスではないため移動は行いません。 移動先フォルダ = "},
      {"out", "",
       "移動先のフォルダが絶対パスではないため移動は行いません。 移動先フォルダ = out"},
      // A ".." the setting writes itself is the setting's own choice.
      {out + "/sub/../kept", "", ""},
      // A name that is, or cleans down to, "." or ".." names a folder: it fails at once.
      {out, "..",
       "移動先のファイル名にフォルダを指す名前(. または ..)が指定されているため移動は行いません。"
       " 移動先ファイル名 = .."},
      {out, " .:. ",
       "移動先のファイル名にフォルダを指す名前(. または ..)が指定されているため移動は行いません。"
       " 移動先ファイル名 = .."},
      {out, "{%REPLACE(x,x,.)}",
       "移動先のファイル名にフォルダを指す名前(. または ..)が指定されているため移動は行いません。"
       " 移動先ファイル名 = ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.rename);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    const std::string source = dir_.Write("in/a.txt", "x");
    Step("5", c.folder);
    if (!c.rename.empty()) Rename(c.rename);
    Run({source});
    if (c.error.empty()) {
      EXPECT_FALSE(fs::exists(source));
      EXPECT_TRUE(fs::exists(dir_.File("out/kept/a.txt")));
      EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{});
      continue;
    }
    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{c.error});
    EXPECT_EQ(Texts("Msg2", "ERR"), std::vector<std::string>{c.error});
    EXPECT_EQ(To(source), std::vector<std::string>{});
  }
  EXPECT_FALSE(fs::exists(dir_.File("x")));
}

// What lands in a watched folder or on a command line comes from strangers. Only regular files
// (and folders, which a move step moves whole) are filed: a link to another user's file, a
// named pipe, a device or a socket is passed over with a warning, whether the step copies or
// moves, and nothing waits on it.
TEST_F(MoveCopyStep, AnInputThatIsNoRegularFileIsNotFiled) {
  const std::string secret = dir_.Write("private/secret.txt", "秘密");
  if (testing::CanActAsOtherUser()) {
    ::chown(secret.c_str(), testing::OtherUserId(), testing::OtherGroupId());
    ::chmod(secret.c_str(), 0600);
  }
  fs::create_directories(dir_.File("in"));
  const std::string link = dir_.File("in/link.txt");
  fs::create_symlink(secret, link);
  const std::string zero = dir_.File("in/zero.txt");
  fs::create_symlink("/dev/zero", zero);
  const std::string pipe = dir_.File("in/pipe.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string socket = dir_.File("in/socket.txt");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A file that may not grow stops a copy that reads a device without end.
  const testing::ScopedFileSizeLimit limit(1 << 20);
  // A pipe that nobody writes would hold the run for good: after a while it is given a writer,
  // and the test knows the run waited on it.
  std::atomic<bool> finished{false};
  std::atomic<bool> pipeWaited{false};
  std::thread writer([&] {
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (finished) return;
    }
    pipeWaited = true;
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  const struct {
    std::string path;
    std::string kind;
  } inputs[] = {
      {link, "シンボリックリンク"},
      {zero, "シンボリックリンク"},
      {pipe, "名前付きパイプ"},
      {socket, "ソケット"},
      {"/dev/null", "デバイス"},
  };
  for (const std::string code : {"4", "5"}) {
    SCOPED_TRACE(code);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    Step(code, dir_.File("out"));
    std::vector<std::string> paths;
    for (const auto& input : inputs) paths.push_back(input.path);
    const std::string plain = dir_.Write("in/plain.txt", "x");
    paths.push_back(plain);
    Run(paths);
    std::vector<std::string> warnings;
    for (const auto& input : inputs) {
      warnings.push_back("通常のファイルではないため処理しません (" + input.kind +
                         ")。 FileName = " + input.path);
    }
    std::sort(warnings.begin(), warnings.end());
    for (const char* target : {"Msg1", "Msg2"}) {
      std::vector<std::string> said = Texts(target, "WAR");
      std::sort(said.begin(), said.end());
      EXPECT_EQ(said, warnings) << target;
    }
    EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{});
    // The regular file beside them is filed; of the others nothing reached the target.
    std::vector<std::string> placed;
    for (const auto& entry : fs::directory_iterator(dir_.File("out"))) {
      placed.push_back(entry.path().filename().string());
      fs::remove(entry.path());
    }
    EXPECT_EQ(placed, std::vector<std::string>{"plain.txt"});
    for (const auto& input : inputs) EXPECT_TRUE(fs::exists(fs::symlink_status(input.path)));
  }
  finished = true;
  writer.join();
  ::close(listener);
  EXPECT_FALSE(pipeWaited) << "the run waited on the named pipe";
  EXPECT_EQ(TempDir::Read(secret), "秘密");
}

TEST_F(MoveCopyStep, AFailingKeywordPlacesNothing) {
  const std::string source = dir_.Write("in/a.txt", "x");
  Step("5", dir_.File("out") + "/{%ERROR_RAISE(no folder)}");
  Run({source});
  EXPECT_TRUE(fs::exists(source));
  EXPECT_FALSE(fs::exists(dir_.File("out")));
  EXPECT_EQ(Texts("Msg1", "ERR"),
            std::vector<std::string>{"エラーマクロによるエラーが発生しました。 内容 = no folder"});
  EXPECT_EQ(To(source), std::vector<std::string>{});
}

TEST_F(MoveCopyStep, ARunConditionThatFailsLeavesAnEmptyRecord) {
  const std::string source = dir_.Write("in/a.txt", "x");
  Step("5", dir_.File("out"));
  Control("chk", "Condition", "Value", "1");
  Control("txt", "Condition", "Text", "{%REPLACE(true,t,n)}");
  Run({source});
  EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(Texts("Msg1", "OK"),
            std::vector<std::string>{"条件が合致しないため移動は行いません。結果 = nrue"});
  EXPECT_EQ(To(source), std::vector<std::string>{});
}

// One step object files every file of a run and keeps what it read of its controls; settings
// changed between two files (as the settings window changes them while the run waits for its
// events, here when the first file's end message comes) must reach the next file.
TEST_F(MoveCopyStep, SettingsChangedDuringARunApplyFromTheNextFile) {
  struct ChangeAfterFirstFile : common::MessageControlEvents {
    void eMessageOut(const std::string& vName, const std::string& vMessage,
                     const std::string&) override {
      if (change && vName == "Msg1" && vMessage.starts_with("移動終了")) std::exchange(change, {})();
    }
    std::function<void()> change;
  };
  const auto sink = std::make_shared<ChangeAfterFirstFile>();
  engine_->Msg()->AddEventSink(sink);
  const auto plainStep = [this](const std::string& code, const std::string& folder) {
    Step(code, folder);
    Control("chk", "Condition", "Value", "0");
    Control("txt", "Condition", "Text", "");
  };
  const struct {
    const char* what;
    std::function<void()> change;
    const char* placed;  // where the second file goes; empty: nowhere, it stays
  } cases[] = {
      {"folder", [&] { Control("txt", "Folder", "Text", dir_.File("other")); }, "other/b.txt"},
      {"name", [&] { Rename("{%BASE_FILE_NAME()}_r.txt"); }, "out/b_r.txt"},
      {"name option", [&] { NameOption("3"); }, ""},
      {"run condition",
       [&] {
         Control("chk", "Condition", "Value", "1");
         Control("txt", "Condition", "Text", "FALSE");
       },
       ""},
      {"options node replaced",
       [&] {
         detail_->DeleteData(stepPath_);
         plainStep("5", dir_.File("node"));
       },
       "node/b.txt"},
      {"options tree replaced",
       [&] {
         detail_ = StructuredDataClass::Create();
         plainStep("5", dir_.File("tree"));
         engine_->SetDetailSet(detail_);
       },
       "tree/b.txt"},
      {"step made a copy", [&] { plainStep("4", dir_.File("copied")); }, "copied/b.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* folder : {"in", "out", "other", "node", "tree", "copied"}) {
      fs::remove_all(dir_.File(folder));
    }
    proc_ = StructuredDataClass::Create();
    property_ = StructuredDataClass::Create();
    detail_ = StructuredDataClass::Create();
    plainStep("5", dir_.File("out"));
    const std::string a = dir_.Write("in/a.txt", "a");
    const std::string b = dir_.Write("in/b.txt", "b");
    sink->change = c.change;
    Run({a, b});
    EXPECT_EQ(TempDir::Read(dir_.File("out/a.txt")), "a");
    const std::string placed = *c.placed ? dir_.File(c.placed) : std::string();
    if (!placed.empty()) {
      EXPECT_EQ(TempDir::Read(placed), "b");
    }
    const bool copied = c.what == std::string("step made a copy");
    EXPECT_EQ(fs::exists(b), placed.empty() || copied);
  }
}

TEST_F(MoveCopyStep, AMissingSourceIsReportedAsGoneUnlessAnEarlierMoveFiledIt) {
  const std::string gone = dir_.File("in/gone.txt");
  Step("5", dir_.File("out"));
  Run({gone});
  EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{});
  EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{});
  const std::vector<std::string> warning = {
      "移動元のファイルがないため移動は行いません。 (\\S\\P\\ ) 移動元 = " + gone};
  EXPECT_EQ(Texts("Msg1", "WAR"), warning);
  EXPECT_EQ(Texts("Msg2", "WAR"), warning);
  EXPECT_EQ(To(gone), std::vector<std::string>{"(none)"});

  // A copy after the move that filed the file finds it gone by design, and says nothing.
  recorder_->messages.clear();
  const std::string source = dir_.Write("in/a.txt", "x");
  Step("4", dir_.File("copies"), "Q");
  Run({source});
  EXPECT_EQ(TempDir::Read(dir_.File("out/a.txt")), "x");
  EXPECT_FALSE(fs::exists(dir_.File("copies")));
  EXPECT_EQ(Texts("Msg1", "WAR"), std::vector<std::string>{});
  EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{});
}

// Another run over the same folder takes the file away between the step's look and its move:
// the step says the file is gone at once, instead of retrying and then reporting an error.
TEST_F(MoveCopyStep, ASourceTakenAwayDuringTheMoveIsReportedAsGoneAtOnce) {
  for (const bool targetExists : {false, true}) {
    for (const std::string option : {"0", "1"}) {
      SCOPED_TRACE("name option " + option + (targetExists ? " over a target" : ""));
      recorder_->messages.clear();
      proc_->Clear();
      detail_->Clear();
      fs::remove_all(dir_.File("out"));
      waits_.sleeps = 0;
      const std::string source = dir_.Write("in/a.txt", "x");
      if (targetExists) dir_.Write("out/a.txt", "old");
      Step("5", dir_.File("out"));
      NameOption(option);
      common::ScopedFileCallAction otherRun(common::kFileCallRename, 1, [&] {
        fs::create_directories(dir_.File("theirs"));
        fs::rename(source, dir_.File("theirs/a.txt"));
      });
      Run({source});

      EXPECT_TRUE(otherRun.Ran());
      EXPECT_EQ(TempDir::Read(dir_.File("theirs/a.txt")), "x");
      EXPECT_EQ(Texts("Msg1", "WAR"),
                std::vector<std::string>{
                    "移動元のファイルがないため移動は行いません。 (\\S\\P\\ ) 移動元 = " + source});
      EXPECT_EQ(Texts("Msg1", "ERR"), std::vector<std::string>{});
      EXPECT_EQ(Texts("Msg1", "OK"), std::vector<std::string>{});
      EXPECT_EQ(To(source), std::vector<std::string>{});
      EXPECT_EQ(waits_.sleeps, 0);
    }
  }
}

TEST_F(MoveCopyStep, ANewerFileRenamedOntoTheSourceDuringAMoveAcrossFileSystemsStays) {
  for (const std::string option : {"0", "1"}) {
    SCOPED_TRACE("name option " + option);
    recorder_->messages.clear();
    proc_->Clear();
    detail_->Clear();
    fs::remove_all(dir_.File("out"));
    const std::string source = dir_.Write("in/scan.pdf", "first scan");
    const std::string newer = dir_.Write("in/.incoming", "second scan");
    const std::string target = dir_.File("out/scan.pdf");
    if (option == "1") dir_.Write("out/scan.pdf", "old");
    Step("5", dir_.File("out"));
    NameOption(option);
    common::ScopedFileFault acrossDevices(common::kFileCallRename, 1, EXDEV);
    // The scanner puts its next file under the same name while the first one is copied.
    common::ScopedFileCallAction scanner(common::kFileCallSync, 1,
                                         [&] { fs::rename(newer, source); });
    Run({source});

    EXPECT_TRUE(scanner.Ran());
    EXPECT_EQ(TempDir::Read(target), "first scan");
    EXPECT_EQ(TempDir::Read(source), "second scan");
    const std::string word = option == "1" ? "移動(上書き)" : "移動";
    EXPECT_EQ(Texts("Msg1", "OK"),
              std::vector<std::string>{word + "終了 (\\S\\P\\ ) 移動先 = " + target});
    EXPECT_EQ(Texts("Msg1", "WAR"),
              std::vector<std::string>{
                  "移動中に移動元のファイルが置き換えられたか削除されたため、移動元は削除していません。 "
                  "(\\S\\P\\ ) 移動元 = " + source});
    EXPECT_EQ(To(source), std::vector<std::string>{target});
  }
}

}  // namespace
}  // namespace veskolm::engine
