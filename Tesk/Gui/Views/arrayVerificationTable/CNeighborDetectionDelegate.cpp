// The array-verification table's cell painting.
#include "CNeighborDetectionDelegate.h"

#include "CNeighborDetectionTableModel.h"
#include "CQuorvelStyle.h"

#include <QApplication>

namespace P7742::GUI::Views::DeviceChannelTable {

using ChannelTable::CCOL_Status;

CNeighborDetectionDelegate::CNeighborDetectionDelegate(bool drawGridLine, QObject *parent)
    : CDeviceStatusDelegate(drawGridLine, parent)
{
}

QPalette CNeighborDetectionDelegate::cellPalette(const QStyleOptionViewItem &option, bool attention)
{
    QPalette palette = option.palette;
    if (!attention)
        return palette;
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (option.state.testFlag(QStyle::State_Selected)) {
        if (style) {
            const QBrush brush = style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level1);
            palette.setBrush(QPalette::All, QPalette::Highlight, brush);
            palette.setBrush(QPalette::All, QPalette::Mid, brush);
        }
    } else {
        palette.setBrush(QPalette::All, QPalette::Mid,
                         style ? style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0) : QBrush(Qt::red));
    }
    return palette;
}

void CNeighborDetectionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const auto *model = qobject_cast<const CNeighborDetectionTableModel *>(index.model());
    QStyleOptionViewItem copy(option);
    copy.palette = cellPalette(option, model && model->isRowMarked(index.row()));
    drawBackground(painter, copy, index);
    if (model && model->findCCOLByColumn(index.column()) == CCOL_Status)
        CDeviceStatusDelegate::paint(painter, copy, index);
    else
        CTabItemDelegate::paint(painter, copy, index);
}

} // namespace P7742::GUI::Views::DeviceChannelTable
