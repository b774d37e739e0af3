#pragma once
// One column of the load monitoring table: a way of the channel's loudspeaker setup.

#include <QString>

namespace P7742::GUI::DetailsViews {

struct CLoadMonWayInfo
{
    int channelOffset = 0; // the setup entry's index, added to the page's channel number
    int wayRecord = 1;     // the record of the way's properties: 1 for mask bit 0, 2 for bit 1
    QString name;          // the column heading

    bool operator==(const CLoadMonWayInfo &other) const
    {
        return channelOffset == other.channelOffset && wayRecord == other.wayRecord && name == other.name;
    }
};

} // namespace P7742::GUI::DetailsViews
