#pragma once

// CSystemCheckTableView: the system check table's view: sorted by the channel name at first,
// whatever the stored column sort says; its status and impedance columns sized from what they
// show.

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
    // The status and impedance columns at least as wide as what they show, measured in the
    // fonts in use, then the columns spread.
    void resizeColumns() override;
    // As wide as the columns' minimums with the frame and the vertical scroll bar that a rig's
    // rows bring, so that the view's layout gives the list the room it needs before the
    // areas beside it grow.
    QSize sizeHint() const override;

private:
    int m_columnsHint = 0;
};

} // namespace P7742::GUI::Views::SystemCheckTable
