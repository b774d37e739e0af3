#pragma once

// Stand-ins for the tab contents of the device manager and the service view (Device manager
// tabs I and II issues): interfaces, channels, the channel properties tab and the interface
// properties host, on the recording stand-in tab. Each goes with its issue.

#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

class CInterfacesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CInterfacesTab(QWidget *parent);
};

class CChannelsTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CChannelsTab(QWidget *parent);

    void showChannelClear(bool show) { channelClearShown = show; }
    void showChannelTVClear(bool show) { channelTVClearShown = show; }

    bool channelClearShown = false;
    bool channelTVClearShown = false;
};

class CChannelPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CChannelPropertiesTab(QWidget *parent);
};

// Stands under 32 and 33.
class CInterfacesPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CInterfacesPropertiesTab(QWidget *parent);
};

} // namespace P7742::GUI::Views
