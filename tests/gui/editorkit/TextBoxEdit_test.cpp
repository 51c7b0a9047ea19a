// Templates and the edit commands on real text boxes (QLineEdit, QPlainTextEdit): the selection
// replaced, the caret behind the text, one undo for one insertion, the clipboard of the UI
// services, and multi-line templates stored by the form-state store exactly as inserted.
#include "gui/editorkit/TextBoxEdit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <string>

#include "MenuTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/CtrlSaveLoadClass.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::gui::editorkit {
namespace {

using testing::DeliverClicks;
using testing::MenuTestForm;
using testing::RecordingPopup;

// The text, the selection as [start,length] and the caret, of either kind of box.
std::string State(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    return line->text().toStdString() + " [" + std::to_string(line->selectionStart()) + "," +
           std::to_string(line->selectionLength()) + "] " + std::to_string(line->cursorPosition());
  }
  auto* plain = qobject_cast<QPlainTextEdit*>(box);
  const QTextCursor cursor = plain->textCursor();
  const int length = cursor.selectionEnd() - cursor.selectionStart();
  return plain->toPlainText().toStdString() + " [" +
         std::to_string(length > 0 ? cursor.selectionStart() : -1) + "," + std::to_string(length) +
         "] " + std::to_string(cursor.position());
}

void SetText(QWidget* box, const std::string& text, int selectFrom, int selectLength) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(QString::fromStdString(text));
    line->setSelection(selectFrom, selectLength);
    return;
  }
  auto* plain = qobject_cast<QPlainTextEdit*>(box);
  plain->setPlainText(QString::fromStdString(text));
  QTextCursor cursor = plain->textCursor();
  cursor.setPosition(selectFrom);
  cursor.setPosition(selectFrom + selectLength, QTextCursor::KeepAnchor);
  plain->setTextCursor(cursor);
}

// Typing as a user does, through the box's own editing.
void Type(QWidget* box, const std::string& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->insert(QString::fromStdString(text));
  } else {
    qobject_cast<QPlainTextEdit*>(box)->insertPlainText(QString::fromStdString(text));
  }
}

class TextBoxTest : public ::testing::TestWithParam<bool> {
 protected:
  TextBoxTest() { common::ThisThread().ui = &ui; }
  ~TextBoxTest() override { common::ThisThread().ui = nullptr; }

  QWidget* Box() {
    if (GetParam()) return form.ui.txtMacroSource;
    return form.ui.txtMoveFolder;
  }

  // Chooses an entry of the insertion menu built with the request, for the box.
  void Choose(std::int32_t key, const char* request = "文字列書式") {
    menu = std::make_unique<AppMenuClass>();
    menu->SetWindowHandle(&form);
    menu->sdcMenu()->AddData("", request);
    menu->CreateMenu();
    popup.scripted.QueueKey(key);
    menu->ShowPopUpMenu(Box());
    DeliverClicks();
  }

  MenuTestForm form;
  RecordingPopup popup;
  veskolm::testing::HeadlessUiServices ui;
  std::unique_ptr<AppMenuClass> menu;
};

TEST_P(TextBoxTest, TemplateReplacesTheSelectionAsOneUndoStep) {
  SetText(Box(), "", 0, 0);
  Type(Box(), "前");
  Type(Box(), "後");
  QWidget* box = Box();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->setCursorPosition(1);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(1);
    plain->setTextCursor(cursor);
  }
  Choose(554);  // {%LEN(文字列)} at the caret
  EXPECT_EQ(State(box), "前{%LEN(文字列)}後 [-1,0] 12");
  // One undo takes the template; the text typed before it is a step of its own.
  UndoText(box);
  EXPECT_EQ(State(box).substr(0, 7), "前後 ");

  SetText(box, "abcdef", 1, 3);
  Choose(550);
  EXPECT_EQ(State(box), "a{%TRIM(文字列)}ef [-1,0] 13");
  Choose(103);  // 元に戻す(&Z)
  EXPECT_EQ(State(box).substr(0, 7), "abcdef ");
  Choose(103);  // nothing left to undo
  EXPECT_EQ(State(box).substr(0, 7), "abcdef ");
}

TEST_P(TextBoxTest, CopyCutPasteAndSelectAllUseTheServicesClipboard) {
  QWidget* box = Box();
  SetText(box, "取引先A社", 3, 2);
  Choose(100);
  EXPECT_EQ(ui.ClipboardText(), "A社");
  Choose(101);
  EXPECT_EQ(State(box), "取引先 [-1,0] 3");
  EXPECT_EQ(ui.ClipboardText(), "A社");
  Choose(102);
  EXPECT_EQ(State(box), "取引先A社 [-1,0] 5");
  Choose(103);
  EXPECT_EQ(State(box).substr(0, 10), "取引先 ");

  // Copy with nothing selected empties the clipboard; paste of nothing removes the selection,
  // which undo brings back.
  SetText(box, "取引先A社", 2, 0);
  Choose(100);
  EXPECT_EQ(ui.ClipboardText(), "");
  SetText(box, "取引先A社", 0, 3);
  Choose(102);
  EXPECT_EQ(State(box), "A社 [-1,0] 0");
  Choose(103);
  EXPECT_EQ(State(box).substr(0, 13), "取引先A社");

  Choose(105);
  EXPECT_EQ(State(box), "取引先A社 [0,5] 5");
  SetText(box, "", 0, 0);
  Choose(105);
  EXPECT_EQ(State(box), " [-1,0] 0");
}

TEST_P(TextBoxTest, WithoutUndoTheHistoryIsEmptied) {
  QWidget* box = Box();
  SetText(box, "", 0, 0);
  Type(box, "ab");
  EXPECT_TRUE(ReplaceSelText(box, "X", false));
  EXPECT_EQ(State(box), "abX [-1,0] 3");
  UndoText(box);
  EXPECT_EQ(State(box), "abX [-1,0] 3");
}

INSTANTIATE_TEST_SUITE_P(LineAndPlainText, TextBoxTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlainText" : "Line"; });

TEST(TextBoxEditTest, OtherWidgetsAreLeftAlone) {
  QLabel label("ラベル");
  EXPECT_FALSE(ReplaceSelText(&label, "x", true));
  EXPECT_FALSE(ReplaceSelText(nullptr, "x", true));
  UndoText(&label);
  SelectAllText(nullptr);
  EXPECT_EQ(SelText(&label), "");
  EXPECT_EQ(label.text().toStdString(), "ラベル");
}

TEST(TextBoxEditTest, ShowingBeforeBuildingShowsNothing) {
  MenuTestForm form;
  RecordingPopup popup;
  AppMenuClass menu;
  menu.SetWindowHandle(&form);
  menu.ShowPopUpMenu(form.ui.txtMoveFolder);
  EXPECT_TRUE(popup.shown.empty());
}

// Multi-line templates inserted into the macro source and stored by the form-state store come
// back byte for byte, CR LF line ends included; the caret stands behind the last character.
TEST(TextBoxEditTest, MultiLineTemplatesAreStoredAsInserted) {
  struct Case {
    const char* request;
    std::int32_t key;
    std::string stored;
    int caretLine;
  };
  const Case cases[] = {
      {"日付書式", 213,
       "{%CALENDAR_JP({%DATE(yyyymmdd)},和暦)}\r\n{%GET_USER_DATA(和暦,元号)}\r\n"
       "{%GET_USER_DATA(和暦,元号記号)}\r\n{%GET_USER_DATA(和暦,年)}\r\n"
       "{%GET_USER_DATA(和暦,月)}\r\n{%GET_USER_DATA(和暦,日)}\r\n",
       6},
      {"DocuWorksAPI書式", 687,
       "{%SET_USER_DATA(オプション,DocEdit,True)}\r\n{%SET_USER_DATA(オプション,AnnoEdit,True)}\r\n"
       "{%SET_USER_DATA(オプション,Print,True)}\r\n{%SET_USER_DATA(オプション,Copy,True)}\r\n"
       "{%SET_USER_DATA(オプション,OpenPass,password)}\r\n"
       "{%SET_USER_DATA(オプション,FullAccessPass,password)}\r\n"
       "{%SET_USER_DATA(オプション,Comment,comment)}\r\n"
       "{%DW_PROTECT_DOCUMENT(対象ファイル名,新規ファイル名,オプション)}",
       7},
  };
  for (const auto& c : cases) {
    MenuTestForm form;
    RecordingPopup popup;
    AppMenuClass menu;
    menu.SetWindowHandle(&form);
    menu.sdcMenu()->AddData("", c.request);
    menu.CreateMenu();
    popup.scripted.QueueKey(c.key);
    menu.ShowPopUpMenu(form.ui.txtMacroSource);
    DeliverClicks();

    const QTextCursor caret = form.ui.txtMacroSource->textCursor();
    EXPECT_EQ(caret.blockNumber(), c.caretLine) << c.key;
    EXPECT_TRUE(caret.atEnd()) << c.key;

    CtrlSaveLoadClass store;
    store.SetForm(&form);
    store.SaveValue("\\設定\\マクロ\\");
    const auto box = store.Data()->Thread("\\設定\\マクロ\\")->Thread("txtMacroSource");
    EXPECT_EQ(box->DataValue("Text"), c.stored)
        << c.key;
    form.ui.txtMacroSource->undo();
    EXPECT_EQ(form.ui.txtMacroSource->toPlainText().toStdString(), "") << c.key;
  }
}

}  // namespace
}  // namespace veskolm::gui::editorkit
