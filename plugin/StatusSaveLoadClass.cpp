// The plug-in windows' places in the plug-in settings file.
#include "plugin/StatusSaveLoadClass.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/tree/StructuredDataClass.h"
#include "common/vb/VbNumber.h"
#include "gui/editorkit/Twips.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::plugin {
namespace {

using gui::editorkit::PixelsToTwips;
using gui::editorkit::TwipsToPixels;

// Keeps a window's outer frame in a section of a settings file and puts it back. Saving reads the
// section, changes the window's four entries and writes the whole tree again; loading reads the
// same keys and hands them to SetOuterTwips. Before the window is shown its frame is unknown, so
// SetOuterTwips leaves the wanted outer size as a property on the window, and FitFramedSize
// corrects the inside from it after showing. SetOnScreen judges the window's present place, so it
// helps only after a place has been set.
constexpr long kOnScreenTwips = 50;
// The outer size a window asked for before the window system had framed it.
const char kWantedOuterSize[] = "veskolmWantedOuterSize";

long Twips(int vPixels, int vDotsPerInch) {
  return std::lround(PixelsToTwips(vPixels, vDotsPerInch));
}

int Pixels(long vTwips, int vDotsPerInch) {
  return TwipsToPixels(static_cast<double>(vTwips), vDotsPerInch);
}

// The size of the frame's own edges around the window's inside; none before it is shown.
QSize FrameExtra(const QWidget& vWindow) {
  return vWindow.frameGeometry().size() - vWindow.size();
}

// Sets the entry in its place, or appends it.
void SetEntry(const common::StructuredDataPtr& vTree, const std::string& vKey, long vValue) {
  const std::string text = std::to_string(vValue);
  // The two calls take their arguments in opposite order: key first when replacing, text first
  // when adding.
  if (vTree->DataType(vKey) == "DATA") {
    vTree->SetDataValue(vKey, text);
  } else {
    vTree->AddData(text, vKey);
  }
}

long StoredMeasure(const common::StructuredDataPtr& vTree, const std::string& vKey) {
  // A missing entry reads as an empty text, which is no number: the same type mismatch.
  return common::CLng(vTree->DataValue(vKey));
}

common::StructuredDataPtr LoadSection(const std::string& vFileName) {
  const auto tree = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  // The loader fills this very tree, so it must have it before Load; the caller then gets the
  // filled tree.
  loader.SetData(tree);
  loader.Load(vFileName, kWindowStatusSection);
  return tree;
}

}  // namespace

WindowTwips OuterTwips(const QWidget& vWindow) {
  const QRect frame = vWindow.frameGeometry();
  const int dpiX = vWindow.logicalDpiX();
  const int dpiY = vWindow.logicalDpiY();
  return {Twips(frame.top(), dpiY), Twips(frame.left(), dpiX), Twips(frame.width(), dpiX),
          Twips(frame.height(), dpiY)};
}

void SetOuterTwips(QWidget& vWindow, const WindowTwips& vTwips) {
  const int dpiX = vWindow.logicalDpiX();
  const int dpiY = vWindow.logicalDpiY();
  const QSize outer(Pixels(vTwips.width, dpiX), Pixels(vTwips.height, dpiY));
  const QSize extra = FrameExtra(vWindow);
  // resize sets the inside, so the frame comes off first. The floor of one pixel holds when the
  // frame is larger than the stored size: 100 x 20 less 16 x 39 gives 84 x 1.
  vWindow.resize((outer - extra).expandedTo(QSize(1, 1)));
  vWindow.move(Pixels(vTwips.left, dpiX), Pixels(vTwips.top, dpiY));
  // Once shown, the window system adds its frame around the inside set here; FitFramedSize
  // takes it off again.
  vWindow.setProperty(kWantedOuterSize, vWindow.isVisible() ? QVariant() : QVariant(outer));
}

void FitFramedSize(QWidget& vWindow) {
  const QVariant wanted = vWindow.property(kWantedOuterSize);
  if (!wanted.isValid()) return;
  const QSize extra = FrameExtra(vWindow);
  // No frame is known yet; the property stays, so that a later call can still do the fitting.
  if (extra.width() <= 0 && extra.height() <= 0) return;
  // Removed before the resize so the fitting happens once and later calls leave the user's own
  // resizing alone. A wanted 400 x 300 with a frame of 16 x 39 gives an inside of 384 x 261.
  vWindow.setProperty(kWantedOuterSize, QVariant());
  vWindow.resize((wanted.toSize() - extra).expandedTo(QSize(1, 1)));
}

WindowTwips ScreenTwips(const QWidget& vWindow) {
  QScreen* screen = vWindow.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect desktop = screen->virtualGeometry();
  const int dpiX = vWindow.logicalDpiX();
  const int dpiY = vWindow.logicalDpiY();
  // QRect's right and bottom name the last pixel inside, hence the 1 added: a desktop from 0 to
  // 1919 gives 1920 pixels. These are edges, not extents, so screens left of 0 add nothing.
  return {0, 0, Twips(desktop.right() + 1, dpiX), Twips(desktop.bottom() + 1, dpiY)};
}

void StatusSaveLoadClass::SaveStatus(const std::string& vFileName, QWidget& vWindow,
                                     const std::string& vItemName) {
  // Read first because the tree is saved as the whole section; starting from an empty one would
  // drop the other windows' entries.
  const auto tree = LoadSection(vFileName);
  const std::string prefix = vItemName + vWindow.objectName().toStdString();
  const WindowTwips twips = OuterTwips(vWindow);
  SetEntry(tree, prefix + "Top", twips.top);
  SetEntry(tree, prefix + "Left", twips.left);
  SetEntry(tree, prefix + "Width", twips.width);
  SetEntry(tree, prefix + "Height", twips.height);
  settings::DataSaveLoadClass saver;
  saver.SetData(tree);
  saver.Save(vFileName, kWindowStatusSection);
  tree->Clear();
}

void StatusSaveLoadClass::LoadStatus(const std::string& vFileName, QWidget& vWindow,
                                     const std::string& vItemName) {
  const auto tree = LoadSection(vFileName);
  const std::string prefix = vItemName + vWindow.objectName().toStdString();
  if (tree->DataType(prefix + "Top") == "DATA") {
    // All four are read before the window is touched, so a bad entry raises its error and leaves
    // the window as it was.
    WindowTwips twips;
    twips.top = StoredMeasure(tree, prefix + "Top");
    twips.left = StoredMeasure(tree, prefix + "Left");
    twips.width = StoredMeasure(tree, prefix + "Width");
    twips.height = StoredMeasure(tree, prefix + "Height");
    SetOuterTwips(vWindow, twips);
  }
  tree->Clear();
}

void StatusSaveLoadClass::SetOnScreen(QWidget& vWindow) {
  WindowTwips twips = OuterTwips(vWindow);
  const WindowTwips screen = ScreenTwips(vWindow);
  const WindowTwips before = twips;
  // Each axis is judged by itself: a window too far right gets a new left and keeps its top.
  if (twips.top > screen.height) twips.top = kOnScreenTwips;
  if (twips.left > screen.width) twips.left = kOnScreenTwips;
  if (twips.top == before.top && twips.left == before.left) return;
  const int dpiX = vWindow.logicalDpiX();
  const int dpiY = vWindow.logicalDpiY();
  // Moves directly rather than through SetOuterTwips, which would also set the size and replace a
  // wanted size still waiting for the frame.
  vWindow.move(Pixels(twips.left, dpiX), Pixels(twips.top, dpiY));
}

}  // namespace veskolm::plugin
