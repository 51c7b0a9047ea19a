// The Qt UI services: boxes, the folder choice, clipboard, desktop opening.
#include "gui/editorkit/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>

#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/process/DesktopOpen.h"
#include "gui/editorkit/Twips.h"

namespace veskolm::gui::editorkit {
namespace {

namespace mb = common::msgbox;

constexpr int kOpenerPollMilliseconds = 100;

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

// How wide Qt lets a box grow on a screen of that width: the whole of a small screen, else the
// screen less 480 pixels, at most 1000. Past it Qt wraps the text anywhere.
int BoxWidthLimit(int screenWidth) {
  return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// The width of the widest piece of the text that a line may not be broken in (a long path, say).
int WidestUnbreakable(const QString& text, const QFontMetrics& metrics) {
  int widest = 0;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  int from = 0;
  while (breaks.toNextBoundary() != -1) {
    const int to = breaks.position();
    widest = std::max(widest, metrics.horizontalAdvance(text.mid(from, to - from).trimmed()));
    from = to;
  }
  return widest;
}

// Qt wraps a box's text at half the screen (at most 500 pixels), which breaks the longer lines
// of the system's messages in mid-sentence: a line is kept whole as far as the box can grow, and
// a longer one wraps at the box's own width, never past it (a label wider than the box would hide
// the end of a long path).
void FitLinesToBox(QMessageBox& box, QWidget* parent) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (label == nullptr) return;
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  box.ensurePolished();
  label->ensurePolished();
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : box.text().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // A character of room for the rounding of the text layout.
  widest += metrics.averageCharWidth();
  // What the box holds beside its text (its margins, the icon and the space after it), as its
  // layout adds it to a text of a width given to try.
  constexpr int kTrialWidth = 600;
  label->setMinimumWidth(kTrialWidth);
  box.layout()->invalidate();
  const int beside = std::max(0, box.layout()->totalMinimumSize().width() - kTrialWidth);
  const int room = BoxWidthLimit(screen->availableGeometry().width()) - beside;
  if (widest <= room) {
    label->setMinimumWidth(widest);
  } else if (WidestUnbreakable(box.text(), metrics) + metrics.averageCharWidth() <= room) {
    label->setMinimumWidth(room);
  } else {
    // A piece wider than the box: Qt wraps the whole text anywhere at the box's width, which
    // it does only for a label that asks for no width of its own.
    label->setMinimumWidth(0);
  }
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

// Qt's name filters of the platform's filter text: each caption with its patterns in
// parentheses at its end, where Qt reads them (a caption that ends with them already is kept).
QStringList NameFiltersOf(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' ');
    QString caption = parts[i].trimmed();
    if (!caption.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
      caption += QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    filters.push_back(caption);
  }
  return filters;
}

std::optional<std::string> ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::cleanPath(chosen.front()).toStdString();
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
  FitLinesToBox(*box, parent);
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

std::unique_ptr<QFileDialog> BuildFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& filter, bool save,
                                             QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString::fromStdString(title));
  dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFiltersOf(filter);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  dialog->setDirectory(folder.empty() ? QDir::homePath() : QString::fromStdString(folder));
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
  return ChosenFile(*BuildFolderDialog(title, root, ParentOf(owner)));
}

std::optional<std::string> QtUiServices::GetOpenFileName(const std::string& title,
                                                        const std::string& folder,
                                                        const std::string& filter,
                                                        std::intptr_t owner) {
  return ChosenFile(*BuildFileDialog(title, folder, filter, false, ParentOf(owner)));
}

std::optional<std::string> QtUiServices::GetSaveFileName(const std::string& title,
                                                        const std::string& folder,
                                                        const std::string& filter,
                                                        std::intptr_t owner) {
  return ChosenFile(*BuildFileDialog(title, folder, filter, true, ParentOf(owner)));
}

std::string QtUiServices::ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtUiServices::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool QtUiServices::ShellExecute(const std::string& /*verb*/, const std::string& path) {
  // "open" and "explore" both mean: the desktop opens the path with its own program.
  const std::string opener = common::DesktopOpenerProgram();
  if (opener.empty()) {
    ReportNotOpened(path, common::DesktopOpenerMissingReason());
    return false;
  }
  int error = 0;
  std::optional<common::SpawnedProcess> started = common::StartDesktopOpener(opener, path, error);
  if (!started) {
    ReportNotOpened(path, common::SystemErrorMessage(common::SystemErrorCode(error, opener)));
    return false;
  }
  WatchOpener(std::move(*started), path);
  return true;
}

void ReportNotOpened(const std::string& path, const std::string& reason) {
  common::Ui().MessageBox(common::DesktopOpenFailureText(path, reason), "エラーメッセージ",
                          common::msgbox::kOkOnly | common::msgbox::kCritical);
}

void WatchOpener(common::SpawnedProcess opener, const std::string& path,
                 std::chrono::milliseconds patience) {
  // The opener says at once when it finds no program or no file; one that is still running
  // later has handed the path over (and may now wait for the program it started), and its end
  // is none of the user's business any more.
  auto* watch = new QTimer(QCoreApplication::instance());
  auto process = std::make_shared<common::SpawnedProcess>(std::move(opener));
  const auto until = std::chrono::steady_clock::now() + patience;
  QObject::connect(watch, &QTimer::timeout, watch, [watch, process, path, until] {
    int error = 0;
    const std::optional<int> exitCode = process->TryWait(error);
    if (!exitCode && error == 0 && std::chrono::steady_clock::now() < until) return;
    watch->stop();
    watch->deleteLater();
    if (exitCode && *exitCode != 0) ReportNotOpened(path, common::DesktopOpenerExitReason(*exitCode));
  });
  watch->start(kOpenerPollMilliseconds);
}

}  // namespace veskolm::gui::editorkit
