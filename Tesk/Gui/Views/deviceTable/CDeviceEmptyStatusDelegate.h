#pragma once

// CDeviceEmptyStatusDelegate: a status cell without symbols: background and grid line only.

#include "Gui/AIconDelegate.h"

namespace P7742::GUI::Views::DeviceTable {

class CDeviceEmptyStatusDelegate : public AIconDelegate
{
    Q_OBJECT

public:
    explicit CDeviceEmptyStatusDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Always null.
    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::DeviceTable
