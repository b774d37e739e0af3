// The Status column's symbols.
#include "CServicePortsStatusDelegate.h"

#include "Controller/P7742Globals.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

namespace ServicePortsStatusParts {
constexpr int kConnected = 1;
constexpr int kTimedOut = 3;
} // namespace ServicePortsStatusParts

CServicePortsStatusDelegate::CServicePortsStatusDelegate(bool horizontalGridLine, QObject *parent)
    : CDeviceStatusDelegate(horizontalGridLine, parent)
{
}

QVector<CServicePortsStatusDelegate::StatusSymbol> CServicePortsStatusDelegate::portSymbols(int status)
{
    QVector<StatusSymbol> symbols{ { CI_DeviceConnected, status == ServicePortsStatusParts::kConnected } };
    if (status == ServicePortsStatusParts::kTimedOut)
        symbols.append({ CI_TimeoutSymbol, false });
    return symbols;
}

QPixmap CServicePortsStatusDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    Q_UNUSED(index)
    return symbolsPixmap(portSymbols(value.toInt()), option);
}

void CServicePortsStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    paintSymbols(painter, option, index, true);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
