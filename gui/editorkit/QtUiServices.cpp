// The Qt UI services: boxes, clipboard, desktop opening.
#include "gui/editorkit/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScreen>

#include "common/process/DesktopOpen.h"
#include "gui/editorkit/Twips.h"

namespace veskolm::gui::editorkit {
namespace {

namespace mb = common::msgbox;

struct ButtonSet {
  QMessageBox::StandardButton buttons[3];
  int count;
};

ButtonSet ButtonsOf(int style) {
  switch (style & mb::kButtonsMask) {
    case mb::kOkCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}, 2};
    case mb::kAbortRetryIgnore:
      return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, 3};
    case mb::kYesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, 3};
    case mb::kYesNo: return {{QMessageBox::Yes, QMessageBox::No}, 2};
    case mb::kRetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}, 2};
    default: return {{QMessageBox::Ok}, 1};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & mb::kIconMask) {
    case mb::kCritical: return QMessageBox::Critical;
    case mb::kQuestion: return QMessageBox::Question;
    case mb::kExclamation: return QMessageBox::Warning;
    case mb::kInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int DefaultIndexOf(int style) {
  switch (style & mb::kDefaultButtonMask) {
    case mb::kDefaultButton2: return 1;
    case mb::kDefaultButton3: return 2;
    default: return 0;
  }
}

// The window a box belongs to: the one named, else the active window of the program.
QWidget* ParentOf(std::intptr_t owner) {
  if (owner != 0) {
    if (QWidget* window = QWidget::find(static_cast<WId>(owner))) return window;
  }
  return QApplication::activeWindow();
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& message, const std::string& caption,
                                             int style, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(QString::fromStdString(caption));
  box->setText(QString::fromStdString(message));
  box->setIcon(IconOf(style));
  const ButtonSet set = ButtonsOf(style);
  for (int i = 0; i < set.count; ++i) box->addButton(set.buttons[i]);
  const int defaultIndex = DefaultIndexOf(style);
  // A default button the set does not have falls back to the first, as the platform does.
  box->setDefaultButton(set.buttons[defaultIndex < set.count ? defaultIndex : 0]);
  // Escape presses what Qt's boxes choose: Cancel, the only button, else the refusing one.
  return box;
}

int MessageBoxAnswer(const QMessageBox& box, const QAbstractButton* clicked) {
  switch (box.standardButton(const_cast<QAbstractButton*>(clicked))) {
    case QMessageBox::Ok: return mb::kAnswerOk;
    case QMessageBox::Abort: return mb::kAnswerAbort;
    case QMessageBox::Retry: return mb::kAnswerRetry;
    case QMessageBox::Ignore: return mb::kAnswerIgnore;
    case QMessageBox::Yes: return mb::kAnswerYes;
    case QMessageBox::No: return mb::kAnswerNo;
    default: return mb::kAnswerCancel;
  }
}

std::unique_ptr<QInputDialog> BuildInputBox(const std::string& prompt, const std::string& caption,
                                            const std::string& defaultText,
                                            const std::optional<std::pair<int, int>>& positionTwips,
                                            QWidget* parent) {
  auto box = std::make_unique<QInputDialog>(parent);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(QString::fromStdString(caption));
  box->setLabelText(QString::fromStdString(prompt));
  box->setTextValue(QString::fromStdString(defaultText));
  if (positionTwips) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int dpiX = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
    const int dpiY = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    box->move(TwipsToPixels(positionTwips->first, dpiX), TwipsToPixels(positionTwips->second, dpiY));
  }
  return box;
}

int QtUiServices::MessageBox(const std::string& message, const std::string& caption, int style,
                             std::intptr_t owner) {
  const auto box = BuildMessageBox(message, caption, style, ParentOf(owner));
  box->exec();
  return MessageBoxAnswer(*box, box->clickedButton());
}

std::optional<std::string> QtUiServices::InputBox(const std::string& prompt,
                                                  const std::string& caption,
                                                  const std::string& defaultText,
                                                  std::optional<std::pair<int, int>> positionTwips) {
  const auto box = BuildInputBox(prompt, caption, defaultText, positionTwips, ParentOf(0));
  if (box->exec() != QDialog::Accepted) return std::nullopt;
  return box->textValue().toStdString();
}

std::string QtUiServices::ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtUiServices::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool QtUiServices::ShellExecute(const std::string& /*verb*/, const std::string& path) {
  // "open" and "explore" both mean: the desktop opens the path with its own program.
  return common::DesktopOpen(path);
}

}  // namespace veskolm::gui::editorkit
