// The interfaces table's status symbols.
#include "CInterfacesStatusDelegate.h"

#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

CInterfacesStatusDelegate::CInterfacesStatusDelegate(bool horizontalGridLine, QObject *parent)
    : CDeviceStatusDelegate(horizontalGridLine, parent)
{
}

QVector<CInterfacesStatusDelegate::StatusSymbol> CInterfacesStatusDelegate::interfaceSymbols(int flags)
{
    QVector<StatusSymbol> symbols;
    symbols.append({ CI_DeviceConnected, (flags & CInterfaceRecord::IS_Connected) != 0 });
    if (flags & (CInterfaceRecord::IS_HostNameConflict | CInterfaceRecord::IS_IpConflict))
        symbols.append({ CI_ConflictSymbol, false });
    if ((flags & CInterfaceRecord::IS_Open) && (flags & CInterfaceRecord::IS_Timeout))
        symbols.append({ CI_TimeoutSymbol, false });
    return symbols;
}

QPixmap CInterfacesStatusDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(index)
    // Icons in their normal mode, never the selected one.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    QVector<QPixmap> pixmaps;
    for (const StatusSymbol &symbol : interfaceSymbols(value.toInt())) {
        const QIcon *icon = cachedIcon(CachedIcon(symbol.iconKey));
        plain.state.setFlag(QStyle::State_Open, symbol.on);
        pixmaps << (icon ? decoration(plain, QVariant(*icon)) : QPixmap());
    }
    return compose(pixmaps, option);
}

void CInterfacesStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QVariant value = index.model() ? index.model()->data(index, Qt::DisplayRole) : QVariant();
    if (!value.isValid())
        return;
    const QPixmap pixmap = createPixmap(value, option, index);
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    QRect rect = option.rect;
    const int x = decorationLeft(option.rect, pixmap.width(), option.displayAlignment, margin);
    rect.setLeft(x);
    rect.setRight(x + pixmap.width());
    rect = QStyle::visualRect(option.direction, option.rect, rect);
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    drawBackground(painter, option, index);
    drawDecoration(painter, plain, rect, pixmap);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
