// The status cell without symbols.
#include "CDeviceEmptyStatusDelegate.h"

namespace P7742::GUI::Views::DeviceTable {

CDeviceEmptyStatusDelegate::CDeviceEmptyStatusDelegate(bool horizontalGridLine, QObject *parent)
    : AIconDelegate(horizontalGridLine, parent)
{
}

void CDeviceEmptyStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

QPixmap CDeviceEmptyStatusDelegate::createPixmap(const QVariant &, const QStyleOptionViewItem &,
                                                 const QModelIndex &) const
{
    return QPixmap();
}

} // namespace P7742::GUI::Views::DeviceTable
