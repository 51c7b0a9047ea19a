// The split-step list of the copy and move pages (cboCopySplitProcName, cboMoveSplitProcName):
// whose findings split a document. Its first item, "全ての解析済QR,OCR,アノテーション読み取り処理",
// takes every reading step; then come the reading steps (QR code, OCR, macro, annotation
// reading) of the setting of the step selected in the tree, by their keys, in run order, those
// after the copy or move step as well. The engine reads the selected item's text as a step key.
#pragma once

#include <QComboBox>

namespace veskolm::gui::editor {

class frmArrangeSet;

inline constexpr char kAllReadingSteps[] = "全ての解析済QR,OCR,アノテーション読み取り処理";

// Empties the list and fills it anew from the window's working trees; its first item is then
// the one selected.
void FillSplitProcList(frmArrangeSet& vWindow, QComboBox& vList);

}  // namespace veskolm::gui::editor
