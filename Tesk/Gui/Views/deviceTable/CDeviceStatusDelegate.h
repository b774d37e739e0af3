#pragma once

// CDeviceStatusDelegate: draws a device status word as a row of status symbols (connection,
// broken firmware update, conflict or warning) while the application is online; offline
// only the cell's background and grid line. Derived status delegates replace the symbols
// (createPixmap) and keep the painting.

#include "Gui/AIconDelegate.h"

#include <QVector>

namespace P7742::GUI::Views::DeviceTable {

class CDeviceStatusDelegate : public AIconDelegate
{
    Q_OBJECT

public:
    // One symbol of the row: the shared icon's key, and whether its on image is meant.
    struct StatusSymbol
    {
        int iconKey;
        bool on;
        bool operator==(const StatusSymbol &other) const { return iconKey == other.iconKey && on == other.on; }
    };

    explicit CDeviceStatusDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The symbols side by side, 5 pixels apart, on the highlight colour for a selected
    // option and the mid colour otherwise; null when no symbol has a size.
    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;

    // The symbols of a status word, left to right.
    static QVector<StatusSymbol> statusSymbols(int status);
    // The width of symbols side by side: their sum plus 5 between neighbours.
    static int compositeWidth(const QVector<int> &widths);
    // The left of a pixmap of the width in the rectangle for the alignment and margin.
    static int decorationLeft(const QRect &rect, int pixmapWidth, Qt::Alignment alignment, int margin);

protected:
    // Side by side, from pixmaps already made.
    static QPixmap compose(const QVector<QPixmap> &symbols, const QStyleOptionViewItem &option);
    // The symbols' shared icons side by side, each in its on or off image.
    QPixmap symbolsPixmap(const QVector<StatusSymbol> &symbols, const QStyleOptionViewItem &option) const;
    // Background, the cell value's symbols placed by the alignment (when asked), grid line.
    void paintSymbols(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                      bool withSymbols) const;
};

} // namespace P7742::GUI::Views::DeviceTable
