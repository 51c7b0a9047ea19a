// The Qt UI services: boxes, the folder choice, clipboard, desktop opening.
#include "gui/editorkit/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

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

// Qt wraps a box's text at half the screen (at most 500 pixels), which breaks the longer lines
// of the system's messages in mid-sentence; a line is kept whole up to most of the screen.
void KeepLinesWhole(QMessageBox& box, QWidget* parent) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (label == nullptr) return;
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  label->ensurePolished();
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : box.text().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // A character of room for the rounding of the text layout.
  widest += metrics.averageCharWidth();
  label->setMinimumWidth(std::min(widest, screen->availableGeometry().width() * 3 / 4));
}

// The window a box belongs to: the one named, else the active window of the program.
QWidget* ParentOf(std::intptr_t owner) {
  if (owner != 0) {
    if (QWidget* window = QWidget::find(static_cast<WId>(owner))) return window;
  }
  return QApplication::activeWindow();
}

// Qt's Japanese texts, once for the application (which owns them).
void InstallQtJapanese() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || application->property("veskolmQtJapanese").toBool()) return;
  application->setProperty("veskolmQtJapanese", true);
  auto* translator = new QTranslator(application);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

QtUiServices::QtUiServices() { InstallQtJapanese(); }

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& message, const std::string& caption,
                                             int style, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(QString::fromStdString(caption));
  box->setText(QString::fromStdString(message));
  box->setIcon(IconOf(style));
  const ButtonSet set = ButtonsOf(style);
  for (int i = 0; i < set.count; ++i) box->addButton(set.buttons[i]);
  KeepLinesWhole(*box, parent);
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

std::unique_ptr<QFileDialog> BuildFolderDialog(const std::string& title, const std::string& root,
                                               QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString::fromStdString(title));
  dialog->setFileMode(QFileDialog::Directory);
  // Qt's own dialog, the same on every desktop, so that the root holds.
  dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (root.empty()) {
    dialog->setDirectory(QDir::homePath());
    return dialog;
  }
  const QString top = QDir::cleanPath(QString::fromStdString(root));
  dialog->setDirectory(top);
  QFileDialog* raw = dialog.get();
  QObject::connect(raw, &QFileDialog::directoryEntered, raw, [raw, top](const QString& entered) {
    const QString path = QDir::cleanPath(entered);
    if (path != top && !path.startsWith(top == "/" ? top : top + '/')) raw->setDirectory(top);
  });
  return dialog;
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

std::optional<std::string> QtUiServices::BrowseForFolder(const std::string& title,
                                                        const std::string& root,
                                                        std::intptr_t owner) {
  const auto dialog = BuildFolderDialog(title, root, ParentOf(owner));
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::cleanPath(chosen.front()).toStdString();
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
