#pragma once

// CSystemCheckDelegate: paints the system check table's cells: the attention background of
// failed rows, the device status icons, and in the impedance columns the allowed range, the
// tolerance and the measured value on a logarithmic ohm scale (2 to 32 ohm), or two numbers.

#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"

namespace P7742::GUI::Views::SystemCheckTable {

// The position of z ohm on the scale of the width: 2 ohm at 0, 32 ohm at the width.
double getPixelPos(double z, double width);

class CSystemCheckDelegate : public DeviceTable::CDeviceStatusDelegate
{
    Q_OBJECT

public:
    explicit CSystemCheckDelegate(bool drawGridLine, QObject *parent = nullptr);
    ~CSystemCheckDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The status icons, the impedance graphic or numbers (null for a row without result), or
    // the cell's text.
    QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override;

private:
    QPixmap impedancePixmap(const QVariant &value, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace P7742::GUI::Views::SystemCheckTable
