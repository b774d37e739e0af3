#pragma once

// Stand-ins for the tab contents of the device manager and the service view (Device manager
// tabs II issue): interfaces and the interface properties host, on the recording stand-in
// tab. Each goes with its issue.

#include "Gui/StandIns/CStandInTab.h"

namespace P7742::GUI::Views {

class CInterfacesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CInterfacesTab(QWidget *parent);
};

// Stands under 32 and 33.
class CInterfacesPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CInterfacesPropertiesTab(QWidget *parent);
};

} // namespace P7742::GUI::Views
