// The settings text format: the worked example byte for byte, replacing one section among
// others, the readers' rules, the selection of top-level threads, escapes, malformed lines, and
// a rewrite that never loses the old file.
#include "settings/DataSaveLoadClass.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/files/FileSystemCalls.h"
#include "support/FileSizeLimit.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

namespace veskolm::settings {
namespace {

namespace fs = std::filesystem;
using common::RaisedError;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using testing::TempDir;

// The tree as text, one entry a line, indented by depth: "key=value", "key{name}" for a thread
// (its entries follow one step deeper), "key&" for a reference.
void DumpInto(const StructuredDataClass& node, std::size_t depth, std::string& out) {
  // Keys come in the tree's own order, so comparing two dumps checks the order of entries as well
  // as their content.
  for (const std::string& key : node.RefDataKey()) {
    out.append(depth, ' ').append(key);
    const std::string type = node.DataType(key);
    if (type == "DATA") {
      out.append("=").append(node.DataValue(key)).append("\n");
    } else if (type == "REF") {
      out.append("&\n");
    } else {
      // A thread's name can differ from its key, so both are printed, as in "Note{Memo}".
      StructuredDataPtr child = node.Thread(key);
      out.append("{").append(child->Name()).append("}\n");
      DumpInto(*child, depth + 1, out);
    }
  }
}

// The root gets no line of its own, so an empty tree dumps as an empty string.
std::string Dump(const StructuredDataPtr& tree) {
  std::string out;
  DumpInto(*tree, 0, out);
  return out;
}

// The tree of the format's worked example.
StructuredDataPtr WorkedExampleTree() {
  // AddData takes the value first and the key second: this first entry is Mode=ASC, not the other
  // way round.
  StructuredDataPtr root = StructuredDataClass::Create();
  root->AddData("ASC", "Mode");
  StructuredDataPtr colors = root->CreateThread("Colors");
  colors->AddData("red", "1");
  colors->AddData("green\tblue", "2");
  StructuredDataPtr note = colors->CreateThread("Note");
  // The thread keeps its key Note and gets the name Memo, so the text must carry both.
  note->SetName("Memo");
  note->AddData("first line\r\nsecond line", "Text");
  root->AddData("2", "Total");
  // A reference has no text form. It is missing from the lines below and from the stored count.
  root->AddReference(common::ObjectReference(std::make_shared<int>(7)), "Link");
  return root;
}

// One TAB of indent stands for one step of depth. A plain line is key and value, a thread line is
// the marker, key and name. TABs and line breaks inside a field become markers, because they would
// otherwise split it. These are seven lines, the 7 that Save puts after the label.
const std::string kWorkedExampleItems =
    "Mode\tASC\r\n"
    "[!Thread]\tColors\tColors\r\n"
    "\t1\tred\r\n"
    "\t2\tgreen[!Tab]blue\r\n"
    "\t[!Thread]\tNote\tMemo\r\n"
    "\t\tText\tfirst line[!CrLf]second line\r\n"
    "Total\t2\r\n";

// What reading the text gives back: the markers are characters again and Link is gone.
const std::string kWorkedExampleDump =
    "Mode=ASC\n"
    "Colors{Colors}\n"
    " 1=red\n"
    " 2=green\tblue\n"
    " Note{Memo}\n"
    "  Text=first line\r\nsecond line\n"
    "Total=2\n";

// Returns 0 when the action raises nothing, so comparing with an error number also catches a
// missing error. Other exceptions pass through.
long RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return error.Number();
  }
  return 0;
}

// The mask drops the file type bits, leaving the permission bits to compare.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Counts whatever lies directly in the folder, hidden names included, so a temporary file left by
// a save raises the number.
int EntriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

// Loads section `label` of a file holding `bytes` into a new tree and dumps it.
std::string LoadDump(const std::string& bytes, const std::string& label = "Sample") {
  TempDir dir;
  std::string path = dir.Write("Veskolm.ini", bytes);
  StructuredDataPtr tree = StructuredDataClass::Create();
  DataSaveLoadClass loader;
  loader.SetData(tree);
  loader.Load(path, label);
  return Dump(tree);
}

TEST(DataSaveLoadClassTest, TheWorkedExampleIsWrittenByteForByteAndReadBackWithoutItsReference) {
  TempDir dir;
  std::string path = dir.File("Veskolm.ini");
  DataSaveLoadClass writer;
  writer.SetData(WorkedExampleTree());
  writer.Save(path, "Sample");
  EXPECT_EQ(TempDir::Read(path), "[!LABEL_Sample]\t7\r\n" + kWorkedExampleItems);
  // The text form has the bare label without a count, while the file form has the count after a
  // TAB.
  EXPECT_EQ(writer.GetSaveString("Sample"), "[!LABEL_Sample]\r\n" + kWorkedExampleItems);

  StructuredDataPtr loaded = StructuredDataClass::Create();
  DataSaveLoadClass reader;
  reader.SetData(loaded);
  reader.Load(path, "Sample");
  EXPECT_EQ(Dump(loaded), kWorkedExampleDump);
  // The root counts as level 1, Colors as 2 and Note as 3.
  EXPECT_EQ(loaded->Thread("Colors")->Thread("Note")->LevelNo(), 3);
  EXPECT_EQ(loaded->Thread("Colors")->Parent(), loaded);

  StructuredDataPtr fromText = StructuredDataClass::Create();
  // The same reader is pointed at a new tree, so nothing of the first load can show in the result.
  reader.SetData(fromText);
  reader.LoadString(writer.GetSaveString("Sample"), "Sample");
  EXPECT_EQ(Dump(fromText), kWorkedExampleDump);
}

TEST(DataSaveLoadClassTest, TextIsWrittenAndReadInTheSystemCodePage) {
  TempDir dir;
  std::string path = dir.File("Veskolm.ini");
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->CreateThread("オプション設定")->AddData("処理設定", "txtTitle");
  DataSaveLoadClass saver;
  saver.SetData(tree);
  saver.Save(path, "BasicSet");
  // The value's bytes are spelled out, two for each of its four characters, so this part does not
  // rest on ToAnsi being right. The count 2 covers the thread line and the line inside it.
  EXPECT_EQ(TempDir::Read(path), "[!LABEL_BasicSet]\t2\r\n"
                                 "[!Thread]\t" + common::ToAnsi("オプション設定") + "\t" +
                                     common::ToAnsi("オプション設定") + "\r\n"
                                 "\ttxtTitle\t\x8f\x88\x97\x9d\x90\xdd\x92\xe8\r\n");
  EXPECT_EQ(LoadDump(TempDir::Read(path), "BasicSet"),
            "オプション設定{オプション設定}\n txtTitle=処理設定\n");
}

TEST(DataSaveLoadClassTest, AnEmptyTreeIsALabelWithCountZeroAndLoadsNothing) {
  TempDir dir;
  std::string path = dir.File("Veskolm.ini");
  DataSaveLoadClass saver;
  saver.SetData(StructuredDataClass::Create());
  saver.Save(path, "Empty");
  EXPECT_EQ(TempDir::Read(path), "[!LABEL_Empty]\t0\r\n");
  EXPECT_EQ(LoadDump(TempDir::Read(path), "Empty"), "");
}

// A file with text before its first label, three sections, a comment line, a lone LF inside a
// line, bytes that are no valid text of the code page, a lone CR line end and a last line
// without any line end: everything outside the saved section must come back as it stood (lines
// read at a lone CR come back with CR LF, as they were read).
const std::string kPreamble = "; settings\r\n\r\n";
// The last byte, 0x81, is the first half of a two-byte character in CP932. The CR after it must
// still end the line, or the next label would be swallowed.
const std::string kSectionA = "[!LABEL_A]\t2\r\nk\tv\r\n[!#] note\r\nodd\tbytes \xff\xfe\x81\r\n";
const std::string kSectionB = "[!LABEL_B]\t1\r\nold\tb\r\n";
// The lone LF after "in", the lone CR after "side" and the missing line end after "line" each come
// back as CR LF.
const std::string kSectionC = "[!LABEL_C]\t1\r\nlf\tin\nside\rlast\tline";
// A lone LF ends a line as CR LF does, so the rewritten file holds the lines readers see.
const std::string kSectionCAsRead = "[!LABEL_C]\t1\r\nlf\tin\r\nside\r\nlast\tline\r\n";

TEST(DataSaveLoadClassTest, SavingOneSectionKeepsEveryOtherLineInItsPlace) {
  struct Case {
    const char* label;
    std::string expected;
  };
  auto newSection = [](const std::string& label) {
    return "[!LABEL_" + label + "]\t1\r\nnew\tvalue\r\n";
  };
  // The saver finds a section without regard to case: "b" takes the place of B and is written with
  // the new spelling. "D" is not in the file and goes to the end.
  const Case cases[] = {
      {"A", kPreamble + newSection("A") + kSectionB + kSectionCAsRead},
      {"B", kPreamble + kSectionA + newSection("B") + kSectionCAsRead},
      {"C", kPreamble + kSectionA + kSectionB + newSection("C")},
      {"b", kPreamble + kSectionA + newSection("b") + kSectionCAsRead},
      {"D", kPreamble + kSectionA + kSectionB + kSectionCAsRead + newSection("D")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::string path = dir.Write("Veskolm.ini", kPreamble + kSectionA + kSectionB + kSectionC);
    StructuredDataPtr tree = StructuredDataClass::Create();
    tree->AddData("value", "new");
    DataSaveLoadClass saver;
    saver.SetData(tree);
    saver.Save(path, c.label);
    EXPECT_EQ(TempDir::Read(path), c.expected);
  }
}

// Several sections in one save: each takes its old place or goes to the end, in the order
// given, in one replacement of the file (a failure leaves the old file, never half of them new);
// a file that does not exist yet starts from the base file, which stays as it was.
TEST(DataSaveLoadClassTest, SeveralSectionsAreWrittenInOneReplacement) {
  // Each tree holds the single entry new=value, so a section's content shows which tree it came
  // from.
  auto tree = [](const char* value) {
    StructuredDataPtr node = StructuredDataClass::Create();
    node->AddData(value, "new");
    return node;
  };
  const std::string old = kPreamble + kSectionA + kSectionB + kSectionC;
  // The order differs from the file's on purpose of the check: C and a go to their old places and
  // D to the end. B comes with a null tree, which leaves its old section as it stands.
  const std::vector<SettingsSection> sections = {
      {"C", tree("c")}, {"D", tree("d")}, {"a", tree("a")}, {"B", nullptr}};
  auto newSection = [](const std::string& label, const char* value) {
    return "[!LABEL_" + label + "]\t1\r\nnew\t" + value + "\r\n";
  };
  const std::string expected = kPreamble + newSection("a", "a") + kSectionB + newSection("C", "c") +
                               newSection("D", "d");
  TempDir dir;
  const std::string path = dir.Write("Veskolm.ini", old);
  {
    DataSaveLoadClass saver;
    // The first write fails with a full disk. The fault ends with this block, so the save after it
    // works normally.
    common::ScopedFileFault full(common::kFileCallWrite, 1, ENOSPC, true);
    EXPECT_EQ(RaisedNumber([&] { saver.SaveSections(path, sections); }), common::kErrDiskFull);
    EXPECT_EQ(TempDir::Read(path), old);
  }
  DataSaveLoadClass saver;
  saver.SaveSections(path, sections);
  EXPECT_EQ(TempDir::Read(path), expected);

  const std::string base = dir.Write("base/Veskolm.ini", old);
  const std::string fresh = dir.File("fresh.ini");
  // The new file is built as if the base had been edited in place, so the result equals the one
  // above.
  saver.SaveSections(fresh, sections, base);
  EXPECT_EQ(TempDir::Read(fresh), expected);
  EXPECT_EQ(TempDir::Read(base), old);
  // Once the file exists the base has no say.
  saver.SaveSections(fresh, {{"B", tree("b")}}, base);
  // The new a and D are still there, which the base does not have, so this save started from the
  // file itself.
  EXPECT_EQ(TempDir::Read(fresh), kPreamble + newSection("a", "a") + newSection("B", "b") +
                                      newSection("C", "c") + newSection("D", "d"));
}

TEST(DataSaveLoadClassTest, RepeatedLabelLinesAreReplacedAsTheOneSectionReadersSee) {
  TempDir dir;
  // The first two blocks for A follow each other directly, so a reader sees them as one section
  // and the save replaces both with one. The last one stands behind B, is a section of its own and
  // stays untouched.
  std::string path = dir.Write("Veskolm.ini",
                               "[!LABEL_A]\t1\r\na\t1\r\n[!LABEL_A]\t1\r\nb\t2\r\n"
                               "[!LABEL_B]\t0\r\n[!LABEL_A]\t1\r\nlater\tcopy\r\n");
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData("3", "c");
  DataSaveLoadClass saver;
  saver.SetData(tree);
  saver.Save(path, "A");
  EXPECT_EQ(TempDir::Read(path),
            "[!LABEL_A]\t1\r\nc\t3\r\n[!LABEL_B]\t0\r\n[!LABEL_A]\t1\r\nlater\tcopy\r\n");
}

TEST(DataSaveLoadClassTest, ReadersFindTheSectionAndSkipWhatIsNoEntry) {
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  // In CP932 the last character is the bytes 0x83 0x5D. A search byte by byte would take the
  // second one for the closing bracket and end the section there.
  const std::string ansiKey = common::ToAnsi("[!LABEL_ゾ");  // its second byte is "]"
  // For the row on depth: only t is open when the line with three TABs comes, so deep joins t. One
  // TAB before the next thread line puts u inside t, and x with two TABs goes into u. One TAB
  // before y closes u and returns to t, and z with none closes t as well.
  const Case cases[] = {
      {"lines before and after the section are not read",
       "x\ty\r\n[!LABEL_Other]\t1\r\no\t1\r\n[!LABEL_Sample]\t1\r\na\t1\r\n[!LABEL_Z]\t1\r\nz\t1\r\n",
       "a=1\n"},
      {"a label that is not in the file", "[!LABEL_Other]\t1\r\no\t1\r\n", ""},
      {"the reader compares the label exactly", "[!LABEL_sample]\t1\r\na\t1\r\n", ""},
      {"a label line only has to begin with the label", "[!LABEL_Sample] old\r\na\t1\r\n",
       "a=1\n"},
      {"a repeated label line is passed over",
       "[!LABEL_Sample]\t1\r\na\t1\r\n[!LABEL_Sample]\t1\r\nb\t2\r\n", "a=1\nb=2\n"},
      {"the stored count is not used", "[!LABEL_Sample]\t99\r\na\t1\r\nb\t2\r\n", "a=1\nb=2\n"},
      {"comments, empty lines and TAB-only lines",
       "[!LABEL_Sample]\r\n[!#]\tx\r\n\r\n\t\t\r\n\t[!#]deep\r\na\t1\r\n", "a=1\n"},
      {"a lone CR ends a line", "[!LABEL_Sample]\ra\t1\rb\t2", "a=1\nb=2\n"},
      {"LF-only line ends read like CR LF", "[!LABEL_Sample]\na\t1\nb\t2\n", "a=1\nb=2\n"},
      {"and so do mixed ones", "[!LABEL_Sample]\r\na\t1\nb\t2\r\n", "a=1\nb=2\n"},
      {"deeper lines join the deepest open thread, shallower ones close threads",
       "[!LABEL_Sample]\r\n[!Thread]\tt\tT\r\n\t\t\tdeep\t1\r\n\t[!Thread]\tu\tU\r\n\t\tx\t2\r\n"
       "\ty\t3\r\nz\t4\r\n",
       "t{T}\n deep=1\n u{U}\n  x=2\n y=3\nz=4\n"},
      {"a key that reads as a label line ends the section",
       "[!LABEL_Sample]\r\na\t1\r\n[!LABEL_x]\t2\r\nb\t3\r\n", "a=1\n"},
      {"a trailing byte 0x5D is no bracket",
       "[!LABEL_Sample]\r\n" + ansiKey + "\t1\r\nb\t2\r\n", "[!LABEL_ゾ=1\nb=2\n"},
      {"fields after the value are ignored", "[!LABEL_Sample]\r\na\t1\textra\r\n", "a=1\n"},
  };
  // LoadDump asks for the label "Sample", which is why "sample" in one of the rows finds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadDump(c.file), c.expected);
  }
}

TEST(DataSaveLoadClassTest, AFileSavedInAnotherEncodingIsNamedWithTheCodePageItMustBeIn) {
  // "書類の整理" in UTF-8 holds byte pairs that CP932 has no character for; a byte-order mark
  // is refused even before a line of the section is read.
  for (const std::string& file :
       {std::string("[!LABEL_Sample]\r\nname\t書類の整理\r\n"),
        std::string("\xEF\xBB\xBF[!LABEL_Sample]\r\nname\tplain\r\n")}) {
    TempDir dir;
    const std::string path = dir.Write("Veskolm.ini", file);
    DataSaveLoadClass loader;
    loader.SetData(StructuredDataClass::Create());
    // The error is caught by hand because the number and the description are both checked.
    // ADD_FAILURE reports a load that raises nothing.
    try {
      loader.Load(path, "Sample");
      ADD_FAILURE() << "no error";
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.Number(), common::kErrTreeKey);
      // The message names the code page the file has to be in and ends with the path of the file.
      EXPECT_EQ(error.Description(),
                "設定ファイルの文字コードが CP932 ではありません。CP932 で保存してください。(" +
                    path + ")");
    }
  }
  // The same text in the code page reads.
  EXPECT_EQ(LoadDump(common::ToAnsi("[!LABEL_Sample]\r\nname\t書類の整理\r\n")),
            "name=書類の整理\n");
}

TEST(DataSaveLoadClassTest, AMissingFileOrUnsetTreeChangesNothing) {
  TempDir dir;
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData("kept", "a");
  DataSaveLoadClass loader;
  loader.SetData(tree);
  // A missing file and a missing folder both count as nothing to load: no error, and the tree
  // keeps its entries.
  loader.Load(dir.File("missing.ini"), "Sample");
  loader.Load(dir.File("no/folder.ini"), "Sample");
  EXPECT_EQ(Dump(tree), "a=kept\n");
  EXPECT_FALSE(fs::exists(dir.File("missing.ini")));

  // With no tree set, Save, Load and LoadString return without doing anything, and Save creates no
  // file. GetSaveString raises an error instead.
  DataSaveLoadClass unset;
  unset.Save(dir.File("never.ini"), "Sample");
  unset.Load(dir.File("never.ini"), "Sample");
  unset.LoadString("[!LABEL_Sample]\r\na\t1\r\n", "Sample");
  EXPECT_FALSE(fs::exists(dir.File("never.ini")));
  EXPECT_EQ(RaisedNumber([&] { unset.GetSaveString("Sample"); }), common::kErrObjectNotSet);
}

TEST(DataSaveLoadClassTest, MalformedItemLinesStopTheReadAndKeepWhatCameBefore) {
  struct Case {
    const char* what;
    std::string line;
  };
  // A plain line needs two fields and a thread line three, marker included. An indented line needs
  // an open thread to belong to.
  const Case cases[] = {
      {"a key without a value", "lonely"},
      {"a thread line without its name", "[!Thread]\tkey"},
      {"a thread line without anything", "[!Thread]"},
      {"an indented line with no thread open", "\tindented\t1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StructuredDataPtr tree = StructuredDataClass::Create();
    DataSaveLoadClass loader;
    loader.SetData(tree);
    EXPECT_EQ(RaisedNumber([&] {
                loader.LoadString("[!LABEL_Sample]\r\nfirst\t1\r\n" + c.line + "\r\nlast\t2", "Sample");
              }),
              common::kErrSubscriptOutOfRange);
    // Entries go into the tree as their lines are read and are not taken back on an error. So
    // "first" stays and "last" is not reached.
    EXPECT_EQ(Dump(tree), "first=1\n");
  }
}

TEST(DataSaveLoadClassTest, EscapesCarryControlCharactersAndMarkerTextsBecomeCharacters) {
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData("a\tb", "tab");
  // CR LF becomes one marker, while the LF CR near the end is no pair and becomes two.
  tree->AddData("a\r\nb\rc\nd\n\re", "breaks");
  // Marker texts in a value are written as they are, so reading turns them into a TAB and a line
  // feed. Such a value does not survive the round trip unchanged.
  tree->AddData("[!Tab] and [!Lf]", "markers");
  tree->AddData("x", "key\twith\r\nbreaks");
  // A key that begins with the comment marker makes its whole line a comment for the reader, at
  // any depth. Both such entries are therefore missing from the dump, and the child comes back
  // empty.
  tree->AddData("skipped when read", "[!#]comment");
  StructuredDataPtr child = tree->CreateThread("child");
  child->SetName("name\twith tab");
  child->AddData("deep too", "[!#]deep");
  DataSaveLoadClass saveLoad;
  saveLoad.SetData(tree);
  const std::string text = saveLoad.GetSaveString("Sample");
  EXPECT_NE(text.find("breaks\ta[!CrLf]b[!Cr]c[!Lf]d[!Lf][!Cr]e\r\n"), std::string::npos);

  StructuredDataPtr loaded = StructuredDataClass::Create();
  saveLoad.SetData(loaded);
  saveLoad.LoadString(text, "Sample");
  EXPECT_EQ(Dump(loaded),
            "tab=a\tb\n"
            "breaks=a\r\nb\rc\nd\n\re\n"
            "markers=\t and \n\n"
            "key\twith\r\nbreaks=x\n"
            "child{name\twith tab}\n");
}

TEST(DataSaveLoadClassTest, LoadStringSplitsAtCrLfOnlyAndKeepsTheSixteenBitLimit) {
  StructuredDataPtr tree = StructuredDataClass::Create();
  DataSaveLoadClass loader;
  loader.SetData(tree);
  // A lone CR ends a line in a file but not here. The line is the fields "a", "1 CR b" and "2",
  // and the third is ignored.
  loader.LoadString("[!LABEL_Sample]\r\na\t1\rb\t2\r\n", "Sample");
  EXPECT_EQ(Dump(tree), "a=1\rb\n");

  // The text is over 40000 bytes long, past 32767, the largest signed 16-bit number, and the read
  // raises an overflow.
  std::string big = "[!LABEL_Sample]\r\n" + std::string(40000, 'k') + "\t1\r\nb\t2";
  EXPECT_EQ(RaisedNumber([&] { loader.LoadString(big, "Sample"); }), common::kErrOverflow);
}

TEST(DataSaveLoadClassTest, TheSelectionLoadsOnlyTheNamedTopLevelThreads) {
  const std::string text =
      "[!LABEL_Sample]\r\n"
      "before\t0\r\n"
      "[!Thread]\t\\S1\\\tS1\r\n\tText\tone\r\n"
      "after1\t1\r\n"
      "[!Thread]\t\\S2\\\tS2\r\n\tText\ttwo\r\n"
      "after2\t2\r\n"
      "[!Thread]\tTab[!Tab]Key\tT\r\n\tText\ttab\r\n";
  StructuredDataPtr tree = StructuredDataClass::Create();
  DataSaveLoadClass loader;
  loader.LoadOptionOfThreadKey()->AddData("", "\\s1\\");
  loader.LoadOptionOfThreadKey()->AddData("", "Tab\tKey");
  loader.SetData(tree);
  loader.LoadString(text, "Sample");
  // Plain top-level lines share the fate of the last thread line before them: after1 follows the
  // chosen S1 and is loaded, after2 follows S2 and is not. Nothing is chosen before the first
  // thread, so "before" is skipped too.
  EXPECT_EQ(Dump(tree), "\\S1\\{S1}\n Text=one\nafter1=1\nTab\tKey{T}\n Text=tab\n");

  // The selection stays for later reads; a bare thread line fails even while nothing is chosen.
  StructuredDataPtr again = StructuredDataClass::Create();
  loader.SetData(again);
  // The thread S2 and its entry are passed over, yet the bare thread line behind them is still
  // checked and raises the error.
  EXPECT_EQ(RaisedNumber([&] {
              loader.LoadString("[!LABEL_Sample]\r\n[!Thread]\t\\S2\\\tS2\r\n\tx\t1\r\n[!Thread]\r\n",
                                "Sample");
            }),
            common::kErrSubscriptOutOfRange);
  EXPECT_EQ(Dump(again), "");

  // Ending the object empties the selection, also for a caller that still holds it.
  StructuredDataPtr held;
  {
    DataSaveLoadClass ended;
    held = ended.LoadOptionOfThreadKey();
    held->AddData("", "x");
  }
  // The caller's pointer keeps the tree alive, but its entries are gone.
  EXPECT_EQ(held->Count(), 0);
}

TEST(DataSaveLoadClassTest, LoadingAddsToTheTreeReplacingKeysInPlaceAndReusingThreads) {
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData("old", "A");
  StructuredDataPtr thread = tree->CreateThread("T");
  thread->AddData("kept", "inside");
  tree->AddData("z", "Z");
  DataSaveLoadClass loader;
  loader.SetData(tree);
  // Keys match without regard to case. "a" replaces A in its place and takes the new spelling, "t"
  // renames the existing thread and adds to its entries, Z is left alone and B goes to the end.
  loader.LoadString("[!LABEL_Sample]\r\na\tnew\r\n[!Thread]\tt\tRenamed\r\n\tadded\t1\r\nB\tb\r\n",
                    "Sample");
  EXPECT_EQ(Dump(tree), "a=new\nt{Renamed}\n inside=kept\n added=1\nZ=z\nB=b\n");
  // The thread is the same object as before the load, so pointers that callers hold stay valid.
  EXPECT_EQ(tree->Thread("T"), thread);
}

TEST(DataSaveLoadClassTest, TheFileNameIsRememberedAndUsedWhenNoneIsGiven) {
  TempDir dir;
  std::string path = dir.File("Veskolm.ini");
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData("1", "a");
  DataSaveLoadClass saveLoad;
  saveLoad.SetData(tree);
  // No file name has been given yet, so there is none to fall back on.
  EXPECT_EQ(RaisedNumber([&] { saveLoad.Save("", "Sample"); }), common::kErrFileNotFound);
  saveLoad.Save(path, "Sample");
  EXPECT_EQ(saveLoad.FileName(), path);
  tree->AddData("2", "b");
  // The empty name stands for the path of the save before. The load below goes to the same file,
  // which by now holds both sections.
  saveLoad.Save("", "Second");
  StructuredDataPtr loaded = StructuredDataClass::Create();
  saveLoad.SetData(loaded);
  saveLoad.Load("", "Second");
  EXPECT_EQ(Dump(loaded), "a=1\nb=2\n");
  // Unlike Load, Save raises an error when the folder is missing. It does not create the folder.
  EXPECT_EQ(RaisedNumber([&] { saveLoad.Save(dir.File("no/folder.ini"), "Sample"); }),
            common::kErrPathNotFound);
}

TEST(DataSaveLoadClassTest, SavingReplacesTheFileWholeKeepingItsModeAndLinks) {
  TempDir dir;
  const std::string old = "[!LABEL_A]\t1\r\nkeep\tme\r\n";
  std::string path = dir.Write("Veskolm.ini", old);
  ::chmod(path.c_str(), 0640);
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData(std::string(4000, 'v'), "big");
  DataSaveLoadClass saver;
  saver.SetData(tree);
  {
    // The value alone is 4000 bytes, so the write runs into the limit of 1000 partway. The limit
    // must end with this block, or the next save would fail as well.
    testing::ScopedFileSizeLimit limit(1000);
    EXPECT_EQ(RaisedNumber([&] { saver.Save(path, "B"); }), common::kErrDiskFull);
  }
  EXPECT_EQ(TempDir::Read(path), old);
  // The settings file is the one entry, so the failed save has removed its temporary file.
  EXPECT_EQ(EntriesIn(dir.Path()), 1);

  saver.Save(path, "B");
  // The file is replaced by a new one, which has to take over the mode 0640 of the old.
  EXPECT_EQ(ModeOf(path), 0640u);
  // Section A stands first and unchanged, with the new section behind it.
  EXPECT_EQ(TempDir::Read(path).substr(0, old.size()), old);

  // The link is saved through: its target gets the new content and the link itself is not replaced
  // by a plain file.
  fs::create_symlink("Veskolm.ini", dir.File("link.ini"));
  tree->AddData("1", "small");
  saver.Save(dir.File("link.ini"), "C");
  EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
  // The tree holds "big" and "small" by now, hence the count 2.
  EXPECT_NE(TempDir::Read(path).find("[!LABEL_C]\t2\r\n"), std::string::npos);
  EXPECT_EQ(EntriesIn(dir.Path()), 2);
}

TEST(DataSaveLoadClassTest, AFullDiskAtAnyStepOfASaveLeavesTheOldFileAlone) {
  TempDir dir;
  const std::string old = "[!LABEL_A]\t1\r\nkeep\tme\r\n";
  const std::string path = dir.Write("Veskolm.ini", old);
  StructuredDataPtr tree = StructuredDataClass::Create();
  tree->AddData(std::string(100000, 'v'), "big");
  DataSaveLoadClass saver;
  saver.SetData(tree);
  // The disk fills at the first write, at the flush and at the rename: the error says so and
  // neither a half-written file nor its temporary copy is left.
  for (common::FileCall call : {common::kFileCallWrite, common::kFileCallSync,
                                common::kFileCallRename}) {
    // A new fault is set for each step and ends with the loop body, so one step at a time fails.
    common::ScopedFileFault full(call, 1, ENOSPC, true);
    EXPECT_EQ(RaisedNumber([&] { saver.Save(path, "B"); }), common::kErrDiskFull) << call;
    EXPECT_EQ(TempDir::Read(path), old);
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
  }
}

// A settings save killed at any moment leaves the old file or the new one, whole, never a mix;
// what it leaves beside it is a scratch file, which the next save in the folder clears.
TEST(DataSaveLoadClassTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  std::vector<std::string> versions;
  std::vector<StructuredDataPtr> trees;
  // Index 0 of both vectors belongs to "old" and index 1 to "new". The writer and the checks below
  // rely on that order.
  for (const char* text : {"old", "new"}) {
    StructuredDataPtr tree = StructuredDataClass::Create();
    // With 3000 threads the file has 6000 item lines, which gives a save a good deal to write
    // while it may be killed.
    for (int i = 0; i < 3000; ++i) {
      tree->CreateThread("\\S" + std::to_string(i) + "\\")
          ->AddData(text + std::to_string(i), "Text");
    }
    DataSaveLoadClass saver;
    saver.SetData(tree);
    saver.Save(dir.File(text), "ProcPropertySet");
    versions.push_back(TempDir::Read(dir.File(text)));
    trees.push_back(tree);
  }
  // If both versions were the same, a mix of them could not be told from a whole file.
  ASSERT_NE(versions[0], versions[1]);
  const std::string path = dir.Write("settings/Veskolm.ini", versions[0]);

  testing::KillAWriterAtRandomMoments(
      30, std::chrono::milliseconds(40),
      [&](int turn) {
        DataSaveLoadClass saver;
        // The turn has to be 0 or 1 to stay within the two trees. Turn 0 writes the new version
        // and turn 1 the old one, so the first write changes the file, which starts out as the old
        // version.
        saver.SetData(trees[static_cast<std::size_t>(turn ^ 1)]);
        saver.Save(path, "ProcPropertySet");
      },
      [&](int round) {
        const std::string content = TempDir::Read(path);
        EXPECT_TRUE(content == versions[0] || content == versions[1])
            << "round " << round << ": " << content.size() << " bytes";
        // Apart from scratch files of the killed save, nothing but the settings file may be in the
        // folder.
        EXPECT_EQ(testing::NamesBesideScratchFiles(dir.File("settings")),
                  std::vector<std::string>{"Veskolm.ini"});
      });

  DataSaveLoadClass saver;
  saver.SetData(trees[1]);
  saver.Save(path, "ProcPropertySet");
  // This save ran to its end, so the scratch files of the killed ones are gone as well.
  EXPECT_EQ(EntriesIn(dir.File("settings")), 1);
}

TEST(DataSaveLoadClassTest, TheOwnerOnlyOptionLeavesTheFileReadableByItsOwnerAlone) {
  TempDir dir;
  std::string existing = dir.Write("Veskolm.ini", "[!LABEL_A]\t0\r\n");
  ::chmod(existing.c_str(), 0644);
  DataSaveLoadClass saver;
  saver.SetData(StructuredDataClass::Create());
  // The option wins over keeping the old mode: the file with 0644 ends up with 0600, and a file
  // that did not exist gets the same.
  saver.SetOwnerOnly(true);
  saver.Save(existing, "B");
  EXPECT_EQ(ModeOf(existing), 0600u);
  saver.Save(dir.File("new.ini"), "B");
  EXPECT_EQ(ModeOf(dir.File("new.ini")), 0600u);
}

TEST(DataSaveLoadClassTest, TheExampleSettingsFileIsWhatSavingItsFourSectionsWrites) {
  const std::string example = TempDir::Read(VESKOLM_EXAMPLES_DIR "/Veskolm.ini");
  ASSERT_NE(example.find("[!LABEL_DetailSet]"), std::string::npos);
  TempDir dir;
  // The copy starts with just the text in front of the first label, so the sections in it can come
  // from nowhere but the saves below.
  std::string copy = dir.Write("Veskolm.ini", example.substr(0, example.find("[!LABEL_")));
  // A section not yet in the file is added at its end, so this list has to follow the order of the
  // sections in the example.
  for (const char* label : {"BasicSet", "ProcSet", "ProcPropertySet", "DetailSet"}) {
    StructuredDataPtr tree = StructuredDataClass::Create();
    DataSaveLoadClass saveLoad;
    saveLoad.SetData(tree);
    saveLoad.Load(VESKOLM_EXAMPLES_DIR "/Veskolm.ini", label);
    // A label that is not found loads nothing and raises no error, so an empty tree has to be
    // caught here.
    EXPECT_GT(tree->Count(), 0) << label;
    saveLoad.Save(copy, label);
  }
  // Loading drops comments and empty lines inside a section and ignores the stored count, and
  // saving writes the count anew. The example therefore has to hold exact counts, CR LF line ends
  // and no comment inside a section.
  EXPECT_EQ(TempDir::Read(copy), example);
}

}  // namespace
}  // namespace veskolm::settings
