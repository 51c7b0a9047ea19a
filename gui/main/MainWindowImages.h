// The pictures of the main window: the toolbar's image list ImageList1 by image number, and the
// pictures of status panel 1 (imgMonitorOn, imgMonitorOff). Drawn for the program in
// gui/main/icons/*.svg and carried as resources in the sizes scripts/make-icons.sh renders.
#pragma once

#include <QIcon>

namespace veskolm::gui::main {

// ImageList1's image numbers, as the toolbar's modes use them.
namespace toolbarimage {
inline constexpr int kAllClear = 4;
inline constexpr int kFileListClear = 5;
inline constexpr int kMessageClear = 6;
inline constexpr int kMonitorOn = 7;
inline constexpr int kMonitorOff = 8;
inline constexpr int kOption = 9;
inline constexpr int kArrangeSet = 10;
inline constexpr int kExecProc = 11;
inline constexpr int kExecCancel = 12;
// 13 to 18: the greyed pictures of 4, 5, 6, 9, 10 and 11, shown while a run is in progress.
inline constexpr int kAllClearGrey = 13;
inline constexpr int kFileListClearGrey = 14;
inline constexpr int kMessageClearGrey = 15;
inline constexpr int kOptionGrey = 16;
inline constexpr int kArrangeSetGrey = 17;
inline constexpr int kExecProcGrey = 18;
}  // namespace toolbarimage

// The picture of an image number of ImageList1; an empty icon for a number it has none for.
QIcon ToolbarImage(int vImageNo);

// The picture of status panel 1: imgMonitorOn while monitoring, imgMonitorOff otherwise.
QIcon MonitorPicture(bool vMonitoring);

}  // namespace veskolm::gui::main
