// The form-state store on the test form: the stored layout of a new group, grouped controls,
// the round trip through a settings file into a fresh form, and the edge cases of saving and
// loading single controls.
#include "gui/editorkit/CtrlSaveLoadClass.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <memory>

#include "FormStateSupport.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"

namespace veskolm::gui::editorkit {
namespace {

using common::StructuredDataClass;
using common::StructuredDataPtr;
using testing::Dump;
using testing::Snapshot;
using testing::TestForm;

// Each test fills Qt controls and has the store save them into a tree, or writes a tree by hand
// and has the store load it; then it compares the tree as text, or the widgets' states, with what
// is expected. A store works only once it has been given a form and a tree. What a save writes
// depends on the group: a missing group is made with all input controls but list views, while an
// existing one only has the entries it already holds refreshed. Whole-form tests share one filled
// form, the others build a form around a single control or control array.
constexpr char kGroup[] = "\\S1\\";

// The form as a user left it: every control changed from its start.
void FillIn(TestForm& form) {
  auto& ui = form.ui;
  // Qt counts tabs from 0 and the stored SelectedItem.Index from 1, so this second tab is saved as
  // 2.
  ui.tabOptions->setCurrentIndex(1);
  ui.chkProcLogSw->setCheckState(Qt::Checked);
  ui.optLogMode_1->setChecked(true);
  ui.optLogAppendMode_1->setChecked(true);
  ui.txtLogMaxLine->setText("250");
  ui.txtLogFileName->setText("/var/log/veskolm/log.txt");
  ui.txtErrorLogFileName->setText("/var/log/veskolm/err.txt");
  ui.lstScheduleFolder->addItems({"/data/受信", "/data/スキャン"});
  // A QListWidgetItem has no check state until one is set, so each item gets one explicitly before
  // two of them are checked.
  for (const char* day : {"月", "火", "水"}) {
    (new QListWidgetItem(day, ui.lstWeekday))->setCheckState(Qt::Unchecked);
  }
  ui.lstWeekday->item(0)->setCheckState(Qt::Checked);
  ui.lstWeekday->item(2)->setCheckState(Qt::Checked);
  ui.lstWeekday->setCurrentRow(2);
  ui.cboDefaultManualSet->addItems({"設定1", "設定2"});
  ui.cboDefaultManualSet->setCurrentIndex(1);
  // The line feed is stored as CR LF and has to come back as a single LF.
  ui.txtMacroSource->setPlainText("一行目\n二行目");
  // The forms here are never shown, so isVisible() would be false for all their widgets. What
  // tells this frame from the others is that it was hidden explicitly.
  ui.fraPlain->setVisible(false);
  auto* first = new QTreeWidgetItem(ui.livAreaRects, QStringList{"領域1", "10", "20"});
  first->setCheckState(0, Qt::Checked);
  auto* second = new QTreeWidgetItem(ui.livAreaRects, QStringList{"領域2", "30", "40"});
  second->setCheckState(0, Qt::Unchecked);
  // The fields are key, caption, width, alignment and icon. The width is in twips, 1440 to the
  // inch, so the pixel width it gives depends on the screen's resolution.
  settings::ListViewColumnHeader column{"name", "名前", 1500, 0, 0};
  SetColumnHeader(*ui.livAreaRects, 0, column);
  column = {"x", "X", 900, 1, 0};
  SetColumnHeader(*ui.livAreaRects, 1, column);
  column = {"y", "Y", 750, 2, 3};
  SetColumnHeader(*ui.livAreaRects, 2, column);
  // A tree view is not part of the stored state: this node appears in no saved group, and a loaded
  // form stays without it.
  new QTreeWidgetItem(ui.trvSetView, QStringList{"設定1"});
  // Widgets without a name or of Qt's own are no controls of the form.
  new QLineEdit("unnamed", ui.tabLog);
  (new QLineEdit("inner", ui.tabLog))->setObjectName("qt_inner");
}

// The filled-in test form with a store on it that writes into a settings tree of the test.
class FilledFormTest : public ::testing::Test {
 protected:
  FilledFormTest() {
    FillIn(form_);
    store_.SetForm(&form_);
    store_.SetData(detail_);
  }
  // Members are destroyed in reverse order, so the store goes before the tree and the form it was
  // given.
  TestForm form_;
  StructuredDataPtr detail_ = StructuredDataClass::Create();
  CtrlSaveLoadClass store_;
};

TEST_F(FilledFormTest, ANewGroupHoldsEveryInputControlButListViewsInFormOrder) {
  store_.SaveValue(kGroup);
  // The two buttons optLogMode_0 and optLogMode_1 share one entry, optLogMode, with a numbered
  // thread for each member. The list view livAreaRects is absent because it has to be grouped by
  // name.
  EXPECT_EQ(Dump(detail_->Thread(kGroup)),
            "tabOptions{Type=TabStrip,SelectedItem.Index=2}\n"
            "chkProcLogSw{Type=CheckBox,Value=1}\n"
            "fraLogMode{Type=Frame,Visible=True}\n"
            "optLogMode{Type=OptionButton,0{Value=False},1{Value=True}}\n"
            "Frame1{Type=Frame,Visible=True}\n"
            "optLogAppendMode{Type=OptionButton,0{Value=False},1{Value=True},2{Value=False}}\n"
            "txtLogMaxLine{Type=TextBox,Text=250}\n"
            "txtLogFileName{Type=TextBox,Text=/var/log/veskolm/log.txt}\n"
            "txtErrorLogFileName{Type=TextBox,Text=/var/log/veskolm/err.txt}\n"
            "lstScheduleFolder{Type=ListBox,List{0=/data/受信,1=/data/スキャン},ListIndex=-1,Style=0}\n"
            "lstWeekday{Type=ListBox,List{0=月,1=火,2=水},ListIndex=2,Style=1,"
            "Selected{0=True,1=False,2=True}}\n"
            "cboDefaultManualSet{Type=ComboBox,List{0=設定1,1=設定2},ListIndex=1}\n"
            "txtMacroSource{Type=TextBox,Text=一行目\\r\\n二行目}\n"
            "fraPlain{Type=Frame,Visible=False}");
}

TEST_F(FilledFormTest, AnExistingGroupHoldsOnlyItsGroupedControls) {
  // Grouping makes the group and an entry for the control, so the save below meets an existing
  // group and leaves the other controls out.
  store_.Grouping(kGroup, "livAreaRects");
  store_.Grouping(kGroup, "txtLogMaxLine");
  // Both grouped controls already have their entries here, which is why ProcType comes last in the
  // expected text: a save refreshes entries in place and does not move them.
  detail_->Thread(kGroup)->AddData("5", "ProcType");  // the editor's own entry stays
  store_.SaveValue(kGroup);

  // A width goes from twips to whole pixels and back, so the saved number can differ from the one
  // set. At 120 dpi, 750 twips are 62.5 pixels, rounded to 63, which are saved as 756; at 96 dpi
  // they are exactly 50 pixels and stay 750.
  const int dpi = form_.ui.livAreaRects->logicalDpiX();
  const auto twips = [dpi](int twips) {
    const int pixels = static_cast<int>(std::lround(twips * dpi / 1440.0));
    return std::to_string(static_cast<int>(std::lround(pixels * 1440.0 / dpi)));
  };
  // Columns and rows of a list view are numbered from 1, unlike the entries of a list box, which
  // start at 0. A row's Text is its first column, and SubItem 1 is the second.
  EXPECT_EQ(Dump(detail_->Thread(kGroup)),
            "livAreaRects{Type=ListView,"
            "ColumnHeader{1{Key=name,Text=名前,Width=" + twips(1500) + ",Alignment=0,Icon=0},"
            "2{Key=x,Text=X,Width=" + twips(900) + ",Alignment=1,Icon=0},"
            "3{Key=y,Text=Y,Width=" + twips(750) + ",Alignment=2,Icon=3}},"
            "ListItem{1{Text=領域1,Checked=True,SubItem{1=10,2=20}},"
            "2{Text=領域2,Checked=False,SubItem{1=30,2=40}}}}\n"
            "txtLogMaxLine{Type=TextBox,Text=250}\n"
            "ProcType=5");
}

TEST_F(FilledFormTest, AFreshFormLoadsEveryStateBackFromTheSettingsFile) {
  veskolm::testing::TempDir dir;
  // The first save has to come before Grouping. The other way round the group would already exist
  // with the list view alone, and no other control would be stored. The second save then fills in
  // the list view.
  store_.SaveValue(kGroup);
  store_.Grouping(kGroup, "livAreaRects");
  store_.SaveValue(kGroup);
  settings::DataSaveLoadClass writer;
  writer.SetData(detail_);
  writer.Save(dir.File("Veskolm.ini"), "DetailSet");

  // A separate tree takes the file's content, so whatever reaches the new form has gone through
  // the file.
  const auto detail = StructuredDataClass::Create();
  settings::DataSaveLoadClass file;
  file.SetData(detail);
  file.Load(dir.File("Veskolm.ini"), "DetailSet");

  TestForm loaded;
  // If the two forms were alike from the start, the comparison after the load would prove nothing.
  ASSERT_NE(Snapshot(loaded), Snapshot(form_));
  CtrlSaveLoadClass store;
  store.SetForm(&loaded);
  store.SetData(detail);
  store.LoadValue(kGroup);
  EXPECT_EQ(Snapshot(loaded), Snapshot(form_));
  EXPECT_EQ(loaded.ui.txtMacroSource->toPlainText(), QString("一行目\n二行目"));
  EXPECT_EQ(loaded.ui.trvSetView->topLevelItemCount(), 0);
}

// A small form of one control (or a control array), built in code.
template <class Widget>
struct OneControl {
  // With members at 0 a single widget carries the plain name. Otherwise an array is built:
  // "optLogMode" with 3 gives optLogMode_0 to optLogMode_2, each with its number in the index
  // property.
  explicit OneControl(const char* name, int members = 0) {
    auto* layout = new QVBoxLayout(&form);
    if (members == 0) {
      // The form is the parent and owns the widget; the vector only holds plain pointers to it.
      control.push_back(new Widget(&form));
      control.back()->setObjectName(name);
    }
    for (int i = 0; i < members; ++i) {
      control.push_back(new Widget(&form));
      control.back()->setObjectName(QString("%1_%2").arg(name).arg(i));
      control.back()->setProperty(kControlIndexProperty, i);
    }
    for (auto* widget : control) layout->addWidget(widget);
    store.SetForm(&form);
    store.SetData(data);
  }
  // Saves into the group and gives the control's thread as text.
  std::string Save(const std::string& group = kGroup) {
    store.SaveValue(group);
    // A save with an empty group name ends up under "DefaultGroup", so the result is looked up
    // there.
    const auto groupThread = data->Thread(group.empty() ? "DefaultGroup" : group);
    return Dump(groupThread, ",");
  }
  QWidget form;
  std::vector<Widget*> control;
  StructuredDataPtr data = StructuredDataClass::Create();
  CtrlSaveLoadClass store;
};

// Builds a group thread from "entry=value" pairs below a control thread.
StructuredDataPtr StoredControl(const StructuredDataPtr& data, const std::string& name) {
  return data->CreateThread(kGroup)->CreateThread(name);
}

TEST(CtrlSaveLoadClassTest, CheckBoxStatesBothWays) {
  const struct {
    Qt::CheckState state;
    const char* stored;
  } cases[] = {{Qt::Unchecked, "0"}, {Qt::Checked, "1"}, {Qt::PartiallyChecked, "2"}};
  for (const auto& c : cases) {
    OneControl<QCheckBox> one("chkProcMailSw");
    one.control[0]->setTristate(true);
    one.control[0]->setCheckState(c.state);
    EXPECT_EQ(one.Save(), std::string("chkProcMailSw{Type=CheckBox,Value=") + c.stored + "}");
    OneControl<QCheckBox> fresh("chkProcMailSw");  // not tristate: a grayed value makes it so
    fresh.data = one.data;
    fresh.store.SetData(one.data);
    fresh.store.LoadValue(kGroup);
    EXPECT_EQ(fresh.control[0]->checkState(), c.state) << c.stored;
  }
}

TEST(CtrlSaveLoadClassTest, ValuesThatDoNotConvertLeaveTheControlAsItWas) {
  // The control, the entry written into its thread ("" for none), and what the control holds
  // after the load, starting from a changed state.
  {
    OneControl<QCheckBox> one("chk");
    // Only 0, 1 and 2 are check states. The cases are a missing value, one that is no number, and
    // numbers above and below the range.
    for (const char* value : {"", "x", "5", "-1"}) {
      // The tree is emptied and the box checked again in each round, so no case rests on the one
      // before it.
      one.data->Clear();
      one.control[0]->setCheckState(Qt::Checked);
      const auto thread = StoredControl(one.data, "chk");
      thread->AddData("CheckBox", "Type");
      if (*value != '\0') thread->AddData(value, "Value");
      one.store.LoadValue(kGroup);
      EXPECT_EQ(one.control[0]->checkState(), Qt::Checked) << value;
    }
  }
  {
    OneControl<QLineEdit> one("txt");
    one.control[0]->setText("before");
    StoredControl(one.data, "txt")->AddData("TextBox", "Type");
    one.store.LoadValue(kGroup);
    EXPECT_EQ(one.control[0]->text(), QString());  // no "Text": the box is emptied
  }
  {
    OneControl<QGroupBox> one("fra");
    // An empty text is no Boolean, so the frame must not be taken for hidden.
    StoredControl(one.data, "fra")->AddData("", "Visible");
    one.store.LoadValue(kGroup);
    EXPECT_FALSE(one.control[0]->isHidden());
  }
  {
    OneControl<QTabWidget> one("tab");
    one.control[0]->addTab(new QWidget, "一");
    one.control[0]->addTab(new QWidget, "二");
    // The second tab is chosen so that a fall back to the first would be noticed.
    one.control[0]->setCurrentIndex(1);
    // With two tabs the valid stored values are 1 and 2, so 0 and 3 lie just outside on either
    // side.
    for (const char* value : {"", "0", "3", "x"}) {
      one.data->Clear();
      StoredControl(one.data, "tab")->AddData(value, "SelectedItem.Index");
      one.store.LoadValue(kGroup);
      EXPECT_EQ(one.control[0]->currentIndex(), 1) << value;
    }
  }
}

TEST(CtrlSaveLoadClassTest, AStoredTextLongerThanItsBoxComesBackWhole) {
  // The length limit of a box holds for typing; a stored value longer than it (a hand-edited or
  // older file) is shown and saved back whole, and the box's own limit returns with a shorter one.
  OneControl<QLineEdit> one("txtCopyRetrySec");
  // QLineEdit cuts a text set from code to its maximum length as well, so "100.5" would become
  // "100" unless the store raised the limit before setting it.
  one.control[0]->setMaxLength(3);
  const auto thread = StoredControl(one.data, "txtCopyRetrySec");
  thread->AddData("TextBox", "Type");
  thread->AddData("100.5", "Text");
  one.store.LoadValue(kGroup);
  EXPECT_EQ(one.control[0]->text(), QString("100.5"));
  EXPECT_EQ(one.Save(), "txtCopyRetrySec{Type=TextBox,Text=100.5}");

  // The same box is used again, so this load has to undo the limit raised by the one before: "12"
  // fits into 3 characters.
  thread->AddData("12", "Text");
  one.store.LoadValue(kGroup);
  EXPECT_EQ(one.control[0]->text(), QString("12"));
  EXPECT_EQ(one.control[0]->maxLength(), 3);
}

TEST(CtrlSaveLoadClassTest, OptionArraysAndMissingMembers) {
  OneControl<QRadioButton> three("optLogMode", 3);
  three.control[2]->setChecked(true);
  EXPECT_EQ(three.Save(),
            "optLogMode{Type=OptionButton,0{Value=False},1{Value=False},2{Value=True}}");

  // The stored state may have none chosen, and a member without a thread keeps its state.
  three.control[0]->setChecked(true);
  // Every member gets a different case: a clear False, a value that does not convert, and no
  // thread at all.
  const auto thread = three.data->Thread(kGroup)->Thread("optLogMode");
  thread->Thread("0")->AddData("False", "Value");
  thread->Thread("1")->AddData("", "Value");  // no Boolean: unchanged
  thread->DeleteData("2");
  three.store.LoadValue(kGroup);
  // Qt refuses to uncheck the checked button of an auto-exclusive set, so a plain
  // setChecked(false) would leave this one on. The store has to get past that to restore a state
  // with none chosen.
  EXPECT_FALSE(three.control[0]->isChecked());
  EXPECT_FALSE(three.control[1]->isChecked());
  EXPECT_FALSE(three.control[2]->isChecked());
  thread->Thread("1")->AddData("True", "Value");
  three.store.LoadValue(kGroup);
  EXPECT_TRUE(three.control[1]->isChecked());
}

TEST(CtrlSaveLoadClassTest, ListsAreRebuiltOnEverySaveAndKeepTheirFirstOrder) {
  OneControl<QListWidget> one("lstDays");
  QListWidget& list = *one.control[0];
  // Style 1 marks a list whose items carry check marks; these are what is saved under Selected.
  list.setProperty(kListBoxStyleProperty, 1);
  for (const char* day : {"月", "火", "水"}) {
    (new QListWidgetItem(day, &list))->setCheckState(Qt::Checked);
  }
  one.Save();
  // takeItem hands the item over to the caller, who must delete it. Going from the back keeps the
  // remaining row numbers valid.
  delete list.takeItem(2);
  delete list.takeItem(1);
  list.item(0)->setCheckState(Qt::Unchecked);
  list.setCurrentRow(0);
  // One item is left of three. If the save only overwrote entries, 1=火 and 2=水 would still stand
  // in List, and Selected would hold three marks.
  EXPECT_EQ(one.Save(),
            "lstDays{Type=ListBox,List{0=月},ListIndex=0,Style=1,Selected{0=False}}");

  // A list member without an index thread reads the control thread.
  OneControl<QComboBox> combo("cboKind", 2);
  combo.data = one.data;
  combo.store.SetData(one.data);
  const auto kinds = StoredControl(one.data, "cboKind");
  kinds->AddData("ComboBox", "Type");
  kinds->CreateThread("List")->AddData("共通", "0");
  kinds->AddData("0", "ListIndex");
  const auto member = kinds->CreateThread("1");
  member->CreateThread("List")->AddData("一", "0");
  member->Thread("List")->AddData("二", "1");
  member->AddData("1", "ListIndex");
  // Member 0 has no thread "0" and so takes List and ListIndex from the control's thread, which
  // gives 共通. Member 1 has its own thread, whose ListIndex 1 picks 二.
  combo.store.LoadValue(kGroup);
  EXPECT_EQ(combo.control[0]->count(), 1);
  EXPECT_EQ(combo.control[0]->currentText(), QString("共通"));
  EXPECT_EQ(combo.control[1]->currentText(), QString("二"));
}

TEST(CtrlSaveLoadClassTest, AFailingListRuleKeepsWhatItHadDone) {
  OneControl<QListWidget> one("lst");
  QListWidget& list = *one.control[0];
  list.setProperty(kListBoxStyleProperty, 1);
  list.addItem("old");
  const auto thread = StoredControl(one.data, "lst");
  thread->AddData("ListBox", "Type");
  thread->CreateThread("List")->AddData("a", "0");
  thread->Thread("List")->AddData("b", "1");
  thread->AddData("5", "ListIndex");  // outside the items
  thread->AddData("1", "Style");
  thread->CreateThread("Selected")->AddData("True", "0");
  // The steps run in the order items, current row, check marks. The old item has been replaced by
  // a and b when row 5 fails, and that failure ends the load before the stored True of item 0 is
  // applied.
  one.store.LoadValue(kGroup);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);  // check marks not restored

  thread->DeleteData("List");
  one.store.LoadValue(kGroup);
  EXPECT_EQ(list.count(), 0);  // no "List": the list stays empty
}

TEST(CtrlSaveLoadClassTest, AOneColumnListViewHasNoSubItemsAndLoadsItsCheckMarks) {
  OneControl<QTreeWidget> one("livNames");
  QTreeWidget& view = *one.control[0];
  view.setRootIsDecorated(false);
  view.setProperty(kListViewCheckboxesProperty, true);
  view.setHeaderLabels({"名前"});
  (new QTreeWidgetItem(&view, QStringList{"甲"}))->setCheckState(0, Qt::Checked);
  (new QTreeWidgetItem(&view, QStringList{"乙"}))->setCheckState(0, Qt::Unchecked);
  // Without this the save would make a new group, and a new group leaves list views out.
  one.store.Grouping(kGroup, "livNames");
  const std::string saved = one.Save();
  EXPECT_EQ(saved.find("SubItem"), std::string::npos) << saved;
  const std::string before = testing::ListViewState(view);
  // QTreeWidget::clear removes the rows but keeps the header, so the rows and their marks have to
  // come from the tree.
  view.clear();
  one.store.LoadValue(kGroup);
  EXPECT_EQ(testing::ListViewState(view), before);
}

TEST(CtrlSaveLoadClassTest, DefaultGroupTabStripsWithoutTabsAndComboTexts) {
  OneControl<QComboBox> one("cbo");
  one.control[0]->setEditable(true);
  one.control[0]->addItems({"一", "二"});
  one.control[0]->setCurrentIndex(1);
  // Typing into an editable combo box leaves its current index at 1. Only items and index are
  // stored, so the typed text is lost and the load shows 二.
  one.control[0]->setEditText("打った文字");
  EXPECT_EQ(one.Save(""), "cbo{Type=ComboBox,List{0=一,1=二},ListIndex=1}");
  one.control[0]->clear();
  one.store.LoadValue("");
  EXPECT_EQ(one.control[0]->currentText(), QString("二"));

  OneControl<QTabWidget> tabs("tab");
  // The tab widget has no tabs and thus no current index to store. The group exists beforehand, so
  // the save meets the old value 3 and has to leave it standing.
  StoredControl(tabs.data, "tab")->AddData("TabStrip", "Type");
  tabs.data->Thread(kGroup)->Thread("tab")->AddData("3", "SelectedItem.Index");
  EXPECT_EQ(tabs.Save(), "tab{Type=TabStrip,SelectedItem.Index=3}");
}

TEST(CtrlSaveLoadClassTest, EmptyOrMissingGroupsChangeNothingAndOwnTreesAreEmptied) {
  OneControl<QLineEdit> one("txt");
  one.control[0]->setText("stays");
  // A control without a thread in the group is left alone. That differs from a text box whose
  // thread merely lacks "Text", which is emptied.
  one.store.LoadValue("none");
  one.data->CreateThread("empty");
  one.store.LoadValue("empty");
  EXPECT_EQ(one.control[0]->text(), QString("stays"));

  StructuredDataPtr owned;
  {
    CtrlSaveLoadClass store;
    store.SetForm(&one.form);
    // Without a tree from outside the store makes its own. The pointer taken here outlives the
    // store, so the test can still look at that tree afterwards.
    owned = store.Data();
    store.SaveValue("g");
    EXPECT_EQ(owned->Count(), 1);
  }
  // The store's destructor empties the tree it made itself, even though someone else still holds
  // it.
  EXPECT_EQ(owned->Count(), 0);
  const auto mine = StructuredDataClass::Create();
  {
    CtrlSaveLoadClass store;
    store.SetForm(&one.form);
    // This call makes the store create its own tree first, so that SetData has to replace it. The
    // one handed in belongs to the caller and keeps its content when the store goes.
    store.Data();
    store.SetData(mine);
    store.SaveValue("g");
  }
  EXPECT_EQ(mine->Count(), 1);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
