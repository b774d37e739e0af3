#pragma once

// CDeviceTableView: the amplifier table's view: the default sort column is a column kind of
// the amplifier model (the remote id), shown wherever the host put it.

#include "Gui/Views/AKindTableView.h"

namespace P7742::GUI::Views::DeviceTable {

class CDeviceTableView : public AKindTableView
{
    Q_OBJECT

public:
    explicit CDeviceTableView(QWidget *parent = nullptr);

    // Nothing without an amplifier model or its "tableId"; sorting is off when the default
    // kind is not shown.
    void initSort() override;
};

} // namespace P7742::GUI::Views::DeviceTable
