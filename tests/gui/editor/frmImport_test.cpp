// The import dialog over the editor and stand-in documents made through the document layer: its
// two modes, keys and tab order; the checks of OK; the annotation import of one document and of
// a folder, with its text files; the rectangle import up to the list's limit; the reference
// button; and the pages' buttons that open it.
#include <QTest>
#include <algorithm>

#include "PageEditingTestSupport.h"
#include "common/base/CodePage.h"
#include "gui/editor/AppAnnoImportClass.h"
#include "gui/editor/frmImport.h"

namespace veskolm::gui::editor::testing {
namespace {

// Object names of the controls that belong to the annotation mode. The same list is checked as
// visible in that mode and as hidden in the rectangle mode, so a control shared by both modes,
// such as txtImportFileName, must stay out of it.
const char* const kAnnotationControls[] = {"lblName", "txtBaseName", "lblBasePoint", "cboBasePoint",
                                           "chkMulutiSelect"};
// Compared as a whole string, so the CR LF in the middle is part of the expected message.
const std::string kRectListFull =
    "矩形リストに登録できる上限に達しました。\r\nいくつかの矩形は正しくインポートされませんでした。";

// Holds one dialog at a time over the editor. A test opens a step with OpenAt, shows the dialog
// with ShowDialog, fills its boxes with Type and clicks OK with PressOK, then reads the step's
// controls and the recorded message boxes. In and Type look into the current dialog, so ShowDialog
// must have run before them.
class frmImportTest : public PageEditingTest {
 protected:
  // The dialog was built on the Window() of the base fixture, so it is released here, before the
  // base part is torn down.
  ~frmImportTest() override { dialog_.reset(); }

  // A dialog in its mode over the editor, shown and active.
  frmImport& ShowDialog(const std::string& vMode) {
    // Replaces the dialog of an earlier call, so a reference returned before is dangling from here
    // on. The mode is set before Activate shows the dialog.
    dialog_ = std::make_unique<frmImport>(Window());
    dialog_->SetMode(vMode);
    Activate(*dialog_);
    return *dialog_;
  }
  template <class Widget>
  Widget& In(const char* vName) {
    return ChildOf<Widget>(*dialog_, vName);
  }
  // Replaces the whole content of the box and sends no key events; tests that need real keys use
  // QTest::keyClick.
  void Type(const char* vBox, const std::string& vText) {
    In<QLineEdit>(vBox).setText(QString::fromStdString(vText));
  }
  // The click runs the dialog's handler directly. Events it left posted are then processed, so
  // that focus and visibility have settled when the test checks them.
  void PressOK() {
    In<QPushButton>("cmdOK").click();
    QApplication::processEvents();
  }

  // A document of one page with the annotations vAdd puts on it.
  std::string Document(const std::string& vPath, const std::function<void(File&)>& vAdd) {
    // The parent folders are created first, so a path such as scans/sub/x.xdw works without
    // further preparation.
    fs::create_directories(fs::path(vPath).parent_path());
    MakeDocument(vPath, kA4Width, kA4Height, vAdd);
    return vPath;
  }
  // The text the annotation import gives for the document.
  static std::string ImportedText(const std::string& vPath, const std::string& vBaseName = "Import",
                                  const std::string& vCorner = "左上") {
    // Calls the same import class directly to get the expected text. A comparison with it shows
    // that the dialog passes on the right arguments and stores the result unaltered; the form of
    // the text itself is pinned by the literal fragments in the tests.
    return AppAnnoImportClass().Import(vPath, vBaseName, vCorner);
  }

  std::unique_ptr<frmImport> dialog_;
};

// Shows both modes in turn on the same step. The second ShowDialog destroys the first dialog, so
// everything about the annotation mode is checked before it.
TEST_F(frmImportTest, EachModeShowsItsControlsCaptionAndTabOrder) {
  OpenAt(kMacroStep);
  frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "アノテーションインポート");
  for (const char* name : kAnnotationControls) EXPECT_TRUE(In<QWidget>(name).isVisible()) << name;
  EXPECT_EQ(In<QLineEdit>("txtBaseName").text().toStdString(), "Import");
  auto& corner = In<QComboBox>("cboBasePoint");
  ASSERT_EQ(corner.count(), 4);
  Texts corners;
  for (int i = 0; i < corner.count(); ++i) corners.push_back(corner.itemText(i).toStdString());
  EXPECT_EQ(corners, (Texts{"左上", "右上", "左下", "右下"}));
  EXPECT_EQ(corner.currentIndex(), 0);
  EXPECT_EQ(In<QLabel>("Label1").text().toStdString(), "文書名");
  EXPECT_EQ(In<QCheckBox>("chkMulutiSelect").text().toStdString(), "複数ファイルを対象にする");
  EXPECT_EQ(In<QPushButton>("cmdCancel").text().toStdString(), "ｷｬﾝｾﾙ");
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed dialog";
  Texts order;
  // Qt's focus chain is a ring that also holds labels and hidden widgets. The walk starts at the
  // first expected control and skips whatever Tab would not reach, so seven rounds give the seven
  // stops of the annotation mode.
  QWidget* widget = &In<QWidget>("chkMulutiSelect");
  for (int n = 0; n < 7; ++n, widget = widget->nextInFocusChain()) {
    while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible()) widget = widget->nextInFocusChain();
    order.push_back(widget->objectName().toStdString());
  }
  EXPECT_EQ(order, (Texts{"chkMulutiSelect", "txtImportFileName", "cmdFileReference", "txtBaseName",
                          "cboBasePoint", "cmdOK", "cmdCancel"}));

  // Every show starts with a single document.
  dialog.hide();
  // Ticked while the dialog is hidden, so that the next show has something to reset.
  In<QCheckBox>("chkMulutiSelect").setChecked(true);
  dialog.show();
  EXPECT_FALSE(In<QCheckBox>("chkMulutiSelect").isChecked());

  frmImport& rects = ShowDialog(frmImport::kRectMode);
  EXPECT_EQ(rects.windowTitle().toStdString(), "矩形インポート(矩形アノテーションから座標を取得します｡)");
  for (const char* name : kAnnotationControls) EXPECT_FALSE(In<QWidget>(name).isVisible()) << name;
  for (const char* name : {"Label1", "txtImportFileName", "cmdFileReference", "cmdOK", "cmdCancel"}) {
    EXPECT_TRUE(In<QWidget>(name).isVisible()) << name;
  }
}

// Both keys are sent to the file name box and not to the dialog, which proves that they work while
// the user is typing there.
TEST_F(frmImportTest, EnterPressesOKAndEscapeCancels) {
  OpenAt(kMacroStep);
  frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
  In<QLineEdit>("txtImportFileName").setFocus();
  QTest::keyClick(&In<QLineEdit>("txtImportFileName"), Qt::Key_Return);
  EXPECT_EQ(Boxes(), Texts{"インポートファイルを入力してください。"});
  EXPECT_TRUE(dialog.isVisible());
  // From here an import would succeed, since the box gets a readable document with a rectangle.
  // The unchanged text and the unticked box below therefore show that Escape did not run one.
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("kept");
  Type("txtImportFileName", Document(dir_.File("a.xdw"), [](File& file) { AddRect(file, 100, 100, 500, 500); }));
  QTest::keyClick(&In<QLineEdit>("txtImportFileName"), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(StoredText("txtMacroSource"), "kept");
  EXPECT_FALSE(Control<QCheckBox>("chkMacroPageMode").isChecked());
}

TEST_F(frmImportTest, OKRefusesWhatItCannotImportWithTheFocusOnTheBox) {
  OpenAt(kMacroStep);
  const std::string document = Document(dir_.File("docs/a.xdw"), [](File&) {});
  const struct {
    std::string mode;
    bool several;
    std::string fileName;
    std::string baseName;
    std::string message;
    std::string focus;
  } cases[] = {
      {frmImport::kAnnotationMode, false, "  ", "Import", "インポートファイルを入力してください。", "txtImportFileName"},
      {frmImport::kAnnotationMode, false, document, "   ", "設定名称を入力してください。", "txtBaseName"},
      {frmImport::kAnnotationMode, false, dir_.File("docs/b.xdw"), "Import", "インポートファイルが見つかりません。",
       "txtImportFileName"},
      // A folder is no file; the name's wildcards are honoured.
      {frmImport::kAnnotationMode, false, dir_.File("docs"), "Import", "インポートファイルが見つかりません。",
       "txtImportFileName"},
      {frmImport::kAnnotationMode, false, dir_.File("docs/*.pdf"), "Import", "インポートファイルが見つかりません。",
       "txtImportFileName"},
      {frmImport::kRectMode, false, " ", "", "インポートファイルを入力してください。", "txtImportFileName"},
      {frmImport::kRectMode, false, dir_.File("docs/b.xdw"), "", "インポートファイルが見つかりません。",
       "txtImportFileName"},
      // Passed: the base name is not asked for rectangles, nor the file for a folder.
      {frmImport::kRectMode, false, document, "", "", ""},
      {frmImport::kAnnotationMode, false, dir_.File("docs/?.xdw"), " 請求 ", "", ""},
      {frmImport::kAnnotationMode, true, dir_.File("docs/*.xdw"), "Import", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode + " [" + c.fileName + "] [" + c.baseName + "]");
    frmImport& dialog = ShowDialog(c.mode);
    In<QCheckBox>("chkMulutiSelect").setChecked(c.several);
    Type("txtImportFileName", c.fileName);
    Type("txtBaseName", c.baseName);
    // The recorded boxes pile up over the cases, so the new one is found by counting from here.
    const std::size_t before = ui_.Boxes().size();
    PressOK();
    if (c.message.empty()) {
      EXPECT_FALSE(dialog.isVisible());
      continue;
    }
    ASSERT_EQ(ui_.Boxes().size(), before + 1);
    EXPECT_EQ(Shown().back(), (Box{c.message, "エラーメッセージ"}));
    EXPECT_EQ(FocusName(), c.focus);
    EXPECT_TRUE(dialog.isVisible());
    // The refused entry stays as typed, blanks included, so that the user can correct it.
    EXPECT_EQ(In<QLineEdit>("txtImportFileName").text().toStdString(), c.fileName);
  }
}

// Imports the same document twice into a step that already has text. Both imports must be added
// behind it, and the two page boxes must end up ticked.
TEST_F(frmImportTest, ADocumentsTextIsAppendedAndTheStepTurnsToPagesAndSaving) {
  OpenAt(kMacroStep);
  const std::string document =
      Document(dir_.File("請求書.xdw"), [](File& file) { AddRect(file, 1000, 2000, 3000, 1000); });
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("既存\n");
  // Records each toggled signal by the name of its box. Qt sends the signal on a change of state
  // alone, so the second import, which finds both boxes ticked, must add nothing to the list.
  Texts ticked;
  for (const char* box : {"chkMacroPageMode", "chkMacroPageSave"}) {
    QObject::connect(&Control<QCheckBox>(box), &QCheckBox::toggled, [&ticked, box](bool) { ticked.push_back(box); });
  }
  // The base name has blanks at both ends. They must reach the text as typed, which the trailing
  // blank before the CR LF shows.
  const std::string text = ImportedText(document, " 請求 ", "右下");
  ASSERT_NE(text.find("# 請求 \r\n"), std::string::npos) << text;
  // With the lower right corner as the base point, positions are written as distances from the
  // right and bottom edges. On an A4 page of 21000 by 29700 the rectangle at 1000, 2000 gives
  // 21000 - 1000 = 20000 and 29700 - 2000 = 27700; its size 3000, 1000 is written as it is.
  ASSERT_NE(text.find("{%CALC({%GET_USER_DATA(PageInformation,PageWidth)}-20000)},"
                      "{%CALC({%GET_USER_DATA(PageInformation,PageHeight)}-27700)},3000,1000,RectSet1)}"),
            std::string::npos)
      << text;
  for (int time = 1; time <= 2; ++time) {
    frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
    Type("txtImportFileName", document);
    Type("txtBaseName", " 請求 ");
    // Index 3 is 右下, the corner used for the expected text above.
    In<QComboBox>("cboBasePoint").setCurrentIndex(3);
    PressOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  // The editor's line feed comes back as CR LF, and the two imports follow it without a separator
  // of their own.
  EXPECT_EQ(StoredText("txtMacroSource"), "既存\r\n" + text + text);
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageMode").isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageSave").isChecked());
  EXPECT_EQ(ticked, (Texts{"chkMacroPageMode", "chkMacroPageSave"}));
  EXPECT_TRUE(Boxes().empty());
}

// A failed read of a single document is reported in a box but does not stop the rest of OK: the
// dialog still closes and the page boxes are still ticked, while the text gets nothing added.
TEST_F(frmImportTest, ADocumentThatCannotBeReadLeavesTheTextButTicksTheBoxes) {
  OpenAt(kMacroStep);
  const std::string broken = dir_.Write("broken.xdw", "no document");
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("kept");
  frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
  Type("txtImportFileName", broken);
  PressOK();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].first.starts_with("6300 : OpenXdw : ")) << Shown()[0].first;
  EXPECT_EQ(Shown()[0].second, "Veskolm");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(StoredText("txtMacroSource"), "kept");
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageMode").isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageSave").isChecked());
}

// In the folder mode the texts go into files beside the documents, and the step receives one
// LOAD_MACRO line per document. Those lines replace the old text, unlike the single import, which
// appends.
TEST_F(frmImportTest, AFolderGetsATextFileBesideEachDocumentAndTheTextLoadsThem) {
  OpenAt(kMacroStep);
  const std::string folder = dir_.File("scans") + "/";
  const std::string a = Document(folder + "a.xdw", [](File& file) { AddRect(file, 1000, 2000, 3000, 1000); });
  // The name has two dots and the text has a comma. The text file must lose the last extension
  // alone, giving memo.old.txt, and the comma must be written as \, in it.
  const std::string memo = Document(folder + "memo.old.xdw", [](File& file) {
    AddText(file, 500, 500, "No,5", kPlainFont);
  });
  // A document one level down, which must be left out because subfolders are not searched.
  Document(folder + "sub/x.xdw", [](File& file) { AddRect(file, 1000, 1000, 1000, 1000); });
  dir_.Write("scans/notes.txt.bak", "not a document");
  // An earlier import's file is replaced.
  dir_.Write("scans/a.txt", "earlier");
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("old");
  frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
  In<QCheckBox>("chkMulutiSelect").setChecked(true);
  // Whatever the pattern, the folder's documents are taken.
  Type("txtImportFileName", folder + "*.pdf");
  // Index 2 is 左下. Both files are compared with texts made for this corner, so the choice has to
  // reach every document of the folder.
  In<QComboBox>("cboBasePoint").setCurrentIndex(2);
  PressOK();
  EXPECT_FALSE(dialog.isVisible());
  // Each file holds the document's text exactly, in the code page.
  EXPECT_EQ(Bytes(folder + "a.txt"), common::ToAnsi(ImportedText(a, "Import", "左下")));
  EXPECT_EQ(Bytes(folder + "memo.old.txt"), common::ToAnsi(ImportedText(memo, "Import", "左下")));
  EXPECT_NE(Bytes(folder + "memo.old.txt").find("No\\,5"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder + "sub/x.txt"));
  Texts lines;
  std::string text = StoredText("txtMacroSource");
  // Cuts the text at each CR LF. Anything left at the end would be a line without its line end,
  // which the check after the loop rules out.
  for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2)) {
    lines.push_back(text.substr(0, end));
  }
  EXPECT_EQ(text, "") << "every line ends with CR LF";
  // The order in which the folder's documents are taken is not part of the test, so the lines are
  // sorted before the comparison.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Texts{"{%LOAD_MACRO(" + folder + "a.txt)}", "{%LOAD_MACRO(" + folder + "memo.old.txt)}"}));
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  // The message names the folder without the slash that the pattern had before its wildcard.
  EXPECT_EQ(ui_.Boxes()[0].message, dir_.File("scans") + "にインポートしたテキストファイルを出力しました。");
  EXPECT_EQ(ui_.Boxes()[0].caption, "Veskolm");
  EXPECT_EQ(ui_.Boxes()[0].style, common::msgbox::kOkOnly);
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageMode").isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkMacroPageSave").isChecked());
}

// One unreadable document must not stop the others. Its text file from an earlier import stays on
// disk, and its LOAD_MACRO line is written all the same, so the step goes on loading the earlier
// text.
TEST_F(frmImportTest, AFolderDocumentThatFailsKeepsItsEarlierTextFileAndItsLine) {
  OpenAt(kMacroStep);
  const std::string folder = dir_.File("mixed") + "/";
  Document(folder + "good.xdw", [](File& file) { AddRect(file, 1000, 2000, 3000, 1000); });
  dir_.Write("mixed/bad.xdw", "no document");
  dir_.Write("mixed/bad.txt", "earlier import");
  ShowDialog(frmImport::kAnnotationMode);
  In<QCheckBox>("chkMulutiSelect").setChecked(true);
  Type("txtImportFileName", folder + "*.xdw");
  PressOK();
  EXPECT_EQ(Bytes(folder + "bad.txt"), "earlier import");
  EXPECT_NE(Bytes(folder + "good.txt"), "");
  EXPECT_NE(StoredText("txtMacroSource").find("{%LOAD_MACRO(" + folder + "bad.txt)}\r\n"), std::string::npos);
  // Two boxes in this order: the read error of bad.xdw first, then the closing message, which
  // appears in spite of the error.
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Shown()[0].first.starts_with("6300 : OpenXdw : ")) << Shown()[0].first;
  EXPECT_EQ(Shown()[1].first, dir_.File("mixed") + "にインポートしたテキストファイルを出力しました。");
}

// An existing folder with no documents is no error. The old text is replaced by nothing, and even
// the closing message is left out.
TEST_F(frmImportTest, AFolderWithoutDocumentsEmptiesTheTextSilently) {
  OpenAt(kMacroStep);
  fs::create_directories(dir_.File("empty"));
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("old");
  frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
  In<QCheckBox>("chkMulutiSelect").setChecked(true);
  Type("txtImportFileName", dir_.File("empty/*.xdw"));
  PressOK();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(StoredText("txtMacroSource"), "");
  EXPECT_TRUE(Boxes().empty());
}

// Covers failures that end the whole work, in contrast to a document that cannot be read. The
// dialog stays open, and the step keeps its old text and its unticked page boxes.
TEST_F(frmImportTest, AnErrorOfTheWorkIsShownAndKeepsTheDialogOpen) {
  OpenAt(kMacroStep);
  const std::string folder = dir_.File("blocked") + "/";
  Document(folder + "a.xdw", [](File& file) { AddRect(file, 1000, 1000, 1000, 1000); });
  // A folder where the text file would go.
  fs::create_directories(folder + "a.txt");
  Control<QPlainTextEdit>("txtMacroSource").setPlainText("old");
  const struct {
    std::string pattern;
    std::string start;
    std::string end;
  } cases[] = {
      {folder + "*.xdw", "ファイルに保存できませんでした。", "(" + folder + "a.txt)"},
      {dir_.File("missing") + "/*.xdw", "", ""},
  };
  // The first pattern fails at writing a.txt, the second at a folder that does not exist. The
  // second case has an empty start and end, which match whatever the message says, so it checks
  // the number of boxes, the caption, the style and the open dialog.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    frmImport& dialog = ShowDialog(frmImport::kAnnotationMode);
    In<QCheckBox>("chkMulutiSelect").setChecked(true);
    Type("txtImportFileName", c.pattern);
    const std::size_t before = ui_.Boxes().size();
    PressOK();
    ASSERT_EQ(ui_.Boxes().size(), before + 1);
    const auto& box = ui_.Boxes().back();
    EXPECT_TRUE(box.message.starts_with(c.start)) << box.message;
    EXPECT_TRUE(box.message.ends_with(c.end)) << box.message;
    EXPECT_EQ(box.caption, "Veskolm");
    EXPECT_EQ(box.style, common::msgbox::kOkOnly);
    EXPECT_TRUE(dialog.isVisible());
  }
  // Checked after both cases: neither failure may have emptied the text, as a successful run over
  // a folder would.
  EXPECT_EQ(StoredText("txtMacroSource"), "old");
  EXPECT_FALSE(Control<QCheckBox>("chkMacroPageMode").isChecked());
}

// Three imports into a list that starts with 18 entries. The first fills the two free places and
// reports the limit, the second finds no place and reports it again, and the third has no
// rectangle to add and stays silent although the list is full.
TEST_F(frmImportTest, RectanglesAreAddedUntilTheListHoldsTwenty) {
  SettingsTrees trees;
  auto entries = trees.detail->CreateThread(kOcrStep)->CreateThread("lstAreaRects")->CreateThread("List");
  for (int n = 0; n < 18; ++n) entries->AddData(std::to_string(n) + ",0,1,1", std::to_string(n));
  OpenAt(kOcrStep, trees);
  const std::string five = Document(dir_.File("five.xdw"), [](File& file) {
    // The sizes are chosen to show the conversion. Values are divided by 100 and the fraction is
    // dropped, so the width 1050 becomes 10 and the height 999 becomes 9, not 10.
    for (int n = 0; n < 5; ++n) AddRect(file, 1000 * n, 100, 1050, 999);
  });
  const std::string none = Document(dir_.File("none.xdw"), [](File& file) { AddText(file, 1, 1, "a", kPlainFont); });
  for (const std::string& document : {five, five, none}) {
    ShowDialog(frmImport::kRectMode);
    Type("txtImportFileName", document);
    PressOK();
  }
  // Entries 18 and 19 come from the rectangles n = 0 and n = 1 of the first import: 0, 100 gives
  // 0,1 and 1000, 100 gives 10,1.
  const Texts listed = Entries("lstAreaRects");
  ASSERT_EQ(listed.size(), 20u);
  // Added as they come, with no test for entries listed already.
  EXPECT_EQ(listed[18], "0,1,10,9");
  EXPECT_EQ(listed[19], "10,1,10,9");
  EXPECT_EQ(Shown(), (BoxList{{kRectListFull, "エラーメッセージ"}, {kRectListFull, "エラーメッセージ"}}));
  EXPECT_FALSE(Control<QCheckBox>("chkMacroPageMode").isChecked());
}

// The answers of the file and folder dialogs are queued beforehand. A click with nothing queued
// counts as cancelled and must leave the box as it was.
TEST_F(frmImportTest, TheReferenceButtonChoosesADocumentOrAFolder) {
  OpenAt(kMacroStep);
  ShowDialog(frmImport::kAnnotationMode);
  Type("txtImportFileName", "typed");
  const std::string chosen = dir_.File("chosen.xdw");
  ui_.QueueFile(chosen);
  In<QPushButton>("cmdFileReference").click();
  EXPECT_EQ(In<QLineEdit>("txtImportFileName").text().toStdString(), chosen);
  In<QPushButton>("cmdFileReference").click();  // cancelled
  EXPECT_EQ(In<QLineEdit>("txtImportFileName").text().toStdString(), chosen);
  ASSERT_EQ(ui_.Files().size(), 2u);
  EXPECT_EQ(ui_.Files()[0].title, "開く");
  EXPECT_EQ(ui_.Files()[0].folder, dir_.File("home"));
  EXPECT_EQ(ui_.Files()[0].filter, "DocuWorks文書 (*.xdw)|*.xdw");

  In<QCheckBox>("chkMulutiSelect").setChecked(true);
  ui_.QueueFolder(dir_.File("scans"));
  In<QPushButton>("cmdFileReference").click();
  EXPECT_EQ(In<QLineEdit>("txtImportFileName").text().toStdString(), dir_.File("scans") + "/*.xdw");
  In<QPushButton>("cmdFileReference").click();  // cancelled
  EXPECT_EQ(In<QLineEdit>("txtImportFileName").text().toStdString(), dir_.File("scans") + "/*.xdw");
  ASSERT_EQ(ui_.Folders().size(), 2u);
  EXPECT_EQ(ui_.Folders()[0].title, "フォルダを選択してください");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmImportTest, ThePagesButtonsOpenAFreshDialogInTheirMode) {
  const std::string document =
      Document(dir_.File("a.xdw"), [](File& file) { AddRect(file, 1200, 3400, 5600, 7800); });
  Texts shown;
  // A real modal loop would block the test. This one shows the dialog, fills it, clicks OK and
  // returns the result at once. The base name is read before it is changed, so the second
  // annotation dialog proves that nothing is carried over from the first.
  main::ThisProgram().showModal = [&](QDialog& vDialog) {
    vDialog.show();
    shown.push_back(vDialog.windowTitle().toStdString());
    EXPECT_EQ(vDialog.parentWidget(), nullptr) << "shown without an owner";
    EXPECT_EQ(ChildOf<QLineEdit>(vDialog, "txtBaseName").text().toStdString(), "Import");
    ChildOf<QLineEdit>(vDialog, "txtBaseName").setText("changed");
    ChildOf<QLineEdit>(vDialog, "txtImportFileName").setText(QString::fromStdString(document));
    ChildOf<QPushButton>(vDialog, "cmdOK").click();
    return vDialog.result();
  };
  OpenAt(kOcrStep);
  Press("cmdAreaRectImport");
  // The rectangle 1200, 3400, 5600, 7800 divided by 100 gives the listed entry.
  EXPECT_EQ(Entries("lstAreaRects"), Texts{"12,34,56,78"});
  OpenAt(kMacroStep);
  Press("cmdAnnoImport");
  Press("cmdAnnoImport");
  EXPECT_EQ(StoredText("txtMacroSource"), ImportedText(document, "changed") + ImportedText(document, "changed"));
  EXPECT_EQ(shown, (Texts{"矩形インポート(矩形アノテーションから座標を取得します｡)", "アノテーションインポート",
                          "アノテーションインポート"}));
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
