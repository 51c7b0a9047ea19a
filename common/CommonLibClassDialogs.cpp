// CommonLibClass: message boxes, placing forms, text selection, status-bar texts and opening
// files and folders with the desktop. Boxes and opening go through the thread's UI services, so
// the core never shows anything itself and tests answer the boxes.
#include "common/CommonLibClass.h"

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/base/Utf8.h"
#include "common/base/WindowParts.h"

namespace veskolm::common {
namespace {

// Passes requests on, either to the thread's UI services or straight to the form, text box or
// status bar handed in, and keeps no state between calls. The error, warning and information boxes
// differ in icon and fallback caption, which CaptionOr supplies for an empty caption only; a
// caption of blanks is shown as given. Just the question box hands an answer back to its caller.
std::string CaptionOr(const std::string& caption, const char* fallback) {
  return caption.empty() ? std::string(fallback) : caption;
}

}  // namespace

void CommonLibClass::CenteringForm(PositionedForm& vForm) const {
  // On a screen 1920 wide, a form 800 wide gets (1920 - 800) / 2 = 560; a form wider than the
  // screen gets a negative position.
  vForm.SetLeft((vForm.ScreenWidth() - vForm.Width()) / 2);
  vForm.SetTop((vForm.ScreenHeight() - vForm.Height()) / 2);
}

void CommonLibClass::SelectText(SelectableTextBox& vTextBox) const {
  vTextBox.SetSelStart(0);
  // The length is counted in characters: 確認 is 2 here, though it takes six bytes in UTF-8.
  vTextBox.SetSelLength(static_cast<std::int32_t>(Utf8CharacterCount(vTextBox.Text())));
}

bool CommonLibClass::QuestionBox(const std::string& vMessage, bool vYesDefault) const {
  const int style = msgbox::kYesNo | msgbox::kQuestion |
                    (vYesDefault ? msgbox::kDefaultButton1 : msgbox::kDefaultButton2);
  // An answer other than Yes counts as No.
  return Ui().MessageBox(vMessage, "確認", style) == msgbox::kAnswerYes;
}

void CommonLibClass::ErrMsgBox(const std::string& vMessage, const std::string& vCaption) const {
  Ui().MessageBox(vMessage, CaptionOr(vCaption, "エラーメッセージ"),
                  msgbox::kOkOnly | msgbox::kCritical);
}

void CommonLibClass::PanelTextOut(const std::string& vText, PanelStatusBar& vStatusBar,
                                  std::int16_t vPanelNo) const {
  switch (vStatusBar.Style()) {
    case PanelStatusBar::kStyleNormal:
      vStatusBar.SetPanelText(vPanelNo, vText);
      break;
    // A simple bar has one text, so vPanelNo plays no part.
    case PanelStatusBar::kStyleSimple:
      vStatusBar.SetSimpleText(vText);
      break;
    // Another style shows no text, yet the bar is still refreshed below.
    default:
      break;
  }
  vStatusBar.Refresh();
}

void CommonLibClass::QuickOpen(const std::string& vPath) const { Ui().ShellExecute("open", vPath); }

void CommonLibClass::ExploreOpen(const std::string& vFolder) const {
  Ui().ShellExecute("explore", vFolder);
}

void CommonLibClass::WorningMsgBox(const std::string& vMessage,
                                   const std::string& vCaption) const {
  Ui().MessageBox(vMessage, CaptionOr(vCaption, "警告メッセージ"),
                  msgbox::kOkOnly | msgbox::kExclamation);
}

void CommonLibClass::InformationMsgBox(const std::string& vMessage,
                                       const std::string& vCaption) const {
  Ui().MessageBox(vMessage, CaptionOr(vCaption, "情報メッセージ"),
                  msgbox::kOkOnly | msgbox::kInformation);
}

}  // namespace veskolm::common
