// List-view columns on a QTreeWidget: what Qt has no place for (the key, the image number) is
// kept in the header item's data.
#include "gui/editorkit/ListViewColumns.h"

#include "gui/editorkit/Twips.h"

namespace veskolm::gui::editorkit {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;

// The header's alignment as Qt keeps it: a plain number or alignment flags.
std::int16_t AlignmentCode(const QVariant& value) {
  const int alignment = value.metaType().id() == QMetaType::Int
                            ? value.toInt()
                            : value.value<Qt::Alignment>().toInt();
  if ((alignment & Qt::AlignRight) != 0) return 1;
  if ((alignment & Qt::AlignHCenter) != 0) return 2;
  return 0;
}

Qt::Alignment QtAlignment(std::int16_t code) {
  switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

settings::ListViewColumnHeader ColumnHeaderOf(const QTreeWidget& vList, int vColumn) {
  const QTreeWidgetItem* header = vList.headerItem();
  settings::ListViewColumnHeader column;
  column.key = header->data(vColumn, kKeyRole).toString().toStdString();
  column.text = header->text(vColumn).toStdString();
  column.width = static_cast<float>(PixelsToTwips(vList.columnWidth(vColumn), vList.logicalDpiX()));
  column.alignment = AlignmentCode(header->data(vColumn, Qt::TextAlignmentRole));
  column.icon = static_cast<std::int16_t>(header->data(vColumn, kIconRole).toInt());
  return column;
}

void SetColumnHeader(QTreeWidget& vList, int vColumn, const settings::ListViewColumnHeader& vHeader) {
  QTreeWidgetItem* header = vList.headerItem();
  header->setText(vColumn, QString::fromStdString(vHeader.text));
  header->setData(vColumn, kKeyRole, QString::fromStdString(vHeader.key));
  header->setData(vColumn, kIconRole, static_cast<int>(vHeader.icon));
  header->setTextAlignment(vColumn, QtAlignment(vHeader.alignment));
  vList.setColumnWidth(vColumn, TwipsToPixels(vHeader.width, vList.logicalDpiX()));
}

}  // namespace veskolm::gui::editorkit
