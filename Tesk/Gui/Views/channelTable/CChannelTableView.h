#pragma once

// CChannelTableView: the channel table's view: the default sort column is a channel kind
// (the remote id), shown wherever the host put it.

#include "Gui/CTableView.h"

namespace P7742::GUI::Views::ChannelTable {

class CChannelTableView : public CTableView
{
    Q_OBJECT

public:
    explicit CChannelTableView(QWidget *parent = nullptr);

    // Nothing without a channel model or its "tableId"; sorting is off when the default
    // kind is not shown.
    void initSort() override;
};

} // namespace P7742::GUI::Views::ChannelTable
