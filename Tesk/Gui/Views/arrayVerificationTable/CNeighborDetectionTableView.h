#pragma once

// CNeighborDetectionTableView: the array-verification table's view: sorted by the nominal
// position at first, whatever the stored column sort says.

#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"

namespace P7742::GUI::Views::DeviceChannelTable {

class CNeighborDetectionTableView : public ChannelTable::ANoiseGenChannelTableView
{
    Q_OBJECT

public:
    explicit CNeighborDetectionTableView(QWidget *parent = nullptr);
    ~CNeighborDetectionTableView() override;

    // Ascending by the nominal position's column; nothing without a channel model.
    void initSort() override;
    // The column's size limits, applied at once.
    void setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth);
};

} // namespace P7742::GUI::Views::DeviceChannelTable
