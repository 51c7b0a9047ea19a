// The tree operations of the settings editor on real widgets: the keys and names they give, the
// label edits and their refusals, copies, moves, deletes with the clean-up of the split-step
// lists, the tree's keys and the flags of its menu.
#include <QTest>

#include "StepPageTestSupport.h"
#include "gui/editor/FillSplitProcList.h"

namespace veskolm::gui::editor::testing {
namespace {

// Each case drives the window through its own methods or through key and mouse events, then checks
// up to three places that must agree: the tree's nodes, ProcSet with the order of settings and
// steps, and DetailSet with the page values under the node's key. A setting's key is "\設定1\", a
// step's "\設定1\A\", so a step's key holds its name.
class TreeOperationTest : public StepPageTest {
 protected:
  // The window has to be shown and active, because LabelEditor finds the open edit through the
  // application's focus widget, which is null while no window is active.
  frmArrangeSet& OpenShown(const SettingsTrees& trees) {
    OpenOn(trees);
    Window().show();
    QApplication::setActiveWindow(&Window());
    return Window();
  }
  // The nodes as "key=text", depth first.
  Texts Nodes() {
    Texts nodes;
    // The iterator visits a parent before its children, so the list reads as the tree does from
    // top to bottom, and back() is the last step of the last setting, or that setting itself if it
    // has no steps.
    for (QTreeWidgetItemIterator it(&Tree()); *it != nullptr; ++it) {
      nodes.push_back(editorkit::QtTreeView::KeyOf(**it) + "=" + (*it)->text(0).toStdString());
    }
    return nodes;
  }
  // Null when the focus is on no line edit. A focused text box of a page would be returned as
  // well, so call it only while a label is being edited.
  QLineEdit* LabelEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // Types the text into the label being edited and ends the edit with the key.
  void EndEdit(const char* text, Qt::Key key = Qt::Key_Return) {
    QLineEdit* editor = LabelEditor();
    // A failed ASSERT leaves this helper but not the calling case, which goes on with the label
    // unchanged.
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8(text));
    QTest::keyClick(editor, key);
    QApplication::processEvents();
  }
  // The entry is a position in the combo box: 0 gives QRコード読み取り1, 3 gives 文書コピー1. The new step's
  // label is left open for editing, so the caller ends it with Escape or EndEdit, or leaves it
  // open on purpose.
  void AddStep(int entry) {
    Control<QComboBox>("cmbProcName").setCurrentIndex(entry);
    Window().cmdAddProc_Click();
    QApplication::processEvents();
  }
  Texts MenuFlags() {
    Texts flags;
    // "none" stands for no menu at all, which differs from a menu without flags, an empty list.
    if (Window().TreeMenu() == nullptr) return {"none"};
    for (const std::string& key : Window().TreeMenu()->sdcMenu()->RefDataKey()) flags.push_back(key);
    return flags;
  }
};

TEST_F(TreeOperationTest, NewSettingsTakeTheSmallestFreeNumberAndKeepTheirKeyWhenRenamed) {
  OpenShown(SettingsTrees());
  Window().ProcAddNew();
  Window().ProcAddNew();
  EXPECT_EQ(Nodes(), (Texts{"\\設定1\\=設定1", "\\設定2\\=設定2"}));
  Click("\\設定1\\");
  Window().ProcDelete();
  EXPECT_TRUE(Boxes().empty());
  // 設定1 is free again after the delete, so the new setting takes that number, but its place is at
  // the end, behind 設定2.
  Window().ProcAddNew();
  EXPECT_EQ(Nodes(), (Texts{"\\設定2\\=設定2", "\\設定1\\=設定1"}));

  Click("\\設定1\\");
  Window().ProcReName();
  EndEdit("設定2");  // settings may share a name
  EXPECT_EQ(Nodes(), (Texts{"\\設定2\\=設定2", "\\設定1\\=設定2"}));
  // A renamed setting keeps its key, and the new text is held in ProcPropertySet under that key.
  // This is why two settings can show 設定2 without clashing.
  EXPECT_EQ(Window().ProcPropertySet()->Thread("\\設定1\\")->DataValue("Text"), "設定2");
  // The keys 設定1 and 設定2 are both in use, whatever the labels say, so the next number is 3.
  Window().ProcAddNew();
  EXPECT_EQ(Nodes().back(), "\\設定3\\=設定3");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeOperationTest, StepsAreNamedAfterTheirTypeAndLabelEditsRefuseBadNames) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Set("設定2", "控え").Step("設定2", "B", "2");
  OpenShown(trees);
  Click("\\設定1\\");
  AddStep(0);
  EXPECT_TRUE(Window().LabelEditing());
  QTest::keyClick(LabelEditor(), Qt::Key_Escape);
  AddStep(0);
  EndEdit("B");  // a name used in another setting is free here
  Click("\\設定1\\B\\");
  AddStep(3);  // added to the selected step's setting, last
  QTest::keyClick(LabelEditor(), Qt::Key_Escape);
  EXPECT_EQ(Nodes(), (Texts{"\\設定1\\=整理", "\\設定1\\QRコード読み取り1\\=QRコード読み取り1", "\\設定1\\B\\=B",
                            "\\設定1\\文書コピー1\\=文書コピー1", "\\設定2\\=控え", "\\設定2\\B\\=B"}));
  EXPECT_EQ(Window().ImageOf(NodeOf("\\設定1\\文書コピー1\\")), 4);
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定1\\文書コピー1\\"));
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定1")), (Texts{"QRコード読み取り1", "B", "文書コピー1"}));

  // The node edited is 文書コピー1 in each round. "b" meets the step B because case is ignored, and the
  // step's own name, entered unchanged, is refused as a duplicate too.
  const struct {
    const char* text;
    const char* message;
  } refused[] = {{"b", "重複する名前には、変更できません。"},
                 {"QRコード読み取り1", "重複する名前には、変更できません。"},
                 {"文書コピー1", "重複する名前には、変更できません。"},
                 {"", "名前を入力してください。"},
                 {"a\\b", "名前に\\は使用できません。"}};
  for (const auto& c : refused) {
    // Boxes pile up over the whole case, so only those added since this point are compared; that
    // also proves one box per refusal.
    const std::size_t before = Boxes().size();
    Window().ProcReName();
    EndEdit(c.text);
    const Texts boxes = Boxes();
    EXPECT_EQ(Texts(boxes.begin() + static_cast<long>(before), boxes.end()), Texts{c.message}) << c.text;
    // Finding the node by its old key shows that the refusal left the key alone as well as the
    // text.
    EXPECT_EQ(NodeOf("\\設定1\\文書コピー1\\")->text(0).toStdString(), "文書コピー1") << c.text;
  }
  // A setting refuses the same two texts.
  Click("\\設定2\\");
  Window().ProcReName();
  EndEdit("");
  EXPECT_EQ(Boxes().back(), "名前を入力してください。");
  EXPECT_EQ(NodeOf("\\設定2\\")->text(0).toStdString(), "控え");

  // Escape keeps the old text; a renamed step takes the new key and its page is stored there.
  Click("\\設定1\\文書コピー1\\");
  Window().ProcReName();
  EndEdit("途中", Qt::Key_Escape);
  EXPECT_EQ(NodeOf("\\設定1\\文書コピー1\\")->text(0).toStdString(), "文書コピー1");
  Window().ProcReName();
  EndEdit("控えへ");
  ASSERT_NE(NodeOf("\\設定1\\控えへ\\"), nullptr);
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定1\\控えへ\\"));
  Control<QLineEdit>("txtCopyFolder").setText("/tmp/out");
  for (const char* box : {"txtCopySplitAfterPage", "txtCopySplitCondition", "txtCopyRetrySec"}) {
    Control<QWidget>(box).setEnabled(false);
  }
  ASSERT_TRUE(Window().SavePage(true));
  EXPECT_EQ(Window().DetailSet()->Thread("\\設定1\\控えへ\\")->Thread("txtCopyFolder")->DataValue("Text"), "/tmp/out");
}

TEST_F(TreeOperationTest, CopiesTakeTheSourcesStepsAndValuesUnderFreeNames) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "A", "2").Step("設定1", "変換", "10").Set("設定2", "控え");
  trees.Text("\\設定1\\A\\", "txtQrDpi", "400");
  StoreRequired(trees, "\\設定1\\変換\\", "10");
  OpenShown(trees);
  Click("\\設定1\\");
  // Typed into the open page and not stored by the case, so the copy can hold run.log only if
  // SetCopy takes the page's current values first.
  Control<QLineEdit>("txtLogFileName").setText("run.log");
  Window().SetCopy();
  EXPECT_EQ(Nodes().back(), "\\設定3\\変換\\=変換");
  EXPECT_EQ(NodeOf("\\設定3\\")->text(0).toStdString(), "設定3");
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定3\\"));
  // The copied steps keep their names, since names need to differ only within one setting.
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定3")), (Texts{"A", "変換"}));
  EXPECT_EQ(Window().DetailSet()->Thread("\\設定3\\")->Thread("txtLogFileName")->DataValue("Text"), "run.log");
  EXPECT_EQ(Window().DetailSet()->Thread("\\設定3\\A\\")->Thread("txtQrDpi")->DataValue("Text"), "400");
  EXPECT_EQ(Window().ImageOf(NodeOf("\\設定3\\A\\")), 2);

  // A step's copy is named after its type and stores the page as it stands.
  Click("\\設定1\\A\\");
  Control<QLineEdit>("txtQrDpi").setText("500");
  Window().ProcCopy();
  QTest::keyClick(LabelEditor(), Qt::Key_Escape);
  Click("\\設定1\\変換\\");
  Window().ProcCopy();
  QTest::keyClick(LabelEditor(), Qt::Key_Escape);
  // Copies of steps go to the end of the setting, not next to their source.
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定1")),
            (Texts{"A", "変換", "QRコード読み取り1", "DocuWorks文書変換1"}));
  EXPECT_EQ(Window().DetailSet()->Thread("\\設定1\\QRコード読み取り1\\")->Thread("txtQrDpi")->DataValue("Text"), "500");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeOperationTest, NodesMoveAmongTheirSiblingsOnlyAndTheMenuSaysWhereTheyCannot) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "A", "2").Step("設定1", "B", "8").Set("設定2", "控え");
  OpenShown(trees);
  Click("\\設定1\\");
  // The first of two settings can still go down, so only the upward move is flagged.
  EXPECT_EQ(MenuFlags(), (Texts{"新規作成", "処理名の変更", "設定コピー", "上に移動を無効"}));
  Window().NodeMove("up");
  EXPECT_EQ(Nodes().front(), "\\設定1\\=整理");
  // The direction is read without regard to case. The setting takes its steps along.
  Window().NodeMove("dOWN");
  EXPECT_EQ(Nodes(), (Texts{"\\設定2\\=控え", "\\設定1\\=整理", "\\設定1\\A\\=A", "\\設定1\\B\\=B"}));
  EXPECT_EQ(Tree().currentItem(), NodeOf("\\設定1\\"));
  EXPECT_EQ(KeysOf(Window().ProcSet()), (Texts{"設定2", "設定1"}));
  Click("\\設定1\\B\\");
  EXPECT_EQ(MenuFlags(), (Texts{"処理コピー", "下に移動を無効"}));
  // B is the last step of 設定1: moving down must not carry it into another setting, and an unknown
  // direction does nothing. The one check below covers both calls.
  Window().NodeMove("Down");
  Window().NodeMove("sideways");
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定1")), (Texts{"A", "B"}));
  Window().NodeMove("Up");
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定1")), (Texts{"B", "A"}));
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定1\\B\\"));
}

TEST_F(TreeOperationTest, DeletingAStepTakesItOutOfTheSplitListsOfItsSetting) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "QR", "2").Step("設定1", "古い", "3");
  trees.Step("設定1", "控え", "4").Step("設定1", "移す", "5").Step("設定1", "別", "4");
  // A step with no stored page at all, as a hand-edited file may have it.
  trees.Step("設定1", "頁なし", "4");
  trees.detail->Thread("\\設定1\\頁なし\\")->Clear();
  trees.detail->DeleteData("\\設定1\\頁なし\\");
  trees.Set("設定2", "他").Step("設定2", "控え", "4");
  // Builds a combo box as a page stores it: the items under the keys "0", "1" and so on, and the
  // chosen position under ListIndex. AddData takes the value first and the key second.
  const auto list = [&trees](const std::string& node, const char* control, const Texts& items, const char* index) {
    auto thread = trees.detail->CreateThread(node)->CreateThread(control);
    thread->AddData("ComboBox", "Type");
    auto stored = thread->CreateThread("List");
    for (std::size_t i = 0; i < items.size(); ++i) stored->AddData(items[i], std::to_string(i));
    thread->AddData(index, "ListIndex");
  };
  for (const char* node : {"\\設定1\\控え\\", "\\設定1\\別\\", "\\設定2\\控え\\"}) {
    trees.detail->CreateThread(node)->AddData("COPY", "ProcType");
  }
  trees.detail->CreateThread("\\設定1\\移す\\")->AddData("MOVE", "ProcType");
  // Position 2 chooses 古い, an entry behind the one that will be deleted.
  list("\\設定1\\控え\\", "cboCopySplitProcName", {kAllReadingSteps, "QR", "古い"}, "2");
  list("\\設定1\\移す\\", "cboMoveSplitProcName", {kAllReadingSteps, "QR"}, "1");
  list("\\設定1\\別\\", "cboCopySplitProcName", {kAllReadingSteps, "古い"}, "1");
  list("\\設定2\\控え\\", "cboCopySplitProcName", {kAllReadingSteps, "QR"}, "1");
  OpenShown(trees);
  Click("\\設定1\\QR\\");
  Tree().setFocus();
  QTest::keyClick(&Tree(), Qt::Key_Delete);  // 古い (no ProcType) and 頁なし (no page) passed over
  EXPECT_EQ(NodeOf("\\設定1\\QR\\"), nullptr);
  EXPECT_FALSE(Window().DetailSet()->Exists("\\設定1\\QR\\"));
  // Gives the stored entries in order, then the chosen position marked with "@".
  const auto items = [this](const char* node, const char* control) {
    const auto stored = Window().DetailSet()->Thread(node)->Thread(control);
    Texts texts;
    for (const std::string& key : stored->Thread("List")->RefDataKey()) texts.push_back(stored->Thread("List")->DataValue(key));
    texts.push_back("@" + stored->DataValue("ListIndex"));
    return texts;
  };
  // A list that loses its entry falls back to position 0, even when another step was chosen: 控え
  // had 2 for 古い, which now stands at 1, yet the index becomes 0.
  EXPECT_EQ(items("\\設定1\\控え\\", "cboCopySplitProcName"), (Texts{kAllReadingSteps, "古い", "@0"}));
  EXPECT_EQ(items("\\設定1\\移す\\", "cboMoveSplitProcName"), (Texts{kAllReadingSteps, "@0"}));
  // QR was not in this list, so its choice stays at 1.
  EXPECT_EQ(items("\\設定1\\別\\", "cboCopySplitProcName"), (Texts{kAllReadingSteps, "古い", "@1"}));
  // This QR is listed in another setting, so the delete leaves it alone.
  EXPECT_EQ(items("\\設定2\\控え\\", "cboCopySplitProcName"), (Texts{kAllReadingSteps, "QR", "@1"}));
  EXPECT_TRUE(Boxes().empty());

  // A setting goes with its steps' pages; the last one leaves nothing to add to.
  Click("\\設定1\\");
  Window().ProcDelete();
  EXPECT_FALSE(Window().DetailSet()->Exists("\\設定1\\控え\\"));
  EXPECT_FALSE(Window().DetailSet()->Exists("\\設定1\\"));
  Click("\\設定2\\");
  Window().ProcDelete();
  EXPECT_EQ(Tree().topLevelItemCount(), 0);
  EXPECT_EQ(Window().CurrentNode(), nullptr);
  EXPECT_FALSE(Control<QPushButton>("cmdAddProc").isEnabled());
  EXPECT_EQ(Window().ProcSet()->Count(), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeOperationTest, DeleteAndF2ActOnTheTreeButNotInALabelEdit) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "A", "2").Step("設定1", "B", "2");
  OpenShown(trees);
  Click("\\設定1\\A\\");
  Tree().setFocus();
  QTest::keyClick(&Tree(), Qt::Key_F2);
  ASSERT_TRUE(Window().LabelEditing());
  // Both keys go to the label's editor, where they must act as text keys: the step survives and
  // the edit stays open for EndEdit.
  QTest::keyClick(LabelEditor(), Qt::Key_Delete);
  QTest::keyClick(LabelEditor(), Qt::Key_F2);
  EXPECT_NE(NodeOf("\\設定1\\A\\"), nullptr);
  EndEdit("C");
  EXPECT_NE(NodeOf("\\設定1\\C\\"), nullptr);
  Tree().setFocus();
  QTest::keyClick(&Tree(), Qt::Key_Delete);
  EXPECT_EQ(NodeOf("\\設定1\\C\\"), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TreeOperationTest, AClickOnALabelNeverEditsItAndAClickBesideTheNodesDropsTheMenu) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "A", "2");
  OpenShown(trees);
  QTreeWidgetItem* node = NodeOf("\\設定1\\");
  // visualItemRect gives viewport coordinates, so the clicks are sent to the viewport and not to
  // the tree.
  const QPoint at = Tree().visualItemRect(node).center();
  QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  // The node is already current here. A second click on a selected item and a double click are the
  // two gestures with which Qt item views can start an edit.
  QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_FALSE(Window().LabelEditing());
  EXPECT_EQ(Window().CurrentNode(), node);
  // A left click beside the nodes drops the menu and makes none.
  QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, QPoint(at.x(), Tree().viewport()->height() - 3));
  QApplication::processEvents();
  EXPECT_EQ(MenuFlags(), Texts{"none"});
}

TEST_F(TreeOperationTest, AnOperationDuringALabelEditFirstTakesOrRefusesTheTypedName) {
  SettingsTrees trees;
  trees.Set("設定1", "整理").Step("設定1", "A", "2");
  OpenShown(trees);
  Click("\\設定1\\A\\");
  AddStep(0);
  ASSERT_NE(LabelEditor(), nullptr);
  LabelEditor()->setText("読む");
  Window().NodeMove("Up");  // rebuilds the nodes while the name is being typed
  EXPECT_FALSE(Window().LabelEditing());
  EXPECT_EQ(Nodes(), (Texts{"\\設定1\\=整理", "\\設定1\\読む\\=読む", "\\設定1\\A\\=A"}));
  EXPECT_EQ(Window().CurrentNode(), NodeOf("\\設定1\\読む\\"));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();

  // The copy opens its label as QRコード読み取り1. The typed "a" clashes with A, so OK shows the refusal,
  // keeps the given name and still stores the three steps.
  Window().ProcCopy();
  LabelEditor()->setText("a");
  Window().cmdOK_Click();
  EXPECT_EQ(Boxes(), Texts{"重複する名前には、変更できません。"});
  EXPECT_EQ(KeysOf(Window().ProcSet()->Thread("設定1")), (Texts{"読む", "A", "QRコード読み取り1"}));
  EXPECT_EQ(Section("ProcSet")->Thread("設定1")->GetAllDataKey(","), "読む,A,QRコード読み取り1");
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
