// The status symbols of a device status word and their painting.
#include "CDeviceStatusDelegate.h"

#include "Controller/P7742Globals.h"
#include "DataModel/device.h"

#include <QApplication>
#include <QPainter>
#include <QtMath>
#include <QStyle>

namespace P7742::GUI::Views::DeviceTable {

using DataModel::DeviceStatus;

namespace {

constexpr int kStatusSymbolSpacing = 5;

} // namespace

CDeviceStatusDelegate::CDeviceStatusDelegate(bool horizontalGridLine, QObject *parent)
    : AIconDelegate(horizontalGridLine, parent)
{
}

QVector<CDeviceStatusDelegate::StatusSymbol> CDeviceStatusDelegate::statusSymbols(int status)
{
    const auto has = [status](DeviceStatus flag) { return (status & flag) != 0; };
    QVector<StatusSymbol> symbols;
    if (has(DataModel::DS_Connected) && has(DataModel::DS_Timeout))
        symbols.append({ CI_DeviceTimeout, false });
    else if (has(DataModel::DS_Connected))
        symbols.append({ CI_DeviceConnection, true });
    else if (has(DataModel::DS_Found))
        symbols.append({ CI_DeviceFound, false });
    else
        symbols.append({ CI_DeviceConnection, false });
    if (has(DataModel::DS_BrokenFirmwareUpdate))
        symbols.append({ CI_BrokenFirmwareUpdate, false });
    if (has(DataModel::DS_ModelNotEqual))
        symbols.append({ CI_DeviceConflict, false });
    else if (has(DataModel::DS_FirmwareNotSupported) || has(DataModel::DS_SpeakersNotSupported))
        symbols.append({ CI_Warning, false });
    return symbols;
}

int CDeviceStatusDelegate::compositeWidth(const QVector<int> &widths)
{
    int width = 0;
    for (const int w : widths)
        width += w;
    return widths.isEmpty() ? 0 : width + kStatusSymbolSpacing * (widths.count() - 1);
}

QPixmap CDeviceStatusDelegate::compose(const QVector<QPixmap> &symbols, const QStyleOptionViewItem &option)
{
    // Laid out in the symbols' sizes on screen; the result has the finest symbol's pixel ratio,
    // so that at ratio 2 the row shows the symbols as large as at ratio 1, only sharper.
    const auto onScreen = [](const QPixmap &pixmap) { return QSizeF(pixmap.size()) / pixmap.devicePixelRatio(); };
    QVector<int> widths;
    int height = 0;
    qreal ratio = 1.0;
    for (const QPixmap &symbol : symbols) {
        widths << qRound(onScreen(symbol).width());
        height = qMax(height, qRound(onScreen(symbol).height()));
        ratio = qMax(ratio, symbol.devicePixelRatio());
    }
    const int width = compositeWidth(widths);
    if (width <= 0 || height <= 0)
        return QPixmap();
    QPixmap result(qCeil(width * ratio), qCeil(height * ratio));
    result.setDevicePixelRatio(ratio);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    result.fill(option.palette.color(colorGroup(option), selected ? QPalette::Highlight : QPalette::Mid));
    QPainter painter(&result);
    int x = 0;
    for (int i = 0; i < symbols.size(); ++i) {
        painter.drawPixmap(QRectF(QPointF(x, 0), onScreen(symbols.at(i))), symbols.at(i), QRectF(symbols.at(i).rect()));
        x += widths.at(i) + kStatusSymbolSpacing;
    }
    return result;
}

QPixmap CDeviceStatusDelegate::symbolsPixmap(const QVector<StatusSymbol> &symbols, const QStyleOptionViewItem &option) const
{
    // The shared icons in their normal mode, never the selected one.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    QVector<QPixmap> pixmaps;
    for (const StatusSymbol &symbol : symbols) {
        const QIcon *icon = cachedIcon(CachedIcon(symbol.iconKey));
        plain.state.setFlag(QStyle::State_Open, symbol.on);
        pixmaps << (icon ? decoration(plain, QVariant(*icon)) : QPixmap());
    }
    return compose(pixmaps, option);
}

QPixmap CDeviceStatusDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    Q_UNUSED(index)
    return symbolsPixmap(statusSymbols(value.toInt() & 0xFF), option);
}

int CDeviceStatusDelegate::decorationLeft(const QRect &rect, int pixmapWidth, Qt::Alignment alignment, int margin)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignLeft)
        return rect.left() + margin;
    if (horizontal == Qt::AlignRight)
        return qMax(rect.left(), rect.right() - pixmapWidth - margin);
    if (horizontal == Qt::AlignHCenter)
        return rect.left() + (rect.width() - pixmapWidth) / 2;
    return rect.left();
}

void CDeviceStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    paintSymbols(painter, option, index, appOnlineMode == AOOM_Online);
}

void CDeviceStatusDelegate::paintSymbols(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index, bool withSymbols) const
{
    QRect decorationRect = option.rect;
    QPixmap pixmap;
    QStyleOptionViewItem plain(option);
    if (withSymbols) {
        const int margin = QApplication::style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        plain.state &= ~QStyle::State_Selected;
        const QVariant value = index.model() ? index.model()->data(index, Qt::DisplayRole) : QVariant();
        if (!value.isValid())
            return;
        pixmap = createPixmap(value, option, index);
        const int width = qRound(pixmap.width() / pixmap.devicePixelRatio());
        const int x = decorationLeft(option.rect, width, option.displayAlignment, margin);
        decorationRect.setLeft(x);
        decorationRect.setRight(x + width);
        decorationRect = QStyle::visualRect(option.direction, option.rect, decorationRect);
    }
    drawBackground(painter, option, index);
    drawDecoration(painter, plain, decorationRect, pixmap);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

} // namespace P7742::GUI::Views::DeviceTable
