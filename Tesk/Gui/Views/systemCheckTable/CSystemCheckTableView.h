#pragma once

// CSystemCheckTableView: the system check table's view: sorted by the channel name at first,
// whatever the stored column sort says.

#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"

namespace P7742::GUI::Views::SystemCheckTable {

class CSystemCheckTableView : public ChannelTable::ANoiseGenChannelTableView
{
    Q_OBJECT

public:
    explicit CSystemCheckTableView(QWidget *parent = nullptr);
    ~CSystemCheckTableView() override;

    // Ascending by the channel name's column; nothing without a channel model.
    void initSort() override;
    // The column's size limits, applied at once.
    void setColumnSizeParams(int column, int minimumWidth, int maximumExtraWidth);
};

} // namespace P7742::GUI::Views::SystemCheckTable
